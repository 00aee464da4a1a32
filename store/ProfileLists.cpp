// Every list of a profile, by data file index.
#include "store/ProfileLists.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/guard.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "store/ApartLoad.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/ExportTemplateList.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/ListFile.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/StringList.h"
#include "store/TrailerList.h"

void EmptyProfileLists()
{
    MainMovieList.FreeNodes();
    UpcomingList.FreeNodes();
    QuarantineList.FreeNodes();
    FreeMovieNumbers.Clear();
    LocationNames.FreeNodes();
    UpcomingLocationNames.FreeNodes();
    GimmeList.FreeNodes();
    IMDbDataList.Clear();
    GenreNames.FreeNodes();
    MediumNames.FreeNodes();
    MovieHistory.Clear();
    MediaRecords.FreeNodes();
    Trailers.Clear();
}

namespace {

int LoadList(int index, const std::string& path)
{
    switch (index) {
    case kMainListFile: return MainMovieList.Load(path, MainListFormat);
    case kUpcomingFile: return UpcomingList.Load(path, UpcomingFormat);
    case kBrokenLinkFile: return FreeMovieNumbers.Load(path, BrokenLinkFormat);
    case kIMDbFile: return IMDbDataList.Load(path, IMDbFormat);
    case kHistoryFile: return MovieHistory.Load(path, HistoryFormat);
    case kMediaFile: return MediaRecords.Load(path, MediaFormat);
    case kQuarantineFile: return QuarantineList.Load(path, QuarantineFormat);
    case kGimmeFile: return GimmeList.Load(path, GimmeFormat);
    case kTrailerFile: return Trailers.Load(path, TrailerFormat);
    case kSettingsFile: return UserSettings.Load(path, SettingsFormat);
    case kExportTemplatesFile: return ExportTemplates.Load(path, ExportTemplatesFormat);
    default: return 0;
    }
}

}  // namespace

int LoadProfileList(int index, const std::string& path)
{
    int result = LoadList(index, path);
    // A list loaded from a backup is saved to its own data file: that file
    // is guarded as the backup is (an unreadable backup leaves the list
    // empty), and free again when the backup could be read.
    std::string dataPath = Config.DataFilePath(index);
    if (path != dataPath) {
        if (listfile::IsGuarded(path))
            listfile::Guard(dataPath);
        else
            listfile::Unguard(dataPath);
    }
    return result;
}

int SaveProfileList(int index, const std::string& path)
{
    switch (index) {
    case kMainListFile: return MainMovieList.Save(path, MainListFormat);
    case kUpcomingFile: return UpcomingList.SaveUpcoming(path, UpcomingFormat);
    case kBrokenLinkFile: return FreeMovieNumbers.Save(path, BrokenLinkFormat);
    case kIMDbFile: return IMDbDataList.Save(path, IMDbFormat);
    case kHistoryFile: return MovieHistory.Save(path, HistoryFormat);
    case kMediaFile: return MediaRecords.Save(path, MediaFormat);
    case kQuarantineFile: return QuarantineList.SaveQuarantine(path, QuarantineFormat);
    case kGimmeFile: return GimmeList.SaveGimme(path, GimmeFormat);
    case kTrailerFile: return Trailers.Save(path, TrailerFormat);
    case kSettingsFile: return UserSettings.Save(path, SettingsFormat);
    case kExportTemplatesFile: return ExportTemplates.Save(path, ExportTemplatesFormat);
    default: return 0;
    }
}

namespace {

// The order in which a start-up and a profile switch load the data files.
const int kProfileLoadOrder[] = {kMainListFile, kUpcomingFile,        kGimmeFile,   kQuarantineFile,
                                 kIMDbFile,     kHistoryFile,         kMediaFile,   kBrokenLinkFile,
                                 kTrailerFile,  kExportTemplatesFile, kSettingsFile};

// Each list loaded apart, in the order its load runs.
template <class Each>
void ForEachListApart(Each&& each)
{
    each(MovieHistory);
    each(IMDbDataList);
    each(MediaRecords);
}

// What the loads of one start, switch or restore tell comes in one box:
// `loads` runs with its boxes kept (a load apart still pending ends first,
// as it keeps its own), which then wait in the queue for a start's window
// (`queue`), or are shown at once.
void LoadTellingOnce(bool queue, const std::function<void()>& loads)
{
    ForEachListApart([](auto& list) { list.Settle(); });
    std::vector<ui::HeldMessage> told;
    {
        ui::HeldMessages held;
        loads();
        told = held.Take();
    }
    if (queue) {
        listfile::QueueLoadMessages(std::move(told));
        return;
    }
    for (const ui::HeldMessage& box : listfile::CombineLoadMessages(std::move(told))) ui::Show(nullptr, box);
}

void LoadDataFiles(bool sideListsApart)
{
    for (int index : kProfileLoadOrder) {
        if (sideListsApart && LoadsApart(index)) continue;
        std::string path = Config.DataFilePath(index);
        int result = LoadProfileList(index, path);
        // Written back at once so that a missing one is created; never over
        // one that could not be read.
        if (index == kSettingsFile && result == 0 && !listfile::IsGuarded(path)) SaveProfileList(kSettingsFile, path);
    }
    if (MainMovieListShortTextEmpty()) SetMainMovieListShortText("default");
}

template <class List>
std::shared_ptr<listfile::ApartLoad<List>> PendLoad(List& list, int index, const FileFormat& format)
{
    auto load = std::make_shared<listfile::ApartLoad<List>>(Config.DataFilePath(index), format);
    list.LoadApart(load);
    return load;
}

// The worker of a start-up's loads that waits to be begun.
std::function<void()> sideLoadsToBegin;

// The side lists' loads apart, on one worker, left to BeginSideListLoads:
// one after the other, as Wine's heap would run the first two anyway
// (thread::RunAllocatingParts), in the order a first command most likely
// needs them. The history is the smallest, and all a re-sort by entry date
// needs; the film database is what a film's window shows first and what
// the database search reads beside the history; the media list is read
// only where both others are too (a film's window, an edit, an export, a
// retrieval), or by the rare exchange commands.
void PendSideListLoads()
{
    auto history = PendLoad(MovieHistory, kHistoryFile, HistoryFormat);
    auto imdb = PendLoad(IMDbDataList, kIMDbFile, IMDbFormat);
    auto media = PendLoad(MediaRecords, kMediaFile, MediaFormat);
    sideLoadsToBegin = [history, imdb, media] {
        history->Run();
        imdb->Run();
        media->Run();
        // Done: the GUI thread takes them over between two messages, unless
        // a use took them over before (as one does when this hand-over
        // cannot be made).
        guard::Run("the loading of the lists", [] {
            thread::Post([] {
                ForEachListApart([](auto& list) { list.SettleIfLoaded(); });
                listfile::HoldLoadMessages(false);
            });
        });
    };
}

}  // namespace

bool LoadsApart(int index) { return index == kHistoryFile || index == kIMDbFile || index == kMediaFile; }

void LoadProfileDataFiles()
{
    LoadTellingOnce(false, [] { LoadDataFiles(false); });
}

void StartProfileDataFiles()
{
    listfile::SetLoadMessageOwner(nullptr);  // a start's boxes wait for its window
    sideLoadsToBegin = nullptr;
    // ... and for its last load, so that they come in one box.
    listfile::HoldLoadMessages(true);
    LoadTellingOnce(true, [] { LoadDataFiles(true); });
    PendSideListLoads();
}

void LoadProfileFilesTellingOnce(const std::function<void()>& loads) { LoadTellingOnce(false, loads); }

void BeginSideListLoads()
{
    if (!sideLoadsToBegin) return;
    std::function<void()> work = std::exchange(sideLoadsToBegin, nullptr);
    // Without a thread the loads run here, and are still taken over as
    // loads apart, their boxes told once the window owns them.
    if (!thread::Start(work)) work();
}

void SettleProfileDataFiles()
{
    // Loads no worker has begun run here; the worker then has nothing left.
    sideLoadsToBegin = nullptr;
    ForEachListApart([](auto& list) { list.Settle(); });
    listfile::HoldLoadMessages(false);
}

bool MainMovieListShortTextEmpty() { return MainMovieList.shortText.empty(); }
void SetMainMovieListShortText(const std::string& text) { MainMovieList.shortText = text; }
