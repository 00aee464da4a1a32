// The template export engine: pages and their names, the body and footer
// writers with their counters, escaping per kind of output, template
// errors, the preview page and the covers copied beside the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/TemplateExport.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "tests/support/ExportFixture.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// The texts, each cut at its first blank line: of the closing message, the
// sentence every export ends with, whatever pages it names after it.
std::vector<std::string> Leads(const std::vector<std::string>& texts)
{
    // A text without a blank line comes through whole, because find then returns npos and substr
    // takes everything. Short error messages can therefore be compared through this helper
    // together with the long closing message.
    std::vector<std::string> leads;
    for (const std::string& text : texts) leads.push_back(text.substr(0, text.find("\n\n")));
    return leads;
}

// Names are sorted as text, so "10.jpg" comes before "8.jpg", and lists compared with the result
// must be sorted the same way. Subfolders are listed beside the files, which is how "films_Covers"
// and "keep" turn up in the expectations.
std::vector<std::string> FileNames(const std::string& folder)
{
    std::vector<files::FolderEntry> entries;
    files::ListFolder(folder, entries);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

// A profile folder with the fixture's films and covers, made the data
// folder for the test; an "Out" folder for the pages; a group folder for
// templates written by the test.
class TemplateExportTest : public ::testing::Test {
protected:
    // The data folder and the current folder are saved before anything changes them, since
    // TearDown has to put both back. The films, the selection and Config are shared by the whole
    // test program, so a test must not leave its own values behind.
    void SetUp() override
    {
        savedFolder_ = Config.dataFolder;
        savedCurrent_ = files::CurrentFolder();
        Config.dataFolder = profile_.Path();
        export_fixture::Fill();
        export_fixture::WriteCovers(profile_.Path());
        export_fixture::SelectAll();
        files::MakeFolder(Out());
        files::MakeFolder(Group());
    }
    // An export can leave the current folder inside the profile's Covers folder, and Windows does
    // not remove a folder that is current. Going back to the saved folder here comes before
    // profile_ is destroyed, because members are destroyed after TearDown has run.
    void TearDown() override
    {
        export_fixture::Clear();
        files::SetCurrentFolder(savedCurrent_);
        Config.dataFolder = savedFolder_;
    }

    std::string Out() const { return profile_ / "Out"; }
    std::string Group() const { return profile_ / "Templates"; }

    // Writes template `name` into the test's group folder.
    void WriteTemplate(const std::string& name, const std::string& header, const std::string& body,
                       const std::string& footer)
    {
        // The template's name serves both as its folder and as the stem of its three files, as in
        // "Whole_footer.txt". Calling this again with the same name replaces the three texts,
        // which tests with a loop over bodies rely on.
        std::string folder = files::JoinPath(Group(), name);
        files::MakeFolder(folder);
        WriteFile(TemplateFilePath(folder, name, kHeaderPart), header);
        WriteFile(TemplateFilePath(folder, name, kBodyPart), body);
        WriteFile(TemplateFilePath(folder, name, kFooterPart), footer);
    }

    // Runs an export of the current selection and returns its result: 0 when it ran to the end, 1
    // when it was stopped. The kind is passed separately from the output name, so a CSV export
    // under the default name still lands in "films_0.html".
    int Export(const std::string& name, int32_t perFile, ExportKind kind = ExportKind::Html,
               const std::string& output = std::string())
    {
        std::string path = output.empty() ? files::JoinPath(Out(), "films.html") : output;
        return ExportWithTemplate(ExportSelection, nullptr, name, files::JoinPath(Group(), name), path, kExportMode,
                                  perFile, kind);
    }

    TempFolder profile_;
    // Records the message boxes in the order they are shown and supplies the answers to questions,
    // so tests can check texts, captions and flags. A test that exports more than once clears it
    // between runs to see one run's boxes alone.
    ui::Recorder recorder_;
    std::string savedFolder_, savedCurrent_;
};

}  // namespace

// The widest check of a normal run: the folder's contents, the pages byte for byte, the copied
// covers, both message boxes and the emptied tag lists. With 25 films at 10 a page, the pages hold
// 10, 10 and 5 films.
TEST_F(TemplateExportTest, TwentyFiveFilmsAtTenAPageGiveTheThreeGoldenPagesAndTheirCovers)
{
    std::string group = export_fixture::TemplatesFolder();
    std::string output = files::JoinPath(Out(), "films.html");
    EXPECT_EQ(0, ExportWithTemplate(ExportSelection, nullptr, "Golden", files::JoinPath(group, "Golden"), output,
                                    kExportMode, 10, ExportKind::Html));

    // Pages are numbered from 0. The extra parentheses keep the commas inside the braces from
    // being taken by the preprocessor as separators between macro arguments.
    EXPECT_EQ((std::vector<std::string>{"films_0.html", "films_1.html", "films_2.html", "films_Covers"}),
              FileNames(Out()));
    // With this variable set, the new pages are also copied to the folder it names. If that is the
    // golden folder, the comparison below reads back what was just written, so only a run without
    // the variable tests the pages.
    if (const char* update = std::getenv("FS_WRITE_EXPORT_GOLDEN")) {
        for (int p = 0; p < 3; ++p) {
            std::string name = "films_" + std::to_string(p) + ".html";
            WriteFile(std::string(update) + "/" + name, ReadFile(files::JoinPath(Out(), name)));
        }
    }
    for (int p = 0; p < 3; ++p) {
        std::string name = "films_" + std::to_string(p) + ".html";
        EXPECT_EQ(ReadFile(files::JoinPath(export_fixture::GoldenFolder(), name)),
                  ReadFile(files::JoinPath(Out(), name)))
            << name;
    }

    // The expected names are built from the fixture, and a cover is named by the film's id, not by
    // its place in the list. Sorting them as text matches the order FileNames returns.
    std::vector<std::string> covers;
    for (size_t i = 0; i < export_fixture::Titles().size(); ++i)
        if (export_fixture::HasCover(i)) covers.push_back(std::to_string(export_fixture::MovieId(i)) + ".jpg");
    std::sort(covers.begin(), covers.end());
    EXPECT_EQ(covers, FileNames(files::JoinPath(Out(), "films_Covers")));

    std::vector<ui::RecordedBox> boxes = recorder_.Boxes();
    // An ASSERT and not an EXPECT, because the lines below index both boxes. The notice about the
    // covers comes first and the closing message last.
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(kCoversNoticeText, boxes[0].text);
    EXPECT_EQ("Frameshelf Export", boxes[0].caption);
    EXPECT_EQ(ui::kOk, boxes[0].flags);
    EXPECT_EQ("HTML export successfully completed.\n\nThe first of its 3 pages is " +
                  files::JoinPath(Out(), "films_0.html") + "; the last is films_2.html.",
              boxes[1].text);
    EXPECT_EQ("Frameshelf HTML Export", boxes[1].caption);
    EXPECT_EQ(ui::kIconInformation, boxes[1].flags);
    // BodyTags and FooterTags outlive an export, so they must be empty after it; the failing
    // exports further down are held to the same rule.
    EXPECT_TRUE(BodyTags.Tags().empty());
    EXPECT_TRUE(FooterTags.Tags().empty());
}

// Page count is the number of films divided by the films per file, rounded up, and zero or a
// negative number puts them all on one page. The footer's count is that of its own page, while the
// total covers the whole selection.
TEST_F(TemplateExportTest, PagesFollowTheFilmsPerFileAndTheFooterCountsTheFilmsWritten)
{
    // The body's count written twice, and a footer count that must not
    // depend on it.
    WriteTemplate("Count", "H\n", "{EXPORT_MOVIECOUNT}.{EXPORT_MOVIECOUNT} {EXPORT_MOVIENAME}\n",
                  "{EXPORT_MOVIECOUNT}/{EXPORT_MOVIECOUNTTOTAL} [{EXPORT_FOOTERNAVIGATION}]\n");
    // This template has no header and no line breaks, so its films follow one another directly. It
    // shows that the footer count works when the body never asks for a count.
    WriteTemplate("Plain", "", "{EXPORT_MOVIEID};", "={EXPORT_MOVIECOUNT}");
    // For "Plain" at 7 the 25 films fall into pages of 7, 7, 7 and 4, so there are four pages and
    // the last footer reads "=4". "Count" at 25 fits exactly and must not add an empty second
    // page.
    struct Case {
        const char* name;
        int32_t perFile;
        size_t pages;
        const char* lastFooter;
    } cases[] = {
        {"Count", 10, 3, "5/25"},  {"Count", 30, 1, "25/25"}, {"Count", 25, 1, "25/25"}, {"Count", 0, 1, "25/25"},
        {"Count", -4, 1, "25/25"}, {"Plain", 1, 25, "=1"},    {"Plain", 7, 4, "=4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.perFile));
        // Pages are counted by listing the folder, so those of the round before must go first: 25
        // pages from "Plain" at 1 would otherwise hide the 4 pages from "Plain" at 7.
        DeleteFolderFiles(Out());
        recorder_.Clear();
        ASSERT_EQ(0, Export(c.name, c.perFile));
        EXPECT_EQ(c.pages, FileNames(Out()).size());
        // Numbering starts at 0, so the last of 25 pages is "films_24.html".
        std::string last = ReadFile(files::JoinPath(Out(), "films_" + std::to_string(c.pages - 1) + ".html"));
        EXPECT_NE(std::string::npos, last.find(c.lastFooter)) << last;
        // Neither template uses the image tag, so there is no covers notice and the closing
        // message stands alone.
        EXPECT_EQ(std::vector<std::string>{"HTML export successfully completed."}, Leads(recorder_.Texts()));
    }

    // The last run of "Count" at ten: running numbers per page, every page
    // linking to every page.
    ASSERT_EQ(0, Export("Count", 10));
    std::string third = ReadFile(files::JoinPath(Out(), "films_2.html"));
    // The third page starts with the 21st film, yet its count starts again at 1. Using the tag
    // twice for one film gives the same number twice, so the counter moves on per film and not per
    // tag. The template's "\n" is written as "\r\n".
    EXPECT_EQ(0u, third.find("H\r\n1.1 Under Fire\r\n2.2 Vanishing Point\r\n"));
    // A space follows each link, the last one included, which is why one stands before the closing
    // bracket. The page links to itself as well.
    EXPECT_NE(std::string::npos, third.find("5/25 [<a class = \"footernavigation\" href = \"films_0.html\">0</a> "
                                            "<a class = \"footernavigation\" href = \"films_1.html\">1</a> "
                                            "<a class = \"footernavigation\" href = \"films_2.html\">2</a> ]\r\n"));

    // An empty selection still writes its one page.
    ExportSelection.FreeNodes();
    DeleteFolderFiles(Out());
    // No films would by plain division mean no pages, but one is still written, with its header
    // and a footer that counts 0/0 and links to page 0.
    ASSERT_EQ(0, Export("Count", 10));
    EXPECT_EQ("H\r\n0/0 [<a class = \"footernavigation\" href = \"films_0.html\">0</a> ]\r\n",
              ReadFile(files::JoinPath(Out(), "films_0.html")));
}

// Page names, link names and the covers folder all derive from one split of the output path,
// checked first directly and then through the links of a written page.
TEST_F(TemplateExportTest, PageNamesSplitAtTheLastDotOfTheFileName)
{
    // In "my.films.html" the split is at the second dot, giving "my.films_1.html". The dot in the
    // folder "a.b" is not taken for an extension, and "films." keeps its bare dot after the
    // number. In preview mode the base name is empty although the files still start with "Temp".
    struct Case {
        const char* output;
        bool preview;
        const char* page1;
        const char* base;
        const char* covers;
    } cases[] = {
        {"C:\\Out\\films.html", false, "C:\\Out\\films_1.html", "films", "C:\\Out\\films_Covers"},
        {"C:\\Out\\my.films.html", false, "C:\\Out\\my.films_1.html", "my.films", "C:\\Out\\my.films_Covers"},
        {"C:\\a.b\\films", false, "C:\\a.b\\films_1", "films", "C:\\a.b\\films_Covers"},
        {"C:\\a.b\\films.", false, "C:\\a.b\\films_1.", "films", "C:\\a.b\\films_Covers"},
        {"list.csv", false, "list_1.csv", "list", "list_Covers"},
        {"C:\\Profile\\Temp.html", true, "C:\\Profile\\Temp_1.html", "", "C:\\Profile\\Temp_Covers"},
    };
    for (const Case& c : cases) {
        ExportNames names = SplitOutputPath(c.output, c.preview);
        EXPECT_EQ(c.page1, names.PageFile(1)) << c.output;
        EXPECT_EQ(c.base, names.baseName) << c.output;
        EXPECT_EQ(c.covers, names.coversFolder) << c.output;
    }

    // The links of a dotted name.
    WriteTemplate("Links", "", "{EXPORT_IMAGE}\n", "{EXPORT_FOOTERNAVIGATION}");
    recorder_.SetDefaultAnswer(ui::kIdNo);
    ASSERT_EQ(0, Export("Links", 30, ExportKind::Html, files::JoinPath(Out(), "my.films.html")));
    std::string page = ReadFile(files::JoinPath(Out(), "my.films_0.html"));
    // Image links are relative to the page and use a forward slash, so pages and covers folder can
    // be moved together. The first two films have ids 1 and 8, which shows that the links go by
    // id.
    EXPECT_EQ(0u, page.find("my.films_Covers/1.jpg\r\nmy.films_Covers/8.jpg\r\n"));
    EXPECT_NE(std::string::npos, page.find("href = \"my.films_0.html\">0</a> "));
    EXPECT_TRUE(files::IsFolder(files::JoinPath(Out(), "my.films_Covers")));
}

// Tags are judged while the pages are being written, so an unknown tag leaves a partly written
// page 0. The piece of template text directly before the bad tag is not written either: "a
// {EXPORT_MOVIEID} b " followed by a bad tag leaves "a 1".
TEST_F(TemplateExportTest, TemplateErrorsStopTheExportWithTheirMessages)
{
    const std::string stop = "Unable to continue export.";
    // A brace that is never closed is reported once, not once per film, and is then written as
    // plain text while the export goes on. Otherwise a tag runs from "{" to the next "}", so a
    // style rule or a second "{" makes an unknown tag. Names are case-sensitive, and body and
    // footer each accept their own set.
    struct Case {
        const char* what;
        const char* body;
        const char* footer;
        std::vector<std::string> messages;
        int result;
        const char* firstPage;  // page 0 when the export stopped, else how it starts
    } cases[] = {
        {"open tag in the body",
         "{EXPORT_MOVIEID} {oops\n",
         "end",
         {"There appears to be an open tag somewhere in the script.", "HTML export successfully completed."},
         0,
         "1 {oops\r\n8 {oops\r\n"},
        {"body tag in the footer",
         "{EXPORT_MOVIEID}\n",
         "<{EXPORT_MOVIENAME}>",
         {"Unrecognizable tag: {EXPORT_MOVIENAME}", stop},
         1,
         "1\r\n8\r\n"},
        {"footer tag in the body",
         "a {EXPORT_MOVIEID} b {EXPORT_FOOTERNAVIGATION} c",
         "end",
         {"Unrecognizable tag: {EXPORT_FOOTERNAVIGATION}", stop},
         1,
         "a 1"},
        {"disc total in the body",
         "{EXPORT_DISCOUNTTOTAL}",
         "end",
         {"Unrecognizable tag: {EXPORT_DISCOUNTTOTAL}", stop},
         1,
         ""},
        {"loan history", "x{EXPORT_LOANHISTORY}", "end", {"Unrecognizable tag: {EXPORT_LOANHISTORY}", stop}, 1, ""},
        {"lower-case tag", "{export_genre}", "end", {"Unrecognizable tag: {export_genre}", stop}, 1, ""},
        {"a second brace",
         "<{EXPORT_{EXPORT_YEAR}>",
         "end",
         {"Unrecognizable tag: {EXPORT_{EXPORT_YEAR}", stop},
         1,
         ""},
        {"a style rule in the body", "td { color: red; }", "end", {"Unrecognizable tag: { color: red; }", stop}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFolderFiles(Out());
        recorder_.Clear();
        WriteTemplate("Bad", "", c.body, c.footer);
        // At two films a page, 25 films would make 13 pages, so a stop on page 0 is clearly told
        // apart from a finished export.
        EXPECT_EQ(c.result, Export("Bad", 2));
        EXPECT_EQ(c.messages, Leads(recorder_.Texts()));
        std::string first = ReadFile(files::JoinPath(Out(), "films_0.html"));
        // A finished page 0 also holds the footer, so only its start is compared. A stopped page
        // is compared whole, to show that nothing was written after the error.
        if (c.result == 0) first = first.substr(0, std::string(c.firstPage).size());
        EXPECT_EQ(c.firstPage, first);
        if (c.result == 1) {
            EXPECT_EQ(std::vector<std::string>{"films_0.html"},
                      FileNames(Out()));  // the pages after it are not written
            EXPECT_EQ(ui::kIconError, recorder_.Boxes().back().flags);
        }
        // A stopped export must empty the tag lists just as a finished one does, or the next round
        // would begin with the tags of this one.
        EXPECT_TRUE(BodyTags.Tags().empty());
        EXPECT_TRUE(FooterTags.Tags().empty());
    }
}

// The template's three files are opened before any page is created, so a missing one leaves the
// output folder empty.
TEST_F(TemplateExportTest, MissingTemplateFilesWriteNothing)
{
    WriteTemplate("Whole", "h", "b", "f");
    std::string folder = files::JoinPath(Group(), "Whole");
    // Files are removed one after another and stay removed, from footer to header. In the second
    // round both body and footer are gone and the message names the body, so the files are tried
    // in the order header, body, footer, and the first failure ends the run.
    struct Case {
        const char* removed;
        const char* message;
    } cases[] = {
        {"Whole_footer.txt", "Unable to open footer template."},
        {"Whole_body.txt", "Unable to open body template."},
        {"Whole_header.txt", "Unable to open header template."},
    };
    for (const Case& c : cases) {
        recorder_.Clear();
        files::Delete(files::JoinPath(folder, c.removed));
        EXPECT_EQ(1, Export("Whole", 10));
        EXPECT_EQ(std::vector<std::string>{c.message}, recorder_.Texts());
        EXPECT_TRUE(FileNames(Out()).empty());
    }
    // A user group with nothing chosen has no folder at all.
    recorder_.Clear();
    // An empty template folder is treated like a missing header file: result 1 and the same
    // message.
    EXPECT_EQ(1, ExportWithTemplate(ExportSelection, nullptr, "Whole", std::string(), files::JoinPath(Out(), "x.txt"),
                                    kExportMode, 10, ExportKind::Text));
    EXPECT_EQ(std::vector<std::string>{"Unable to open header template."}, recorder_.Texts());
}

// One film whose texts hold quotes, angle brackets, ampersands, a comma and line breaks goes
// through the same template in four kinds, so the differences between the outputs come from the
// kind alone.
TEST_F(TemplateExportTest, ValuesAreEscapedForTheKindOfOutput)
{
    // "Tom & Jerry <"Uncut">" with its two alternative titles and a summary
    // holding quotes, a comma, a line break and an ampersand.
    ExportSelection.FreeNodes();
    ExportSelection.AddSortedName(export_fixture::Titles()[19]);
    WriteTemplate("Esc", "", "{EXPORT_MOVIENAME}|{EXPORT_AKA}|\"{EXPORT_SUMMARY}\"|{EXPORT_IMAGE}", "");
    // In CSV the title and the alternative titles get enclosing quotes, as they hold quotes or a
    // line break. The summary already stands between quotes in the template, so its inner quotes
    // are doubled but no second pair is added. HTML puts "<br>" before a line break, while XML
    // keeps the bare break.
    struct Case {
        ExportKind kind;
        const char* expected;
    } cases[] = {
        {ExportKind::Html,
         "Tom &amp; Jerry &lt;&quot;Uncut&quot;&gt;|Tom and Jerry<br>\r\nT&amp;J|\"A cat &quot;chases&quot; a mouse,"
         "<br>\r\nagain &amp; again.\"|films_Covers/9.jpg"},
        {ExportKind::Xml,
         "Tom &amp; Jerry &lt;&quot;Uncut&quot;&gt;|Tom and Jerry\r\nT&amp;J|\"A cat &quot;chases&quot; a mouse,\r\n"
         "again &amp; again.\"|films_Covers/9.jpg"},
        {ExportKind::Csv,
         "\"Tom & Jerry <\"\"Uncut\"\">\"|\"Tom and Jerry\r\nT&J\"|\"A cat \"\"chases\"\" a mouse,\r\nagain & again.\"|"
         "films_Covers/9.jpg"},
        {ExportKind::Text,
         "Tom & Jerry <\"Uncut\">|Tom and Jerry\r\nT&J|\"A cat \"chases\" a mouse,\r\nagain & again.\"|"
         "films_Covers/9.jpg"},
    };
    // Rounds after the first can find "films_Covers" already there and are then asked about
    // replacing it. Answering No keeps the folder and lets the export finish with 0.
    recorder_.SetDefaultAnswer(ui::kIdNo);
    for (const Case& c : cases) {
        DeleteFolderFiles(Out());
        ASSERT_EQ(0, Export("Esc", 10, c.kind));
        EXPECT_EQ(c.expected, ReadFile(files::JoinPath(Out(), "films_0.html")));
    }

    std::string xml;
    // The literal is cut after \x01 because a hex escape takes in as many hex digits as follow,
    // and "b" is one. In the result the characters 01 and 1F are gone, while the TAB, which XML
    // allows, stays.
    AppendValue(xml,
                "a\x01"
                "b\tc\x1f",
                ExportKind::Xml);
    EXPECT_EQ("ab\tc", xml);  // XML takes no control characters
    std::string lines;
    // A CR LF pair counts as one break and stays one; a lone LF or a lone CR each becomes CR LF.
    AppendValue(lines, "a\r\nb\nc\rd", ExportKind::Text);
    EXPECT_EQ("a\r\nb\r\nc\r\nd", lines);

    // The group names "HTML", "XML", "CSV" and "Print" decide the kind whatever the file is
    // called. For another group the extension decides, in upper or lower case alike. Group names
    // are case-sensitive: "html" is an ordinary group, so its "x.txt" gives text.
    struct KindCase {
        const char* group;
        const char* output;
        ExportKind kind;
    } kinds[] = {
        {"HTML", "x.txt", ExportKind::Html},        {"XML", "x.txt", ExportKind::Xml},
        {"CSV", "x.html", ExportKind::Csv},         {"Print", "x.html", ExportKind::Text},
        {"Mine", "C:\\o\\x.HTM", ExportKind::Html}, {"Mine", "x.xml", ExportKind::Xml},
        {"Mine", "x.Csv", ExportKind::Csv},         {"Mine", "x.txt", ExportKind::Text},
        {"html", "x.txt", ExportKind::Text},
    };
    for (const KindCase& k : kinds) EXPECT_EQ(k.kind, ExportKindFor(k.group, k.output)) << k.group << k.output;
}

// The preview differs from an export in three ways: it writes a single page, its image links point
// into the profile's own Covers folder, and it shows no message boxes.
TEST_F(TemplateExportTest, ThePreviewWritesTheFirstFilmOfTheMainListIntoTheProfileFolder)
{
    WriteTemplate("Look", "<h>", "{EXPORT_MOVIENAME} <img src=\"{EXPORT_IMAGE}\">", "{EXPORT_FOOTERNAVIGATION}");
    // With the selection emptied, the film on the page can only have come from the list passed to
    // the call.
    ExportSelection.FreeNodes();
    std::string output = files::JoinPath(profile_.Path(), "Temp.html");
    EXPECT_EQ(0, ExportWithTemplate(MainMovieList, nullptr, "Look", files::JoinPath(Group(), "Look"), output,
                                    kPreviewMode, 1, ExportKind::Html));
    // The footer has one link although the main list at one film per file would fill 25 pages. The
    // link is "_0.html" because the base name is empty in preview mode, while the file itself is
    // "Temp_0.html".
    EXPECT_EQ("<h>Alien Nights <img src=\"Covers/1.jpg\"><a class = \"footernavigation\" href = \"_0.html\">0</a> ",
              ReadFile(profile_ / "Temp_0.html"));
    EXPECT_EQ(profile_.Path(), files::CurrentFolder());
    EXPECT_EQ(0u, recorder_.Count());  // no covers step, no summary
    EXPECT_FALSE(files::Exists(profile_ / "Temp_Covers"));
}

// The answer No leaves the old folder untouched and still counts as a completed export. Yes clears
// the files out of it and copies the covers anew, but leaves subfolders where they are.
TEST_F(TemplateExportTest, AnExistingCoversFolderIsReplacedOnlyWhenTheUserSaysYes)
{
    WriteTemplate("Img", "", "{EXPORT_IMAGE}\n", "");
    std::string covers = files::JoinPath(Out(), "films_Covers");
    files::MakeFolder(covers);
    WriteFile(files::JoinPath(covers, "old.jpg"), "stale");
    // A subfolder beside the stale file shows how far the clearing goes: after Yes "keep" is still
    // there and "old.jpg" is not.
    files::MakeFolder(files::JoinPath(covers, "keep"));

    recorder_.Answer(ui::kIdNo);
    EXPECT_EQ(0, Export("Img", 10));
    EXPECT_EQ((std::vector<std::string>{"keep", "old.jpg"}), FileNames(covers));
    // The three boxes are the notice, the question and the closing message, so the question has
    // index 1.
    ASSERT_EQ(3u, recorder_.Count());
    ui::RecordedBox question = recorder_.Boxes()[1];
    EXPECT_EQ(kCoversExistText, question.text);
    EXPECT_EQ("Confirmation", question.caption);
    EXPECT_EQ(ui::kYesNo | ui::kIconQuestion, question.flags);
    EXPECT_EQ("HTML export successfully completed.", Leads(recorder_.Texts()).back());

    recorder_.Clear();
    recorder_.Answer(ui::kIdYes);
    EXPECT_EQ(0, Export("Img", 10));
    std::vector<std::string> expected = {"keep"};
    for (size_t i = 0; i < export_fixture::Titles().size(); ++i)
        if (export_fixture::HasCover(i)) expected.push_back(std::to_string(export_fixture::MovieId(i)) + ".jpg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, FileNames(covers));
    // The content is checked as well as the name, to show that the file copied for id 8 is the
    // cover of that film.
    EXPECT_EQ("cover 8", ReadFile(files::JoinPath(covers, "8.jpg")));
    // An export that copies covers leaves the profile's Covers folder as the current one. Later
    // look-ups and removals of that folder must reckon with this.
    EXPECT_EQ(files::JoinPath(profile_.Path(), "Covers"), files::CurrentFolder());

    // A body without the tag, after one with it: no covers step.
    recorder_.Clear();
    WriteTemplate("NoImg", "", "{EXPORT_MOVIENAME}\n", "");
    EXPECT_EQ(0, Export("NoImg", 10));
    EXPECT_EQ(std::vector<std::string>{"HTML export successfully completed."}, Leads(recorder_.Texts()));
}

// Four failures in turn, each ending with result 1 and a message for the step that failed. The
// steps run in a fixed order, pages first, then the notice, then the covers folder and the copies,
// so the recorded texts show how far a run got.
TEST_F(TemplateExportTest, FailuresEndTheExportWithoutTheSuccessMessage)
{
    WriteTemplate("Img", "", "{EXPORT_IMAGE}\n", "");
    const std::string success = "HTML export successfully completed.";

    // A page that cannot be written.
    std::string page1 = files::JoinPath(Out(), "films_1.html");
    // The fault stays in force until it is cleared, so it is reset straight after the export. The
    // check between the two is an EXPECT, which does not leave the test early and skip the reset.
    files::SetWriteFault([&](const std::string& path) { return path == page1; });
    EXPECT_EQ(1, Export("Img", 10));
    files::SetWriteFault(nullptr);
    // The notice is missing here because the export stops at the first page it cannot write and
    // never reaches the covers. Page 0 stays on disk.
    EXPECT_EQ(std::vector<std::string>{"Unable to write the export file \"" + page1 + "\"."}, recorder_.Texts());
    EXPECT_EQ(std::vector<std::string>{"films_0.html"}, FileNames(Out()));

    // A cover that cannot be copied.
    recorder_.Clear();
    DeleteFolderFiles(Out());
    // The fault matches paths with "_Covers" in them, so the pages are written and the first
    // trouble comes with the copies.
    files::SetWriteFault([](const std::string& path) { return path.find("_Covers") != std::string::npos; });
    EXPECT_EQ(1, Export("Img", 10));
    files::SetWriteFault(nullptr);
    EXPECT_EQ((std::vector<std::string>{kCoversNoticeText, "Unable to copy IMDb covers."}), recorder_.Texts());
    EXPECT_EQ("Frameshelf HTML Export", recorder_.Boxes().back().caption);

    // A profile without its Covers folder.
    recorder_.Clear();
    // The failed copy above left "films_Covers" behind, so this run asks whether to replace it.
    // Yes is needed to get on to the copying, which then finds no source folder.
    recorder_.Answer(ui::kIdYes);
    files::SetCurrentFolder(savedCurrent_);  // Windows removes no current folder
    DeleteFolderFiles(files::JoinPath(profile_.Path(), "Covers"));
    ASSERT_TRUE(files::RemoveFolder(files::JoinPath(profile_.Path(), "Covers")));
    EXPECT_EQ(1, Export("Img", 10));
    EXPECT_EQ((std::vector<std::string>{kCoversNoticeText, kCoversExistText, "Unable to copy IMDb covers."}),
              recorder_.Texts());

    // A file where the covers folder would go.
    recorder_.Clear();
    // A different output name is used so that the "films_Covers" left from above plays no part. A
    // plain file in the folder's place raises no question about replacing; creating the folder
    // simply fails.
    WriteFile(files::JoinPath(Out(), "list_Covers"), "x");
    EXPECT_EQ(1, Export("Img", 10, ExportKind::Html, files::JoinPath(Out(), "list.html")));
    EXPECT_EQ((std::vector<std::string>{kCoversNoticeText, "Unable to create a new folder for Covers"}),
              recorder_.Texts());
    for (const std::string& text : Leads(recorder_.Texts())) EXPECT_NE(success, text);
}

// Where the template's folder lies directly in the profile folder, the notice is still shown but
// no covers folder is made.
TEST_F(TemplateExportTest, TemplatesInTheProfileFolderCopyNoCovers)
{
    // The group folder is the profile folder itself: the pages' links are
    // left to the covers there.
    std::string folder = files::JoinPath(profile_.Path(), "Own");
    files::MakeFolder(folder);
    WriteFile(TemplateFilePath(folder, "Own", kHeaderPart), "");
    WriteFile(TemplateFilePath(folder, "Own", kBodyPart), "{EXPORT_IMAGE}");
    WriteFile(TemplateFilePath(folder, "Own", kFooterPart), "");
    // The current folder is set elsewhere on purpose, so the result cannot depend on it happening
    // to be the profile folder.
    files::SetCurrentFolder(Out());  // whatever folder an earlier look-up left
    EXPECT_EQ(0, ExportWithTemplate(ExportSelection, nullptr, "Own", folder, files::JoinPath(Out(), "films.html"),
                                    kExportMode, 10, ExportKind::Html));
    EXPECT_EQ((std::vector<std::string>{kCoversNoticeText, "HTML export successfully completed."}),
              Leads(recorder_.Texts()));
    EXPECT_FALSE(files::Exists(files::JoinPath(Out(), "films_Covers")));
}

// The paragraph about links needs both a navigation tag in the footer, told by the last argument,
// and more than 1000 pages. At 1001 pages it gives 1001 x 1001 = 1002001 links; 1000 pages with
// navigation and 5000 without it stay below the note.
TEST(ExportSummary, TheClosingMessageNamesThePagesAndManyNavigationLinks)
{
    ExportNames names = SplitOutputPath("C:\\Out\\films.html", false);
    EXPECT_EQ("HTML export successfully completed.\n\nThe page is C:\\Out\\films_0.html.",
              ExportSummaryText(names, 1, true));
    EXPECT_EQ("HTML export successfully completed.\n\nThe first of its 1000 pages is C:\\Out\\films_0.html; the last "
              "is films_999.html.",
              ExportSummaryText(names, 1000, true));
    EXPECT_EQ("HTML export successfully completed.\n\nThe first of its 5000 pages is C:\\Out\\films_0.html; the last "
              "is films_4999.html.",
              ExportSummaryText(names, 5000, false));
    EXPECT_EQ("HTML export successfully completed.\n\nThe first of its 1001 pages is C:\\Out\\films_0.html; the last "
              "is films_1000.html.\n\nEach of the 1001 pages links to every page in its footer: 1002001 links in all. "
              "More movies per page give far fewer links.",
              ExportSummaryText(names, 1001, true));
}

// The selection holds names, and the details are looked up in the main list. A name not found
// there does not stop the export: its id is written as 0, its name and year as nothing, and the
// two spaces of the template remain.
TEST_F(TemplateExportTest, AFilmMissingFromTheMainListIsWrittenEmptyWithIdZero)
{
    WriteTemplate("Id", "", "[{EXPORT_MOVIEID} {EXPORT_MOVIENAME} {EXPORT_YEAR}]", "");
    ExportSelection.FreeNodes();
    ExportSelection.AddSortedName("Dark Water");
    ExportSelection.AddSortedName("Not Here");
    ASSERT_EQ(0, Export("Id", 10));
    EXPECT_EQ("[22 Dark Water 1954][0  ]", ReadFile(files::JoinPath(Out(), "films_0.html")));
}

// Trailers come from two sources, addresses recorded for a film and files in the folder named
// after its id. The clip, the one address and the pair of addresses make the total of 4.
TEST_F(TemplateExportTest, TrailerLinksComeFromTheListAndTheFilmsFolderAndAreCounted)
{
    // Film 1 (id 8) has a folder with a clip; film 2 (id 15) a recorded
    // address; film 12 (id 10) two recorded addresses.
    std::string folder = files::JoinPath(files::JoinPath(profile_.Path(), "Trailers"), "8");
    files::MakeFolder(files::JoinPath(profile_.Path(), "Trailers"));
    files::MakeFolder(folder);
    WriteFile(files::JoinPath(folder, "clip.avi"), "x");
    // "Thumbs.db" lies in the same folder but gets no link and is not counted.
    WriteFile(files::JoinPath(folder, "Thumbs.db"), "x");
    WriteTemplate("Tr", "", "{EXPORT_TRAILERS}|", "={EXPORT_TRAILERCOUNTTHISPAGE}/{EXPORT_TRAILERCOUNTOTAL}");
    ASSERT_EQ(0, Export("Tr", 3));
    std::string clip = files::JoinPath(folder, "clip.avi");
    std::replace(clip.begin(), clip.end(), '\\', '/');
    // A local file is linked by its file URL (a drive path under Wine, a
    // path from the root natively).
    std::string url = (clip[0] == '/' ? "file://" : "file:///") + clip;
    // Page 0 holds films 0 to 2, counted from 0: none, one and one trailer, hence "=2/4". The
    // total is already right on the first page, so it is known before the later films are written.
    EXPECT_EQ("|<a class = \"trailer\" href = \"" + url + "\">" + clip +
                  "</a><br>|<a class = \"trailer\" href = \"http://films.example.test/trailers/3.mov\">"
                  "http://films.example.test/trailers/3.mov</a><br>|=2/4",
              ReadFile(files::JoinPath(Out(), "films_0.html")));
    EXPECT_EQ("|||=0/4", ReadFile(files::JoinPath(Out(), "films_1.html")));
    std::string fifth = ReadFile(files::JoinPath(Out(), "films_4.html"));
    // At three films a page, film 12 is the first on page 4. Its two links follow each other with
    // no bar between them, as the bar belongs to the template and comes once per film.
    EXPECT_NE(std::string::npos, fifth.find("13a.mov</a><br><a class = \"trailer\""));
    // The 22 characters are the length of the expected ending. Its three bars end films 12, 13 and
    // 14.
    EXPECT_EQ("13b.mov</a><br>|||=2/4", fifth.substr(fifth.size() - 22));
}

// A value that starts with "=", "+", "-", "@", a TAB or a line break gets a single quote in front,
// so a spreadsheet takes it as text. This applies only where the value begins its cell, which the
// text before it in the output decides.
TEST_F(TemplateExportTest, ACsvCellASpreadsheetWouldRunAsAFormulaIsWrittenAsText)
{
    // The same comment starting a cell, inside a cell the template quotes,
    // and after other text of its cell.
    WriteTemplate("Cells", "", "{EXPORT_COMMENTS},\"{EXPORT_COMMENTS}\",x{EXPORT_COMMENTS}", "");
    ExportSelection.FreeNodes();
    ExportSelection.AddSortedName("Dark Water");
    // For "=1+1" the first two cells get the single quote, the second inside the template's own
    // quotes, but "x=1+1" does not, since the cell starts with "x". In "a=1" the sign is not the
    // first character, and an empty value stays empty.
    struct Case {
        const char* comment;
        const char* written;
    } cases[] = {
        {"=1+1", "'=1+1,\"'=1+1\",x=1+1"}, {"+1", "'+1,\"'+1\",x+1"},
        {"-2", "'-2,\"'-2\",x-2"},         {"@SUM(A1)", "'@SUM(A1),\"'@SUM(A1)\",x@SUM(A1)"},
        {"a=1", "a=1,\"a=1\",xa=1"},       {"", ",\"\",x"},
    };
    for (const Case& c : cases) {
        // The selection keeps the film's name while its comment changes in the main list, so each
        // round writes the new text without selecting the film again.
        MainMovieList.Update("Dark Water", [&](MovieRecord& r) { r.Comments = c.comment; });
        ASSERT_EQ(0, Export("Cells", 10, ExportKind::Csv, files::JoinPath(Out(), "films.csv")));
        EXPECT_EQ(c.written, ReadFile(files::JoinPath(Out(), "films_0.csv"))) << c.comment;
    }
    // Values the cell encloses in quotes: the single quote goes inside them.
    WriteTemplate("Quoted", "", "{EXPORT_COMMENTS},\"{EXPORT_COMMENTS}\"", "");
    // Both cells come out the same: the first gets its enclosing quotes from the writer, the
    // second from the template. The single quote goes inside them because outside it would be a
    // character before the opening quote, and the cell would no longer be a quoted one.
    Case quoted[] = {
        {"=HYPERLINK(\"http://x.test/\")",
         "\"'=HYPERLINK(\"\"http://x.test/\"\")\",\"'=HYPERLINK(\"\"http://x.test/\"\")\""},
        {"\tcmd", "\"'\tcmd\",\"'\tcmd\""},
        {"\r\n=1", "\"'\r\n=1\",\"'\r\n=1\""},
        {"=1,2", "\"'=1,2\",\"'=1,2\""},
    };
    for (const Case& c : quoted) {
        MainMovieList.Update("Dark Water", [&](MovieRecord& r) { r.Comments = c.comment; });
        ASSERT_EQ(0, Export("Quoted", 10, ExportKind::Csv, files::JoinPath(Out(), "films.csv")));
        EXPECT_EQ(c.written, ReadFile(files::JoinPath(Out(), "films_0.csv"))) << c.comment;
    }
    // A row's later cells start after a semicolon or a TAB as well.
    WriteTemplate("Rows", "", "{EXPORT_MOVIENAME};{EXPORT_COMMENTS}\t{EXPORT_COMMENTS}\n", "");
    MainMovieList.Update("Dark Water", [&](MovieRecord& r) { r.Comments = "=1"; });
    // A second film shows that the rule holds on a later row too, after the line break that ended
    // the first.
    ExportSelection.AddSortedName("Echo Park");
    MainMovieList.Update("Echo Park", [&](MovieRecord& r) { r.Comments = "-1"; });
    ASSERT_EQ(0, Export("Rows", 10, ExportKind::Csv, files::JoinPath(Out(), "films.csv")));
    EXPECT_EQ("Dark Water;'=1\t'=1\r\nEcho Park;'-1\t'-1\r\n", ReadFile(files::JoinPath(Out(), "films_0.csv")));
}

// The comment mixes CR LF with a lone LF, and both come out alike. How they are written depends on
// the kind and, in HTML and XML, on whether the value stands inside an attribute.
TEST_F(TemplateExportTest, LineBreaksOfAValueAreKeptInEachKindsOwnWay)
{
    ExportSelection.FreeNodes();
    ExportSelection.AddSortedName("Dark Water");
    MainMovieList.Update("Dark Water", [&](MovieRecord& r) { r.Comments = "one\r\ntwo\nthree"; });
    // Inside an attribute the break becomes "&#13;&#10;": "<br>" would show up there as plain
    // characters, and an XML reader turns a raw line break in an attribute into spaces. Single and
    // double quotes around the attribute are both recognised.
    struct Case {
        ExportKind kind;
        const char* body;
        const char* written;
    } cases[] = {
        {ExportKind::Html, "<p title=\"{EXPORT_COMMENTS}\">{EXPORT_COMMENTS}</p>",
         "<p title=\"one&#13;&#10;two&#13;&#10;three\">one<br>\r\ntwo<br>\r\nthree</p>"},
        {ExportKind::Xml, "<c v='{EXPORT_COMMENTS}'>{EXPORT_COMMENTS}</c>",
         "<c v='one&#13;&#10;two&#13;&#10;three'>one\r\ntwo\r\nthree</c>"},
        {ExportKind::Csv, "{EXPORT_COMMENTS},\"{EXPORT_COMMENTS}\"", "\"one\r\ntwo\r\nthree\",\"one\r\ntwo\r\nthree\""},
        {ExportKind::Text, "{EXPORT_COMMENTS}", "one\r\ntwo\r\nthree"},
    };
    for (const Case& c : cases) {
        WriteTemplate("Lines", "", c.body, "");
        ASSERT_EQ(0, Export("Lines", 10, c.kind));
        EXPECT_EQ(c.written, ReadFile(files::JoinPath(Out(), "films_0.html"))) << c.body;
    }

    // What counts as inside an attribute: the position after each text.
    struct Place {
        const char* before;
        bool inAttribute;
    } places[] = {
        {"<img alt=\"", true},
        {"<img alt='", true},
        {"<img onerror=\"this.style.visibility='hidden'\" alt=\"", true},
        {"<img alt=\"a\" ", false},
        {"<b>", false},
        {"<b title=\"x\">", false},
        {"a > b \"", false},
        {"", false},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.inAttribute, MarkupAttributeAt(p.before, std::string(p.before).size())) << p.before;
}

// A trailer link is built first and then escaped for the kind of output, so the address and the
// visible text can differ: in HTML the address is percent-encoded while the text stays readable.
TEST_F(TemplateExportTest, TrailerLinksAreEscapedLikeEveryValueAndLocalFilesAreFileUrls)
{
    ExportSelection.FreeNodes();
    ExportSelection.AddSortedName("Dark Water");
    int32_t id = MainMovieList.FindExact("Dark Water")->AGN;
    Trailers.AddMovie(id);
    // The path holds a space, "&" and "#" on purpose. An unencoded "#" in a URL would cut the
    // address off there and start a fragment.
    Trailers.AddPath(id, "D:\\My Clips\\Tom & Jerry #1.avi");
    WriteTemplate("Links", "", "{EXPORT_TRAILERS}", "");
    const char* html = "<a class = \"trailer\" href = \"file:///D:/My%20Clips/Tom%20&amp;%20Jerry%20%231.avi\">"
                       "D:/My Clips/Tom &amp; Jerry #1.avi</a><br>";
    // XML escapes the finished link as a text value, so the "&amp;" inside it becomes "&amp;amp;".
    // CSV keeps the HTML link, doubles its quotes and encloses it. Text keeps the plain path, with
    // slashes turned but no file URL and no encoding.
    struct Case {
        ExportKind kind;
        std::string written;
    } cases[] = {
        {ExportKind::Html, html},
        {ExportKind::Xml, "&lt;a class = &quot;trailer&quot; href = &quot;file:///D:/My%20Clips/Tom%20&amp;amp;%20Jerry"
                          "%20%231.avi&quot;&gt;D:/My Clips/Tom &amp;amp; Jerry #1.avi&lt;/a&gt;&lt;br&gt;"},
        {ExportKind::Csv,
         "\"<a class = \"\"trailer\"\" href = \"\"file:///D:/My%20Clips/Tom%20&amp;%20Jerry%20%231.avi\"\">"
         "D:/My Clips/Tom &amp; Jerry #1.avi</a><br>\""},
        {ExportKind::Text,
         "<a class = \"trailer\" href = \"D:/My Clips/Tom & Jerry #1.avi\">D:/My Clips/Tom & Jerry #1.avi</a><br>"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, Export("Links", 10, c.kind));
        EXPECT_EQ(c.written, ReadFile(files::JoinPath(Out(), "films_0.html")));
    }

    // Addresses of every sort, as an HTML page links them.
    struct Address {
        const char* path;
        const char* href;
    } addresses[] = {
        {"C:\\Clips\\a.avi", "file:///C:/Clips/a.avi"},
        {"c:/clips/50%.avi", "file:///c:/clips/50%25.avi"},
        {"\\\\server\\share\\clip.mpg", "file://server/share/clip.mpg"},
        {"\\Clips\\b.avi", "file:///Clips/b.avi"},
        {"clip \"2\".avi", "clip%20%222%22.avi"},
        {"Am\xe9lie.avi", "Am\xe9lie.avi"},
        {"http://films.example.test/t.mov?a=1&b=2", "http://films.example.test/t.mov?a=1&b=2"},
        {"mms://films.example.test/live", "mms://films.example.test/live"},
        {"file:///C:/Clips/a.avi", "file:///C:/Clips/a.avi"},
    };
    for (const Address& a : addresses) EXPECT_EQ(a.href, TrailerLinkAddress(a.path)) << a.path;
}
