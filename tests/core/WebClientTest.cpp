// The web client's addresses, what a download keeps and replaces, reading
// pages back, and the page fetch that never falls back on an older file.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "retrieval/WebClient.h"
#include "tests/support/FakeDownloader.h"
#include "tests/support/TestSupport.h"

using testing_support::FakeDownloader;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// EscapeTitleQuery first moves a trailing ", The" or ", A" to the front, then writes every byte
// except letters, digits and - _ . ~ as % and two hex digits.
TEST(WebClient, TitleQueriesAreEscaped)
{
    struct Case {
        std::string title, query;
    };
    // The suffix matches in any letter case, but the article comes out in its normal spelling.
    // With no title before it, the article and its space remain: ", A" gives A%20. Escaping goes
    // byte by byte, so the single byte E9 becomes %E9.
    const Case cases[] = {
        {"Matrix, The", "The%20Matrix"},
        {"Matrix, the", "The%20Matrix"},
        {"Man for All Seasons, A", "A%20Man%20for%20All%20Seasons"},
        {"Star Wars", "Star%20Wars"},
        {"Up", "Up"},
        {", A", "A%20"},
        {", THE", "The%20"},
        {"The", "The"},  // shorter than ", The": no suffix
        {"A", "A"},
        {"", ""},
        {"Rock & Roll; #1 + 100%", "Rock%20%26%20Roll%3B%20%231%20%2B%20100%25"},
        {"Am\xE9lie", "Am%E9lie"},
        {"AC/DC? \"Live\"=", "AC%2FDC%3F%20%22Live%22%3D"},
        {"Keep-these_.~", "Keep-these_.~"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.query, EscapeTitleQuery(c.title)) << c.title;

    EXPECT_EQ("http://films.test/find?tt=on;mx=20;q=The%20Matrix", SearchUrl("http://films.test/", "Matrix, The"));
    EXPECT_EQ("http://films.test/title/tt0000001", TitleUrl("http://films.test/", "tt0000001"));
}

TEST(WebClient, AddressesAboveTheCapAreRefusedWithAMessage)
{
    TempFolder folder;
    FakeDownloader fake;
    ui::Recorder boxes;
    std::string base = FakeDownloader::kBase;
    // The 6 is the length of "title/", so the address is exactly kMaxUrlLength long, the longest
    // accepted. One more x is refused.
    std::string atCap = base + "title/" + std::string(kMaxUrlLength - base.size() - 6, 'x');
    fake.ServeBody(atCap, "page");
    EXPECT_EQ(kDownloaded, DownloadUrl(folder / "a.txt", atCap, 0));
    EXPECT_EQ(kDownloadFailed, DownloadUrl(folder / "b.txt", atCap + "x", 0));
    // An empty address is refused in the same way, which makes the second of the two message
    // boxes.
    EXPECT_EQ(kDownloadFailed, DownloadUrl(folder / "c.txt", "", 0));
    EXPECT_EQ(1u, fake.Requests().size());  // the refused ones never reach the downloader
    ASSERT_EQ(2u, boxes.Count());
    EXPECT_EQ(kInvalidAddressText, boxes.Boxes()[0].text);
    EXPECT_FALSE(boxes.Boxes()[0].hasCaption);
    EXPECT_EQ(0u, boxes.Boxes()[0].flags);
    EXPECT_FALSE(files::Exists(folder / "b.txt"));
}

TEST(WebClient, TextChunksEndAtANulByteAndBinaryChunksKeepEverything)
{
    std::string text, binary;
    const char chunk[] = {'a', 'b', '\0', 'c', 'd'};
    // With a last argument of 0 the chunk is text: ab is kept, and the zero byte and the cd after
    // it are dropped. The next chunk is still appended, which gives abef.
    AppendDownloadChunk(text, chunk, sizeof chunk, 0);
    AppendDownloadChunk(text, "ef", 2, 0);
    // With 1 the same five bytes are kept whole, as a picture needs.
    AppendDownloadChunk(binary, chunk, sizeof chunk, 1);
    EXPECT_EQ("abef", text);
    EXPECT_EQ(std::string(chunk, sizeof chunk), binary);
}

TEST(WebClient, AStoredDownloadReplacesTheFileOnlyWhenItIsWritten)
{
    TempFolder folder;
    ui::Recorder boxes;
    std::string target = folder / "5.jpg";
    WriteFile(target, "old cover");
    // StoreDownload returns 0 for success and 1 for failure.
    ASSERT_EQ(0, StoreDownload(target, "new cover"));
    EXPECT_EQ("new cover", ReadFile(target));

    // Only paths containing .part fail. The new content is written to such a file beside the
    // target first, so a failed write cannot damage the old cover.
    files::SetWriteFault([](const std::string& path) { return path.find(".part") != std::string::npos; });
    EXPECT_EQ(1, StoreDownload(target, "broken cover"));
    // The fault applies to file writes in general, so it is taken away as soon as the one call is
    // done.
    files::SetWriteFault(nullptr);
    EXPECT_EQ("new cover", ReadFile(target));
    // A failed download leaves no partial file behind.
    EXPECT_FALSE(files::Exists(target + ".part"));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Unable To Process Internet Request; Unable To Write " + target, boxes.LastText());
}

TEST(WebClient, PagesAreReadWholeAndAMissingFileIsAFailure)
{
    TempFolder folder;
    std::string page;
    EXPECT_EQ(1, ReadWholeFile(folder / "missing.txt", page));
    WriteFile(folder / "empty.txt", "");
    // An empty file is a success with empty text, which tells it apart from the missing file
    // above.
    EXPECT_EQ(0, ReadWholeFile(folder / "empty.txt", page));
    EXPECT_EQ("", page);
    // A byte of value 255 is the letter y with diaeresis, not the end.
    WriteFile(folder / "page.txt", "Ha\xFFnes\r\nrest");
    // As a signed char, 255 equals -1, the usual value of EOF, so a reader that mixed the two
    // would stop after "Ha". The line end also comes back as the same two bytes.
    EXPECT_EQ(0, ReadWholeFile(folder / "page.txt", page));
    EXPECT_EQ("Ha\xFFnes\r\nrest", page);
}

TEST(WebClient, AFailedFetchNeverReadsTheOlderPage)
{
    TempFolder folder;
    FakeDownloader fake;
    ui::Recorder boxes;
    std::string path = folder / "FirstPage.txt";
    std::string url = std::string(FakeDownloader::kBase) + "title/tt0000001/";
    std::string page;
    // This first fetch succeeds and gives the failing one below an older page that it must not
    // return.
    ASSERT_TRUE(FetchPage(path, url, page));
    EXPECT_NE(std::string::npos, page.find("<title>The Matrix (1999)</title>\r\n"));
    EXPECT_NE(std::string::npos, page.find("src=\"http://films.test/covers/matrix.jpg\""));

    fake.Fail(url, kDownloadFailed);
    EXPECT_FALSE(FetchPage(path, url, page));
    // The text of the first fetch is cleared and its file removed, so a caller that overlooks the
    // false result finds no old page in either place.
    EXPECT_EQ("", page);
    EXPECT_FALSE(files::Exists(path));
    EXPECT_EQ(1u, boxes.Count());

    fake.Fail("http://unknown.test/", kHostNotResolved);
    EXPECT_FALSE(FetchPage(path, "http://unknown.test/", page));
    EXPECT_EQ(1u, boxes.Count());  // an unknown host says nothing
}

TEST(WebClient, OnlyThisMachineIsALoopbackHost)
{
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.1.2.3", "127.255.255.255", "::1", "[::1]"})
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    for (const char* host : {"", "films.test", "128.0.0.1", "127.0.0", "127.0.0.1.5", "127.0.0.256", "127..0.1",
                             "127.0.0.1a", "localhost.films.test", "10.0.0.1", "0127.0.0.1"})
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
}
