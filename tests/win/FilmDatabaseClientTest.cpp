// The WinINet downloader against the local film-database server: what it
// sends, what it stores, how each failure of the server ends, and covers
// loaded as pictures.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>

#include "platform/files.h"
#include "gui/Controls_win.h"
#include "platform/ui_recorder.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/CoverPicture_win.h"
#include "retrieval/PageScrapers.h"
#include "retrieval/SearchPage.h"
#include "retrieval/WebClient.h"
#include "tests/support/TestSupport.h"
#include "tests/win/FilmServer.h"

using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

class FilmDatabaseClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Covers are loaded as COM pictures, so COM has to be up first; TearDown releases the held
        // picture before it shuts COM down.
        CoInitialize(nullptr);
        ASSERT_TRUE(server.Running()) << "the local film-database server is not running";
        files::MakeFolder(profile / "Covers");
    }
    void TearDown() override
    {
        ReleaseCoverPicture();
        // One test shortens the time-outs; this puts the defaults back for the next.
        SetDownloadTimeouts({});
        CoUninitialize();
    }
    // Film 7 throughout: the scraping test sets the same movieId, so FetchCover writes this very
    // file.
    std::string CoverFile() { return CoverPath(profile.Path(), 7); }
    std::string Fixture(const std::string& name) { return ReadFile(FixturePath("pages\\" + name)); }

    film_server::Server server;
    TempFolder profile;
    ui::Recorder boxes;
};

// The system's proxy settings (those of Internet Options) while the object
// lives: the proxy `server` ("HOST:PORT"), enabled. The settings before are
// put back at the end.
class SystemProxy {
public:
    explicit SystemProxy(const std::string& server)
    {
        ::RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
        hadEnable_ = Read("ProxyEnable", enable_);
        hadServer_ = Read("ProxyServer", server_);
        DWORD on = 1;
        ::RegSetValueExA(key_, "ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
        ::RegSetValueExA(key_, "ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server.c_str()),
                         static_cast<DWORD>(server.size() + 1));
    }
    ~SystemProxy()
    {
        Restore("ProxyEnable", hadEnable_, enable_);
        Restore("ProxyServer", hadServer_, server_);
        ::RegCloseKey(key_);
    }
    SystemProxy(const SystemProxy&) = delete;
    SystemProxy& operator=(const SystemProxy&) = delete;

private:
    static constexpr const char* kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    struct Value {
        DWORD type = 0;
        std::string bytes;
    };
    bool Read(const char* name, Value& value)
    {
        DWORD size = 0;
        if (::RegQueryValueExA(key_, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) return false;
        value.bytes.resize(size);
        return ::RegQueryValueExA(key_, name, nullptr, &value.type, reinterpret_cast<BYTE*>(&value.bytes[0]), &size) ==
               ERROR_SUCCESS;
    }
    void Restore(const char* name, bool had, const Value& value)
    {
        if (had)
            ::RegSetValueExA(key_, name, 0, value.type, reinterpret_cast<const BYTE*>(value.bytes.data()),
                             static_cast<DWORD>(value.bytes.size()));
        else
            ::RegDeleteValueA(key_, name);
    }
    HKEY key_ = nullptr;
    bool hadEnable_ = false, hadServer_ = false;
    Value enable_, server_;
};

}  // namespace

TEST_F(FilmDatabaseClient, PagesGoThroughTheSystemsProxyButNotToThisMachine)
{
    // The local film-database server stands in for a proxy: the request for
    // a site it cannot reach by itself comes to it with the whole address.
    std::string proxy = server.Base().substr(7, server.Base().size() - 8);  // "127.0.0.1:PORT"
    std::string path = FirstPagePath(profile.Path());
    {
        SystemProxy settings(proxy);
        ASSERT_EQ(kDownloaded, DownloadUrl(path, "http://films.invalid/title/tt0000003/", 0)) << boxes.LastText();
        // Wine's WinINet names the port as well.
        EXPECT_TRUE(server.Logged("GET http://films.invalid/title/tt0000003/ HTTP/1.1\tFrameshelf") ||
                    server.Logged("GET http://films.invalid:80/title/tt0000003/ HTTP/1.1\tFrameshelf"));
        std::string page;
        ASSERT_EQ(0, ReadWholeFile(path, page));
        EXPECT_NE(std::string::npos, page.find("<title>Kill Bill: Vol. 1 (2003/I)</title>"));
    }
    // With a proxy that does not answer, a site fails, but this machine is
    // still reached straight.
    {
        SystemProxy settings("127.0.0.1:" + std::to_string(film_server::ClosedPort()));
        boxes.Clear();
        EXPECT_EQ(kDownloadFailed, DownloadUrl(path, "http://films.invalid/title/tt0000001/", 0));
        EXPECT_EQ(0u, boxes.LastText().find("Unable To Process Internet Request; Connect Error: ")) << boxes.LastText();
        boxes.Clear();
        EXPECT_EQ(kDownloaded, DownloadUrl(path, TitleUrl(server.Base(), "tt0000001/"), 0)) << boxes.LastText();
        EXPECT_EQ(0u, boxes.Count());
    }
}

TEST_F(FilmDatabaseClient, ASearchSendsTheEscapedTitleAsFrameshelf)
{
    SearchRequest request;
    request.title = "Matrix, The";
    request.baseUrl = server.Base();
    request.profileFolder = profile.Path();
    std::string page;
    ASSERT_EQ(kFoundResults, SearchIMDbTitle(request, IMDbResults, page));
    EXPECT_EQ(3u, IMDbResults.Count());
    // The article goes back to the front, "Matrix, The" to "The Matrix", before the space is
    // escaped. The log line ends in a tab and the client's name.
    EXPECT_TRUE(server.Logged("GET /find?tt=on;mx=20;q=The%20Matrix HTTP/1.1\tFrameshelf"));
    HWND list = CreateWindowA("listbox", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    FillListBox(list, IMDbResults);
    ASSERT_EQ(3, ListBoxCount(list));
    EXPECT_EQ("The Matrix (1999)", ListBoxText(list, 0));
    // \xE9 is e acute in the Western code page 1252; the escape ends there because l is not a hex
    // digit.
    EXPECT_EQ("Am\xE9lie (2001)", ListBoxText(list, 2));
    DestroyWindow(list);

    request.title = "Rock & Roll; #1";
    SearchIMDbTitle(request, IMDbResults, page);
    // The characters &, ; and # have meanings of their own in an address, and this query itself
    // parts its fields with semicolons, so they are sent as %26, %3B and %23.
    EXPECT_TRUE(server.Logged("GET /find?tt=on;mx=20;q=Rock%20%26%20Roll%3B%20%231 HTTP/1.1\tFrameshelf"));
    IMDbResults.Clear();
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(FilmDatabaseClient, ATitlePageIsStoredAsSentAndScraped)
{
    std::string path = FirstPagePath(profile.Path());
    ASSERT_EQ(kDownloaded, DownloadUrl(path, TitleUrl(server.Base(), "tt0000001/"), 0));
    std::string page;
    ASSERT_EQ(0, ReadWholeFile(path, page));
    std::string expected = Fixture("title-tt0000001.html");
    // The server puts its own address in place of the six characters @BASE@, so the fixture needs
    // the same change before the two are compared.
    expected.replace(expected.find("@BASE@"), 6, server.Base());
    EXPECT_EQ(expected, page);  // CR LF line ends and all

    ScrapeContext context;
    context.baseUrl = server.Base();
    context.profileFolder = profile.Path();
    context.movieId = 7;
    IMDbRecord record;
    ScrapeTitleTag(page, record, 0);
    EXPECT_EQ(0, FetchCover(page, context));
    ScrapeFilmDetails(page, context, record);
    EXPECT_EQ("The Matrix", record.Title);
    EXPECT_EQ("136 min", record.Runtime);
    EXPECT_EQ(server.Base() + "title/tt0000001/", record.URL);
    EXPECT_EQ(ReadFile(FixturePath("pages\\covers\\matrix.jpg")), ReadFile(CoverFile()));

    LoadCoverPicture(CoverFile());
    ASSERT_NE(nullptr, CoverPicture);
    // The width is in HIMETRIC units, hundredths of a millimetre, not pixels, so it is only
    // checked to be positive.
    OLE_XSIZE_HIMETRIC width = 0;
    CoverPicture->get_Width(&width);
    EXPECT_GT(width, 0);
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(FilmDatabaseClient, CoversOfEveryKindLoadAndOtherFilesDoNot)
{
    // The three kinds go to the same path in turn, so the file name cannot tell the loader the
    // format; the content has to.
    for (const char* name : {"matrix.jpg", "amelie.gif", "up.bmp"}) {
        ASSERT_EQ(kDownloaded, DownloadUrl(CoverFile(), server.Base() + "covers/" + name, 1)) << name;
        IPicture* picture = LoadPictureFile(CoverFile());
        ASSERT_NE(nullptr, picture) << name;
        picture->Release();
    }
    // The download succeeds because the content is not judged until the file is loaded.
    ASSERT_EQ(kDownloaded, DownloadUrl(CoverFile(), server.Base() + "covers/fake.jpg", 1));
    EXPECT_EQ(nullptr, LoadPictureFile(CoverFile()));
    EXPECT_EQ(nullptr, LoadPictureFile(profile / "Covers\\missing.jpg"));
}

TEST_F(FilmDatabaseClient, EveryServerFailureKeepsTheOldCoverAndSaysWhy)
{
    struct Case {
        std::string url;
        std::string message;
    };
    const Case cases[] = {
        {server.Base() + "fail/404", "Unable To Process Internet Request; HTTP Status: 404"},
        {server.Base() + "covers/none.jpg", "Unable To Process Internet Request; HTTP Status: 404"},
        {server.Base() + "fail/short", kDownloadCutShortText},
        {server.Base() + "fail/huge", kDownloadTooLargeText},
        {server.Base() + "fail/huge-announced", kDownloadTooLargeText},
        {"http://127.0.0.1:" + std::to_string(film_server::ClosedPort()) + "/covers/matrix.jpg",
         "Unable To Process Internet Request; Connect Error: 12029"},
        {"file:///C:/windows/win.ini", kInvalidAddressText},
    };
    WriteFile(CoverFile(), "the old cover");
    for (const Case& c : cases) {
        boxes.Clear();
        EXPECT_EQ(kDownloadFailed, DownloadUrl(CoverFile(), c.url, 1)) << c.url;
        EXPECT_EQ("the old cover", ReadFile(CoverFile())) << c.url;
        EXPECT_FALSE(files::Exists(CoverFile() + ".part")) << c.url;
        ASSERT_EQ(1u, boxes.Count()) << c.url;
        EXPECT_EQ(c.message, boxes.LastText()) << c.url;
        EXPECT_FALSE(boxes.Boxes()[0].hasCaption);
        EXPECT_EQ(0u, boxes.Boxes()[0].flags);
    }
}

TEST_F(FilmDatabaseClient, AStalledServerEndsAfterTheReceiveTimeOut)
{
    // Connecting keeps its usual limit; receiving gets 1.5 seconds.
    SetDownloadTimeouts({kConnectTimeoutMs, 1500});
    std::string path = FirstPagePath(profile.Path());
    WriteFile(path, "the page before");
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(kDownloadFailed, DownloadUrl(path, server.Base() + "fail/stall", 0));
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The 30 seconds are a loose bound: they tell a time-out from a hang, on slow machines too.
    EXPECT_LT(seconds, 30.0);
    EXPECT_EQ("the page before", ReadFile(path));
    ASSERT_EQ(1u, boxes.Count());
    // Only the start is compared; the error number after it is left open.
    EXPECT_EQ(0u, boxes.LastText().find("Unable To Process Internet Request; Read Error: ")) << boxes.LastText();
}

TEST_F(FilmDatabaseClient, ASearchThatCannotConnectFindsNothingAndReadsNoOldPage)
{
    WriteFile(FirstPagePath(profile.Path()), Fixture("title-tt0000001.html"));
    SearchRequest request;
    request.title = "Up";
    request.baseUrl = "http://127.0.0.1:" + std::to_string(film_server::ClosedPort()) + "/";
    request.profileFolder = profile.Path();
    std::string page;
    EXPECT_EQ(kFoundNothing, SearchIMDbTitle(request, IMDbResults, page));
    EXPECT_TRUE(page.empty());
    EXPECT_FALSE(files::Exists(FirstPagePath(profile.Path())));
    EXPECT_EQ("Unable To Process Internet Request; Connect Error: 12029", boxes.LastText());
}
