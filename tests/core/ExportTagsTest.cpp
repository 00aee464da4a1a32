// The export tags: the table and where each tag may stand, the scanner with
// its overlapping tags, and the reading of template files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/ExportTags.h"
#include "platform/ui_recorder.h"
#include "tests/support/TestSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// A tag stores only its offset and length, so the text passed here must be the same one that was
// scanned.
std::vector<std::string> TagTexts(const std::string& text, const TemplateTagList& tags)
{
    std::vector<std::string> out;
    for (const TemplateTag& tag : tags.Tags()) out.emplace_back(tag.TextIn(text));
    return out;
}

}  // namespace

TEST(ExportTags, TableNamesPlacesAndReferenceText)
{
    // Counts the tags allowed in each place. One tag may be allowed in several places, so the
    // three numbers overlap and do not add up to the table's size.
    int body = 0, footer = 0, print = 0;
    for (int16_t i = 0; i < kExportTagCount; ++i) {
        // Looking a name up must lead back to its own index, which also fails if two entries share
        // a name.
        EXPECT_EQ(i, FindExportTag(kExportTags[i].name));
        EXPECT_LE(std::string(kExportTags[i].name).size(), 29u);
        body += TagValidIn(i, kInBody);
        footer += TagValidIn(i, kInFooter);
        print += TagValidIn(i, kInPrintBody);
    }
    EXPECT_EQ(37, body);
    EXPECT_EQ(7, footer);
    EXPECT_EQ(33, print);
    EXPECT_FALSE(TagValidIn(kTagLoanHistory, kInBody));
    // The result of a failed lookup can be passed on directly: it is valid nowhere.
    EXPECT_FALSE(TagValidIn(kNoTag, kInFooter));
    // The lookup wants the exact name, with its braces and in capitals.
    EXPECT_EQ(kNoTag, FindExportTag("{export_genre}"));
    EXPECT_EQ(kNoTag, FindExportTag("EXPORT_GENRE"));
    EXPECT_EQ(kTagTrailerCountThisPage, FindExportTag("{EXPORT_TRAILERCOUNTTHISPAGE}"));

    std::string reference = ExportTagReferenceText();
    EXPECT_EQ(0u, reference.find("{EXPORT_IMAGE} - IMDb cover image (not currently supported by printer)\r\n"
                                 "{EXPORT_MOVIENUMBER} - Movie number/tag\r\n"));
    // The loan history tag is in the table, but the reference text leaves it out.
    EXPECT_EQ(std::string::npos, reference.find("LOANHISTORY"));
    const std::string tail =
        "{EXPORT_FOOTERNAVIGATION} - Navigation menu linking pages (CSS class = footernavigation)\r\n"
        "(not currently supported by printer)";
    // The remark has to be the very end of the text, with no line break after it.
    EXPECT_EQ(reference.size() - tail.size(), reference.rfind(tail));
    // Starts at one because the last line has no line break to count.
    size_t lines = 1;
    for (size_t at = reference.find("\r\n"); at != std::string::npos; at = reference.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(43u, lines);  // 42 tag lines and the closing remark
}

TEST(ExportTags, ScannerFindsEveryTagAndOverlappingOnes)
{
    ui::Recorder recorder;
    // Each '{' is paired with the next '}' after it. The braces at 18 and 26 therefore share one
    // end and give two overlapping tags, of which only the inner one is in the table. Unknown ones
    // such as {x} are listed too, with kNoTag as their position.
    const std::string text = "a {EXPORT_YEAR} b {EXPORT_{EXPORT_GENRE} c {x}";
    TemplateTagList tags;
    EXPECT_EQ(0, ScanTemplateTags(text, tags));
    EXPECT_EQ((std::vector<std::string>{"{EXPORT_YEAR}", "{EXPORT_{EXPORT_GENRE}", "{EXPORT_GENRE}", "{x}"}),
              TagTexts(text, tags));
    ASSERT_EQ(4u, tags.Tags().size());
    EXPECT_EQ(2u, tags.Tags()[0].offset);
    EXPECT_EQ(13u, tags.Tags()[0].length);
    EXPECT_EQ(kTagYear, tags.Tags()[0].position);
    EXPECT_EQ(kNoTag, tags.Tags()[1].position);
    EXPECT_EQ(26u, tags.Tags()[2].offset);
    EXPECT_EQ(kTagGenre, tags.Tags()[2].position);
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_TRUE(tags.Holds(kTagGenre));
    EXPECT_FALSE(tags.Holds(kTagImage));

    // Reset drops the tags found, so one list can be used for the next text.
    tags.Reset(0);
    EXPECT_TRUE(tags.Tags().empty());
}

TEST(ExportTags, AnOpenBraceStopsTheScanWithItsMessageAndKeepsTheTagsFound)
{
    ui::Recorder recorder;
    // The last three opening braces all end at the final '}', which together with {EXPORT_YEAR}
    // makes four tags and no error.
    const std::string text = "{EXPORT_YEAR} {EXPORT_GENRE { and {EXPORT_MEDIUM}";
    TemplateTagList tags;
    EXPECT_EQ(0, ScanTemplateTags(text, tags));  // every '{' here has a later '}'
    EXPECT_EQ(4u, tags.Tags().size());

    const std::string open = "{EXPORT_YEAR} then {never closed";
    TemplateTagList some;
    // Set by hand to show that neither a scan nor Reset touches it.
    some.imageUsed = 1;
    // The last '{' has no '}' after it. The scan returns 1 and shows one message, but the tag
    // found before stays in the list.
    EXPECT_EQ(1, ScanTemplateTags(open, some));
    EXPECT_EQ(std::vector<std::string>{"{EXPORT_YEAR}"}, TagTexts(open, some));
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_EQ("There appears to be an open tag somewhere in the script.", recorder.Boxes()[0].text);
    EXPECT_FALSE(recorder.Boxes()[0].hasCaption);
    EXPECT_EQ(ui::kIconError, recorder.Boxes()[0].flags);
    some.Reset(0);
    EXPECT_EQ(1, some.imageUsed);  // only an export's start clears it
}

TEST(ExportTags, TemplateFilesLoseTheirCarriageReturnsAndEndAtByteFF)
{
    TempFolder folder;
    // Only a carriage return directly before a line feed is dropped, so "a\rb\n\r" stays as it is.
    // A zero byte ends the text just as byte FF does; that case gives its length of 9, because the
    // literal would otherwise stop at the zero.
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb\n\r", "a\rb\n\r"},
        {std::string("head\xff tail"), "head"},
        {std::string("head\0tail", 9), "head"},
        {"", ""},
    };
    for (const Case& c : cases) {
        WriteFile(folder / "t.txt", c.bytes);
        // Old content must be replaced even by an empty file, which is read with success and gives
        // an empty text.
        std::string text = "stale";
        ASSERT_TRUE(ReadTemplateFile(folder / "t.txt", text));
        EXPECT_EQ(c.text, text);
    }
    std::string text;
    EXPECT_FALSE(ReadTemplateFile(folder / "missing.txt", text));
    // The folder passed in is already the template's own, so the name is added only as the start
    // of the file name.
    EXPECT_EQ("F\\Classic\\Classic_header.txt", TemplateFilePath("F\\Classic", "Classic", kHeaderPart));
    EXPECT_EQ("F\\Classic\\Classic_footer.txt", TemplateFilePath("F\\Classic", "Classic", kFooterPart));
}

TEST(ExportTags, TheProgramsReferenceResourceIsTheTable)
{
    // The resource file must match the generated text exactly, so a change to the table's names or
    // descriptions needs the same change in resources\ExportTags.txt.
    EXPECT_EQ(ExportTagReferenceText(),
              testing_support::ReadFile(testing_support::SourcePath("resources\\ExportTags.txt")));
}
