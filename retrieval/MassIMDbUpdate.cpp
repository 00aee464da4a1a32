// The mass film-database update: every film of the collection in list
// order, resumed from the film at which an earlier run was cancelled.
#include <string>
#include <vector>

#include "platform/files.h"
#include "retrieval/MassOperation.h"
#include "store/DataConfig.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "store/Profiles.h"
#include "store/Settings.h"

// Walks a copy of the film names off the GUI thread: for each film it loads CurrentMovie and
// CurrentIMDbRecord, calls steps.retrieve() and empties both again. The lists, the current film
// and the windows are reached inside steps.onGuiThread, whose results the loop reads from its
// local variables. A cancel writes the name of the film due next to a text file; the following run
// reads it, asks about it and deletes it. The dialog sets the options and flags of MassOperation
// before the run.
const char* const kUpdateCompleteText = "Mass IMDb update successfully completed.";
const char* const kMassUpdateCaption = "Mass IMDb Update";
const char* const kResumeQuestionFormat = "Would you like to resume the update from the movie: \"%s\"?";

std::string ResumeFilePath(const std::string& profileFolder)
{
    return files::JoinPath(profileFolder, "MassIMDbUpdate.txt");
}

namespace {

// Where the run begins: the film named by the resume file when the user
// wants to go on from it, else the first. The file is deleted either way.
size_t ResumePosition(const MassRunSteps& steps, const std::vector<std::string>& names, const std::string& path)
{
    std::string title;
    if (!files::ReadWholeFile(path, title)) return 0;
    size_t at = 0;
    while (at < names.size() && names[at] != title) ++at;
    std::string question = kResumeQuestionFormat;
    // Put in by replace, not by a printf call, so a percent sign in a title is shown as it is.
    question.replace(question.find("%s"), 2, title);
    int answer = ui::kIdNo;
    steps.onGuiThread([&] {
        answer = ui::Message(steps.owner, question.c_str(), kMassUpdateCaption, ui::kYesNo | ui::kIconQuestion);
    });
    // Deleted before the first film, so a run that reaches its end leaves no old position behind;
    // only a new cancel writes the file again.
    files::Delete(path);
    // A title no longer in the collection starts over too.
    return answer == ui::kIdYes && at < names.size() ? at : 0;
}

}  // namespace

void RunMassIMDbUpdate(const MassRunSteps& steps)
{
    std::vector<std::string> names;
    std::string folder;
    bool overrideExcluded = false;
    steps.onGuiThread([&] {
        names = MainMovieList.Names();
        folder = Config.dataFolder;
        overrideExcluded = MassOperation.overrideExcluded == 1;
        MassOperation.total = static_cast<int32_t>(names.size());
        MassOperation.done = 0;
    });
    std::string resumePath = ResumeFilePath(folder);
    size_t start = ResumePosition(steps, names, resumePath);
    int total = static_cast<int>(names.size());
    int done = static_cast<int>(start);
    int remaining = total - done;
    auto showProgress = [&] {
        MassOperation.done = done;
        if (steps.showProgress && total > 0)
            steps.showProgress(static_cast<int>(static_cast<double>(done) / total * 100));
    };
    steps.onGuiThread(showProgress);

    bool cancelled = false;
    int updated = 0;
    std::vector<NamedReason> failed;
    for (size_t i = start; i < names.size(); ++i) {
        if (MassOperation.cancel.load() == 1) {
            files::WriteWholeFile(resumePath, names[i]);
            cancelled = true;
            break;
        }
        bool update = false;
        steps.onGuiThread([&] {
            CurrentMovie.Clear();
            MainMovieList.GetView(names[i], CurrentMovie);
            CurrentIMDbRecord.Clear();
            bool hasRecord = IMDbDataList.Get(names[i]) == 1;
            MassOperation.hasRecord = hasRecord ? 1 : 0;
            bool excluded = hasRecord && CurrentIMDbRecord.Exclude == 1 && !overrideExcluded;
            update = !excluded && !CurrentMovie.MovieName.empty();
            if (update) {
                // The stored page is fetched again when "IMDbSearch" is "URL".
                CurrentMovie.URL = CurrentIMDbRecord.URL;
                CurrentIMDbRecord.Clear();
                if (steps.showCounts) steps.showCounts(&names[i], done, remaining);
            } else {
                CurrentMovie.Clear();
                CurrentIMDbRecord.Clear();
            }
        });
        if (update && steps.retrieve) {
            MassFilmResult film = steps.retrieve();
            if (film.status == MassFilmResult::kStored) ++updated;
            if (film.status == MassFilmResult::kFailed) failed.push_back({names[i], film.reason});
        }
        ++done;
        --remaining;
        steps.onGuiThread([&] {
            CurrentMovie.Clear();
            CurrentIMDbRecord.Clear();
            showProgress();
        });
        if (update) PauseUnlessCancelled(CurrentMassPauses().updateMs);
    }

    steps.onGuiThread([&] {
        if (steps.showCounts) steps.showCounts(nullptr, done, remaining);
        if (UserSettings.AutoSaveOn()) SaveAllData();
        // Success is said only when no film failed; failures are named
        // after a cancelled run too, which resumes after them.
        if (!failed.empty()) {
            ui::BeepWarning();
            ui::Message(steps.owner, MassUpdateSummary(updated, failed, cancelled).c_str(), kMassUpdateCaption,
                        ui::kIconWarning);
        } else if (!cancelled) {
            ui::BeepWarning();
            ui::Message(steps.owner, kUpdateCompleteText, kMassUpdateCaption, ui::kOk);
        }
    });
    MassOperation.cancel = 0;
    MassOperation.idle = 1;
}
