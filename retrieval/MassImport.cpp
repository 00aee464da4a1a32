// The mass import: its three list sources (typed list, text file, folder
// scan), the shared state, the pauses, and the import loop of the worker.
#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "app/MovieEdit.h"
#include "platform/files.h"
#include "retrieval/MassOperation.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "store/Profiles.h"
#include "store/Settings.h"
#include "store/TextUtil.h"
#include "store/TrailerList.h"

// The dialogs fill it before a worker starts. While one runs, the worker touches the plain fields
// inside onGuiThread; only `cancel` and `idle` are atomic and may be used from either thread
// directly.
MassOperationState MassOperation;

const char* const kImportCompleteText = "Import complete.";
const char* const kMassImportCaption = "Mass Movie Import";

namespace {

// The longest path the program's file calls take (MAX_PATH less its NUL).
constexpr size_t kMaxPathLength = 259;

// Guards `pauses`, which the worker reads after a film while another thread may be setting it.
std::mutex pausesLock;
MassPauses pauses;

// Tests a file path, which has to be refused whole, where titles go through SanitizeDelimiters
// instead.
bool HoldsDelimiter(const std::string& text, const FileFormat& format)
{
    for (char c : text)
        if (c == format.RowDelimit || c == format.FieldDelimit || c == format.FieldSubDelimit) return true;
    return false;
}

// The byte-order mark a file of titles may begin with (UTF-8, UTF-16 in
// either byte order): no part of its first title.
size_t ByteOrderMarkLength(const std::string& text)
{
    // compare clamps its length to the text, so a text shorter than the mark is just unequal and
    // needs no size check.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return 3;
    if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0) return 2;
    return 0;
}

// An empty line counts as blank too, because all_of is true for an empty range.
bool IsBlank(const std::string& line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

MassPauses CurrentMassPauses()
{
    std::lock_guard<std::mutex> lock(pausesLock);
    return pauses;
}

void SetMassPauses(MassPauses value)
{
    std::lock_guard<std::mutex> lock(pausesLock);
    pauses = value;
}

void PauseUnlessCancelled(int ms)
{
    // Sleeps in slices of 20 ms, so a cancel is noticed within about one slice instead of after
    // the full pause; 0 ms returns at once. The steady clock keeps the wait right when the system
    // time is changed.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (MassOperation.cancel.load() != 1 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// List sources ---------------------------------------------------------------

void MassOperationState::SetDefaults(const std::string& medium, const std::string& location, const FileFormat& format)
{
    defaultMedium = medium.empty() ? std::string("Unknown") : medium;
    SanitizeDelimiters(defaultMedium, format);
    defaultLocation = location.empty() ? std::string("Default") : location;
    SanitizeDelimiters(defaultLocation, format);
}

void MassOperationState::ParseImportText(const std::string& text, const std::string& location,
                                         const std::string& medium, const FileFormat& format, int autoConvert,
                                         MovieList& into) const
{
    // Traced for "A\r\nB" (4 characters): the first line ends at 2 and gives "A", the next starts
    // at 3, finds no LF and ends at 4, giving "B"; start becomes 5 and the loop ends. A text that
    // ends in LF yields one last empty line, which the blank test drops.
    size_t start = ByteOrderMarkLength(text);
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The NUL bytes must go before the CR test: in UTF-16 text a NUL can follow the CR, which
        // would then not be the last character.
        std::string title = text.substr(start, end - start);
        // A title that held a NUL byte could not be read back from the
        // list's file: a file saved as UTF-16 has one beside every letter.
        title.erase(std::remove(title.begin(), title.end(), '\0'), title.end());
        // A typed line ends in CR LF; a file may have either line end.
        if (!title.empty() && title.back() == '\r') title.pop_back();
        if (!IsBlank(title)) {
            NormalizeTitle(title, autoConvert);
            SanitizeDelimiters(title, format);
            into.AppendImportEntry(title, location, medium, std::string());
        }
        start = end + 1;
    }
}

bool IsVideoFileName(const std::string& name)
{
    // The four-character extension needs a character before it: ".avi" is refused, "a.avi" taken.
    // The check also keeps size() - 4 below from wrapping around.
    if (name.size() < 5) return false;
    std::string extension = name.substr(name.size() - 4);
    return extension == ".avi" || extension == ".mpg" || extension == ".ogg";
}

// Walks the tree depth first; each level appends to the same `into` and `refused`, so both hold
// the files in the order met.
int MassOperationState::ScanFolder(const std::string& folder, const std::string& location, const std::string& medium,
                                   const FileFormat& format, MovieList& into, std::vector<RefusedFile>& refused) const
{
    std::vector<files::FolderEntry> entries;
    if (folder.empty() || !files::ListFolder(folder, entries)) return 1;
    for (const files::FolderEntry& entry : entries) {
        std::string path = files::JoinPath(folder, entry.name);
        if (entry.isFolder) {
            // A link or junction may lead anywhere, even back up the tree.
            if (entry.isLink) continue;
            // A path of 257 characters is still entered, as 257 + 2 = 259; one of 258 is not.
            if (path.size() + 2 > kMaxPathLength) continue;  // "\x" would not fit
            // A failure below ends the scan at every level above it.
            if (ScanFolder(path, location, medium, format, into, refused) != 0) return 1;
            continue;
        }
        if (!IsVideoFileName(entry.name)) {
            refused.push_back({path, kNotAVideoFileReason});
        } else if (path.size() > kMaxPathLength) {
            refused.push_back({path, "the path is too long"});
        } else if (HoldsDelimiter(path, format)) {
            // Altering the path would store one that names no file.
            refused.push_back({path, "the path holds a character the data files use as a delimiter"});
        } else {
            // The path has passed the delimiter test and contains the file name, so the title
            // needs no cleaning.
            into.AppendImportEntry(entry.name.substr(0, entry.name.size() - 4), location, medium, path);
        }
    }
    return 0;
}

// The import loop -------------------------------------------------------------

namespace {

// Plain copies of a list entry, so the worker can read them outside the GUI thread.
struct ImportEntry {
    std::string name, location, medium, path;
};

// Adds one film to the collection (GUI thread). False when a film of that
// name is there already: its id goes back to the free numbers.
bool AddImportedFilm(const ImportEntry& entry, const std::string& today)
{
    // The id is taken first because Insert stores it with the film; every refusal must therefore
    // give it back.
    int32_t id = TakeMovieId(MainMovieList, FreeMovieNumbers);
    if (MainMovieList.Insert(entry.name, "SINGLE", entry.location, "N/A", "Present", entry.medium, "10/10", entry.path,
                             "", "", "", id, std::to_string(id)) != 0) {
        FreeMovieNumbers.Insert(id);
        return false;
    }
    MovieHistory.Set(entry.name, today, "0");
    files::MakeFolder(files::JoinPath(Config.dataFolder, "Trailers"));
    files::MakeFolder(TrailerFolderPath(Config.dataFolder, id));
    return true;
}

}  // namespace

// Copies its input on the GUI thread, adds and looks up the films one by one, then reports and
// clears the shared state on the GUI thread.
MassImportOutcome RunMassImport(const MassRunSteps& steps)
{
    MassImportOutcome outcome;
    std::vector<ImportEntry> entries;
    std::string today;
    bool retrieve = false;
    steps.onGuiThread([&] {
        for (const auto& r : MassImportList.Items())
            entries.push_back({r->MovieName.str(), r->Location.str(), r->Medium.str(), r->FilePath.str()});
        // Taken before the loop, so the closing message names the scanned files ahead of the
        // titles.
        for (const RefusedFile& file : MassOperation.refusedFiles)
            outcome.passedOver.push_back({file.path, file.reason});
        MassOperation.refusedFiles.clear();
        MassOperation.total = static_cast<int32_t>(entries.size());
        MassOperation.done = 0;
        MassOperation.percent = 0;
        retrieve = MassOperation.retrieve == 1;
        today = TodayText();
    });
    int32_t total = static_cast<int32_t>(entries.size());
    int32_t done = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Read before each film, so the one in progress is finished. With five films and a cancel
        // during the second, i is 2 and the third to fifth are recorded as not imported.
        if (MassOperation.cancel.load() == 1) {
            outcome.cancelled = true;
            for (size_t k = i; k < entries.size(); ++k) {
                outcome.notImported.push_back(entries[k].name);
                outcome.passedOver.push_back({entries[k].name, kImportCancelledReason});
            }
            break;
        }
        bool added = false;
        // onGuiThread returns only after the change has run, so `added` and the current records
        // are set when the worker goes on to steps.retrieve, which works on CurrentMovie.
        steps.onGuiThread([&] {
            added = AddImportedFilm(entries[i], today);
            if (added && retrieve) {
                CurrentMovie.Clear();
                MainMovieList.GetView(entries[i].name, CurrentMovie);
                CurrentIMDbRecord.Clear();
            }
        });
        (added ? outcome.added : outcome.notImported).push_back(entries[i].name);
        if (!added) outcome.passedOver.push_back({entries[i].name, kAlreadyInListReason});
        ++done;
        if (added && retrieve) {
            MassFilmResult film = steps.retrieve ? steps.retrieve() : MassFilmResult();
            // The film stays in the collection and in outcome.added; only its lookup failed.
            if (film.status == MassFilmResult::kFailed) outcome.failed.push_back({entries[i].name, film.reason});
            steps.onGuiThread([] {
                CurrentMovie.Clear();
                CurrentIMDbRecord.Clear();
            });
        }
        // The cast prevents integer division: 1 of 3 gives 33.3, shown as 33, instead of 0. The
        // total cannot be 0 inside the loop.
        double percent = static_cast<double>(done) / total * 100;
        steps.onGuiThread([&] {
            MassOperation.done = done;
            MassOperation.percent = percent;
            if (steps.showProgress) steps.showProgress(static_cast<int>(percent));
        });
        // Only a lookup is followed by a pause, and the last film by none.
        if (added && retrieve && done < total) PauseUnlessCancelled(CurrentMassPauses().importMs);
    }
    steps.onGuiThread([&] {
        // One message names whatever was passed over or failed.
        ui::BeepWarning();
        // A run that was cut short has its remaining titles in passedOver, so it cannot be
        // reported as complete.
        if (outcome.passedOver.empty() && outcome.failed.empty())
            ui::Message(steps.mainWindow, kImportCompleteText, kMassImportCaption, ui::kOk);
        else
            ui::Message(steps.mainWindow, MassImportSummary(outcome).c_str(), kMassImportCaption, ui::kIconWarning);
        // The titles and defaults belong to this import alone; left in place, the list would be
        // imported again with the next one.
        MassOperation.importText.clear();
        MassOperation.defaultLocation.clear();
        MassOperation.defaultMedium.clear();
        MassImportList.FreeNodes();
        MassOperation.notImported = outcome.notImported;
        if (UserSettings.AutoSaveOn()) SaveAllData();
    });
    return outcome;
}
