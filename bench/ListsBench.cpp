// Load, save, sort and filter times of the collection's lists at 1,000,
// 10,000 and 100,000 films, beside the raw read and write of the same bytes
// in the same run. Prints one line per figure; asserts nothing.
#include <malloc.h>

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
#include "store/IMDbList.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/StringList.h"

namespace {

using bench::BestMs;
using bench::Time;
using bench::Timing;
using Clock = std::chrono::steady_clock;

// Bytes of heap in use, for the memory a list and its index take.
size_t HeapInUse()
{
    // The C library hands out very large blocks as separate mappings, which uordblks does not
    // contain. Adding hblkhd keeps a list's big arrays in the count.
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A load of 50 ms for 10,000 items prints 5000.0 ns per item; an empty list prints 0.0 instead of
// dividing by zero.
void Row(size_t films, const char* what, double ms, size_t items)
{
    std::printf("%7zu  %-40s %10.3f ms  %8.1f ns/item\n", films, what, ms, items ? ms * 1e6 / items : 0.0);
}

// One data file with the calls that measure it. The main loop runs them in a fixed order: empty
// before each load, then count and save on what the last load left in the list.
struct FileCase {
    const char* name;
    // The number that Config.DataFilePath turns into the file's path.
    int index;
    // Runs untimed before every load, so a load never adds to the records of the run before.
    std::function<void()> empty;
    std::function<void(const std::string&)> load;
    // Writes to the very path that load reads, so it may only run once the loads have been timed.
    std::function<void()> save;
    // Asked after the loads; its answer is the divisor for the time per item.
    std::function<size_t()> count;
};

// The names of the sort keys, by key.
const char* const kSortKeys[] = {"title", "movie id", "number/tag", "entry date"};

// The entry dates of the profile's history list, read afresh.
EntryDateLookup LoadedHistoryDates()
{
    // Clearing first drops the list left by earlier timings, and with it whatever those had
    // already worked out.
    MovieHistory.Clear();
    MovieHistory.Load(Config.DataFilePath(kHistoryFile), HistoryFormat);
    return HistoryEntryDates();
}

// The main window's sorted views of the loaded collection: each key and
// order, the sort alone and with the fill's names; the first run meets the
// history list's index unbuilt, as the first sort by entry date does.
void Sorts(size_t films, const char* orderName)
{
    // Fetched once and shared by all eight combinations, so only the first use of the dates can
    // meet a cold start.
    EntryDateLookup dates = LoadedHistoryDates();
    for (int key = 0; key < 4; ++key)
        for (int down = 0; down < 2; ++down) {
            // The key doubles as the index into kSortKeys, so the loop's bound has to match that
            // array: key 0 with down 1 reads "title down".
            std::string what = std::string(kSortKeys[key]) + (down ? " down" : " up");
            // The sorted result is thrown away, and no reset is needed between runs.
            Timing sort = Time(3, nullptr, [&] { MainMovieList.SortedRecords(key, down, dates); });
            Timing names = Time(3, nullptr, [&] { MainMovieList.FillListBoxNames(ViewMainList, key, down, dates); });
            std::printf("%7zu  %-18s %-16s %10.3f %10.3f  sort;  with names %.3f %.3f\n", films, orderName,
                        what.c_str(), sort.first, sort.best, names.first, names.best);
        }
}

// Realistic collections (8-bit titles, short and long ones, comments of
// several lines) in the three orders a file meets: the loads of the lists
// that sort on loading, the first and the best run, the memory per film of
// the loaded main list and of its name index, and the first look-up.
void Realistic(const std::string& folder)
{
    std::printf("realistic data, first run and best of 3 (ms), memory per film (bytes)\n");
    std::printf("%7s  %-18s %-16s %10s %10s\n", "films", "order", "what", "first", "best");
    const bench::FileOrder orders[] = {bench::FileOrder::kTitleOrder, bench::FileOrder::kTenthAppended,
                                       bench::FileOrder::kShuffled};
    for (size_t films : {10000u, 100000u}) {
        for (bench::FileOrder order : orders) {
            bench::ProfileGenerator g(films, 3, true, order);
            // Each size and order writes its files over those of the previous round, so the folder
            // holds one collection at a time.
            g.WriteProfile(folder);
            // The film-database file comes from the generator as a string and is written
            // separately; the IMDb.dat load below reads it.
            files::WriteWholeFile(Config.DataFilePath(kIMDbFile), g.IMDbFile());
            const char* orderName = bench::ProfileGenerator::OrderName(order);
            auto row = [&](const char* what, Timing t) {
                std::printf("%7zu  %-18s %-16s %10.3f %10.3f\n", films, orderName, what, t.first, t.best);
            };
            // Frees the four name lists that the program shares, so that a load does not find
            // names left by an earlier one.
            auto emptyNames = [] {
                for (StringList* names : {&LocationNames, &UpcomingLocationNames, &GenreNames, &MediumNames})
                    names->FreeNodes();
            };
            // Freeing the old records is the reset, so the time it takes stays out of the load's
            // figure.
            row("Frameshelf.dat", Time(
                                      3,
                                      [&] {
                                          MainMovieList.FreeNodes();
                                          emptyNames();
                                      },
                                      [&] { MainMovieList.Load(Config.DataFilePath(kMainListFile), MainListFormat); }));
            row("Media.dat", Time(
                                 3, [] { MediaRecords.FreeNodes(); },
                                 [&] { MediaRecords.Load(Config.DataFilePath(kMediaFile), MediaFormat); }));
            row("History.dat", Time(
                                   3, [] { MovieHistory.Clear(); },
                                   [&] { MovieHistory.Load(Config.DataFilePath(kHistoryFile), HistoryFormat); }));
            row("IMDb.dat", Time(
                                3, [] { IMDbDataList.Clear(); },
                                [&] { IMDbDataList.Load(Config.DataFilePath(kIMDbFile), IMDbFormat); }));
            // The film-database list's memory.
            IMDbDataList.Clear();
            // The last timed load left the list full, hence the Clear above: the reading must be
            // taken while it is empty, or the difference would not be the list's size. 30,000,000
            // bytes over 100,000 films print as 300 B/film.
            size_t imdbBefore = HeapInUse();
            IMDbDataList.Load(Config.DataFilePath(kIMDbFile), IMDbFormat);
            std::printf("%7zu  %-18s %-16s %.0f B/film\n", films, orderName, "IMDb.dat memory",
                        double(HeapInUse() - imdbBefore) / films);
            IMDbDataList.Clear();
            // The main list's memory, and what its first title look-up adds.
            MainMovieList.FreeNodes();
            // The shared names are freed too, so that those the load brings back count as part of
            // the main list's memory.
            emptyNames();
            size_t before = HeapInUse();
            MainMovieList.Load(Config.DataFilePath(kMainListFile), MainListFormat);
            size_t loaded = HeapInUse();
            // The clock starts after the heap reading, which therefore does not count as look-up
            // time.
            auto start = Clock::now();
            // Called for its side effect on the heap and the clock; the record found is not used.
            // It has to be the first look-up after the load, since a later one would find the
            // index built already.
            MainMovieList.FindExact(g.Title(films / 2));
            double lookup = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            size_t indexed = HeapInUse();
            // Both sizes are taken from the same empty start: 40 MB loaded and 46 MB with the
            // index give 1.15x.
            std::printf("%7zu  %-18s %-16s %10.3f ms, the main list %.0f B/film, with its index %.0f B/film (%.2fx; "
                        "goal: within 1.20x)\n",
                        films, orderName, "first look-up", lookup, double(loaded - before) / films,
                        double(indexed - before) / films, double(indexed - before) / double(loaded - before));
            // Works on the main list loaded just above, so it has to come before the lists are
            // freed. The smaller size is skipped.
            if (films == 100000u) Sorts(films, orderName);
        }
    }
    MainMovieList.FreeNodes();
    MediaRecords.FreeNodes();
    MovieHistory.Clear();
    IMDbDataList.Clear();
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    // Messages go to the error stream, which keeps the table on standard output whole, and are
    // answered with OK so that nothing waits for a user.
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
    // Must be set before any path is asked for: Realistic and the lambdas below all get theirs
    // from Config at the moment they run.
    Config.dataFolder = folder;

    Realistic(folder);

    // The lambdas capture nothing and work on the program's global lists, so what one case loads
    // is still there for the steps after it.
    std::vector<FileCase> cases = {
        {"Frameshelf.dat", kMainListFile, [] { MainMovieList.FreeNodes(); },
         [](const std::string& p) { MainMovieList.Load(p, MainListFormat); },
         [] { MainMovieList.Save(Config.DataFilePath(kMainListFile), MainListFormat); },
         [] { return MainMovieList.Count(); }},
        {"Upcoming.dat", kUpcomingFile, [] { UpcomingList.FreeNodes(); },
         [](const std::string& p) { UpcomingList.Load(p, UpcomingFormat); },
         [] { UpcomingList.SaveUpcoming(Config.DataFilePath(kUpcomingFile), UpcomingFormat); },
         [] { return UpcomingList.Count(); }},
        {"Gimme.dat", kGimmeFile, [] { GimmeList.FreeNodes(); },
         [](const std::string& p) { GimmeList.Load(p, GimmeFormat); },
         [] { GimmeList.SaveGimme(Config.DataFilePath(kGimmeFile), GimmeFormat); }, [] { return GimmeList.Count(); }},
        {"Quarantine.dat", kQuarantineFile, [] { QuarantineList.FreeNodes(); },
         [](const std::string& p) { QuarantineList.Load(p, QuarantineFormat); },
         [] { QuarantineList.SaveQuarantine(Config.DataFilePath(kQuarantineFile), QuarantineFormat); },
         [] { return QuarantineList.Count(); }},
        {"Media.dat", kMediaFile, [] { MediaRecords.FreeNodes(); },
         [](const std::string& p) { MediaRecords.Load(p, MediaFormat); },
         [] { MediaRecords.Save(Config.DataFilePath(kMediaFile), MediaFormat); }, [] { return MediaRecords.Count(); }},
    };

    std::printf("processors: %zu\n", thread::ProcessorCount());
    std::printf("%7s  %-40s %13s  %16s\n", "films", "what", "time", "per item");
    for (size_t films : {1000u, 10000u, 100000u}) {
        // The small collections are quick and get seven runs, the largest three.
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
            // The file's original bytes serve three times: for the size in the label, for the raw
            // write, and for the comparison after the save.
            files::ReadWholeFile(path, bytes);
            std::string label = std::string(c.name) + " (" + std::to_string(bytes.size() / 1024) + " KB)";
            // A new string in every run makes the raw read pay for its memory too, as a load does.
            double rawRead = BestMs(runs, nullptr, [&] {
                std::string again;
                files::ReadWholeFile(path, again);
            });
            // Keeps the first run apart from the best; the ratio further down uses the best.
            Timing loadTiming = Time(
                runs,
                [&] {
                    c.empty();
                    emptyNames();
                },
                [&] { c.load(path); });
            double load = loadTiming.best;
            // The same on one thread, for comparison: runs as large as the file.
            listfile::SetRunBytes(bytes.size() + 1);
            // With a run size one byte above the file's, the whole file fits in a single run and
            // there is nothing to share among threads.
            double oneThread = BestMs(
                runs,
                [&] {
                    c.empty();
                    emptyNames();
                },
                [&] { c.load(path); });
            // The run size outlasts the timing, so it is set back here; otherwise the next file
            // would be loaded with this one's value.
            listfile::SetRunBytes(0);
            // The last timed load is not followed by a reset, so the list is full here, for the
            // count as well as for the save.
            size_t n = c.count();
            std::string copy = folder + "/raw-copy.dat";
            // Goes to a copy under another name, so the data file itself is changed by the list's
            // save alone.
            double rawWrite = BestMs(runs, nullptr,
                                     [&] { files::WriteFileReplacing(copy, folder + "/raw.tmp", bytes); });
            double save = BestMs(runs, nullptr, [&] { c.save(); });
            std::string saved;
            // Reads back what the save wrote. A difference from the original is only noted on the
            // ratio line and does not stop the run.
            files::ReadWholeFile(path, saved);
            Row(films, (label + " raw read").c_str(), rawRead, n);
            Row(films, (label + " load").c_str(), load, n);
            Row(films, (label + " load, first run").c_str(), loadTiming.first, n);
            Row(films, (label + " load, one thread").c_str(), oneThread, n);
            Row(films, (label + " raw write").c_str(), rawWrite, n);
            Row(films, (label + " save").c_str(), save, n);
            // A load of 30 ms beside a raw read of 10 ms prints 3.00x; values near 1 mean that the
            // disk work dominates.
            std::printf("%7zu  %-40s %10.2fx read  %6.2fx write%s\n", films, "  ratio load/raw, save/raw",
                        load / rawRead, save / rawWrite, saved == bytes ? "" : "  (saved bytes differ!)");
        }

        // The sorts and filters from here on use the main list as its case above left it, still
        // loaded.
        EntryDateLookup dates = LoadedHistoryDates();
        for (int key = 0; key < 4; ++key)
            for (int down = 0; down < 2; ++down) {
                std::string label = std::string("sort by ") + kSortKeys[key] + (down ? " descending" : " ascending");
                size_t shown = 0;
                // The number of rows returned is kept as the divisor for the time per item.
                double ms = BestMs(runs, nullptr,
                                   [&] { shown = MainMovieList.FillSortedListBox(key, down, dates).size(); });
                Row(films, label.c_str(), ms, shown);
            }
        size_t hits = 0;
        double ms = BestMs(runs, nullptr, [&] {
            hits = MainMovieList.FilterByPresence("Absent", SortByName, SortAscending, dates).size();
        });
        // Divided by all films in the list rather than by the hits, so that filters with few and
        // with many matches can be compared.
        Row(films, "filter presence (sorted by title)", ms, MainMovieList.Count());
        ms = BestMs(runs, nullptr, [&] { hits = MainMovieList.FilterByGenres("Drama", "Action", "", "").size(); });
        Row(films, "filter genres Drama+Action", ms, MainMovieList.Count());
        ms = BestMs(runs, nullptr, [&] { hits = MainMovieList.FilterByAka("Ghost Star", 3).size(); });
        Row(films, "filter AKA fuzzy level 3", ms, MainMovieList.Count());
        ms = BestMs(runs, nullptr, [&] {
            size_t found = 0;
            // Each title found adds 1. Making the title with the generator happens inside the
            // timing and is part of the figure.
            for (size_t i = 0; i < generator.Films(); ++i) found += MainMovieList.Contains(generator.Title(i));
            hits = found;
        });
        Row(films, "Contains every title (any case)", ms, generator.Films());
        (void)hits;
    }

    // Deletes whatever the folder holds instead of a fixed set of names, which also catches the
    // raw copy and the film-database file. The folder goes last, once it is empty.
    std::vector<files::FolderEntry> entries;
    if (files::ListFolder(folder, entries))
        for (const files::FolderEntry& entry : entries) files::Delete(files::JoinPath(folder, entry.name));
    files::RemoveFolder(folder);
    return 0;
}
