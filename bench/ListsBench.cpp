// Load, save, sort and filter times of the collection's lists at 1,000,
// 10,000 and 100,000 films, beside the raw read and write of the same bytes
// in the same run. Prints one line per figure; asserts nothing.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/ProfileGenerator.h"
#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/StringList.h"

namespace {


using bench::BestMs;

void Row(size_t films, const char* what, double ms, size_t items)
{
    std::printf("%7zu  %-40s %10.3f ms  %8.1f ns/item\n", films, what, ms, items ? ms * 1e6 / items : 0.0);
}

struct FileCase {
    const char* name;
    int index;
    std::function<void()> empty;
    std::function<void(const std::string&)> load;
    std::function<void()> save;
    std::function<size_t()> count;
};

}  // namespace

int main(int argc, char** argv)
{
    ui::SetMessageBoxHandler([](ui::Window, const char* text, const char*, unsigned) {
        std::fprintf(stderr, "message: %s\n", text);
        return ui::kIdOk;
    });
    std::string config = argc > 1 ? argv[1] : std::string(FS_SOURCE_DIR) + "/dist";
    if (Config.LoadConfigIni(config) != 0 || Config.ParseConfigIni(0) != 0) {
        std::fprintf(stderr, "cannot read %s/Config.ini\n", config.c_str());
        return 1;
    }
    // The profile is written into the current folder and removed at the end.
    std::string folder = files::JoinPath(files::CurrentFolder(), "fs-lists-bench");
    files::MakeFolder(folder);
    Config.dataFolder = folder;

    std::vector<FileCase> cases = {
        {"Frameshelf.dat", kMainListFile, [] { MainMovieList.FreeNodes(); },
         [](const std::string& p) { MainMovieList.Load(p, MainListFormat); },
         [] { MainMovieList.Save(Config.DataFilePath(kMainListFile), MainListFormat); }, [] { return MainMovieList.Count(); }},
        {"Upcoming.dat", kUpcomingFile, [] { UpcomingList.FreeNodes(); },
         [](const std::string& p) { UpcomingList.Load(p, UpcomingFormat); },
         [] { UpcomingList.SaveUpcoming(Config.DataFilePath(kUpcomingFile), UpcomingFormat); }, [] { return UpcomingList.Count(); }},
        {"Gimme.dat", kGimmeFile, [] { GimmeList.FreeNodes(); },
         [](const std::string& p) { GimmeList.Load(p, GimmeFormat); }, [] { GimmeList.SaveGimme(Config.DataFilePath(kGimmeFile), GimmeFormat); },
         [] { return GimmeList.Count(); }},
        {"Quarantine.dat", kQuarantineFile, [] { QuarantineList.FreeNodes(); },
         [](const std::string& p) { QuarantineList.Load(p, QuarantineFormat); },
         [] { QuarantineList.SaveQuarantine(Config.DataFilePath(kQuarantineFile), QuarantineFormat); }, [] { return QuarantineList.Count(); }},
        {"Media.dat", kMediaFile, [] { MediaRecords.FreeNodes(); },
         [](const std::string& p) { MediaRecords.Load(p, MediaFormat); }, [] { MediaRecords.Save(Config.DataFilePath(kMediaFile), MediaFormat); },
         [] { return MediaRecords.Count(); }},
    };

    std::printf("processors: %zu\n", thread::ProcessorCount());
    std::printf("%7s  %-40s %13s  %16s\n", "films", "what", "time", "per item");
    for (size_t films : {1000u, 10000u, 100000u}) {
        int runs = films >= 100000 ? 3 : 7;
        bench::ProfileGenerator generator(films);
        generator.WriteProfile(folder);
        auto emptyNames = [] {
            for (StringList* names : {&LocationNames, &UpcomingLocationNames, &GenreNames, &MediumNames})
                names->FreeNodes();
        };

        for (const FileCase& c : cases) {
            std::string path = Config.DataFilePath(c.index);
            std::string bytes;
            files::ReadWholeFile(path, bytes);
            std::string label = std::string(c.name) + " (" + std::to_string(bytes.size() / 1024) + " KB)";
            double rawRead = BestMs(runs, nullptr, [&] {
                std::string again;
                files::ReadWholeFile(path, again);
            });
            double load = BestMs(runs, [&] { c.empty(); emptyNames(); }, [&] { c.load(path); });
            // The same on one thread, for comparison: runs as large as the file.
            listfile::SetRunBytes(bytes.size() + 1);
            double oneThread = BestMs(runs, [&] { c.empty(); emptyNames(); }, [&] { c.load(path); });
            listfile::SetRunBytes(0);
            size_t n = c.count();
            std::string copy = folder + "/raw-copy.dat";
            double rawWrite = BestMs(runs, nullptr, [&] { files::WriteFileReplacing(copy, folder + "/raw.tmp", bytes); });
            double save = BestMs(runs, nullptr, [&] { c.save(); });
            std::string saved;
            files::ReadWholeFile(path, saved);
            Row(films, (label + " raw read").c_str(), rawRead, n);
            Row(films, (label + " load").c_str(), load, n);
            Row(films, (label + " load, one thread").c_str(), oneThread, n);
            Row(films, (label + " raw write").c_str(), rawWrite, n);
            Row(films, (label + " save").c_str(), save, n);
            std::printf("%7zu  %-40s %10.2fx read  %6.2fx write%s\n", films, "  ratio load/raw, save/raw",
                        load / rawRead, save / rawWrite, saved == bytes ? "" : "  (saved bytes differ!)");
        }

        MovieHistory.Clear();
        MovieHistory.Load(Config.DataFilePath(kHistoryFile), HistoryFormat);
        EntryDateLookup dates = HistoryEntryDates();
        const char* const keys[] = {"title", "movie id", "number/tag", "entry date"};
        for (int key = 0; key < 4; ++key)
            for (int down = 0; down < 2; ++down) {
                std::string label = std::string("sort by ") + keys[key] + (down ? " descending" : " ascending");
                size_t shown = 0;
                double ms = BestMs(runs, nullptr, [&] { shown = MainMovieList.FillSortedListBox(key, down, dates).size(); });
                Row(films, label.c_str(), ms, shown);
            }
        size_t hits = 0;
        double ms = BestMs(runs, nullptr, [&] {
            hits = MainMovieList.FilterByPresence("Absent", SortByName, SortAscending, dates).size();
        });
        Row(films, "filter presence (sorted by title)", ms, MainMovieList.Count());
        ms = BestMs(runs, nullptr, [&] {
            hits = MainMovieList.FilterByGenres("Drama", "Action", "", "").size();
        });
        Row(films, "filter genres Drama+Action", ms, MainMovieList.Count());
        ms = BestMs(runs, nullptr, [&] { hits = MainMovieList.FilterByAka("Ghost Star", 3).size(); });
        Row(films, "filter AKA fuzzy level 3", ms, MainMovieList.Count());
        ms = BestMs(runs, nullptr, [&] {
            size_t found = 0;
            for (size_t i = 0; i < generator.Films(); ++i) found += MainMovieList.Contains(generator.Title(i));
            hits = found;
        });
        Row(films, "Contains every title (any case)", ms, generator.Films());
        (void)hits;
    }

    std::vector<files::FolderEntry> entries;
    if (files::ListFolder(folder, entries))
        for (const files::FolderEntry& entry : entries) files::Delete(files::JoinPath(folder, entry.name));
    files::RemoveFolder(folder);
    return 0;
}
