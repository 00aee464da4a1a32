// The print engine's core with a measure of fixed-width characters: the
// body expanded per film, wrapping, the page geometry, pages of whole
// blocks and blocks taller than a page, and the margins the dialog accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/ExportSubset.h"
#include "export/PrintJob.h"
#include "platform/ui_recorder.h"
#include "tests/support/ExportFixture.h"

namespace {

// Every character is 10 units wide, a line 12 high.
TextMeasure FixedWidth()
{
    TextMeasure m;
    m.fit = [](std::string_view text, int32_t width) {
        // The width is raised to 0 before the cast, since a negative value would turn into a huge
        // size_t and let any text fit. 75 units fit 7 characters.
        return std::min(text.size(), static_cast<size_t>(std::max(width, 0) / 10));
    };
    m.lineHeight = 12;
    return m;
}

// Wraps one text in a fresh job and returns the lines of its only block. Each call also checks
// that lineCount agrees with the number of lines stored.
std::vector<std::string> Wrap(const std::string& text, int32_t width)
{
    PrintJob job;
    job.AddBlock("film");
    job.WrapBlockText(text, width, FixedWidth());
    EXPECT_EQ(static_cast<int32_t>(job.Blocks()[0].lines.size()), job.Blocks()[0].lineCount);
    return job.Blocks()[0].lines;
}

// A job with one block per count, each line "<block>.<line>".
PrintJob Blocks(std::initializer_list<int> counts)
{
    PrintJob job;
    int b = 0;
    for (int count : counts) {
        job.AddBlock("film " + std::to_string(b));
        // AddBlockLine names no block: the line goes to the one added last, so AddBlock has to
        // come first.
        for (int i = 0; i < count; ++i) job.AddBlockLine(std::to_string(b) + "." + std::to_string(i));
        ++b;
    }
    return job;
}

PrintArea Area(int32_t linesPerPage)
{
    PrintArea area;
    area.left = 20;
    area.top = 30;
    area.linesPerPage = linesPerPage;
    return area;
}

}  // namespace

TEST(PrintJob, WrapsAtBlanksAndLineFeedsAndCutsWordsTooWide)
{
    // The widths are in units of FixedWidth, ten to a character. At 70, "one two" fills the line
    // exactly, "three f" is cut back to the blank, and the blank at a break is dropped. A word too
    // wide is cut where the line ends: at 50, "abcdefghijkl mn" gives "abcde", "fghij" and "kl
    // mn". A width of 0 or less still takes one character a line, so wrapping comes to an end. A
    // closing line feed adds an empty last line.
    struct Case {
        const char* text;
        int32_t width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 100, {""}},
        {"short", 100, {"short"}},
        {"one two three four", 100, {"one two", "three four"}},
        {"one two three four", 70, {"one two", "three", "four"}},
        {"aaaa bbbbbbbbbb", 100, {"aaaa", "bbbbbbbbbb"}},
        {"abcdefghijkl mn", 50, {"abcde", "fghij", "kl mn"}},
        {"line one\nline two\n", 200, {"line one", "line two", ""}},
        {"a\n\nb", 200, {"a", "", "b"}},
        {"ab cd", 0, {"a", "b", "c", "d"}},
        {"ab cd", -10, {"a", "b", "c", "d"}},
        {"  two blanks", 200, {"  two blanks"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lines, Wrap(c.text, c.width)) << c.text << " at " << c.width;
}

TEST(PrintJob, GeometryOfThePrintableArea)
{
    PrintJob job;
    // The margins of a new job are 5 percent each: 20 units of 400 at either side and 30 of 600 at
    // top and bottom. That leaves 360 by 540, and 540 / 12 gives 45 lines.
    PrintArea area = job.AreaFor(PageGeometry{400, 600}, 12);
    EXPECT_EQ(360, area.lineWidth);
    EXPECT_EQ(540, area.textHeight);
    EXPECT_EQ(20, area.left);
    EXPECT_EQ(30, area.top);
    EXPECT_EQ(45, area.linesPerPage);

    job.topMargin = 33;
    job.bottomMargin = 33;
    job.leftMargin = 0;
    job.rightMargin = 99;
    area = job.AreaFor(PageGeometry{401, 601}, 12);
    EXPECT_EQ(401 - 396, area.lineWidth);  // 401 * 0.99 = 396.99 truncated
    // Twice 33 percent of 601 is 396.66, truncated to 396, which leaves 205.
    EXPECT_EQ(601 - 396, area.textHeight);
    EXPECT_EQ(0, area.left);
    EXPECT_EQ(198, area.top);  // 601 * 0.33 = 198.33

    EXPECT_EQ(0, job.AreaFor(PageGeometry{400, 600}, 0).linesPerPage);  // no line height
    job.topMargin = job.bottomMargin = 50;
    EXPECT_EQ(0, job.AreaFor(PageGeometry{400, 600}, 12).linesPerPage);
    // A page that takes no line yields no pages at all, even though the block has three lines.
    EXPECT_TRUE(Blocks({3}).LayOut(Area(0), 12).empty());
}

TEST(PrintJob, PagesHoldWholeBlocksAndSplitOnlyThoseTallerThanAPage)
{
    // 30 and 40 lines: at 50 a page the second film starts page 2, at 70
    // it follows the first directly.
    std::vector<PrintedPage> two = Blocks({30, 40}).LayOut(Area(50), 12);
    ASSERT_EQ(2u, two.size());
    EXPECT_EQ(30u, two[0].size());
    ASSERT_EQ(40u, two[1].size());
    EXPECT_EQ("1.0", two[1][0].text);
    EXPECT_EQ(30, two[1][0].y);
    EXPECT_EQ(20, two[1][0].x);

    // 30 + 40 fills the 70 lines exactly, and an exact fit still counts as fitting.
    std::vector<PrintedPage> one = Blocks({30, 40}).LayOut(Area(70), 12);
    ASSERT_EQ(1u, one.size());
    ASSERT_EQ(70u, one[0].size());
    EXPECT_EQ("1.0", one[0][30].text);
    EXPECT_EQ(30 + 30 * 12, one[0][30].y);
    EXPECT_EQ(30 + 69 * 12, one[0][69].y);

    // A film of 120 lines after one of 10: it starts a page and runs over
    // three; the next film fits below its end.
    std::vector<PrintedPage> tall = Blocks({10, 120, 25, 30}).LayOut(Area(50), 12);
    // The 120 lines do not fit in the 40 left on page 1, so they take pages 2 and 3 and 20 lines
    // of page 4. The 25 bring that page to 45, and the 30 no longer fit in the last 5.
    ASSERT_EQ(5u, tall.size());
    EXPECT_EQ(10u, tall[0].size());
    EXPECT_EQ(50u, tall[1].size());
    EXPECT_EQ("1.0", tall[1][0].text);
    EXPECT_EQ(50u, tall[2].size());
    EXPECT_EQ("1.50", tall[2][0].text);
    EXPECT_EQ(30, tall[2][0].y);
    ASSERT_EQ(45u, tall[3].size());  // 20 of the tall film, then the 25
    EXPECT_EQ("2.0", tall[3][20].text);
    EXPECT_EQ(30u, tall[4].size());
}

TEST(PrintJob, BlocksAreKeptPerFilmEvenForTheSameTitle)
{
    PrintJob job;
    job.AddBlock("Same");
    job.WrapBlockText("first text", 1000, FixedWidth());
    // A repeated title opens a new block instead of reopening the first, and the next
    // WrapBlockText fills the new one.
    job.AddBlock("Same");
    job.WrapBlockText("second\ntext", 1000, FixedWidth());
    ASSERT_EQ(2u, job.Blocks().size());
    EXPECT_EQ(std::vector<std::string>{"first text"}, job.Blocks()[0].lines);
    EXPECT_EQ((std::vector<std::string>{"second", "text"}), job.Blocks()[1].lines);
    job.topMargin = 7;
    // Reset drops the blocks but keeps the margins.
    job.Reset(0);
    EXPECT_TRUE(job.Blocks().empty());
    EXPECT_EQ(7, job.topMargin);
}

TEST(PrintJob, TheBodyTakesThePrintTagsAndSkipsTheRest)
{
    ui::Recorder recorder;
    ExportFilm film;
    film.movie.MovieName = "Tom & Jerry";
    film.movie.AGN = 42;
    film.movie.AKA = "One\r\nTwo";
    film.imdb.Summary = "Line\r\nbreak";
    // The image, count and navigation tags vanish, while braces around other text stay. An opening
    // brace inside an unfinished tag spoils the whole piece, so "{EXPORT_{EXPORT_YEAR}" is kept as
    // it stands; the last {EXPORT_YEAR} is a proper tag and comes out empty, as the film has no
    // year. CR LF in a field becomes a plain line feed, and "&" is not escaped.
    const std::string body =
        "{EXPORT_MOVIENAME} #{EXPORT_MOVIEID} [{EXPORT_AKA}] {EXPORT_SUMMARY} {EXPORT_IMAGE}{EXPORT_MOVIECOUNT}"
        "{EXPORT_FOOTERNAVIGATION}|{not a tag}|{EXPORT_{EXPORT_YEAR}|{EXPORT_YEAR}";
    TemplateTagList tags;
    ScanTemplateTags(body, tags);
    EXPECT_EQ("Tom & Jerry #42 [One\nTwo] Line\nbreak |{not a tag}|{EXPORT_{EXPORT_YEAR}|",
              ExpandPrintBody(body, film, tags));
    TemplateTagList none;
    EXPECT_EQ("plain {text}", ExpandPrintBody("plain {text}", film, none));
    EXPECT_EQ(0u, recorder.Count());
}

TEST(PrintJob, MarginsAreWholeNumbersUpToAHundredInPairs)
{
    struct Case {
        std::vector<std::string> texts;  // top, bottom, left, right
        std::string message;
        std::vector<int> margins;  // top, bottom, left, right afterwards
    } cases[] = {
        {{"10", "20", "2", "99"},
         "Left and right margins together must not be more than 100% of the page.",
         {10, 20, 5, 5}},
        {{"10", "20", "30", "40"}, "", {10, 20, 30, 40}},
        {{"", "", "", ""}, "", {5, 5, 5, 5}},
        {{"5", "150", "7", "7"}, "Bottom margin value too high!", {5, 5, 5, 5}},
        {{"150", "7", "7", "7"}, "Top margin value too high!", {5, 5, 5, 5}},
        {{"101", "0", "", ""}, "Top margin value too high!", {5, 5, 5, 5}},
        {{"100", "0", "", ""}, "", {100, 0, 5, 5}},
        {{"0", "0", "100", "0"}, "", {0, 0, 100, 0}},
        {{"8", "-3", "", ""}, "Bottom margin must be a whole number from 0 to 100.", {8, 5, 5, 5}},
        {{"1", "2", "x", ""}, "Left margin must be a whole number from 0 to 100.", {1, 2, 5, 5}},
        {{"60", "40", "", ""}, "", {60, 40, 5, 5}},
        {{"60", "41", "", ""}, "Top and bottom margins together must not be more than 100% of the page.", {5, 5, 5, 5}},
        {{"0", "0", "0", "0"}, "", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PrintJob job;
        const std::string texts[4] = {c.texts[0], c.texts[1], c.texts[2], c.texts[3]};
        MarginCheck check = ApplyMargins(texts, job);
        EXPECT_EQ(c.message, check.message)
            << c.texts[0] << "," << c.texts[1] << "," << c.texts[2] << "," << c.texts[3];
        EXPECT_EQ(c.margins, (std::vector<int>{job.topMargin, job.bottomMargin, job.leftMargin, job.rightMargin}));
    }
}

TEST(PrintJob, EveryFilmOfTheListBecomesABlockOfItsOwn)
{
    export_fixture::Fill();
    ExportSelection.FreeNodes();
    AddExportName("Dark Water");
    AddExportName("Not Here");
    AddExportName("Dark Water");
    CurrentPrintJob.Reset(0);
    std::string body = "{EXPORT_MOVIENAME} ({EXPORT_YEAR}) {EXPORT_DIRECTOR}\n";
    // WrapFilms is not handed the tags, so the shared BodyTags must be filled from the same body
    // before the call.
    ScanTemplateTags(body, BodyTags);
    WrapFilms(ExportSelection, body, 150, FixedWidth());
    ASSERT_EQ(3u, CurrentPrintJob.Blocks().size());
    // 150 units hold 15 characters: "(1954) Director" fits exactly and pushes the "4" to a line of
    // its own. The line feed that ends the body gives the empty last line.
    EXPECT_EQ((std::vector<std::string>{"Dark Water", "(1954) Director", "4", ""}), CurrentPrintJob.Blocks()[0].lines);
    // A name without a film still gets its block, with the tags empty and the body's own text
    // kept.
    EXPECT_EQ((std::vector<std::string>{" () ", ""}), CurrentPrintJob.Blocks()[1].lines);
    EXPECT_EQ(CurrentPrintJob.Blocks()[0].lines, CurrentPrintJob.Blocks()[2].lines);
    // The job, the tags and the fixture's films are shared state, cleared here so that later tests
    // do not find them.
    CurrentPrintJob.Reset(0);
    BodyTags.Reset(0);
    export_fixture::Clear();
}
