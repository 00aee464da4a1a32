// The two bulk operations: the mass import (films from a typed list, a text
// file or a folder of video files, each optionally with its film-database
// data) and the mass film-database update of the whole collection, which can
// be cancelled and resumed. Each runs on a worker thread while its modal
// progress dialog is open; the state they share is MassOperation.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

class FileFormat;
class MovieList;

// A video file the folder scan did not take, and why.
struct RefusedFile {
    std::string path;
    std::string reason;
};

// A film, or a file, a mass run passed over or could not complete, and why
// (as its closing message names it).
struct NamedReason {
    std::string name;
    std::string reason;
};

// How one film's film-database retrieval in a mass run ended. A failure
// shows no message of its own: the run goes on and names it at its end.
struct MassFilmResult {
    enum Status { kPassedOver, kStored, kFailed };
    Status status = kPassedOver;  // kPassedOver: the user chose no result
    std::string reason;           // kFailed: why ("no match found")
};

class MassOperationState {
public:
    // The typed default medium and location, cleaned of the delimiters of
    // `format`; "Unknown" and "Default" when nothing is typed.
    void SetDefaults(const std::string& medium, const std::string& location, const FileFormat& format);
    // The typed list (lines end in CR LF) or a text file's content (LF, or
    // CR LF): one title a line, shaped by NormalizeTitle and cleaned of the
    // delimiters of `format` and of NUL bytes; blank lines are no titles,
    // and a byte-order mark before the first is none of its text. Appended
    // to `into`.
    void ParseImportText(const std::string& text, const std::string& location, const std::string& medium,
                         const FileFormat& format, int autoConvert, MovieList& into) const;
    // The video files of a folder tree: every file whose name ends in
    // ".avi", ".mpg" or ".ogg" (that letter case), its name without the
    // extension as the title and its full path. Links and junctions are never
    // entered. Every other file, and a path that holds a delimiter of
    // `format` or is longer than the system takes, goes to `refused` instead.
    // 0 done, 1 a folder could not be read (what was found before stays in
    // `into`).
    int ScanFolder(const std::string& folder, const std::string& location, const std::string& medium,
                   const FileFormat& format, MovieList& into, std::vector<RefusedFile>& refused) const;

    std::string importText;
    std::string defaultLocation;
    std::string defaultMedium;
    int32_t done = 0;
    int32_t total = 0;
    double percent = 0;
    uint8_t fromFile = 0;
    uint8_t retrieve = 0;
    // Set by the dialogs to stop the running worker; read by it once a film.
    std::atomic<uint8_t> cancel{0};
    // 1 while no mass update runs: cleared by the dialog that starts one,
    // set again only by the worker once it has really ended.
    std::atomic<uint8_t> idle{1};
    uint8_t promptAka = 0;
    uint8_t hasRecord = 0;
    uint8_t overrideExcluded = 0;
    // The import's "Accept First IMDb result": a result list gives its first
    // film without a question.
    uint8_t acceptFirst = 0;
    // The titles the last import did not add (RunMassImport sets them).
    std::vector<std::string> notImported;
    // The files the folder scan passed over, which the import's closing
    // message names; RunMassImport takes them and empties the list.
    std::vector<RefusedFile> refusedFiles;
};

extern MassOperationState MassOperation;

// The pauses between two films, which space the requests to the
// film-database site: after an imported film that was looked up, and after
// each updated film. Tests set them to 0.
struct MassPauses {
    int importMs = 3000;
    int updateMs = 1000;
};
MassPauses CurrentMassPauses();
void SetMassPauses(MassPauses pauses);
// Waits `ms` on the worker, or less when the run is cancelled meanwhile.
void PauseUnlessCancelled(int ms);

// True for a file name the folder scan takes: at least one character before
// ".avi", ".mpg" or ".ogg" (letter case counts).
bool IsVideoFileName(const std::string& name);

// What a run needs from its dialog and the program.
struct MassRunSteps {
    // Runs `change` on the GUI thread and returns once it has run.
    std::function<void(const std::function<void()>& change)> onGuiThread;
    // The film-database retrieval of CurrentMovie (RetrieveIMDbForMass), on
    // the worker; its questions are owned by `owner`.
    std::function<MassFilmResult()> retrieve;
    // On the GUI thread: the progress bar (and the import's percent text).
    std::function<void(int percent)> showProgress;
    // On the GUI thread, the update only: the film being updated (null
    // leaves it as it is) and the completed and remaining counts.
    std::function<void(const std::string* title, int completed, int remaining)> showCounts;
    ui::Window owner = nullptr;       // the run's progress dialog (import or update)
    ui::Window mainWindow = nullptr;  // owns "Import complete."
};

// What an import did.
struct MassImportOutcome {
    std::vector<std::string> added;
    // Titles that were not imported: one the collection already holds, and
    // every title left when the import was cancelled.
    std::vector<std::string> notImported;
    bool cancelled = false;
    // What was not imported, and why: those titles and the files the folder
    // scan passed over.
    std::vector<NamedReason> passedOver;
    // Films imported whose film-database data could not be retrieved.
    std::vector<NamedReason> failed;
};

// The import of MassImportList into the collection, on the worker: each
// film gets a new movie id, its history entry and its trailer folder, and
// with MassOperation.retrieve its film-database data; the list is emptied
// at the end, after one closing message: "Import complete.", or
// MassImportSummary when something was passed over or failed.
MassImportOutcome RunMassImport(const MassRunSteps& steps);

// The update of every film of the collection, in list order, on the worker:
// resumes from the film of "MassIMDbUpdate.txt" when the user wants to,
// passes over excluded films unless told otherwise, and writes that file
// when cancelled. It ends with "Mass IMDb update successfully completed."
// when no film failed, with MassUpdateSummary when some did (also when
// cancelled), and with MassOperation.cancel 0 and idle 1.
void RunMassIMDbUpdate(const MassRunSteps& steps);

// "<profile folder>\MassIMDbUpdate.txt": the title at which an update was
// cancelled, without a line end.
std::string ResumeFilePath(const std::string& profileFolder);

// The closing messages of runs in which something was passed over or
// failed: the counts, then each film or file with its reason, in the order
// met (at most kSummaryNames of each list, then how many more).
constexpr size_t kSummaryNames = 20;
std::string MassImportSummary(const MassImportOutcome& outcome);
std::string MassUpdateSummary(int updated, const std::vector<NamedReason>& failed, bool cancelled);
// The reasons of the import's closing message.
extern const char* const kAlreadyInListReason;    // "already in the list"
extern const char* const kNotAVideoFileReason;    // "not a video file"
extern const char* const kImportCancelledReason;  // "the import was cancelled"

extern const char* const kImportCompleteText;    // "Import complete."
extern const char* const kMassImportCaption;     // "Mass Movie Import"
extern const char* const kUpdateCompleteText;    // "Mass IMDb update successfully completed."
extern const char* const kMassUpdateCaption;     // "Mass IMDb Update"
extern const char* const kResumeQuestionFormat;  // "Would you like to resume the update from the movie: \"%s\"?"
