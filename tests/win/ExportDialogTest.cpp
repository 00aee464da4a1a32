// The export dialog under Wine, driven through its real controls: the
// scripted export that writes the golden pages, the subset and the moves,
// what it refuses, the Available Export Tags dialog, and the HTML preview
// through the system's dialog (a stand-in library) and the program's own
// window.
#include <windows.h>
#include <dlgs.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/AppState_win.h"
#include "app/DialogTable_win.h"
#include "export/ExportDialog.h"
#include "export/ExportSubset.h"
#include "export/ExportTags.h"
#include "export/HtmlPreview_win.h"
#include "export/TemplateExport.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/ExportTemplateList.h"
#include "store/MovieList.h"
#include "store/TrailerList.h"
#include "tests/support/ExportFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WinMessages.h"
#include "tests/win/BoxWatch.h"
#include "tests/win/WindowDriver.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using window_driver::Click;
using window_driver::ListLines;
using window_driver::PostClick;
using window_driver::SaveWindowShot;
using window_driver::TextOf;
using window_driver::WaitForOwnDialog;

namespace {

void Pump() { testing_support::PumpQueuedMessages(); }

bool Checked(HWND dialog, int id) { return GetCheck(dialog, id); }
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

// Selects the lines of a multiple-selection list by their texts.
void SelectTexts(HWND dialog, int id, const std::vector<std::string>& texts)
{
    // LB_SETSEL adds each line to the selection and leaves the others selected. It sends the
    // dialog no notification, so what is selected here takes effect when a button such as Submit
    // reads the list.
    HWND list = ::GetDlgItem(dialog, id);
    for (const std::string& text : texts) {
        LRESULT index = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
        // A fatal assertion in a helper leaves the helper alone, so the calling test goes on with
        // whatever was selected up to then.
        ASSERT_NE(LB_ERR, index) << text;
        ::SendMessageA(list, LB_SETSEL, TRUE, index);
    }
}

// LB_SELECTSTRING takes the first line that begins with the name, ignoring case, and leaves the
// selection alone when there is none. A test whose templates could be confused should check the
// selected text afterwards.
void SelectTemplate(HWND dialog, const std::string& name)
{
    ::SendMessageA(::GetDlgItem(dialog, IDC_EXPORT_TEMPLATES), LB_SELECTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(name.c_str()));
}

// Builds an expected list from a rule on a film's index, counted from 0, in the order of Titles().
// The parameter is a plain function pointer, so the lambdas passed here cannot capture anything.
std::vector<std::string> TitlesWhere(bool (*keep)(size_t))
{
    std::vector<std::string> titles;
    for (size_t i = 0; i < export_fixture::Titles().size(); ++i)
        if (keep(i)) titles.push_back(export_fixture::Titles()[i]);
    return titles;
}

// Gives each test a data folder of its own, the film lists of the export fixture and a known set
// of template groups. Config, the lists and ExportTemplates are global, so TearDown has to put
// back or clear what SetUp changed.
class ExportDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppInstance = ::GetModuleHandleA(nullptr);
        ::CoInitialize(nullptr);
        // The data folder and the current folder belong to the whole process, so both are
        // remembered here for TearDown.
        savedFolder_ = Config.dataFolder;
        savedCurrent_ = files::CurrentFolder();
        Config.dataFolder = profile_.Path();
        export_fixture::Fill();
        export_fixture::WriteCovers(profile_.Path());
        files::MakeFolder(profile_ / "Out");
        ExportTemplates.Clear();
        ExportTemplates.AddGroup("HTML");
        // The Golden template is the one HTML template at first, which lets tests compare the
        // template list exactly. Tests that need the shipped HTML or CSV templates add those
        // folders before they open the dialog.
        ExportTemplates.AddPath("HTML", export_fixture::TemplatesFolder());
        ExportTemplates.AddGroup("XML");
        ExportTemplates.AddPath("XML", testing_support::SourcePath("dist\\Export Templates\\XML Templates"));
        ExportTemplates.AddGroup("CSV");
        ExportTemplates.AddGroup("Print");
        // A group beyond the built-in ones, reached through the user groups radio button. It
        // points at the same folder as HTML, so it lists Golden too.
        ExportTemplates.AddGroup("Mine");
        ExportTemplates.AddPath("Mine", export_fixture::TemplatesFolder());
    }
    void TearDown() override
    {
        // The dialog goes first, while the lists and templates it shows are still filled. It may
        // still be there because a failed assertion ended the test early.
        if (dialog_ && ::IsWindow(dialog_)) ::DestroyWindow(dialog_);
        Pump();
        export_fixture::Clear();
        ExportTemplates.Clear();
        ExportTemplates.AddBuiltInGroups();
        SetHtmlDialogLibraryForTests(std::string());
        // A preview leaves the current folder inside the profile. Windows does not delete a folder
        // that is the current one of a process, so this must happen before profile_ is destroyed,
        // which follows TearDown.
        files::SetCurrentFolder(savedCurrent_);
        Config.dataFolder = savedFolder_;
        ::CoUninitialize();
    }

    // Creates the dialog modeless, so that a test can click and read its controls in sequence. The
    // handle is kept in dialog_ for TearDown; code that destroys the window itself sets dialog_
    // back to null.
    HWND Open()
    {
        dialog_ = ::CreateDialogParamA(AppInstance, MAKEINTRESOURCEA(IDD_EXPORT), nullptr, ExportDlgProc, 0);
        ::ShowWindow(dialog_, SW_SHOW);
        Pump();
        return dialog_;
    }

    // Exports every film through the dialog's template `name` of the group
    // radio `group` into `output`, answering the save dialog as a user would.
    void ExportAll(int group, const std::string& name, const std::string& output)
    {
        HWND dialog = Open();
        Click(dialog, IDC_EXPORT_MOVE_ALL_RIGHT);
        // The group comes before the template because choosing a group refills the template list.
        Click(dialog, group);
        SelectTemplate(dialog, name);
        // The click on Export runs the save dialog and returns when the export is over, so the
        // name has to be typed by another thread that is already waiting.
        std::thread user([&] {
            HWND save = WaitForOwnDialog("Save As", dialog);
            if (!save) return;
            // The system's file dialog holds the name in a combo box (cmb13) or in an edit field
            // (edt1), depending on its style. The text goes to both ids; the one that is missing
            // gives a null window and the message has no effect.
            for (int field : {cmb13, edt1})
                ::SendMessageA(::GetDlgItem(save, field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(output.c_str()));
            // Posted, so this thread does not wait inside the click while the dialog closes and
            // the export runs.
            PostClick(save, IDOK);
        });
        Click(dialog, IDC_EXPORT_EXPORT);
        user.join();
        ::DestroyWindow(dialog);
        dialog_ = nullptr;
    }

    TempFolder profile_;
    ui::Recorder recorder_;
    HWND dialog_ = nullptr;
    std::string savedFolder_, savedCurrent_;
};

}  // namespace

TEST_F(ExportDialogTest, AScriptedExportWritesTheGoldenPages)
{
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Frameshelf Print/HTML/XML/CSV Export", GetWindowTextString(dialog));
    // The single genre choice appears in this list and in the disabled one below: it is preset,
    // but cannot be changed until the subset is turned on.
    for (int on : {IDC_EXPORT_MAIN_LIST, IDC_EXPORT_SORT_NAME, IDC_EXPORT_ASCENDING, IDC_EXPORT_ALL_MOVIES,
                   IDC_EXPORT_SINGLE_GENRE, IDC_EXPORT_GROUP_HTML})
        EXPECT_TRUE(Checked(dialog, on)) << on;
    // Several of these wait for another choice: the genre controls for the subset, the page size
    // for segmenting, and the user groups for their radio button.
    for (int off : {IDC_EXPORT_UPCOMING_LIST, IDC_EXPORT_GIMME_LIST, IDC_EXPORT_IMPORTED_LIST, IDC_EXPORT_GENRES,
                    IDC_EXPORT_PRESENCE_JOIN, IDC_EXPORT_SINGLE_GENRE, IDC_EXPORT_PER_PAGE, IDC_EXPORT_USER_GROUPS})
        EXPECT_FALSE(Enabled(dialog, off)) << off;
    EXPECT_EQ(export_fixture::Titles(), ListLines(dialog, IDC_EXPORT_AVAILABLE));
    EXPECT_EQ("25", GetEditText(dialog, IDC_EXPORT_AVAILABLE_COUNT));
    EXPECT_EQ(std::vector<std::string>{"Golden"}, ListLines(dialog, IDC_EXPORT_TEMPLATES));
    EXPECT_EQ((std::vector<std::string>{"Absent", "Present"}), ListLines(dialog, IDC_EXPORT_PRESENCE));
    EXPECT_EQ("Mine", ComboBoxSelectedText(::GetDlgItem(dialog, IDC_EXPORT_USER_GROUPS)));
    EXPECT_EQ("AND", ComboBoxSelectedText(::GetDlgItem(dialog, IDC_EXPORT_MEDIUM_JOIN)));

    Click(dialog, IDC_EXPORT_MOVE_ALL_RIGHT);
    EXPECT_EQ(export_fixture::Titles(), ListLines(dialog, IDC_EXPORT_CHOSEN));
    EXPECT_TRUE(ListLines(dialog, IDC_EXPORT_AVAILABLE).empty());
    EXPECT_EQ("0", GetEditText(dialog, IDC_EXPORT_AVAILABLE_COUNT));
    EXPECT_EQ("25", GetEditText(dialog, IDC_EXPORT_CHOSEN_COUNT));
    Click(dialog, IDC_EXPORT_SEGMENT);
    EXPECT_TRUE(Enabled(dialog, IDC_EXPORT_PER_PAGE));
    // With 25 films and 10 to a page the export makes 3 pages of 10, 10 and 5 films.
    SetEditText(dialog, IDC_EXPORT_PER_PAGE, "10");
    SelectTemplate(dialog, "Golden");
    SaveWindowShot(dialog, "export-dialog");

    std::string output = profile_ / "Out\\films.html";
    std::thread user([&] {
        HWND save = WaitForOwnDialog("Save As", dialog);
        if (!save) return;
        SaveWindowShot(save, "export-save-file");
        for (int field : {cmb13, edt1})
            ::SendMessageA(::GetDlgItem(save, field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(output.c_str()));
        PostClick(save, IDOK);
    });
    Click(dialog, IDC_EXPORT_EXPORT);
    user.join();

    // The chosen name is a pattern for the pages: films.html becomes films_0.html, films_1.html
    // and films_2.html. Each is compared with its golden page in full.
    for (int p = 0; p < 3; ++p) {
        std::string name = "films_" + std::to_string(p) + ".html";
        EXPECT_EQ(ReadFile(files::JoinPath(export_fixture::GoldenFolder(), name)),
                  ReadFile(profile_ / ("Out\\" + name)))
            << name;
    }
    EXPECT_TRUE(files::IsFolder(profile_ / "Out\\films_Covers"));
    // The boxes are compared as a complete list, so their order counts: the notice about covers
    // comes before the summary, and nothing else may be shown.
    EXPECT_EQ((std::vector<std::string>{kCoversNoticeText, "HTML export successfully completed.\n\nThe first of its 3 "
                                                           "pages is " +
                                                               profile_ / "Out\\films_0.html" +
                                                               "; the last is films_2.html."}),
              recorder_.Texts());
    EXPECT_EQ(dialog, recorder_.Boxes().back().owner);
    EXPECT_FALSE(::IsWindowVisible(dialog));  // the dialog closed
    // The selection is a global list, so it must be empty again once the export has closed the
    // dialog.
    EXPECT_EQ(0u, ExportSelection.Count());
}

TEST_F(ExportDialogTest, TheShippedTemplatesWriteEveryValueSafelyWhereItLands)
{
    // Added next to the Golden folder, not in place of it: a group can hold several template
    // folders.
    ExportTemplates.AddPath("HTML", testing_support::SourcePath("dist\\Export Templates\\HTML Templates"));
    ExportTemplates.AddPath("CSV", testing_support::SourcePath("dist\\Export Templates\\CSV Templates"));
    // A comment of two lines, one a spreadsheet would run (as a page of the
    // film database or an exchange peer can bring), and a trailer file.
    MainMovieList.Update("Alien Nights", [](MovieRecord& r) { r.Comments = "Seen twice:\r\nonce on TV"; });
    MainMovieList.Update("Blue Harbour",
                         [](MovieRecord& r) { r.Comments = "=HYPERLINK(\"http://evil.test/\",\"click\")"; });
    // Trailers are filed under the film's AGN number, not its title, so the number is looked up
    // first.
    int32_t id = MainMovieList.FindExact("Alien Nights")->AGN;
    Trailers.AddMovie(id);
    Trailers.AddPath(id, "D:\\My Clips\\Alien & co.avi");

    ExportAll(IDC_EXPORT_GROUP_HTML, "Catalogue", profile_ / "Out\\catalogue.html");
    std::string page = ReadFile(profile_ / "Out\\catalogue_0.html");
    // In HTML a line break in a value becomes a <br> in front of the original break, because a
    // browser shows a bare line break as a space.
    EXPECT_NE(std::string::npos, page.find("<p class=\"comments\">Seen twice:<br>\r\nonce on TV</p>"));
    // One path is written in two ways. In the link its backslashes become slashes, its spaces %20
    // and its ampersand &amp;. In the visible text the spaces stay, while the ampersand is still
    // escaped.
    EXPECT_NE(std::string::npos,
              page.find("<a class = \"trailer\" href = \"file:///D:/My%20Clips/Alien%20&amp;%20co.avi\">"
                        "D:/My Clips/Alien &amp; co.avi</a><br>"));

    ExportAll(IDC_EXPORT_GROUP_CSV, "Spreadsheet", profile_ / "Out\\sheet.csv");
    std::string sheet = ReadFile(profile_ / "Out\\sheet_0.csv");
    // A value that starts with an equals sign gets an apostrophe in front, so a spreadsheet takes
    // it as text and not as a formula. The quotes inside it are doubled, as CSV requires within a
    // quoted field.
    EXPECT_NE(std::string::npos, sheet.find(",\"'=HYPERLINK(\"\"http://evil.test/\"\",\"\"click\"\")\",")) << sheet;
    EXPECT_EQ(std::string::npos, sheet.find(",=HYPERLINK"));
    // Inside a quoted CSV field a line break is part of the value, so here it stays as it is.
    EXPECT_NE(std::string::npos, sheet.find(",\"Seen twice:\r\nonce on TV\","));
}

TEST_F(ExportDialogTest, TheSaveDialogAsksAboutThePagesAndTheLeftoversOfALongerExportGo)
{
    // An earlier export of five pages, and the typed name itself, which no
    // export writes.
    for (const char* name : {"films_0.html", "films_1.html", "films_3.html", "films_4.html", "films.html"})
        testing_support::WriteFile(profile_ / ("Out\\" + std::string(name)), "old");
    // The new export has 3 pages, numbered 0 to 2. Of the old files it therefore replaces films_0
    // and films_1, and films_3 and films_4 are left over. The gap at films_2 must not stop the
    // search for leftovers.
    HWND dialog = Open();
    Click(dialog, IDC_EXPORT_MOVE_ALL_RIGHT);
    Click(dialog, IDC_EXPORT_SEGMENT);
    SetEditText(dialog, IDC_EXPORT_PER_PAGE, "10");
    SelectTemplate(dialog, "Golden");
    std::string output = profile_ / "Out\\films.html";
    // Both answers are queued before the dialog opens: the first OK in the save dialog meets No
    // and the second meets Yes.
    recorder_.Answer(ui::kIdNo);
    recorder_.Answer(ui::kIdYes);
    HWND save = nullptr;
    bool openAfterNo = false;
    std::thread user([&] {
        save = WaitForOwnDialog("Save As", dialog);
        if (!save) return;
        for (int field : {cmb13, edt1})
            ::SendMessageA(::GetDlgItem(save, field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(output.c_str()));
        PostClick(save, IDOK);
        // Waits up to 400 x 25 ms, or 10 seconds, for the first question to be recorded. The pause
        // after it gives the save dialog time to close if the No were taken wrongly, before its
        // visibility is read.
        for (int i = 0; i < 400 && recorder_.Count() == 0; ++i) ::Sleep(25);
        ::Sleep(200);
        openAfterNo = ::IsWindowVisible(save) != FALSE;
        SaveWindowShot(save, "export-save-file-after-no");
        // The name is still in the field, so a second OK asks the same question again and this
        // time gets Yes.
        PostClick(save, IDOK);
    });
    Click(dialog, IDC_EXPORT_EXPORT);
    user.join();

    const std::string question =
        "films_0.html and films_1.html already exist.\nfilms_3.html and films_4.html, left by an earlier export of "
        "more pages, will be deleted.\nDo you want to replace them?";
    std::vector<ui::RecordedBox> boxes = recorder_.Boxes();
    // Two questions, the notice about covers and the summary make 4 boxes.
    ASSERT_EQ(4u, boxes.size());
    for (int i : {0, 1}) {
        EXPECT_EQ(question, boxes[i].text);
        EXPECT_EQ("Confirm Save As", boxes[i].caption);
        // The question belongs to the save dialog, not to the export dialog below it, since the
        // user returns to the save dialog after No.
        EXPECT_EQ(save, boxes[i].owner);
        EXPECT_EQ(ui::kYesNo | ui::kIconWarning | ui::kDefaultNo, boxes[i].flags);
    }
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(kCoversNoticeText, boxes[2].text);
    EXPECT_EQ(0u, boxes[3].text.find("HTML export successfully completed.\n\nThe first of its 3 pages is "));
    for (int p = 0; p < 3; ++p) {
        std::string name = "films_" + std::to_string(p) + ".html";
        EXPECT_EQ(ReadFile(files::JoinPath(export_fixture::GoldenFolder(), name)),
                  ReadFile(profile_ / ("Out\\" + name)))
            << name;
    }
    EXPECT_FALSE(files::Exists(profile_ / "Out\\films_3.html"));
    EXPECT_FALSE(files::Exists(profile_ / "Out\\films_4.html"));
    // Pages always carry a number, so the typed name itself is neither written, asked about nor
    // deleted.
    EXPECT_EQ("old", ReadFile(profile_ / "Out\\films.html"));

    // A name whose pages are new is not asked about.
    recorder_.Clear();
    ExportAll(IDC_EXPORT_GROUP_HTML, "Golden", profile_ / "Out\\more.html");
    // With one page the summary has a wording of its own. No question comes first, because
    // more_0.html did not exist.
    EXPECT_EQ((std::vector<std::string>{kCoversNoticeText, "HTML export successfully completed.\n\nThe page is " +
                                                               profile_ / "Out\\more_0.html" + "."}),
              recorder_.Texts());
}

TEST_F(ExportDialogTest, TheSubsetFollowsTheCriteriaAndATitleIsNeverChosenTwice)
{
    HWND dialog = Open();
    Click(dialog, IDC_EXPORT_SUBSET);
    // Turning the subset on empties the available list; it is filled again when Submit applies the
    // criteria.
    EXPECT_TRUE(ListLines(dialog, IDC_EXPORT_AVAILABLE).empty());
    EXPECT_TRUE(Enabled(dialog, IDC_EXPORT_GENRES));
    EXPECT_TRUE(Enabled(dialog, IDC_EXPORT_MULTIPLE_GENRE));
    SelectTexts(dialog, IDC_EXPORT_GENRES, {"Drama"});
    SelectTexts(dialog, IDC_EXPORT_MEDIA, {"DVD"});
    Click(dialog, IDC_EXPORT_SUBMIT);
    // In the fixture a film is a drama when its index modulo 5 is 0 or 3, and on DVD when its
    // index is divisible by 3. Among indexes 0 to 24 both hold for 0, 3, 15 and 18, which gives
    // the 4 titles asserted below.
    auto dramaOnDvd = [](size_t i) { return (i % 5 == 0 || i % 5 == 3) && i % 3 == 0; };
    std::vector<std::string> expected = TitlesWhere(dramaOnDvd);
    ASSERT_EQ(4u, expected.size());
    EXPECT_EQ(expected, ListLines(dialog, IDC_EXPORT_AVAILABLE));
    EXPECT_EQ("4", GetEditText(dialog, IDC_EXPORT_AVAILABLE_COUNT));

    // NOT on the medium: the Drama films on anything but DVD.
    ::SendMessageA(::GetDlgItem(dialog, IDC_EXPORT_MEDIUM_JOIN), CB_SETCURSEL, CombineNot, 0);
    // The CombineNot value serves as the line number in the combo box. CB_SETCURSEL sends no
    // notification, so the new rule works once Submit is clicked. Of the 10 dramas the 6 at
    // indexes 5, 8, 10, 13, 20 and 23 remain.
    Click(dialog, IDC_EXPORT_SUBMIT);
    EXPECT_EQ(TitlesWhere([](size_t i) { return (i % 5 == 0 || i % 5 == 3) && i % 3 != 0; }),
              ListLines(dialog, IDC_EXPORT_AVAILABLE));
    ::SendMessageA(::GetDlgItem(dialog, IDC_EXPORT_MEDIUM_JOIN), CB_SETCURSEL, CombineAnd, 0);
    Click(dialog, IDC_EXPORT_SUBMIT);

    // Two titles chosen; a new order rebuilds only the available list.
    ::SendMessageA(::GetDlgItem(dialog, IDC_EXPORT_AVAILABLE), LB_SETSEL, TRUE, 1);
    ::SendMessageA(::GetDlgItem(dialog, IDC_EXPORT_AVAILABLE), LB_SETSEL, TRUE, 3);
    Click(dialog, IDC_EXPORT_MOVE_RIGHT);
    EXPECT_EQ((std::vector<std::string>{expected[1], expected[3]}), ListLines(dialog, IDC_EXPORT_CHOSEN));
    Click(dialog, IDC_EXPORT_DESCENDING);
    // The rebuilt list has all 4 matches again, including the 2 already chosen. This sets up the
    // check below that a title is not chosen twice.
    EXPECT_EQ((std::vector<std::string>{expected[3], expected[2], expected[1], expected[0]}),
              ListLines(dialog, IDC_EXPORT_AVAILABLE));
    EXPECT_EQ("2", GetEditText(dialog, IDC_EXPORT_CHOSEN_COUNT));
    SaveWindowShot(dialog, "export-dialog-subset");
    // The value controls in the dialog colours: the lists' background, and
    // their text (not the background colour on itself).
    WindowPicture picture(dialog);
    std::vector<std::pair<COLORREF, int>> colours = picture.ColoursOf(::GetDlgItem(dialog, IDC_EXPORT_AVAILABLE));
    ASSERT_GE(colours.size(), 2u);
    EXPECT_EQ(App.backgroundColor, colours[0].first);
    // Moving them all again adds only the two not chosen yet.
    Click(dialog, IDC_EXPORT_MOVE_ALL_RIGHT);
    std::vector<std::string> chosen = ListLines(dialog, IDC_EXPORT_CHOSEN);
    // The available list is in descending order: 3, 2, 1, 0. Titles 3 and 1 are skipped as already
    // chosen, and 2 and 0 go in ahead of them.
    EXPECT_EQ((std::vector<std::string>{expected[2], expected[0], expected[1], expected[3]}), chosen);

    // Back to all films: the whole list, the export list emptied.
    Click(dialog, IDC_EXPORT_ALL_MOVIES);
    EXPECT_EQ(25u, ListLines(dialog, IDC_EXPORT_AVAILABLE).size());
    EXPECT_TRUE(ListLines(dialog, IDC_EXPORT_CHOSEN).empty());
    EXPECT_FALSE(Enabled(dialog, IDC_EXPORT_GENRES));
    Click(dialog, IDC_EXPORT_SORT_ID);
    std::vector<std::string> byId = ListLines(dialog, IDC_EXPORT_AVAILABLE);
    ASSERT_EQ(25u, byId.size());
    // The descending order chosen earlier still applies after the change to sorting by number, so
    // 25 comes first and 1 last.
    EXPECT_EQ(25, MainMovieList.FindExact(byId[0])->AGN);  // descending
    EXPECT_EQ(1, MainMovieList.FindExact(byId[24])->AGN);
    EXPECT_EQ(0u, recorder_.Count());
}

TEST_F(ExportDialogTest, ExportRefusesWhatItCannotDo)
{
    HWND dialog = Open();
    Click(dialog, IDC_EXPORT_EXPORT);
    // At this point both the template and the films are missing. The template is checked first, so
    // its message is the one expected.
    EXPECT_EQ("Please select a template.", recorder_.LastText());
    EXPECT_EQ(dialog, recorder_.Boxes().back().owner);
    SelectTemplate(dialog, "Golden");
    Click(dialog, IDC_EXPORT_EXPORT);
    EXPECT_EQ("There are no movie present in your export list.", recorder_.LastText());
    ::SendMessageA(::GetDlgItem(dialog, IDC_EXPORT_AVAILABLE), LB_SETSEL, TRUE, 0);
    Click(dialog, IDC_EXPORT_MOVE_RIGHT);
    // These stand for zero, a negative number, a word, and a number with something after it.
    // Segmenting is off in this test, so the page size is checked even while its field is
    // disabled.
    for (const char* bad : {"0", "-3", "ten", "2x"}) {
        SetEditText(dialog, IDC_EXPORT_PER_PAGE, bad);
        Click(dialog, IDC_EXPORT_EXPORT);
        EXPECT_EQ("The number of movies per page must be a whole number of at least 1.", recorder_.LastText()) << bad;
    }
    // A refusal leaves the dialog open with its choices, so the user can correct them and try
    // again.
    EXPECT_TRUE(::IsWindowVisible(dialog));

    // The preview is for the HTML group only; the user groups show theirs.
    Click(dialog, IDC_EXPORT_GROUP_XML);
    EXPECT_FALSE(Enabled(dialog, IDC_EXPORT_PREVIEW));
    EXPECT_EQ(std::vector<std::string>{"Collection"}, ListLines(dialog, IDC_EXPORT_TEMPLATES));
    Click(dialog, IDC_EXPORT_GROUP_USER);
    EXPECT_TRUE(Enabled(dialog, IDC_EXPORT_USER_GROUPS));
    EXPECT_EQ(std::vector<std::string>{"Golden"}, ListLines(dialog, IDC_EXPORT_TEMPLATES));
    Click(dialog, IDC_EXPORT_GROUP_HTML);
    EXPECT_TRUE(Enabled(dialog, IDC_EXPORT_PREVIEW));
    EXPECT_FALSE(Enabled(dialog, IDC_EXPORT_USER_GROUPS));
}

TEST_F(ExportDialogTest, TheMainWindowsExportAndPrintCommandsOpenIt)
{
    EXPECT_TRUE(HasDialog(IDD_EXPORT));
    bool found = false;
    // RunDialog is modal and returns after the dialog has closed, so this thread finds the window
    // and posts the close. The variable found is read after the join.
    std::thread user([&] {
        HWND opened = WaitForOwnDialog("Frameshelf Print/HTML/XML/CSV Export");
        found = opened != nullptr;
        if (opened) ::PostMessageA(opened, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(0, RunDialog(nullptr, IDD_EXPORT));
    user.join();
    EXPECT_TRUE(found);
}

TEST_F(ExportDialogTest, TheAvailableTagsDialogShowsTheTagReference)
{
    HWND dialog = Open();
    std::string shown;
    // The tag list is modal over the export dialog, so the click below returns once this thread
    // has closed it. The text has to be copied while the window still exists.
    std::thread user([&] {
        HWND tags = WaitForOwnDialog("Available Export Tags", dialog);
        if (!tags) return;
        shown = TextOf(::GetDlgItem(tags, IDC_EXPORT_TAGS_TEXT));
        SaveWindowShot(tags, "export-available-tags");
        ::PostMessageA(tags, WM_CLOSE, 0, 0);
    });
    Click(dialog, IDC_EXPORT_TAGS);
    user.join();
    EXPECT_EQ(ExportTagReferenceText(), shown);
}

TEST_F(ExportDialogTest, ThePreviewShowsTheFirstFilmInTheProgramsOwnWindowAndDeletesThePage)
{
    // No film is moved to the export list here: the preview needs a template alone and takes the
    // first film by itself.
    HWND dialog = Open();
    SelectTemplate(dialog, "Golden");
    std::string page = profile_ / "Temp_0.html";
    std::string text;
    bool pageThere = false;
    RECT frame{};
    std::thread user([&] {
        HWND preview = WaitForOwnDialog("Frameshelf HTML Preview", dialog);
        if (!preview) return;
        text = TextOf(::GetDlgItem(preview, IDC_HTML_PREVIEW_TEXT));
        // The page must exist while the preview shows it and be gone afterwards, so its presence
        // is noted here, before the window is closed.
        pageThere = files::Exists(page);
        ::GetWindowRect(preview, &frame);
        SaveWindowShot(preview, "export-preview-own-window");
        ::PostMessageA(preview, WM_CLOSE, 0, 0);
    });
    Click(dialog, IDC_EXPORT_PREVIEW);
    user.join();
    // Under Wine the system's HTML dialog is missing (or a stub that fails).
    EXPECT_EQ(PreviewPath::OwnWindow, LastPreviewPath());
    EXPECT_TRUE(pageThere);
    EXPECT_FALSE(files::Exists(page));
    EXPECT_NE(std::string::npos, text.find("1\t1\t001\t\tAlien Nights\tDrama\t1951\tDirector 1\t"));
    EXPECT_EQ(std::string::npos, text.find("Blue Harbour"));
    // The page's own count is 1 of 1, so the preview is an export of a single film and not a cut
    // from the full list.
    EXPECT_NE(std::string::npos, text.find("1 of 1 movies"));
    EXPECT_EQ(720, frame.right - frame.left);
    EXPECT_EQ(480, frame.bottom - frame.top);
    // The preview makes the data folder the current one, which is why the fixture saves and
    // restores the current folder.
    EXPECT_EQ(profile_.Path(), files::CurrentFolder());
    EXPECT_TRUE(::IsWindowVisible(dialog));  // the preview leaves the dialog open
    EXPECT_EQ(0u, recorder_.Count());
}

TEST_F(ExportDialogTest, ThePreviewUsesTheSystemsHtmlDialogWhereItWorks)
{
    std::string library = testing_support::TreePath(FS_FAKE_HTML_DIALOG);
    SetHtmlDialogLibraryForTests(library);
    // Windows keeps one copy of a library per process and counts its users. This extra load means
    // that the record read below is the one the preview wrote, and that it survives when the
    // preview lets go of the library.
    HMODULE fake = ::LoadLibraryA(library.c_str());  // the same module the preview loads
    ASSERT_NE(nullptr, fake);
    // GetProcAddress returns a general function pointer. Casting through void (*)() first avoids
    // the compiler's warning about converting between unlike function types.
    auto record = reinterpret_cast<const char* (*)()>(
        reinterpret_cast<void (*)()>(::GetProcAddress(fake, "FakeHtmlDialogRecord")));
    ASSERT_NE(nullptr, record);

    HWND dialog = Open();
    SelectTemplate(dialog, "Golden");
    Click(dialog, IDC_EXPORT_PREVIEW);
    EXPECT_EQ(PreviewPath::SystemDialog, LastPreviewPath());
    std::string page = profile_ / "Temp_0.html";
    EXPECT_EQ("url=file://" + page + ";options=dialogHeight:30;dialogWidth:45;resizable:yes;owner=1;page=1",
              std::string(record()));
    EXPECT_FALSE(files::Exists(page));

    // A dialog that fails (Wine's stub): the program's own window instead.
    ::SetEnvironmentVariableA("FS_FAKE_HTML_DIALOG_RESULT", "notimpl");
    std::thread user([&] {
        HWND preview = WaitForOwnDialog("Frameshelf HTML Preview", dialog);
        if (preview) ::PostMessageA(preview, WM_CLOSE, 0, 0);
    });
    Click(dialog, IDC_EXPORT_PREVIEW);
    user.join();
    ::SetEnvironmentVariableA("FS_FAKE_HTML_DIALOG_RESULT", nullptr);
    EXPECT_EQ(PreviewPath::OwnWindow, LastPreviewPath());
    EXPECT_FALSE(files::Exists(page));
    ::FreeLibrary(fake);
}

// While the dialog's work shows a box or a window of its own, a second click
// on the button that started it starts nothing: the dialog is disabled under
// what shows, and a click that reaches it anyway (posted) is refused. Before,
// a second export emptied the export list under the first, which then wrote
// a page without films and reported success.
TEST_F(ExportDialogTest, TheDialogsWorkDoesNotStartAgainWhileItShowsABoxOrItsPreview)
{
    // A template folder holds one folder per template.
    std::string templates = profile_ / "More templates";
    std::string open = templates + "\\Open";
    ASSERT_TRUE(files::MakeFolder(templates));
    ASSERT_TRUE(files::MakeFolder(open));
    testing_support::WriteFile(open + "\\Open_header.txt", "<html><body>\r\n");
    // The second tag is never closed: the export says so and goes on.
    testing_support::WriteFile(open + "\\Open_body.txt", "{EXPORT_MOVIENAME}<br>\r\n{EXPORT_MOVIEID\r\n");
    testing_support::WriteFile(open + "\\Open_footer.txt", "</body></html>\r\n");
    // Added before the dialog opens, so the template list already includes Open next to Golden.
    ExportTemplates.AddPath("HTML", templates);
    // The test needs boxes that really appear and disable their owner, which a recorded box does
    // not do.
    box_watch::RealBoxes realBoxes;

    // One way to start work from the dialog, with the window that the work shows while it is still
    // running.
    struct Case {
        const char* what;
        int button;
        const char* templateName;
        const char* shown;  // the caption of what the work shows meanwhile
    };
    const Case cases[] = {
        {"Export", IDC_EXPORT_EXPORT, "Open", "Frameshelf"},
        {"Preview", IDC_EXPORT_PREVIEW, "Golden", "Frameshelf HTML Preview"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND dialog = Open();
        SelectTemplate(dialog, c.templateName);
        // SelectTemplate does not report a name it could not find, so the selected text is checked
        // before the work starts.
        ASSERT_EQ(c.templateName, ListBoxSelectedText(::GetDlgItem(dialog, IDC_EXPORT_TEMPLATES)));
        Click(dialog, IDC_EXPORT_MOVE_ALL_RIGHT);
        std::string output = profile_ / "Out\\twice.html";
        box_watch::SeenBox first;
        bool secondStarted = false;
        std::string summary;
        std::thread user([&] {
            // An export first asks for a file name; its message about the unclosed tag follows. A
            // preview goes straight to its window.
            if (c.button == IDC_EXPORT_EXPORT) {
                HWND save = WaitForOwnDialog("Save As", dialog);
                if (!save) return;
                testing_support::ChooseInFileDialog(save, output);
            }
            HWND shown = WaitForOwnDialog(c.shown, dialog);
            if (!shown) return;
            first = box_watch::Look(shown);
            // Posted, so it reaches the dialog through the message loop of the window on top,
            // although the dialog is disabled for the mouse and keyboard.
            PostClick(dialog, c.button);  // the second click
            // A second start would show its save request or preview over
            // the dialog.
            if (HWND second = testing_support::WaitForOwnDialog(nullptr, dialog, shown, 1500)) {
                // The search leaves out the window already shown. In the good case it finds
                // nothing and takes the full 1.5 seconds. A second window is dismissed, or the
                // click that started the work would not return.
                secondStarted = true;
                box_watch::Dismiss(second, IDCANCEL);
            }
            // Closed after the second click has had its chance, so that the click meets work still
            // in progress.
            box_watch::Dismiss(shown, c.button == IDC_EXPORT_EXPORT ? IDOK : IDCANCEL);
            if (c.button != IDC_EXPORT_EXPORT) return;
            if (HWND done = WaitForOwnDialog(kExportCaption, dialog)) {
                summary = box_watch::Look(done).text;
                box_watch::Dismiss(done, IDOK);
            }
        });
        Click(dialog, c.button);
        user.join();
        // Fatal, because the owner and text read from a box that did not appear would say nothing.
        ASSERT_TRUE(first.seen);
        EXPECT_EQ(dialog, first.owner);
        EXPECT_FALSE(first.ownerEnabled);
        EXPECT_FALSE(secondStarted);
        if (c.button == IDC_EXPORT_EXPORT) {
            EXPECT_EQ(kOpenTagText, first.text);
            EXPECT_EQ(0u, summary.find(kExportDoneText)) << summary;
            std::string page = ReadFile(profile_ / "Out\\twice_0.html");
            // The summary alone does not prove that films were written, so the page itself must
            // contain these two titles.
            for (const std::string& title : {std::string("Alien Nights"), std::string("Yellow Sky")})
                EXPECT_NE(std::string::npos, page.find(title + "<br>")) << title;
        } else {
            EXPECT_FALSE(files::Exists(profile_ / "Temp_0.html"));
            // A preview returns to the open dialog, whereas a finished export closes it.
            EXPECT_TRUE(::IsWindowVisible(dialog));
        }
        ::DestroyWindow(dialog);
        // The window is gone, so the handle is cleared before the next case opens a dialog or
        // TearDown looks at it.
        dialog_ = nullptr;
    }
}
