// Fuzzes every title-page scraper over one input, in both call orders, with
// downloads answered by a downloader that serves the input itself as the
// plot-summary page and refuses pictures. No scraper may read past the page
// or return a value longer than it.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/files.h"
#include "retrieval/PageScrapers.h"
#include "retrieval/WebClient.h"
#include "store/DataConfig.h"

namespace {

class InputDownloader : public Downloader {
public:
    std::string page;
    int Download(const std::string& path, const std::string&, int binary) override
    {
        if (binary) return kDownloadFailed;
        return StoreDownload(path, page) == 0 ? kDownloaded : kDownloadFailed;
    }
};

const std::string& Folder()
{
    static std::string folder = [] {
        std::string path = files::CurrentFolder() + "\\fuzz-title-page";
        files::MakeFolder(path);
        files::MakeFolder(path + "\\Covers");
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::SilenceMessageBoxes();
    static InputDownloader downloader;
    SetDownloader(&downloader);
    std::string_view page(reinterpret_cast<const char*>(data), size);
    downloader.page.assign(page);

    using Scraper = Scraped (*)(std::string_view);
    for (Scraper scraper : {ScrapeAka, ScrapeDirector, ScrapeTagline, ScrapeGenre, ScrapeLanguage, ScrapeRuntime,
                            ScrapeCast, ScrapeMpaa, ScrapeRating, ScrapeVoteCount, JoinLinkTexts, JoinCastNames}) {
        Scraped value = scraper(page);
        // Values are cut from the page, link texts and names without overlap.
        if (value) Check(value->size() <= size);
    }
    AkaBreaksToLines(page);
    FillListFromLines(std::string(page));
    std::string paragraph;
    ScrapePlotParagraph(page, paragraph);

    ScrapeContext context;
    context.baseUrl = "http://films.test/";
    context.profileFolder = Folder();
    context.movieId = 1;
    context.autoConvert = size % 2;
    IMDbRecord single;
    ScrapeTitleTag(page, single, context.autoConvert);
    FetchCover(page, context);
    ScrapeFilmDetails(page, context, single);

    FileFormat format;
    format.RowDelimit = '^';
    format.FieldDelimit = '|';
    format.FieldSubDelimit = '<';
    IMDbRecord mass;
    SplitTitleYear(std::string(page), mass, context.autoConvert);
    ScrapeFilmForMass(page, context, format, mass);
    for (const RecordText* field :
         {&mass.Title, &mass.AKA, &mass.Director, &mass.Summary, &mass.Genre, &mass.Actors, &mass.URL, &mass.VoteCount})
        Check(field->view().find_first_of("^|<") == std::string::npos);
    SetDownloader(nullptr);
    return 0;
}
