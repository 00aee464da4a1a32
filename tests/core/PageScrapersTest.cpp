// The title-page scrapers on our own pages and on the small hostile texts
// that break naive cutting, the two call orders, and the cover files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/PageScrapers.h"
#include "store/DataConfig.h"
#include "tests/support/FakeDownloader.h"
#include "tests/support/TestSupport.h"

using testing_support::FakeDownloader;
using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Loads a page and puts the fake downloader's address where "@BASE@" stands, six characters each
// time, so that the links lead to the fake. The search resumes at the start of the inserted text,
// which is why the address itself must not contain the placeholder: the loop would not end.
std::string Page(const std::string& name)
{
    std::string page = ReadFile(FixturePath("pages\\" + name));
    for (size_t at = page.find("@BASE@"); at != std::string::npos; at = page.find("@BASE@", at))
        page.replace(at, 6, FakeDownloader::kBase);
    return page;
}

// Gives the raw bytes of a cover, to compare with the file that the scrapers wrote.
std::string Cover(const std::string& name) { return ReadFile(FixturePath("pages\\covers\\" + name)); }

// Google Test builds a new object for each test, so each one starts with its own folder, request
// log and box recorder. The film number is fixed at 5, so all covers fetched within one test land
// in the same file.
class ScrapeTest : public ::testing::Test {
protected:
    ScrapeTest()
    {
        // The members are constructed before this body runs, so the folder's path is already valid
        // here.
        files::MakeFolder(profile / "Covers");
        context.baseUrl = FakeDownloader::kBase;
        context.profileFolder = profile.Path();
        context.movieId = 5;
    }
    // The title, the cover and the rest in the single-film order.
    IMDbRecord ScrapeSingle(const std::string& fixture)
    {
        std::string page = Page(fixture);
        IMDbRecord record;
        ScrapeTitleTag(page, record, context.autoConvert);
        // The cover comes before the details because the details may fetch a summary page. The
        // tests compare the order of the requests, so swapping these two calls would break them.
        ScrapeCover(page, context);
        ScrapeFilmDetails(page, context, record);
        return record;
    }
    // The name ends in .jpg whatever the picture is: the GIF and BMP covers below are read back
    // from this same path.
    std::string CoverFile() { return CoverPath(profile.Path(), 5); }

    TempFolder profile;
    FakeDownloader fake;
    ui::Recorder boxes;
    ScrapeContext context;
};

}  // namespace

// The page holds its whole summary, so no second page is needed and the cover is the single
// request.
TEST_F(ScrapeTest, AFullTitlePageFillsEveryField)
{
    IMDbRecord r = ScrapeSingle("title-tt0000001.html");
    EXPECT_EQ("The Matrix", r.Title);
    EXPECT_EQ("1999", r.Year);
    // Alternative titles are kept in one field, separated by line ends; FillListFromLines takes
    // them apart again.
    EXPECT_EQ("Matrix (1999) (Germany)\r\nMatrix, The (1999) (USA)", r.AKA);
    EXPECT_EQ("Lana Example", r.Director);  // only the first director
    EXPECT_EQ("Free your mind.", r.Tagline);
    EXPECT_EQ("A hacker learns what the world really is.", r.Summary);  // ends at the trailers link
    // The path found in the page is joined to the context's base address.
    EXPECT_EQ("http://films.test/title/tt0000001/", r.URL);
    EXPECT_EQ("Action, Thriller", r.Genre);
    EXPECT_EQ("English", r.Language);
    EXPECT_EQ("136 min", r.Runtime);
    EXPECT_EQ("Keanu Example, Laurence Example, Carrie-Anne Example", r.Actors);
    EXPECT_EQ("Rated R for sci-fi violence and brief language.", r.MPAA);
    EXPECT_EQ("8.7/10", r.Rating);
    EXPECT_EQ("96,151", r.VoteCount);
    EXPECT_EQ(Cover("matrix.jpg"), ReadFile(CoverFile()));
    EXPECT_EQ(1u, fake.Requests().size());
    EXPECT_EQ(0u, boxes.Count());
}

// The site sends its pages with CR LF or with plain LF line ends: every
// scraper gives the same values from both.
TEST_F(ScrapeTest, EveryScraperReadsPagesWithEitherLineEnd)
{
    auto fields = [](const IMDbRecord& r) {
        return std::vector<std::string>{r.Title.str(),    r.Year.str(),     r.AKA.str(),    r.Director.str(),
                                        r.Tagline.str(),  r.Summary.str(),  r.URL.str(),    r.Genre.str(),
                                        r.Language.str(), r.Runtime.str(),  r.Actors.str(), r.MPAA.str(),
                                        r.Rating.str(),   r.VoteCount.str()};
    };
    auto scrape = [&](const std::string& page) {
        IMDbRecord record;
        ScrapeTitleTag(page, record, context.autoConvert);
        ScrapeFilmDetails(page, context, record);
        return fields(record);
    };
    for (const char* name :
         {"title-tt0000001.html", "title-tt0000002.html", "title-tt0000003.html", "title-tt0000004.html",
          "title-tt0000006.html", "title-tt0000007.html", "title-tt0000008.html"}) {
        std::string crlf = Page(name);
        ASSERT_NE(std::string::npos, crlf.find("\r\n")) << name;
        std::string lf;
        for (char c : crlf)
            if (c != '\r') lf += c;
        EXPECT_EQ(scrape(crlf), scrape(lf)) << name;
    }
    // The values a CR LF page gave before, now also from a LF page.
    std::string lf;
    for (char c : Page("title-tt0000001.html"))
        if (c != '\r') lf += c;
    IMDbRecord matrix;
    ScrapeFilmDetails(lf, context, matrix);
    EXPECT_EQ("136 min", matrix.Runtime);
    EXPECT_EQ("Action, Thriller", matrix.Genre);
    // A value at the very end of a page without a last line end is whole.
    EXPECT_EQ("98 min", ScrapeRuntime("<b>Runtime:</b> 98 min\n"));
    EXPECT_EQ("98 min", ScrapeRuntime("<b>Runtime:</b> 98 min\r\n"));
}

// Named references are decoded wherever numeric ones are.
TEST_F(ScrapeTest, NamedReferencesAreDecodedWhereNumericOnesAre)
{
    IMDbRecord dune = ScrapeSingle("title-tt0000008.html");
    EXPECT_EQ("Dune & Sand", dune.Title);
    EXPECT_EQ("1984", dune.Year);
    EXPECT_EQ("Der W\xFCstenplanet (1984) (West Germany)", dune.AKA);
    EXPECT_EQ("Fran\xE7ois Example", dune.Director);
    // An unknown name stays as written.
    EXPECT_EQ("A world beyond \"your\" &frobnicate; dreams.", dune.Tagline);
    EXPECT_EQ("Paul Atreides & the spice of <Arrakis>.", dune.Summary);
    EXPECT_EQ("Kyle Example, J\xFCrgen Example", dune.Actors);
    EXPECT_EQ("Adventure, Sci-Fi", dune.Genre);
    EXPECT_EQ("137 min", dune.Runtime);
    EXPECT_EQ("6.4/10", dune.Rating);
    EXPECT_EQ("12,345", dune.VoteCount);
}

TEST_F(ScrapeTest, AnOutlineThatLinksToTheSummaryTakesItsFirstParagraph)
{
    IMDbRecord r = ScrapeSingle("title-tt0000002.html");
    // Accented letters are single bytes, \xE9 for an e with an acute accent, not two-byte UTF-8.
    EXPECT_EQ("Am\xE9lie", r.Title);
    EXPECT_EQ("2001", r.Year);
    EXPECT_EQ("Am\xE9lie is a young woman in Paris who quietly arranges small joys for the people she meets.",
              r.Summary);
    EXPECT_EQ("Comedy", r.Genre);
    EXPECT_EQ("Jean-Pierre Exempl\xE9", r.Director);
    EXPECT_EQ("Audrey Exempl\xE9, Mathieu Example", r.Actors);
    // Splitting the field again shows that it was stored in the form the list reader expects.
    EXPECT_EQ((std::vector<std::string>{"Le fabuleux destin d'Am\xE9lie Poulain (2001) (France)",
                                        "Amelie from Montmartre (2001)",
                                        "Die fabelhafte Welt der Am\xE9lie (2001) (Germany)"}),
              FillListFromLines(r.AKA.str()));
    // Of the two covers only the last one is fetched, before the summary.
    EXPECT_EQ((std::vector<FakeDownloader::Request>{{"http://films.test/covers/amelie.gif", 1},
                                                    {"http://films.test/title/tt0000002/plotsummary", 0}}),
              fake.Requests());
    EXPECT_EQ(Cover("amelie.gif"), ReadFile(CoverFile()));
    // The fetched summary page is left behind in the profile folder under this name.
    EXPECT_TRUE(files::Exists(profile / "Summary.txt"));
}

// All the scrapes in this test write to one cover path, so the check that no cover exists has to
// come before the last page, which brings one.
TEST_F(ScrapeTest, PagesWithMissingPartsLeaveThoseFieldsEmpty)
{
    IMDbRecord bill = ScrapeSingle("title-tt0000003.html");
    EXPECT_EQ("Kill Bill: Vol. 1", bill.Title);
    EXPECT_EQ("2003", bill.Year);
    EXPECT_EQ("The Bride wakes from a coma and goes after the people who tried to kill her", bill.Summary);
    EXPECT_EQ("Action, Crime, Thriller", bill.Genre);
    EXPECT_EQ("Uma Example", bill.Actors);
    EXPECT_EQ("Kill Bill: Volume 1 (2003) (USA)", bill.AKA);
    EXPECT_TRUE(FillListFromLines(bill.AKA.str()).empty());  // one title lists nothing
    EXPECT_EQ("", bill.Tagline);
    EXPECT_EQ("", bill.MPAA);
    EXPECT_EQ("", bill.Rating);
    EXPECT_FALSE(files::Exists(CoverFile()));

    // The title comes from the title tag, not from a "/title/tt" link, so it is found even though
    // the address and summary are not.
    IMDbRecord untitled = ScrapeSingle("title-tt0000004.html");  // no "/title/tt" at all
    EXPECT_EQ("Untitled Example Project", untitled.Title);
    EXPECT_EQ("", untitled.Year);
    EXPECT_EQ("", untitled.URL);
    EXPECT_EQ("", untitled.Summary);

    EXPECT_EQ("", ScrapeSingle("title-tt0000005.html").Title);

    IMDbRecord up = ScrapeSingle("title-tt0000006.html");  // the summary page has no paragraph
    // The summary was looked for on its own page and not found there, but the address had been set
    // before that and stays.
    EXPECT_EQ("", up.Summary);
    EXPECT_EQ("http://films.test/title/tt0000006/", up.URL);
    EXPECT_EQ(Cover("up.bmp"), ReadFile(CoverFile()));
}

TEST_F(ScrapeTest, TheMassOrderFetchesTheSummaryBeforeTheCoverAndCleansDelimiters)
{
    // These are the delimiters of the stored list. A scraped text containing one would break up
    // its record, so the mass order replaces them with '0'.
    FileFormat format;
    format.RowDelimit = '^';
    format.FieldDelimit = '|';
    format.FieldSubDelimit = '<';
    std::string page = Page("title-tt0000002.html");
    // The text must be on the page: if it were not found, replace would throw for a position
    // beyond the end.
    size_t tagline = page.find("One person");
    // Plants a field delimiter in the tagline. "One" becomes "O|e", which has to come out as
    // "O0e".
    page.replace(tagline, 3, "O|e");
    IMDbRecord r;
    ScrapeTitleTag(page, r, 0);
    // The mass order does the details first and the cover last, the reverse of the single-film
    // order, and the request list shows it.
    ScrapeFilmForMass(page, context, format, r);
    EXPECT_EQ((std::vector<FakeDownloader::Request>{{"http://films.test/title/tt0000002/plotsummary", 0},
                                                    {"http://films.test/covers/amelie.gif", 1}}),
              fake.Requests());
    EXPECT_EQ("O0e person can change your life forever.", r.Tagline);
    // The breaks between the alternative titles contain '<', the sub-delimiter here, so none may
    // be left over.
    EXPECT_EQ(std::string::npos, r.AKA.find('<'));
    EXPECT_EQ("Comedy", r.Genre);
}

// Each row is one scraper, a small page and the exact outcome. Most of the pages end early or lack
// a mark, to show that a search that finds nothing is not used as a position.
TEST(PageScrapers, ValuesAreCutBoundsSafely)
{
    // All the scrapers share one signature, so a single table can hold them. A scraper returns no
    // value when a mark is missing, and an empty string when the marks are there with nothing
    // between them.
    struct Case {
        const char* name;
        Scraped (*scraper)(std::string_view);
        std::string page;
        Scraped value;
    };
    const Scraped none = std::nullopt;
    // The value starts one character behind "Runtime:</b>", so a lone line feed there gives none,
    // but a blank and a line feed give an empty text. In the overlap rows the search for the next
    // link text starts behind the last one: from ">">A<">B< with its quotes, the first text runs
    // to the first '<' and the second is B.
    const Case cases[] = {
        {"runtime", ScrapeRuntime, "Runtime:</b> 136 min\r\n", std::string("136 min")},
        {"runtime, no line end", ScrapeRuntime, "Runtime:</b> 136 min", none},
        {"runtime, marker at the end", ScrapeRuntime, "Runtime:</b>", none},
        {"runtime, empty", ScrapeRuntime, "Runtime:</b>\n", none},
        {"runtime, blank only", ScrapeRuntime, "Runtime:</b> \n", std::string("")},
        {"genre with more", ScrapeGenre, "Genre:</b>\r\n<a href=\"/G/C/\">Comedy</a> <a x=\"y\">(more)</a>\r\n",
         std::string("Comedy")},
        {"genre without links", ScrapeGenre, "Genre:\r\nplain\r\n", std::string("")},
        {"genre, one line only", ScrapeGenre, "Genre:\r\n<a b=\"c\">Drama</a>", none},
        {"genre, link text without end", ScrapeGenre, "Genre:\n\">Drama\n", none},
        {"genre, empty line", ScrapeGenre, "Genre:\n\n", std::string("")},
        {"genre, link texts never overlap", ScrapeGenre, "Genre:\n\">\">A<\">B<\r\n", std::string("\">A, B")},
        {"tagline", ScrapeTagline, "Tagline:</b> Hi. <", std::string("Hi.")},
        {"tagline, empty", ScrapeTagline, "Tagline:</b> <", std::string("")},
        {"tagline, no end", ScrapeTagline, "Tagline:</b> Hi", none},
        {"director", ScrapeDirector, "Directed by<a href=\"/n/\">Ann &#66;</a>", std::string("Ann B")},
        {"director, one quote", ScrapeDirector, "Directed by \"", none},
        {"director, quotes at the end", ScrapeDirector, "Directed by \"\"", none},
        {"director, no end", ScrapeDirector, "Directed by \"x\">Ann", none},
        {"aka, one line", ScrapeAka, "Also Known As:</b><br>A (1) <br>B (2) <br>C\n", std::string("A (1)\r\nB (2)")},
        {"aka, without breaks", ScrapeAka, "Also Known As:</b><br>A (1)\n", std::string("")},
        {"aka, no line end", ScrapeAka, "Also Known As:</b><br>A (1) <br>", none},
        {"language", ScrapeLanguage, "Languages/French/\">Fran&#231;ais</a>",
         std::string("Fran\xE7"
                     "ais")},
        {"language, no '>'", ScrapeLanguage, "Languages/French", none},
        {"language, no end", ScrapeLanguage, "Languages/F\">French", none},
        {"cast", ScrapeCast, "Cast overview<a href=\"/n/1/\">A</a><a href=\"/n/2/\">B</a>(more)", std::string("A, B")},
        {"cast, names never overlap", ScrapeCast, "Cast overview/\">/\">A<(more)", std::string("/\">A")},
        {"cast, no names", ScrapeCast, "Complete cred ... (more)", std::string("")},
        {"cast, no more", ScrapeCast, "Credited cast<a href=\"/n/1/\">A</a>", none},
        {"cast, name without end", ScrapeCast, "Cast: </b>(in/\">A(more)", none},
        {"cast, marker at the end", ScrapeCast, "Cast overvie", none},
        {"mpaa", ScrapeMpaa, "MPAA</a>:</b> PG<", std::string("PG")},
        {"mpaa, no end", ScrapeMpaa, "MPAA</a>:</b> PG", none},
        {"rating", ScrapeRating, std::string(kRatingStarMarker) + "\"> <b>7.1/10</b>", std::string("7.1/10")},
        {"rating, no bold", ScrapeRating, std::string(kRatingStarMarker) + " 7.1", none},
        {"rating, no star", ScrapeRating, "<b>7.1/10</b>", none},
        {"votes", ScrapeVoteCount, "(96,151 votes)", std::string("96,151")},
        {"votes, no count", ScrapeVoteCount, "(votes)", std::string("")},
        {"votes, one blank", ScrapeVoteCount, "( votes)", std::string("")},
        {"votes, no parenthesis", ScrapeVoteCount, "96 votes)", none},
        {"votes at the start", ScrapeVoteCount, "votes)", none},
        {"nothing", ScrapeVoteCount, "", none},
    };
    // Compares the optionals themselves, so none and an empty string count as different. The row's
    // name is printed because all rows share this line.
    for (const Case& c : cases) EXPECT_EQ(c.value, c.scraper(c.page)) << c.name;
}

// A year is exactly four digits behind an opening parenthesis, in a parenthesis that closes:
// (2003/I) gives 2003, but (199), (19999) and an open (1999 do not count. The title is the text
// before it without the blank.
TEST(PageScrapers, TitlesAndYearsSplitAtTheFirstYearInParentheses)
{
    struct Case {
        std::string text, title, year;
    };
    const Case cases[] = {
        {"The Matrix (1999)", "The Matrix", "1999"},
        {"Kill Bill: Vol. 1 (2003/I)", "Kill Bill: Vol. 1", "2003"},
        {"(1999)", "", "1999"},
        {"Am&#233;lie (2001) (TV)", "Am\xE9lie", "2001"},
        {"Am&#233;lie", "Am&#233;lie", ""},  // no year: neither decoded nor normalised
        {"Film (199)", "Film (199)", ""},
        {"Film (19999)", "Film (19999)", ""},
        {"Film (1999", "Film (1999", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        IMDbRecord record;
        // Shows that a text without a year empties the field and does not leave the previous
        // film's year in it.
        record.Year = "old";
        SplitTitleYear(c.text, record, 0);
        EXPECT_EQ(c.title, record.Title) << c.text;
        EXPECT_EQ(c.year, record.Year) << c.text;
    }
    IMDbRecord record;
    // With the last argument at 1 the leading article moves to the end and the words are
    // capitalised; the table above passes 0.
    SplitTitleYear("the matrix (1999)", record, 1);
    EXPECT_EQ("Matrix, The", record.Title);

    IMDbRecord kept;
    kept.Title = "Kept";
    // With no tag, or with no end to it, the record is left alone. This differs from
    // SplitTitleYear, which sets both fields even without a year.
    ScrapeTitleTag("<TITLE>no end", kept, 0);
    ScrapeTitleTag("no tag", kept, 0);
    EXPECT_EQ("Kept", kept.Title);
    // The tags are found whatever their case: the opening and closing ones are written differently
    // here.
    ScrapeTitleTag("<Title>The Matrix (1999)</title>", kept, 1);
    EXPECT_EQ("Matrix, The", kept.Title);
}

// Two steps are tested: breaks become line ends, and line ends become list entries. The final
// break is dropped in the first step, so it adds no empty entry in the second.
TEST(PageScrapers, AlternativeTitlesBecomeListLines)
{
    EXPECT_EQ("A\r\nB\r\nC", AkaBreaksToLines("A <br>B <br>C <br>"));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), FillListFromLines("A\r\nB\r\nC"));
    // A carriage return alone separates too, and one at the very end opens a last, empty entry.
    EXPECT_EQ((std::vector<std::string>{"A", "B", ""}), FillListFromLines("A\rB\r"));
    // A text without a line end gives an empty list, not a list of one.
    EXPECT_TRUE(FillListFromLines("single").empty());
    EXPECT_TRUE(FillListFromLines("").empty());

    std::string paragraph;
    // Returns 0 when the whole paragraph was found and 1 when its opening or its end is missing.
    EXPECT_EQ(0, ScrapePlotParagraph("<p class=\"plotpar\">Text</p>", paragraph));
    EXPECT_EQ("Text", paragraph);
    EXPECT_EQ(1, ScrapePlotParagraph("<p class=\"plotpar\">Text", paragraph));
    EXPECT_EQ(1, ScrapePlotParagraph("no paragraph", paragraph));
}

// The link's address is read before the plot. Without its closing quote nothing is set; with it
// the URL is kept even if the plot turns out to have no end.
TEST_F(ScrapeTest, APlotLinkWithoutItsQuoteSetsNothing)
{
    IMDbRecord record;
    EXPECT_EQ(std::nullopt, ScrapePlot("<a href=\"/title/tt0000001/", context, record));
    EXPECT_EQ("", record.URL);
    // The outline has no end mark, so the result is an empty text and not the rest of the page.
    EXPECT_EQ(std::string(""), ScrapePlot("\"/title/tt1/\" Plot Outline:</b> runs to the end", context, record));
    EXPECT_EQ("http://films.test/title/tt1/", record.URL);
    // The value stops one character before the double break, so the "x" is dropped.
    EXPECT_EQ(std::string("Short"), ScrapePlot("\"/title/tt1/\" Plot Summary:</b> Shortx<br><br>", context, record));
}

// Follows the cover through a refresh: StashCover moves it aside, FetchCover tries the new page,
// and on failure the old file comes back.
TEST_F(ScrapeTest, AFilmKeepsItsCoverWhenTheNewPageBringsNone)
{
    std::string stash = StashedCoverPath(profile.Path());
    // A page without a cover, and a page whose cover cannot be had.
    for (const char* fixture : {"title-tt0000003.html", "title-tt0000007.html"}) {
        // Written anew for each page, so the second round does not depend on what the first left
        // behind.
        WriteFile(CoverFile(), "the old cover");
        StashCover(profile.Path(), 5);
        EXPECT_FALSE(files::Exists(CoverFile()));
        EXPECT_EQ("the old cover", ReadFile(stash));
        // A result of 1 means that no new cover came. FetchCover itself has then moved the stashed
        // file back, so the caller need not restore it.
        EXPECT_EQ(1, FetchCover(Page(fixture), context)) << fixture;
        EXPECT_EQ("the old cover", ReadFile(CoverFile())) << fixture;
        EXPECT_FALSE(files::Exists(stash)) << fixture;
    }
    // A new cover replaces it; the stash stays until the data is stored.
    StashCover(profile.Path(), 5);
    EXPECT_EQ(0, FetchCover(Page("title-tt0000001.html"), context));
    EXPECT_EQ(Cover("matrix.jpg"), ReadFile(CoverFile()));
    // Both files exist at this point, so the old picture can still be brought back.
    EXPECT_EQ("the old cover", ReadFile(stash));
}

// The stash is one file for the whole profile, so it must not carry over from one film to the
// next.
TEST_F(ScrapeTest, AFilmWithoutACoverEmptiesTheStash)
{
    std::string stash = StashedCoverPath(profile.Path());
    WriteFile(stash, "another film's cover");
    // Film 5 has no cover to move, but the call must still delete what lies in the stash.
    // Otherwise the restore below would give film 5 another film's picture.
    StashCover(profile.Path(), 5);
    EXPECT_FALSE(files::Exists(stash));
    RestoreCoverFile(profile.Path(), 5);
    EXPECT_FALSE(files::Exists(CoverFile()));

    WriteFile(CoverFile(), "own");
    RestoreCoverFile(profile.Path(), 5);  // nothing stashed: the cover stays
    // With an empty stash the restore changes nothing; it must not delete the current cover first.
    EXPECT_EQ("own", ReadFile(CoverFile()));
    EXPECT_EQ(profile / "Covers\\5.jpg", CoverFile());
}

// The content decides, not the name: fake.jpg is refused. So are an empty text, the two opening
// bytes of a JPEG with nothing behind them, and "GIF90a", which is neither of the two GIF
// signatures, GIF87a and GIF89a.
TEST(CoverFiles, OnlyJpegGifAndBmpFilesArePictures)
{
    EXPECT_TRUE(IsLoadablePicture(Cover("matrix.jpg")));
    EXPECT_TRUE(IsLoadablePicture(Cover("amelie.gif")));
    EXPECT_TRUE(IsLoadablePicture(Cover("up.bmp")));
    EXPECT_FALSE(IsLoadablePicture(Cover("fake.jpg")));
    EXPECT_FALSE(IsLoadablePicture(""));
    EXPECT_FALSE(IsLoadablePicture("\xFF\xD8"));
    EXPECT_FALSE(IsLoadablePicture("GIF90a"));
}
