// The worker of the mass runs and their per-film retrieval on Win32.
#include "retrieval/MassRetrieval_win.h"

#include <objbase.h>

#include "app/AppState_win.h"
#include "platform/guard.h"
#include "platform/thread.h"
#include "resources/resource.h"
#include "retrieval/AkaSelectionDialog.h"
#include "retrieval/ApplyIMDbData.h"
#include "retrieval/MassRetrieval.h"
#include "retrieval/MassTitleSearchDialog.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/StringList.h"

namespace {

bool workerRunning = false;  // GUI thread

void OnGui(const std::function<void()>& change) { thread::RunOnGuiThread(change); }

// On the GUI thread: the scraped record stored under CurrentMovie with the
// corrections of a mass run. A title another film has already is passed
// over in silence; alternative titles are asked for only when the update
// said so ("Prompt me for AKA title corrections").
void StoreForMass(HWND owner, IMDbRecord& record)
{
    IMDbApplyOptions options;
    options.titleCorrection = UserSettings.IMDbTitleCorrection;
    options.genreCorrection = UserSettings.IMDbGenreCorrection;
    options.akaCorrection = MassOperation.promptAka == 1 ? 1 : 0;
    options.autoSave = 0;  // a mass run saves once, at its end
    options.quietTitleRefusal = true;
    options.profileFolder = Config.dataFolder;
    options.imdbFormat = &IMDbFormat;
    options.mainFormat = &MainListFormat;
    options.historyFormat = &HistoryFormat;
    options.mediaFormat = &MediaFormat;
    auto chooseAka = [owner](MovieView&, const IMDbRecord& fetched) {
        CurrentIMDbRecord = fetched;
        ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_AKA_SELECTION), owner, AkaSelectionDlgProc, 0);
    };
    ApplyIMDbData(CurrentMovie, record,
                  {MainMovieList, UpcomingList, IMDbDataList, MovieHistory, MediaRecords, GenreNames}, options,
                  chooseAka, {});
}

}  // namespace

bool MassWorkerRunning() { return workerRunning; }

bool StartMassWorker(std::function<void()> work, std::function<void()> ended)
{
    if (workerRunning) return false;
    workerRunning = true;
    bool started = thread::Start([work, ended] {
        // The title search's preview loads its pictures on this thread.
        bool com = SUCCEEDED(::CoInitialize(nullptr));
        guard::Run("the mass operation", work);
        if (com) ::CoUninitialize();
        guard::Run("the end of the mass operation", [&] {
            thread::RunOnGuiThread([&] {
                workerRunning = false;
                ended();
            });
        });
    });
    if (!started) workerRunning = false;
    return started;
}

MassRunSteps MassRunStepsFor(HWND owner)
{
    MassRunSteps steps;
    steps.onGuiThread = OnGui;
    steps.owner = owner;
    steps.mainWindow = App.mainWindow;
    steps.retrieve = [owner] {
        MassRetrievalSteps retrieval;
        retrieval.onGuiThread = OnGui;
        retrieval.chooseResult = [owner](const MassRetrievalJob& job, const IMDbResultList& results) {
            return ChooseMassResult(owner, job, results);
        };
        retrieval.store = [owner](IMDbRecord& record) { StoreForMass(owner, record); };
        return RetrieveForMass(retrieval);
    };
    return steps;
}
