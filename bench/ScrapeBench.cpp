// Scraping times of one title page: our full fixture page, and the same page
// padded to the 4 MiB that a download may bring, once with plain filler and
// once with a filler of near-markers that make the scanners work hardest.
// Prints one line per figure; asserts nothing.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ui.h"
#include "retrieval/PageScrapers.h"
#include "retrieval/SearchPage.h"
#include "retrieval/WebClient.h"

namespace {

using Clock = std::chrono::steady_clock;

class NoDownloads : public Downloader {
public:
    int Download(const std::string&, const std::string&, int) override { return kDownloadFailed; }
};

std::string ReadFixture(const char* name)
{
    std::ifstream in(std::string(FS_SOURCE_DIR) + "/tests/fixtures/pages/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double BestMs(int runs, const std::string& page)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        ScrapeContext context;
        context.baseUrl = "http://films.test/";
        context.profileFolder = "/nonexistent";
        IMDbRecord record;
        auto start = Clock::now();
        ScrapeTitleTag(page, record, 1);
        ScrapeCover(page, context);
        ScrapeFilmDetails(page, context, record);
        IMDbResultList results;
        ClassifySearchPage(page);
        ParseResultList(page, results);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms < best) best = ms;
    }
    return best;
}

std::string Padded(const std::string& page, const std::string& filler)
{
    std::string padded = page;
    size_t body = padded.find("<body>") + 6;
    std::string block;
    while (block.size() + page.size() < kMaxPageBytes) block += filler;
    padded.insert(body, block.substr(0, kMaxPageBytes - page.size()));
    return padded;
}

}  // namespace

int main()
{
    ui::SetMessageBoxHandler([](ui::Window, const char*, const char*, unsigned) { return ui::kIdOk; });
    NoDownloads none;
    SetDownloader(&none);
    std::string page = ReadFixture("title-tt0000001.html");
    std::printf("scrape, fixture page (%zu bytes): %.3f ms\n", page.size(), BestMs(200, page));
    std::string plain = Padded(page, "<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit.</p>\r\n");
    std::printf("scrape, 4 MiB page of plain text: %.1f ms\n", BestMs(5, plain));
    std::string near = Padded(page, "Cast overvie Genre Runtime:</b title/x/ \"> /\"> votes &#23 IMDb Title ");
    std::printf("scrape, 4 MiB page of near-markers: %.1f ms\n", BestMs(5, near));
    SetDownloader(nullptr);
    return 0;
}
