// Search pages: their kind, the result list, the clean-ups of entry texts,
// and the search with its stale page and stale results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "retrieval/SearchPage.h"
#include "retrieval/WebClient.h"
#include "tests/support/FakeDownloader.h"
#include "tests/support/TestSupport.h"

using testing_support::FakeDownloader;
using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Takes the bare file name that ServePage also takes, so a test can compare or store the same page
// that the fake downloader serves.
std::string Page(const std::string& name) { return ReadFile(FixturePath("pages\\" + name)); }

}  // namespace

// The search marker decides first: without it a page is a title page, even an empty one. Only then
// does the results phrase count, and only when it stands after the marker, so the row with the two
// swapped gives kNoResults. Letter case is ignored, and the doubled blank in "TITLE  SEARCH" still
// matches.
TEST(SearchPage, PagesAreClassifiedByTheirMarkers)
{
    struct Case {
        std::string page;
        int kind;
    };
    const Case cases[] = {
        {"<title>The Matrix (1999)</title>", kTitlePage},
        {"found the following results:", kTitlePage},  // no search marker: a title page, whatever it holds
        {"IMDb Title Search", kNoResults},
        {"imdb TITLE search ... no matches", kNoResults},
        {"IMDb Title Search found the following results:", kResultList},
        {"IMDB TITLE  SEARCH: Found The Following Results:", kResultList},
        {"found the following results: before IMDb Title Search", kNoResults},
        {"", kTitlePage},
    };
    // All rows share this line, so the page text is streamed out to tell which row failed.
    for (const Case& c : cases) EXPECT_EQ(c.kind, ClassifySearchPage(c.page)) << c.page;
    EXPECT_EQ(kResultList, ClassifySearchPage(Page("results-matrix.html")));
    EXPECT_EQ(kNoResults, ClassifySearchPage(Page("results-none.html")));
    EXPECT_EQ(kTitlePage, ClassifySearchPage(Page("title-tt0000001.html")));
}

TEST(SearchPage, AResultListKeepsPageOrderSkipsOtherLinksAndDropsRepeatedTitles)
{
    IMDbResultList results;
    EXPECT_EQ(kFoundResults, ParseResultList(Page("results-matrix.html"), results));
    // Titles arrive decoded to single code page bytes, here \xE9 for the accented letter, and
    // lookups by title must use the same bytes.
    EXPECT_EQ((std::vector<std::string>{"The Matrix (1999)", "The Matrix Reloaded (2003)", "Am\xE9lie (2001)"}),
              results.Titles());
    EXPECT_EQ("tt0000001", results.FindId("The Matrix (1999)"));  // the first of the two keeps its id
    EXPECT_EQ("tt0000010", results.FindId("The Matrix Reloaded (2003)"));
    EXPECT_EQ("tt0000002", results.FindId("Am\xE9lie (2001)"));
    // FindId answers "NA" for a title that is not in the list. The lookup is exact, so the
    // lower-case title below misses too.
    EXPECT_EQ("NA", results.FindId("The Matrix Revisited (2001) (V)"));  // its link has no '?'
    EXPECT_EQ("NA", results.FindId("the matrix (1999)"));
    results.Clear();
    EXPECT_TRUE(results.Empty());
}

// A link cut off before its closing '/' breaks the list only while nothing has been found: alone
// it gives kBrokenResults, after the complete entry "One" the list stands with one title. An entry
// that has begun but lacks its end breaks the list.
TEST(SearchPage, ResultEntriesThatEndEarlyBreakTheList)
{
    struct Case {
        std::string page;
        int result;
        // Checked apart from the result because kFoundResults does not promise an entry: a page
        // without links gives kFoundResults and a count of 0.
        size_t count;
    };
    const Case cases[] = {
        {"<a href=\"/title/tt0000001/?x\">The Matrix</a> (1999)<br>", kFoundResults, 1},
        {"<a href=\"/title/tt0000001/?x\">The Matrix</a> (1999)", kBrokenResults, 0},  // no entry end
        {"<a href=\"/title/tt0000001/?x\" >The Matrix</li>", kBrokenResults, 0},       // no '"' '>'
        {"<a href=\"/title/tt0000001", kBrokenResults, 0},                             // no '/' and nothing found
        {"<a href=\"/title/tt1/?\">One</li><a href=\"/title/tt2", kFoundResults, 1},   // ... after a result
        {"no links at all", kFoundResults, 0},
        {"title/", kBrokenResults, 0},
        {"title/x/", kFoundResults, 0},  // '/' at the very end: no '?'
    };
    for (const Case& c : cases) {
        // A new list for each row, so that Count() covers the entries of that row alone.
        IMDbResultList results;
        EXPECT_EQ(c.result, ParseResultList(c.page, results)) << c.page;
        EXPECT_EQ(c.count, results.Count()) << c.page;
    }
    IMDbResultList results;
    EXPECT_EQ(kBrokenResults, ParseResultList(Page("results-broken.html"), results));
}

TEST(SearchPage, CharacterReferencesAndAnchorEnds)
{
    struct Case {
        std::string text, decoded;
    };
    // A numeric reference needs one to three decimal digits, a value from 1 to 255 and the closing
    // ';'. So "&#066;" becomes byte 66, "B", while "&#300;" stays as written. Whatever does not
    // decode is kept unchanged. Some expected strings are split in two because a hex escape takes
    // in every hex digit that follows: "\xA0b" would be read as one escape.
    const Case cases[] = {
        {"Am&#233;lie", "Am\xE9lie"},
        {"Don&#39;t", "Don't"},
        {"&#8217;", "&#8217;"},            // four digits
        {"&#300;", "&#300;"},              // above 255
        {"&#000;x&#00;", "&#000;x&#00;"},  // NUL stays written
        {"&#x41;", "&#x41;"},
        {"&#65;&#066;", "AB"},
        {"&#65", "&#65"},
        {"&", "&"},
        {"&#", "&#"},
        {"&#1a;", "&#1a;"},
        {"", ""},
        // Named references of the code page, letter case counting.
        {"Der W&uuml;stenplanet", "Der W\xFCstenplanet"},
        {"Rock &amp; Roll", "Rock & Roll"},
        {"&lt;b&gt; &quot;x&quot; &apos;y&apos;", "<b> \"x\" 'y'"},
        {"a&nbsp;b", "a\xA0"
                     "b"},
        {"&Eacute;t&eacute; &AElig;&szlig;&yuml;&times;&divide;", "\xC9t\xE9 \xC6\xDF\xFF\xD7\xF7"},
        {"Se7en &ndash; &ldquo;Seven&rdquo; &euro;5&trade;", "Se7en \x96 \x93Seven\x94 \x80"
                                                             "5\x99"},
        {"&UUML;", "&UUML;"},        // no such name
        {"&uumlaut;", "&uumlaut;"},  // unknown name
        {"&uuml", "&uuml"},          // no ';'
        {"&uuml x;", "&uuml x;"},    // ';' after a blank
        {"&;", "&;"},
        {"&amp;#233;", "&#233;"},  // one pass: the result is not decoded again
        {"&amp;amp;", "&amp;"},
        {"&&amp;;", "&&;"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.decoded, DecodeCharacterReferences(c.text)) << c.text;

    // Two closing tags, to show that one call removes the first and leaves the second.
    std::string text = "The Matrix</a> (1999)</a>";
    RemoveFirstAnchorClose(text);
    EXPECT_EQ("The Matrix (1999)</a>", text);
    text = "no anchor";
    RemoveFirstAnchorClose(text);
    EXPECT_EQ("no anchor", text);
}

// GoogleTest builds a new fixture for each test, so folder, downloader, boxes and results start
// fresh. Within one test, results and page are passed on from search to search, which shows what a
// search must clear.
class SearchIMDbTitleTest : public ::testing::Test {
protected:
    // Leaves searchMode and storedUrl at their defaults, which gives a search by title. A test for
    // the stored address has to set both.
    SearchRequest Request(const std::string& title)
    {
        SearchRequest request;
        request.title = title;
        request.baseUrl = FakeDownloader::kBase;
        request.profileFolder = profile.Path();
        return request;
    }
    // The file in the profile folder that holds the downloaded page. After a successful search its
    // content equals the page handed back.
    std::string FirstPage() { return profile / "FirstPage.txt"; }

    TempFolder profile;
    FakeDownloader fake;
    ui::Recorder boxes;
    IMDbResultList results;
    std::string page;
};

TEST_F(SearchIMDbTitleTest, TheTitleSearchFillsTheResultsAndAStoredUrlIsFetchedAsItIs)
{
    // The article moves to the front and the blank is escaped before the request: "Matrix, The" is
    // asked for as "The%20Matrix".
    fake.ServePage("http://films.test/find?tt=on;mx=20;q=The%20Matrix", "results-matrix.html");
    EXPECT_EQ(kFoundResults, SearchIMDbTitle(Request("Matrix, The"), results, page));
    EXPECT_EQ(3u, results.Count());
    EXPECT_EQ(ReadFile(FirstPage()), page);

    SearchRequest byUrl = Request("Matrix, The");
    byUrl.searchMode = 1;
    byUrl.storedUrl = "http://films.test/title/tt0000001/";
    EXPECT_EQ(kFoundTitlePage, SearchIMDbTitle(byUrl, results, page));
    EXPECT_TRUE(results.Empty());  // a new search starts without the old results
    EXPECT_NE(std::string::npos, page.find("The Matrix (1999)"));

    byUrl.storedUrl.clear();  // URL mode without a stored page searches by title
    EXPECT_EQ(kFoundResults, SearchIMDbTitle(byUrl, results, page));
    // The addresses in the order they were fetched: the stored one unchanged, and the fallback
    // identical to the first title search.
    EXPECT_EQ((std::vector<std::string>{"http://films.test/find?tt=on;mx=20;q=The%20Matrix",
                                        "http://films.test/title/tt0000001/",
                                        "http://films.test/find?tt=on;mx=20;q=The%20Matrix"}),
              fake.Urls());
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(SearchIMDbTitleTest, EmptyAndBrokenResultListsFindNothing)
{
    fake.ServePage("http://films.test/find?tt=on;mx=20;q=Nothing", "results-none.html");
    fake.ServePage("http://films.test/find?tt=on;mx=20;q=Broken", "results-broken.html");
    // An old entry put in by hand, so that the empty list below proves clearing and not just that
    // nothing was added.
    results.Add("Old (1990)", "tt9");
    EXPECT_EQ(kFoundNothing, SearchIMDbTitle(Request("Nothing"), results, page));
    EXPECT_TRUE(results.Empty());
    // A search without matches still hands back its page, whereas a broken result list empties it,
    // although the page of the search before was still in the string.
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(kBrokenResults, SearchIMDbTitle(Request("Broken"), results, page));
    EXPECT_TRUE(page.empty());
    EXPECT_TRUE(results.Empty());
}

TEST_F(SearchIMDbTitleTest, AFailedDownloadFindsNothingEvenWithAnOldPageOfAnotherFilm)
{
    // The page of the previous retrieval is still there.
    WriteFile(FirstPage(), Page("title-tt0000001.html"));
    // The old file must be gone after the failure. It has no search marker, so if it were read it
    // would count as a title page and the search for "Up" would end with another film.
    fake.Fail("http://films.test/find?tt=on;mx=20;q=Up", kDownloadFailed);
    EXPECT_EQ(kFoundNothing, SearchIMDbTitle(Request("Up"), results, page));
    EXPECT_TRUE(page.empty());
    EXPECT_FALSE(files::Exists(FirstPage()));
    EXPECT_EQ((std::vector<std::string>{"Unable To Process Internet Request; Connect Error: 12029"}), boxes.Texts());

    // Written again because the failed search above deleted it.
    WriteFile(FirstPage(), Page("title-tt0000001.html"));
    fake.Fail("http://films.test/find?tt=on;mx=20;q=Down", kHostNotResolved);
    EXPECT_EQ(kFoundNothing, SearchIMDbTitle(Request("Down"), results, page));
    EXPECT_FALSE(files::Exists(FirstPage()));
    // Still the one box from the first failure: a host that cannot be resolved gives kFoundNothing
    // without a message of its own here.
    EXPECT_EQ(1u, boxes.Count());
}
