// A whole profile of 100,000 films with all eleven data files: the profile
// switch, the save of all lists, the backup and a restore, beside the raw
// read and write of the same bytes in the same run, and the title and id
// look-ups of the side lists. Prints one line per figure; asserts nothing.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/ProfileGenerator.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/ExportTemplateList.h"
#include "store/MovieList.h"
#include "store/ProfileLists.h"
#include "store/Profiles.h"
#include "store/ProgramFolder.h"
#include "store/TrailerList.h"

namespace {

using bench::BestMs;

// The last column spreads the time over the items: 50 ms over 100,000 films gives 50 * 1e6 /
// 100000 = 500 ns. With zero items it prints 0.0 instead of dividing by zero.
void Row(const char* what, double ms, size_t items)
{
    std::printf("%-44s %10.3f ms  %8.1f ns/item\n", what, ms, items ? ms * 1e6 / items : 0.0);
}

const char* const kSideFiles[] = {"IMDb.dat", "BrokenLink.dat", "Trailer.dat", "ExportTemplates.dat", "Settings.dat"};

// Writes the five files that ProfileGenerator::WriteProfile leaves out, so both calls together
// make up the eleven. The field lists and delimiters come from the layouts in force at the call,
// so Config.ini has to be parsed before.
void WriteSideFiles(const bench::ProfileGenerator& g, const std::string& folder)
{
    size_t n = g.Films();
    // Each item of a multi-value field has this character on both sides, so two stand between
    // neighbours. If it were '|', the AKA value of film 7 would be "|Another Title 7||Third|".
    char s = IMDbFormat.FieldSubDelimit;
    auto write = [&](const char* name, const std::string& text) {
        files::WriteWholeFile(files::JoinPath(folder, name), text);
    };
    write("IMDb.dat",
          bench::ProfileGenerator::BuildFile(IMDbFormat, n, [&](size_t i, const std::string& f) -> std::string {
              if (f == "MovieName" || f == "Title") return g.Title(i);
              // The same id as MainValue gives film i, so the records of the two files belong
              // together.
              if (f == "AGN") return std::to_string(i + 1);
              if (f == "AKA") return std::string(1, s) + "Another Title " + std::to_string(i) + s + s + "Third" + s;
              if (f == "Year") return std::to_string(1930 + i % 90);
              if (f == "Director") return "Director " + std::to_string(i % 997);
              if (f == "Actors") return "Actor One, Actor " + std::to_string(i % 311) + ", Actor Three";
              if (f == "Summary") return std::string(180, 'p');
              if (f == "URL") return "https://www.imdb.com/title/tt" + std::to_string(1000000 + i) + "/";
              if (f == "Exclude") return i % 50 == 0 ? "1" : "0";
              return "Some " + f;
          }));
    char ts = TrailerFormat.FieldSubDelimit;
    // One record for every tenth film, with ids 1, 11, 21 and so on. For 100,000 films that is
    // 10,000 records, the last with id 99991, so every id is one of a film. Fewer than ten films
    // give an empty file.
    write("Trailer.dat", bench::ProfileGenerator::BuildFile(TrailerFormat, n / 10, [&](size_t i, const std::string& f) {
              if (f == "TrailerID") return std::to_string(i * 10 + 1);
              return std::string(1, ts) + "C:\\Trailers\\t" + std::to_string(i) + ".avi" + ts + ts +
                     "http://example.test/t" + std::to_string(i) + ".mov" + ts;
          }));
    // These ids begin just past the last film's: for 100,000 films they run 100001, 100004, up to
    // 102998. No entry therefore names a film of the main list.
    write("BrokenLink.dat",
          bench::ProfileGenerator::BuildFile(BrokenLinkFormat, n / 100, [&](size_t i, const std::string&) {
              return std::to_string(n + 1 + i * 3);
          }));
    char es = ExportTemplatesFormat.FieldSubDelimit;
    write("ExportTemplates.dat",
          bench::ProfileGenerator::BuildFile(ExportTemplatesFormat, 3, [&](size_t i, const std::string& f) {
              if (f == "TemplateGroup") return "Group " + std::to_string(i);
              return std::string(1, es) + "D:\\Templates\\" + std::to_string(i) + es;
          }));
    // A single record. A field not named in the function gets "1", so a field added to the layout
    // still gets a value.
    write("Settings.dat",
          bench::ProfileGenerator::BuildFile(SettingsFormat, 1, [&](size_t, const std::string& f) -> std::string {
              if (f == "NumberSystem") return "DECIMAL_BASED";
              if (f == "AssignMovieNumber") return "NUMBER_BYID";
              if (f == "IMDbSearch") return "URL";
              if (f == "IMDbSubdomain") return "https://www.imdb.com/";
              if (f == "NumberCode") return "NULL";
              if (f == "GUITextColor") return "16777215";
              return f == "GUIBackgroundColor" ? "0" : "1";
          }));
}

}  // namespace

// The steps depend on each other: the layouts are parsed before any file is generated, the
// generated bytes are kept before anything is saved over them, and the lists are loaded before
// SaveAllData writes them. The exit code is 1 only when Config.ini cannot be read; the figures do
// not affect it.
int main(int argc, char** argv)
{
    // Each message is answered with Yes at once, so no prompt waits for a user during a timed
    // call. The text goes to stderr, apart from the figures on stdout.
    ui::SetMessageBoxHandler([](ui::Window, const char* text, const char*, unsigned) {
        std::fprintf(stderr, "message: %s\n", text);
        return ui::kIdYes;
    });
    std::string config = argc > 1 ? argv[1] : std::string(FS_SOURCE_DIR) + "/dist";
    // Both calls return 0 on success, and the parse is reached only once the load has succeeded.
    if (Config.LoadConfigIni(config) != 0 || Config.ParseConfigIni(0) != 0) {
        std::fprintf(stderr, "cannot read %s/Config.ini\n", config.c_str());
        return 1;
    }
    size_t films = argc > 2 ? std::stoul(argv[2]) : 100000;
    const int runs = 3;

    // Each folder made here lies in the one before it, and the end of main removes them in the
    // opposite order.
    std::string program = files::CurrentFolder() + "\\fs-profile-bench\\";
    files::MakeFolder(program);
    files::MakeFolder(program + "Profiles");
    std::string profile = program + "Profiles\\Bench";
    files::MakeFolder(profile);
    SetProgramFolderForTests(program);
    files::WriteWholeFile(profile + "\\Bench.ini", "Default");

    bench::ProfileGenerator generator(films);
    generator.WriteProfile(profile);
    WriteSideFiles(generator, profile);

    // Set by hand because the paths are asked for below, ahead of the first OpenProfile.
    Config.dataFolder = profile;
    std::vector<std::string> paths;
    // Indexed by data file number, like paths. The bytes serve twice: as the input of the raw
    // write and as the reference that the saved files are compared with.
    std::vector<std::string> contents;
    size_t total = 0;
    for (int i = 0; i < kDataFileCount; ++i) {
        paths.push_back(Config.DataFilePath(i));
        std::string bytes;
        files::ReadWholeFile(paths.back(), bytes);
        total += bytes.size();
        contents.push_back(bytes);
    }
    std::printf("profile of %zu films, eleven files, %zu KB\n", films, total / 1024);

    // The string is new for each file, so the cost of growing a buffer is part of this figure.
    double rawRead = BestMs(runs, [&] {
        for (const auto& p : paths) {
            std::string bytes;
            files::ReadWholeFile(p, bytes);
        }
    });
    double open = BestMs(runs, [&] { OpenProfile("Bench"); });
    std::printf("loaded: %zu films, %zu history, %zu film-database, %zu trailer entries\n", MainMovieList.Count(),
                MovieHistory.Count(), IMDbDataList.Count(), Trailers.Count());

    // The nine files SaveAllData writes, raw, through the same scratch file.
    const int kSaved[] = {kMainListFile, kUpcomingFile, kBrokenLinkFile, kQuarantineFile, kGimmeFile,
                          kIMDbFile,     kHistoryFile,  kMediaFile,      kTrailerFile};
    // The bytes are already in memory, so neither reading nor formatting is counted. Each file
    // receives its own generated contents again, which leaves the profile unchanged for
    // SaveAllData.
    double rawWrite = BestMs(runs, [&] {
        for (int i : kSaved) files::WriteFileReplacing(paths[i], Config.DataPath("Temp.dat"), contents[i]);
    });
    double save = BestMs(runs, [&] { SaveAllData(); });
    // Counts the files that loading and then saving did not reproduce byte for byte. The
    // comparison comes before the backup and restore steps, so it sees what SaveAllData wrote.
    size_t differing = 0;
    for (int i : kSaved) {
        std::string after;
        files::ReadWholeFile(paths[i], after);
        if (after != contents[i]) ++differing;
    }
    // The copies get names ending in ".raw", so the originals stay as they are for the backup that
    // follows.
    double rawCopy = BestMs(runs, [&] {
        for (int i = 0; i < kDataFileCount; ++i) {
            std::string bytes;
            if (files::ReadWholeFile(paths[i], bytes))
                files::WriteFileReplacing(paths[i] + ".raw", Config.DataPath("Temp.dat"), bytes);
        }
    });
    double backup = BestMs(runs, [&] { BackupDataFiles(); });
    // Comes after the backup, whose copies it needs. Its ratio below is taken against the raw read
    // alone, not against the read and write.
    double restore = BestMs(runs, [&] { RestoreDataFiles(); });

    Row("raw read of the eleven files", rawRead, films);
    Row("OpenProfile", open, films);
    Row("raw write of the nine list files", rawWrite, films);
    Row("SaveAllData", save, films);
    Row("raw read+write of the eleven files", rawCopy, films);
    Row("BackupDataFiles", backup, films);
    Row("RestoreDataFiles", restore, films);
    std::printf("ratios: open/raw read %.2fx, save/raw write %.2fx, backup/raw copy %.2fx, restore/raw read %.2fx\n",
                open / rawRead, save / rawWrite, backup / rawCopy, restore / rawRead);
    std::printf("files written back differing from the generated ones: %zu of 9\n", differing);

    // Where a switch spends its time: each file's load alone, beside a raw
    // read of it. The four movie lists set the measure a switch is held to.
    double mainLoads = 0, mainReads = 0;
    for (int i = 0; i < kDataFileCount; ++i) {
        // The lists are emptied inside the timed function, so each repeat loads into empty lists
        // instead of adding to the previous load. The time to empty them is therefore part of the
        // figure.
        double ms = BestMs(runs, [&] {
            EmptyProfileLists();
            ExportTemplates.Clear();
            LoadProfileList(i, paths[i]);
        });
        double read = BestMs(runs, [&] {
            std::string bytes;
            files::ReadWholeFile(paths[i], bytes);
        });
        std::string label = "  load " + Config.dataFileNames[i] + " (" + std::to_string(contents[i].size() / 1024) +
                            " KB)";
        std::printf("%-44s %10.3f ms  %8.3f ms raw read  %6.2fx\n", label.c_str(), ms, read,
                    read > 0 ? ms / read : 0.0);
        if (i == kMainListFile || i == kUpcomingFile || i == kGimmeFile || i == kQuarantineFile) {
            mainLoads += ms;
            mainReads += read;
        }
    }
    // Sums are divided, not single ratios averaged, so a large file weighs more. If the four load
    // in 40 ms and read in 20 ms, this is 2.0; an OpenProfile at 3.0 times its raw read then
    // prints as 1.50 times theirs.
    double mainRatio = mainLoads / mainReads;
    std::printf(
        "the four movie lists: load/raw read %.2fx; OpenProfile/raw read %.2fx, %.2f times theirs (goal: within 2)\n",
        mainRatio, open / rawRead, open / rawRead / mainRatio);
    // Every load above began by emptying the lists, so only the last file's data is left. The
    // look-ups need the whole profile again.
    OpenProfile("Bench");

    // Look-ups a loop over the collection repeats: by title and by id.
    size_t hits = 0;
    double history = BestMs(runs, [&] {
        // Reset in each repeat, so the count is that of one pass and not the sum of all.
        hits = 0;
        std::string date, views;
        for (size_t i = 0; i < films; ++i) hits += MovieHistory.Get(generator.Title(i), date, views);
    });
    Row("HistoryList::Get of every film", history, films);
    double imdb = BestMs(runs, [&] {
        hits = 0;
        IMDbRecord record;
        for (size_t i = 0; i < films; ++i) hits += IMDbDataList.Get(generator.Title(i), record);
    });
    Row("IMDbList::Get of every film", imdb, films);
    // Timed once, after the Get figures, because it overwrites the date and view count of every
    // film. No save follows in main.
    double set = BestMs(1, [&] {
        for (size_t i = 0; i < films; ++i) MovieHistory.Set(generator.Title(i), "2020/1/1", "1");
    });
    Row("HistoryList::Set of every film (existing)", set, films);
    // Film ids run from 1 to the number of films, and every tenth has a trailer record, so 100,000
    // films should print 10,000 entries found.
    double trailers = BestMs(runs, [&] {
        hits = 0;
        for (size_t i = 0; i < films; ++i) hits += Trailers.HasMovie(static_cast<int32_t>(i + 1)) != 0;
    });
    Row("TrailerList::HasMovie of every id", trailers, films);
    std::printf("trailer entries found: %zu\n", hits);

    // Leave no profile behind.
    for (int i = 0; i < kDataFileCount; ++i) {
        files::Delete(paths[i]);
        files::Delete(paths[i] + ".raw");
        files::Delete(Config.DataPath(BackupName(Config.dataFileNames[i])));
    }
    files::Delete(profile + "\\Bench.ini");
    files::RemoveFolder(profile);
    files::RemoveFolder(program + "Profiles");
    files::RemoveFolder(program);
    return 0;
}
