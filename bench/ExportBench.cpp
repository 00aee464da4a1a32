// The template export of a whole collection: 100,000 films through the
// shipped HTML catalogue at 100 films per page, beside the raw write of the
// same bytes in the same run. Prints its figures; asserts nothing.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/ProfileGenerator.h"
#include "export/TemplateExport.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"

namespace {

using bench::BestMs;

// The figure per film scales milliseconds to nanoseconds: 250 ms over 100,000 films is 250 * 1e6 /
// 100000 = 2500.0 ns. Zero items print 0.0 instead of dividing by zero.
void Row(const char* what, double ms, size_t items)
{
    std::printf("%-52s %10.3f ms  %8.1f ns/film\n", what, ms, items ? ms * 1e6 / items : 0.0);
}

// Empties the folder before removing it. The export calls this inside its timed work, so the
// export's figure includes the removal of the previous run's covers.
void RemoveFolderFiles(const std::string& folder)
{
    DeleteFolderFiles(folder);
    files::RemoveFolder(folder);
}

}  // namespace

int main(int argc, char** argv)
{
    size_t messages = 0;
    // Answers Yes to each message box, so that the benchmark runs unattended, and counts them. The
    // counter is captured by reference and has to outlive every call that may raise a message.
    ui::SetMessageBoxHandler([&](ui::Window, const char*, const char*, unsigned) {
        ++messages;
        return ui::kIdYes;
    });
    std::string source = std::string(FS_SOURCE_DIR) + "/dist";
    // The order matters: ParseConfigIni runs only when LoadConfigIni has returned 0.
    if (Config.LoadConfigIni(source) != 0 || Config.ParseConfigIni(0) != 0) {
        std::fprintf(stderr, "cannot read %s/Config.ini\n", source.c_str());
        return 1;
    }
    size_t films = argc > 1 ? std::stoul(argv[1]) : 100000;
    int32_t perPage = argc > 2 ? std::stoi(argv[2]) : 100;
    const int runs = 3;

    std::string root = files::CurrentFolder() + "\\fs-export-bench";
    std::string profile = root + "\\Profile";
    std::string out = root + "\\Out";
    // Parents are made before the folders inside them; the clean-up at the end goes the other way.
    files::MakeFolder(root);
    files::MakeFolder(profile);
    files::MakeFolder(profile + "\\Covers");
    files::MakeFolder(out);
    Config.dataFolder = profile;

    bench::ProfileGenerator generator(films);
    generator.WriteProfile(profile);
    MainMovieList.Load(Config.DataFilePath(kMainListFile), MainListFormat);
    MediaRecords.Load(Config.DataFilePath(kMediaFile), MediaFormat);
    MovieHistory.Load(Config.DataFilePath(kHistoryFile), HistoryFormat);
    // The film-database records are built in memory under the generator's own titles. The values
    // repeat in cycles: film 95 gets the year 1930 + 95 % 90 = 1935. The ampersand in the summary
    // is a character that HTML has to escape.
    for (size_t i = 0; i < films; ++i) {
        IMDbRecord r;
        r.Title = generator.Title(i);
        r.Year = std::to_string(1930 + i % 90);
        r.Director = "Director " + std::to_string(i % 997);
        r.Actors = "Actor One, Actor " + std::to_string(i % 311) + ", Actor Three";
        r.Summary = std::string(180, 'p') + " & more";
        r.Runtime = "101 min";
        r.Rating = "7.5";
        IMDbDataList.Set(generator.Title(i), r);
    }
    for (const auto& record : MainMovieList.Items()) ExportSelection.Append(*record);

    std::string group = source + "\\Export Templates\\HTML Templates";
    std::string output = out + "\\films.html";
    auto exportAll = [&] {
        RemoveFolderFiles(out + "\\films_Covers");
        ExportWithTemplate(ExportSelection, nullptr, "Catalogue", group + "\\Catalogue", output, kExportMode, perPage,
                           ExportKind::Html);
    };
    // Set back to zero so that messages raised while loading do not count towards the export.
    messages = 0;
    double exportMs = BestMs(runs, exportAll);
    size_t messagesPerRun = messages / runs;

    // The same pages, written raw.
    ExportNames names = SplitOutputPath(output, false);
    std::vector<std::string> pages;
    size_t bytes = 0;
    // The pages are counted by what the export left on disk: numbering starts at 0 and the first
    // missing file ends the loop. The size is added before the text is moved away.
    for (int p = 0; files::Exists(names.PageFile(p)); ++p) {
        std::string text;
        files::ReadWholeFile(names.PageFile(p), text);
        bytes += text.size();
        pages.push_back(std::move(text));
    }
    // Overwrites the exported pages from memory, so the figure holds writing alone and no reading.
    double rawMs = BestMs(runs, [&] {
        for (size_t p = 0; p < pages.size(); ++p) files::WriteWholeFile(names.PageFile(static_cast<int>(p)), pages[p]);
    });

    // The part of the export that the footers' links to every page take.
    std::string navigation;
    // One call builds the links for one page; the string is kept so that its size can be printed
    // below.
    double navigationMs = BestMs(runs, [&] {
        navigation = FooterNavigation(names.baseName, names.extension, static_cast<int32_t>(pages.size()),
                                      ExportKind::Html);
    });

    std::printf("%zu films, %d per page: %zu pages, %zu KB (navigation %zu KB per page), %zu messages per export\n",
                films, perPage, pages.size(), bytes / 1024, navigation.size() / 1024, messagesPerRun);
    Row("ExportWithTemplate (Catalogue, covers step)", exportMs, films);
    Row("raw write of the same pages", rawMs, films);
    Row("FooterNavigation once", navigationMs, films);
    // An export of 300 ms beside a raw write of 100 ms prints 3.00x.
    std::printf("ratio: export/raw write %.2fx\n", exportMs / rawMs);

    // Files go before their folders, and inner folders before the root that holds them.
    for (size_t p = 0; p < pages.size(); ++p) files::Delete(names.PageFile(static_cast<int>(p)));
    RemoveFolderFiles(out + "\\films_Covers");
    files::RemoveFolder(out);
    for (int i = 0; i < kDataFileCount; ++i) files::Delete(Config.DataFilePath(i));
    files::RemoveFolder(profile + "\\Covers");
    files::RemoveFolder(profile);
    files::RemoveFolder(root);
    return 0;
}
