// Where a start-up's loads spend their time: each data file of a generated
// profile (the one program_bench starts the program on) loaded on its own,
// in the order of a start-up, first run and best, and the whole start-up
// load with the history, film-database and media lists loaded apart. Under
// Wine (bench/program-bench.sh) this is the process heap the program meets.
// Asserts nothing.
//   startup_loads_bench CONFIG_FOLDER [FILMS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchTiming.h"
#include "bench/ProfileGenerator.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "store/DataConfig.h"
#include "store/ProfileLists.h"

namespace {

const struct {
    int index;
    const char* name;
} kFiles[] = {
    {kMainListFile, "Frameshelf.dat"}, {kUpcomingFile, "Upcoming.dat"},
    {kGimmeFile, "Gimme.dat"},         {kQuarantineFile, "Quarantine.dat"},
    {kIMDbFile, "IMDb.dat"},           {kHistoryFile, "History.dat"},
    {kMediaFile, "Media.dat"},         {kBrokenLinkFile, "BrokenLink.dat"},
    {kTrailerFile, "Trailer.dat"},
};

}  // namespace

int main(int argc, char** argv)
{
    ui::SetMessageBoxHandler([](ui::Window, const char* text, const char*, unsigned) {
        std::fprintf(stderr, "message: %s\n", text);
        return ui::kIdYes;
    });
    if (argc < 2 || Config.LoadConfigIni(argv[1]) != 0 || Config.ParseConfigIni(0) != 0) {
        std::printf("usage: startup_loads_bench CONFIG_FOLDER [FILMS]\n");
        return 1;
    }
    size_t films = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 100000;
    const int runs = 3;
    std::string profile = files::JoinPath(argv[1], "StartupLoadsBench");
    files::MakeFolder(profile);
    bench::ProfileGenerator g(films, 3, true, bench::FileOrder::kTenthAppended);
    g.WriteProfile(profile);
    files::WriteWholeFile(files::JoinPath(profile, "IMDb.dat"), g.IMDbFile());
    Config.dataFolder = profile;

    std::printf("the loads of a start-up on %zu films, first run and best of %d (ms)\n", films, runs);
    std::printf("  %-34s %10s %10s %10s\n", "file", "KB", "first", "best");
    for (const auto& f : kFiles) {
        std::string path = Config.DataFilePath(f.index);
        std::string bytes;
        files::ReadWholeFile(path, bytes);
        bench::Timing t = bench::Time(runs, EmptyProfileLists, [&] { LoadProfileList(f.index, path); });
        std::printf("  %-34s %10zu %10.1f %10.1f\n", f.name, bytes.size() / 1024, t.first, t.best);
    }
    auto loadAll = [&](bool sideLists) {
        for (const auto& f : kFiles)
            if (sideLists || !LoadsApart(f.index)) LoadProfileList(f.index, Config.DataFilePath(f.index));
    };
    bench::Timing all = bench::Time(runs, EmptyProfileLists, [&] { loadAll(true); });
    bench::Timing lean = bench::Time(runs, EmptyProfileLists, [&] { loadAll(false); });
    std::printf("  %-34s %10s %10.1f %10.1f\n", "the nine list files", "", all.first, all.best);
    std::printf("  %-34s %10s %10.1f %10.1f\n", "all but the three loaded apart", "", lean.first, lean.best);
    EmptyProfileLists();
    return 0;
}
