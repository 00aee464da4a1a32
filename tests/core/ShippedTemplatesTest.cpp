// The templates that ship in "Export Templates": every tag valid where it
// stands, and what each makes of the test collection: HTML pages with covers
// and links, a well-formed XML file, a CSV file of one row per film.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/TemplateExport.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "tests/support/ExportFixture.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::SourcePath;
using testing_support::TempFolder;

namespace {

// Checks the shipped template folders in two ways. One test scans the body and footer of every
// entry in kShipped for misplaced tags; the others pick an entry by its index, export the
// fixture's collection through it and examine the pages read back from disk. XmlProblem and
// CsvFieldCounts are small parsers that let those tests judge structure instead of comparing whole
// files. The fixture points the global Config at a temporary profile folder before a test and puts
// it back afterwards.
struct Shipped {
    const char* groupFolder;
    const char* name;
    const char* group;
};
// The export tests take entries by position: 0 for HTML, 1 for XML and 2 for CSV, so a new row
// belongs at the end. The Print entry is used by the tag scan alone.
const Shipped kShipped[] = {
    {"HTML Templates", "Catalogue", "HTML"},
    {"XML Templates", "Collection", "XML"},
    {"CSV Templates", "Spreadsheet", "CSV"},
    {"Print Templates", "Simple", "Print"},
};

std::string TemplateFolder(const Shipped& t)
{
    return SourcePath(std::string("dist\\Export Templates\\") + t.groupFolder + "\\" + t.name);
}

// A small check of well-formed XML: every element closed in order, quoted
// attribute values, no '<' or stray '&' in text, and one root element.
std::string XmlProblem(const std::string& text)
{
    // Names of the elements still open, innermost last; a closing tag must match the last one.
    // With a and then b open, a closing a is reported as mismatched.
    std::vector<std::string> open;
    // Counts elements that start while nothing is open: empty text ends with 0 roots, two elements
    // side by side with 2, and both are refused.
    int roots = 0;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '&') {
            // Without a semicolon the entity stays empty, matches nothing below and returns before
            // semi is used to move on.
            size_t semi = text.find(';', i);
            std::string entity = semi == std::string::npos ? "" : text.substr(i, semi - i + 1);
            // A numeric reference needs at least one digit, and the first non-digit after the #
            // must be the final semicolon. In &#13; that is index 4 of 5 characters, which passes;
            // in &#x; the x at index 2 fails, so hexadecimal forms are refused.
            bool reference = entity.size() > 3 && entity[1] == '#' &&
                             entity.find_first_not_of("0123456789", 2) == entity.size() - 1;
            if (entity != "&amp;" && entity != "&lt;" && entity != "&gt;" && entity != "&quot;" && entity != "&apos;" &&
                !reference)
                return "stray & at " + std::to_string(i);
            i = semi + 1;
            continue;
        }
        if (c != '<') {
            if (c == '>') return "stray > at " + std::to_string(i);
            ++i;
            continue;
        }
        if (text.compare(i, 2, "<?") == 0) {
            size_t end = text.find("?>", i);
            if (end == std::string::npos) return "open declaration";
            i = end + 2;
            continue;
        }
        // At the very end of the text this reads the terminating null of std::string, so a lone <
        // ends as a nameless tag.
        bool closing = text[i + 1] == '/';
        size_t nameStart = i + (closing ? 2 : 1), nameEnd = nameStart;
        // A < followed by a space yields an empty name, which is how a bare less-than sign in text
        // is caught.
        while (nameEnd < text.size() && (isalnum(static_cast<unsigned char>(text[nameEnd])) || text[nameEnd] == '_'))
            ++nameEnd;
        std::string name = text.substr(nameStart, nameEnd - nameStart);
        if (name.empty()) return "nameless tag at " + std::to_string(i);
        size_t j = nameEnd;
        // Holds the quote that opened an attribute value, so a > or the other kind of quote inside
        // the value does not end it.
        char quote = 0;
        for (; j < text.size(); ++j) {
            if (quote) {
                if (text[j] == quote)
                    quote = 0;
                else if (text[j] == '<')
                    return "< in attribute of " + name;
            } else if (text[j] == '"' || text[j] == '\'') {
                quote = text[j];
            } else if (text[j] == '>') {
                break;
            }
        }
        if (j == text.size()) return "unclosed tag " + name;
        bool selfClosing = text[j - 1] == '/';
        if (closing) {
            if (open.empty() || open.back() != name) return "mismatched </" + name + ">";
            open.pop_back();
        } else if (!selfClosing) {
            if (open.empty()) ++roots;
            open.push_back(name);
        } else if (open.empty()) {
            // A self-closing element never goes on the stack, but at the top level it still counts
            // as a root.
            ++roots;
        }
        i = j + 1;
    }
    if (!open.empty()) return "unclosed element " + open.back();
    if (roots != 1) return std::to_string(roots) + " root elements";
    return std::string();
}

// The records of a CSV text (RFC 4180: quoted fields may hold commas, quotes
// doubled and line breaks), each as its number of fields; empty with
// `problem` set when the quoting is broken.
std::vector<size_t> CsvFieldCounts(const std::string& text, std::string& problem)
{
    std::vector<size_t> records;
    // A record has one field more than it has separating commas, so the count starts at 1: "a,b"
    // gives 2.
    size_t fields = 1;
    bool quoted = false, fieldStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Two quotes in a row stand for one and the field stays open; the second is
                // skipped so that it is not read as the closing quote.
                if (i + 1 < text.size() && text[i + 1] == '"')
                    ++i;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == '"') {
            if (!fieldStart) {
                problem = "quote inside a field at " + std::to_string(i);
                return {};
            }
            quoted = true;
        } else if (c == ',') {
            ++fields;
            fieldStart = true;
            continue;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // A record is counted when its CR LF is reached, so text after the last one adds none.
            // A lone CR or LF is an ordinary character of its field.
            records.push_back(fields);
            fields = 1;
            ++i;
            fieldStart = true;
            continue;
        }
        fieldStart = false;
    }
    if (quoted) problem = "open quote";
    return records;
}

class ShippedTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both values are process-wide, so they are saved before anything here changes them.
        savedFolder_ = Config.dataFolder;
        savedCurrent_ = files::CurrentFolder();
        Config.dataFolder = profile_.Path();
        export_fixture::Fill();
        export_fixture::WriteCovers(profile_.Path());
        export_fixture::SelectAll();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown before it destroys the fixture, so the setting and the current
        // folder are back in place while profile_ still exists.
        export_fixture::Clear();
        files::SetCurrentFolder(savedCurrent_);
        Config.dataFolder = savedFolder_;
    }

    // Exports the collection through a shipped template; the page texts.
    std::vector<std::string> Export(const Shipped& t, const std::string& file, int32_t perFile)
    {
        ui::Recorder recorder;
        std::string output = profile_ / file;
        int result = ExportWithTemplate(ExportSelection, nullptr, t.name, TemplateFolder(t), output, kExportMode,
                                        perFile, ExportKindFor(t.group, output));
        // The fatal ASSERT form cannot be used in a function that returns a value, so a failed
        // export is noted here and the pages are still collected.
        EXPECT_EQ(0, result);
        EXPECT_EQ(0u, recorder.LastText().find("HTML export successfully completed.\n\n"));
        std::vector<std::string> pages;
        ExportNames names = SplitOutputPath(output, false);
        // Pages are numbered from 0 and read until the first number without a file. The result can
        // be empty, so callers assert the count before they index.
        for (int p = 0; files::Exists(names.PageFile(p)); ++p) pages.push_back(ReadFile(names.PageFile(p)));
        return pages;
    }

    TempFolder profile_;
    std::string savedFolder_, savedCurrent_;
};

}  // namespace

TEST_F(ShippedTemplatesTest, BodiesAndFootersHoldOnlyTagsValidWhereTheyStand)
{
    for (const Shipped& t : kShipped) {
        SCOPED_TRACE(t.name);
        std::string folder = TemplateFolder(t);
        std::string text;
        // The header is only required to be readable; its tags are not scanned.
        ASSERT_TRUE(ReadTemplateFile(TemplateFilePath(folder, t.name, kHeaderPart), text));
        struct Part {
            TemplatePart part;
            TagPlace place;
        } parts[] = {
            {kBodyPart, std::string(t.group) == "Print" ? kInPrintBody : kInBody},
            {kFooterPart, kInFooter},
        };
        for (const Part& part : parts) {
            ASSERT_TRUE(ReadTemplateFile(TemplateFilePath(folder, t.name, part.part), text));
            TemplateTagList tags;
            ui::Recorder recorder;
            EXPECT_EQ(0, ScanTemplateTags(text, tags));
            for (const TemplateTag& tag : tags.Tags())
                EXPECT_TRUE(TagValidIn(tag.position, part.place)) << tag.TextIn(text);
        }
    }
}

TEST_F(ShippedTemplatesTest, TheHtmlCatalogueLinksItsPagesAndCovers)
{
    // 25 films at 10 a page fill pages of 10, 10 and 5.
    std::vector<std::string> pages = Export(kShipped[0], "catalogue.html", 10);
    ASSERT_EQ(3u, pages.size());
    for (const std::string& page : pages) {
        EXPECT_EQ(std::string::npos, page.find("{EXPORT"));
        // Every page must carry the link to page 2, page 2 itself included.
        EXPECT_NE(std::string::npos, page.find("href = \"catalogue_2.html\">2</a>"));
        EXPECT_EQ(0u, page.find("<!DOCTYPE html>\r\n"));
        EXPECT_NE(std::string::npos, page.find("</html>\r\n"));
    }
    EXPECT_NE(std::string::npos, pages[0].find("<img src=\"catalogue_Covers/8.jpg\""));
    EXPECT_NE(std::string::npos, pages[1].find("Tom &amp; Jerry &lt;&quot;Uncut&quot;&gt;"));
    // A summary of two lines shows them as two.
    EXPECT_NE(std::string::npos, pages[1].find("A cat &quot;chases&quot; a mouse,<br>\r\nagain &amp; again."));
    EXPECT_TRUE(files::Exists(profile_ / "catalogue_Covers\\8.jpg"));
}

TEST_F(ShippedTemplatesTest, TheXmlCollectionIsWellFormed)
{
    // A perFile of 0 puts the whole collection into a single page.
    std::vector<std::string> pages = Export(kShipped[1], "films.xml", 0);
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ("", XmlProblem(pages[0]));
    EXPECT_EQ(0u, pages[0].find("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<collection>\r\n"));
    size_t movies = 0;
    // The trailing space keeps longer element names that begin with "movie" out of the count.
    for (size_t at = pages[0].find("<movie "); at != std::string::npos; at = pages[0].find("<movie ", at + 1)) ++movies;
    EXPECT_EQ(25u, movies);
    EXPECT_NE(std::string::npos, pages[0].find("<title>Tom &amp; Jerry &lt;&quot;Uncut&quot;&gt;</title>"));

    // The checker itself sees the faults it is there for.
    EXPECT_NE("", XmlProblem("<a><b></a></b>"));
    EXPECT_NE("", XmlProblem("<a>x & y</a>"));
    EXPECT_NE("", XmlProblem("<a>1 < 2</a>"));
    EXPECT_EQ("", XmlProblem("<a>1&#13;&#10;2</a>"));
    EXPECT_NE("", XmlProblem("<a>&#x;</a>"));
}

TEST_F(ShippedTemplatesTest, TheCsvSpreadsheetHasOneRowPerFilm)
{
    std::vector<std::string> pages = Export(kShipped[2], "films.csv", 0);
    ASSERT_EQ(1u, pages.size());
    std::string problem;
    std::vector<size_t> records = CsvFieldCounts(pages[0], problem);
    EXPECT_EQ("", problem);
    // One record more than the 25 films that the XML test counts in the same collection.
    ASSERT_EQ(26u, records.size());
    for (size_t fields : records) EXPECT_EQ(20u, fields);
    // In CSV the title keeps its & and < as they are; only its quotes are doubled.
    EXPECT_NE(std::string::npos, pages[0].find(",\"Tom & Jerry <\"\"Uncut\"\">\",1970,"));
}
