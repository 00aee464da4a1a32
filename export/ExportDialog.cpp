// The export and print dialog (IDD_EXPORT): the films of the main list, a
// subset of them by genre, medium, location and presence, the films to
// export, the template group and template, and the export, print, preview,
// tag list and template configuration it starts.
#include "export/ExportDialog.h"

#include <commdlg.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/AppState_win.h"
#include "export/ExportPages.h"
#include "export/ExportSubset.h"
#include "export/ExportTagsDialog.h"
#include "export/HtmlPreview_win.h"
#include "export/PrintJob.h"
#include "export/PrintJob_win.h"
#include "export/TemplateConfigDialog.h"
#include "export/TemplateExport.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/ExportTemplateList.h"
#include "store/HistoryList.h"
#include "store/MovieList.h"
#include "store/StringList.h"

namespace {

// Commands go from ExportDlgProc through OnCommand to their handlers, which keep the choices in
// the controls and read the sort, group and criteria back when they need them. Films start in the
// available list, filled from the main list or from the subset criteria, and OnMove shifts them to
// the chosen list that RunExport takes. RunExport loads those titles into the shared
// ExportSelection, hands it to the printing or file export, and empties it again. The preview
// ignores the chosen list and works on MainMovieList.
const char* const kSelectTemplateText = "Please select a template.";
const char* const kEmptyExportListText = "There are no movie present in your export list.";
const char* const kBadPerPageText = "The number of movies per page must be a whole number of at least 1.";
// The position of a word is its combinator value: CombinatorOf returns the combo box index
// unchanged, so this order must follow the Combine constants.
const char* const kCombinators[] = {"AND", "OR", "NOT"};

// Indexed by sort key: SortKeyOf returns the position of the radio that is on, so a new radio must
// go at the position of its key.
const int kSortRadios[] = {IDC_EXPORT_SORT_NAME, IDC_EXPORT_SORT_ID, IDC_EXPORT_SORT_NUMBER,
                           IDC_EXPORT_SORT_ENTRY_DATE};
// Runs parallel to kCombinatorLists and to the kinds array in BuildExportSubset: index 1 is the
// media list, its join box and KindMedium. Reorder all three together.
const int kCriteriaLists[] = {IDC_EXPORT_GENRES, IDC_EXPORT_MEDIA, IDC_EXPORT_LOCATIONS, IDC_EXPORT_PRESENCE};
const int kCombinatorLists[] = {IDC_EXPORT_GENRE_JOIN, IDC_EXPORT_MEDIUM_JOIN, IDC_EXPORT_LOCATION_JOIN,
                                IDC_EXPORT_PRESENCE_JOIN};

struct GroupRadio {
    int id;
    const char* group;  // null for "User defined:"
};
// The group names double as lookup keys of ExportTemplates, so they must stay equal to the names
// the templates are stored under.
const GroupRadio kGroupRadios[] = {
    {IDC_EXPORT_GROUP_HTML, "HTML"},   {IDC_EXPORT_GROUP_XML, "XML"},    {IDC_EXPORT_GROUP_CSV, "CSV"},
    {IDC_EXPORT_GROUP_PRINT, "Print"}, {IDC_EXPORT_GROUP_USER, nullptr},
};

// The dialog's own while it is open.
struct ExportWork {
    // Set while an export, a print or a preview of the dialog runs: a
    // second start meanwhile (a click posted while a box of the first is
    // up) would empty the export selection and the print job under the
    // first.
    bool running = false;
};

// The save request of the export: one record for the whole run, so that the
// name chosen last is offered again.
char SaveName[MAX_PATH] = "";
char SaveTitle[MAX_PATH] = "";

void ShowCount(HWND dialog, int countId, int listId)
{
    SetEditText(dialog, countId, std::to_string(ListBoxCount(Item(dialog, listId))));
}

int SortKeyOf(HWND dialog)
{
    // With the third radio on, the loop returns key 2; with none on, the sort falls back to the
    // name.
    for (int key = 0; key < 4; ++key)
        if (GetCheck(dialog, kSortRadios[key])) return key;
    return SortByName;
}

int SortOrderOf(HWND dialog) { return GetCheck(dialog, IDC_EXPORT_DESCENDING) ? SortDescending : SortAscending; }

int CombinatorOf(HWND dialog, int id)
{
    LRESULT index = ::SendMessageA(Item(dialog, id), CB_GETCURSEL, 0, 0);
    // A combo box without a selection counts as AND.
    return index == CB_ERR ? CombineAnd : static_cast<int>(index);
}

// The group of the template radio that is on: its name, or the user group
// chosen in the combo box (empty when none is).
std::string ChosenGroup(HWND dialog)
{
    // A null group marks the user radio, whose name comes from the combo box instead; the test
    // also keeps a null pointer out of std::string.
    for (const GroupRadio& radio : kGroupRadios)
        if (GetCheck(dialog, radio.id))
            return radio.group ? std::string(radio.group) : ComboBoxSelectedText(Item(dialog, IDC_EXPORT_USER_GROUPS));
    return std::string();
}

void FillTemplates(HWND dialog, const std::string& group)
{
    std::vector<std::string> names;
    // An empty group is not looked up: the names stay empty, so a user group that is not chosen
    // offers no templates.
    if (!group.empty()) names = ExportTemplates.FillList(group, 1);
    FillListBoxFromNames(Item(dialog, IDC_EXPORT_TEMPLATES), names);
}

void FillUserGroups(HWND dialog)
{
    HWND combo = Item(dialog, IDC_EXPORT_USER_GROUPS);
    // The refill drops the earlier choice, so the first group is selected afterwards; with no
    // groups at all the combo box simply stays without a selection.
    FillComboBoxFromNames(combo, ExportTemplates.FillUserGroupCombo());
    ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

void FillAvailableWithMainList(HWND dialog)
{
    FillListBoxFromNames(Item(dialog, IDC_EXPORT_AVAILABLE),
                         MainMovieList.FillSortedListBox(SortKeyOf(dialog), SortOrderOf(dialog), HistoryEntryDates()));
}

void EmptyList(HWND dialog, int listId, int countId)
{
    ::SendMessageA(Item(dialog, listId), LB_RESETCONTENT, 0, 0);
    // The list has just been reset, so its count is known without asking for it.
    SetEditText(dialog, countId, "0");
}

void EnableCriteria(HWND dialog, bool on)
{
    for (int id : kCriteriaLists) Enable(dialog, id, on);
    for (int id : kCombinatorLists) Enable(dialog, id, on);
    Enable(dialog, IDC_EXPORT_SINGLE_GENRE, on);
    Enable(dialog, IDC_EXPORT_MULTIPLE_GENRE, on);
}

void EnableExportControls(HWND dialog, int id)
{
    // The id is the control that was clicked. OnSortOrList also passes the sort and order radios,
    // which fall to the default and change nothing.
    switch (id) {
    case IDC_EXPORT_MAIN_LIST:
        for (int radio : {IDC_EXPORT_ALL_MOVIES, IDC_EXPORT_SUBSET, IDC_EXPORT_SORT_NAME, IDC_EXPORT_SORT_ID,
                          IDC_EXPORT_SORT_NUMBER})
            Enable(dialog, radio, true);
        // The criteria come back only in subset mode; with all movies chosen they stay as they
        // are.
        if (GetCheck(dialog, IDC_EXPORT_SUBSET)) EnableCriteria(dialog, true);
        break;
    case IDC_EXPORT_UPCOMING_LIST:
    case IDC_EXPORT_GIMME_LIST:
    case IDC_EXPORT_IMPORTED_LIST:
        for (int radio : {IDC_EXPORT_ALL_MOVIES, IDC_EXPORT_SUBSET, IDC_EXPORT_SORT_NAME, IDC_EXPORT_SORT_ID,
                          IDC_EXPORT_SORT_NUMBER})
            Enable(dialog, radio, false);
        for (int list : kCriteriaLists) Enable(dialog, list, false);
        break;
    case IDC_EXPORT_ALL_MOVIES: EnableCriteria(dialog, false); break;
    case IDC_EXPORT_SUBSET: EnableCriteria(dialog, true); break;
    default: break;
    }
}

void BuildExportSubset(HWND dialog)
{
    std::vector<CriteriaGroup> groups;
    bool single = GetCheck(dialog, IDC_EXPORT_SINGLE_GENRE);
    // The genre list serves two kinds: the radio decides whether its selection is matched as a
    // single genre or as multiple genres. The other three kinds are fixed.
    const int16_t kinds[] = {single ? KindSingleGenre : KindMultipleGenre, KindMedium, KindLocation, KindPresence};
    for (int i = 0; i < 4; ++i) {
        // Without either genre radio there is no kind to give the genre list, so its group is left
        // out. The other lists give a group even when nothing is selected in them, with empty
        // values.
        if (i == 0 && !single && !GetCheck(dialog, IDC_EXPORT_MULTIPLE_GENRE)) continue;
        CriteriaGroup group;
        group.values = ListBoxSelectedTexts(Item(dialog, kCriteriaLists[i]));
        group.kind = kinds[i];
        // With "OR" chosen in the join box, index 1 goes into the group as its combinator.
        group.combinator = static_cast<int16_t>(CombinatorOf(dialog, kCombinatorLists[i]));
        groups.push_back(std::move(group));
    }
    FillListBoxFromNames(Item(dialog, IDC_EXPORT_AVAILABLE),
                         BuildSubsetTitles(groups, SortKeyOf(dialog), SortOrderOf(dialog)));
}

INT_PTR OnInitDialog(HWND dialog)
{
    dialogs::MakeState<ExportWork>(dialog);
    for (int id : {IDC_EXPORT_MAIN_LIST, IDC_EXPORT_SORT_NAME, IDC_EXPORT_ASCENDING, IDC_EXPORT_ALL_MOVIES,
                   IDC_EXPORT_SINGLE_GENRE})
        SetCheck(dialog, id, true);
    EnableCriteria(dialog, false);
    Enable(dialog, IDC_EXPORT_PER_PAGE_LABEL, false);
    Enable(dialog, IDC_EXPORT_PER_PAGE, false);
    ::SendMessageA(Item(dialog, IDC_EXPORT_PER_PAGE), EM_LIMITTEXT, 19, 0);

    FillListBoxFromNames(Item(dialog, IDC_EXPORT_GENRES), GenreNames.Names());
    FillListBoxFromNames(Item(dialog, IDC_EXPORT_MEDIA), MediumNames.Names());
    FillListBoxFromNames(Item(dialog, IDC_EXPORT_LOCATIONS), LocationNames.Names());
    FillListBoxFromNames(Item(dialog, IDC_EXPORT_PRESENCE), {"Present", "Absent"});
    for (int id : kCombinatorLists) {
        FillComboBoxFromNames(Item(dialog, id), {kCombinators[0], kCombinators[1], kCombinators[2]});
        ::SendMessageA(Item(dialog, id), CB_SETCURSEL, CombineAnd, 0);
    }

    FillAvailableWithMainList(dialog);
    ShowCount(dialog, IDC_EXPORT_AVAILABLE_COUNT, IDC_EXPORT_AVAILABLE);
    SetCheck(dialog, IDC_EXPORT_GROUP_HTML, true);
    Enable(dialog, IDC_EXPORT_USER_GROUPS, false);
    FillTemplates(dialog, "HTML");
    FillUserGroups(dialog);
    return TRUE;
}

void OnSortOrList(HWND dialog, int id)
{
    // In subset mode a new sort runs the criteria again and leaves the chosen list alone.
    if (GetCheck(dialog, IDC_EXPORT_SUBSET)) {
        BuildExportSubset(dialog);
        return;
    }
    FillAvailableWithMainList(dialog);
    // The refill brings back the titles moved out earlier, so the chosen list is emptied or they
    // would stand in both lists.
    EmptyList(dialog, IDC_EXPORT_CHOSEN, IDC_EXPORT_CHOSEN_COUNT);
    EnableExportControls(dialog, id);
}

// Moves the selected titles (all of them for ">>" and "<<") to the top of
// the other list. Both lists are filled again once, with redraw off.
void OnMove(HWND dialog, int id)
{
    bool toExport = id == IDC_EXPORT_MOVE_RIGHT || id == IDC_EXPORT_MOVE_ALL_RIGHT;
    HWND source = Item(dialog, toExport ? IDC_EXPORT_AVAILABLE : IDC_EXPORT_CHOSEN);
    HWND destination = Item(dialog, toExport ? IDC_EXPORT_CHOSEN : IDC_EXPORT_AVAILABLE);
    if (id == IDC_EXPORT_MOVE_ALL_RIGHT || id == IDC_EXPORT_MOVE_ALL_LEFT) ListBoxSelectAll(source);
    TitleMove move = MoveTitles(ListBoxItems(source), ListBoxSelectedRows(source), ListBoxItems(destination));
    if (!move.moved) return;
    FillListBoxFromNames(source, move.source);
    FillListBoxFromNames(destination, move.destination);
    ShowCount(dialog, IDC_EXPORT_AVAILABLE_COUNT, IDC_EXPORT_AVAILABLE);
    ShowCount(dialog, IDC_EXPORT_CHOSEN_COUNT, IDC_EXPORT_CHOSEN);
}

void OnGroupRadio(HWND dialog, int id)
{
    // Closing the combo box of user groups counts as a click on the user radio, so a newly picked
    // group refills the templates.
    bool user = id == IDC_EXPORT_GROUP_USER || id == IDC_EXPORT_USER_GROUPS;
    Enable(dialog, IDC_EXPORT_USER_GROUPS, user);
    // RunPreview looks its template up in the "HTML" group alone, so no other group may offer the
    // preview.
    Enable(dialog, IDC_EXPORT_PREVIEW, id == IDC_EXPORT_GROUP_HTML);
    if (user) {
        FillTemplates(dialog, ComboBoxSelectedText(Item(dialog, IDC_EXPORT_USER_GROUPS)));
        return;
    }
    // The user radio has returned above, so its null group never reaches the std::string parameter
    // here.
    for (const GroupRadio& radio : kGroupRadios)
        if (radio.id == id) FillTemplates(dialog, radio.group);
}

void OnConfigure(HWND dialog)
{
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_TEMPLATE_CONFIG), dialog, TemplateConfigDlgProc, 0);
    // The configuration may have changed groups and templates. The combo box is filled first,
    // because OnGroupRadio reads the user group from it.
    FillUserGroups(dialog);
    for (const GroupRadio& radio : kGroupRadios)
        if (GetCheck(dialog, radio.id)) OnGroupRadio(dialog, radio.id);
}

// The number of films per page of the edit: the main list's count when it
// is empty; 0 (message shown) when it holds anything but a whole number of
// at least 1.
int32_t FilmsPerFile(HWND dialog)
{
    // The same 19 characters as the edit's limit, applied again to the text that is read.
    std::string text = GetEditText(dialog, IDC_EXPORT_PER_PAGE).substr(0, 19);
    if (text.empty()) return static_cast<int32_t>(MainMovieList.Count());
    // Digits only, so "-5", "2.5" and " 3" are all refused; strtoll alone would accept the start
    // of each.
    bool digits = text.find_first_not_of("0123456789") == std::string::npos;
    long long value = digits ? std::strtoll(text.c_str(), nullptr, 10) : 0;
    if (value < 1) {
        ui::Message(dialog, kBadPerPageText, nullptr, ui::kIconError);
        return 0;
    }
    // 5000000000 becomes 2147483647. Nineteen nines exceed even a long long, but strtoll then
    // returns its maximum, which ends at the same limit.
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

// What the save dialog's check of a chosen name knows and finds.
struct SaveCheck {
    int32_t pages = 1;       // the pages the export will write
    ExistingPages existing;  // what the user agreed to replace and delete
};

// The save dialog's own overwrite question would ask about the typed name,
// which the export never writes: its pages carry "_0", "_1"... So the name
// is checked here, before the dialog closes, against the pages the export
// writes and those an earlier, longer export left; No keeps the dialog open
// for another name, as the system's question does.
UINT_PTR OnSaveFileOk(HWND hook, const OFNOTIFYA& notify)
{
    auto* check = reinterpret_cast<SaveCheck*>(notify.lpOFN->lCustData);
    ExistingPages existing = FindExistingPages(SplitOutputPath(notify.lpOFN->lpstrFile, false), check->pages);
    if (existing.Any() && ui::Message(::GetParent(hook), ReplacePagesQuestion(existing).c_str(), kReplacePagesCaption,
                                      ui::kYesNo | ui::kIconWarning | ui::kDefaultNo) != ui::kIdYes) {
        ::SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);
        return 1;
    }
    check->existing = std::move(existing);
    return 0;
}

UINT_PTR CALLBACK SaveHookProc(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    return guard::Call("the export's save dialog", UINT_PTR(0), [&]() -> UINT_PTR {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_FILEOK)
            return OnSaveFileOk(hook, *reinterpret_cast<const OFNOTIFYA*>(lParam));
        return 0;
    });
}

// The output file of an export of `pages` pages; empty when the user
// cancels. `check` gets the pages the user agreed to replace and delete.
std::string AskOutputFile(HWND dialog, SaveCheck& check)
{
    static OPENFILENAMEA request = [] {
        OPENFILENAMEA r{};
        r.lStructSize = sizeof r;
        r.lpstrFilter = "Export Files *.html, *.xml, *.csv, *.txt\0*.html;*.htm;*.xml;*.csv;*.txt\0";
        r.lpstrFile = SaveName;
        r.nMaxFile = MAX_PATH;
        r.lpstrFileTitle = SaveTitle;
        r.nMaxFileTitle = MAX_PATH;
        r.lpstrDefExt = "txt";
        r.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;
        r.lpfnHook = SaveHookProc;
        return r;
    }();
    request.hwndOwner = static_cast<HWND>(ui::OwnerFor(dialog));
    request.lCustData = reinterpret_cast<LPARAM>(&check);
    if (!::GetSaveFileNameA(&request)) return std::string();
    return SaveName;
}

void RunExport(HWND dialog, const std::string& templateName)
{
    std::vector<std::string> titles = ListBoxItems(Item(dialog, IDC_EXPORT_CHOSEN));
    if (titles.empty()) {
        ui::Message(dialog, kEmptyExportListText, nullptr, ui::kIconError);
        return;
    }
    std::string group = ChosenGroup(dialog);
    if (GetCheck(dialog, IDC_EXPORT_GROUP_PRINT)) {
        std::string folder = ExportTemplates.FindTemplate("Print", templateName);
        ExportSelection.FreeNodes();
        CurrentPrintJob.Reset(0);
        for (const std::string& title : titles) AddExportName(title);
        PrintWithTemplate(ExportSelection, dialog, templateName, folder);
        ExportSelection.FreeNodes();
        CurrentPrintJob.Reset(0);
        ::EndDialog(dialog, 0);
        return;
    }
    int32_t perFile = FilmsPerFile(dialog);
    if (perFile < 1) return;
    SaveCheck check;
    check.pages = ExportPageCount(titles.size(), perFile);
    std::string output = AskOutputFile(dialog, check);
    if (output.empty()) return;
    ExportSelection.FreeNodes();
    for (const std::string& title : titles) AddExportName(title);
    std::string folder = group.empty() ? std::string() : ExportTemplates.FindTemplate(group, templateName);
    // The dialog keeps the mouse while the pages are written.
    ::SetCapture(dialog);
    int result = ExportWithTemplate(ExportSelection, dialog, templateName, folder, output, kExportMode, perFile,
                                    ExportKindFor(group, output));
    ::ReleaseCapture();
    // The pages of an earlier, longer export go once the new ones are there:
    // their footers would lead a reader back into the old collection.
    if (result == 0) DeleteLeftoverPages(SplitOutputPath(output, false), check.existing);
    ExportSelection.FreeNodes();
    ::EndDialog(dialog, 0);
}

void RunPreview(HWND dialog, const std::string& templateName)
{
    // The group is fixed rather than read from the radios, in step with OnGroupRadio, which
    // enables the preview for HTML only.
    std::string folder = ExportTemplates.FindTemplate("HTML", templateName);
    std::string page = files::JoinPath(Config.dataFolder, "Temp.html");
    ::SetCapture(dialog);
    // The page goes into the data folder under a fixed name, so each preview writes over the last,
    // and one film per page is asked for.
    int result = ExportWithTemplate(MainMovieList, dialog, templateName, folder, page, kPreviewMode, 1,
                                    ExportKind::Html);
    ::ReleaseCapture();
    // Only a result of 0 opens the preview; the deletion below runs either way.
    if (result == 0) PreviewHtml(dialog);
    files::Delete(files::JoinPath(Config.dataFolder, "Temp_0.html"));
}

void OnExportOrPreview(HWND dialog, int id)
{
    ExportWork* work = dialogs::StateOf<ExportWork>(dialog);
    if (!work) return;
    ui::SingleRun run(work->running);
    if (!run.Started()) return;
    std::string name = ListBoxSelectedText(Item(dialog, IDC_EXPORT_TEMPLATES));
    if (name.empty()) {
        ui::Message(dialog, kSelectTemplateText, nullptr, ui::kIconError);
        return;
    }
    if (id == IDC_EXPORT_EXPORT)
        RunExport(dialog, name);
    else
        RunPreview(dialog, name);
}

INT_PTR OnCommand(HWND dialog, int id, int code)
{
    // List boxes and edits send notifications under their own ids too; only button clicks and a
    // closing combo box are acted on.
    if (code != BN_CLICKED && code != CBN_CLOSEUP) return FALSE;
    switch (id) {
    case IDC_EXPORT_SORT_NAME:
    case IDC_EXPORT_SORT_ID:
    case IDC_EXPORT_SORT_NUMBER:
    case IDC_EXPORT_SORT_ENTRY_DATE:
    case IDC_EXPORT_ASCENDING:
    case IDC_EXPORT_DESCENDING:
    case IDC_EXPORT_MAIN_LIST: OnSortOrList(dialog, id); break;
    case IDC_EXPORT_ALL_MOVIES:
        // Passing the main list's id refills the available list and enables the sort radios; the
        // next call then turns the criteria off.
        OnSortOrList(dialog, IDC_EXPORT_MAIN_LIST);
        EnableExportControls(dialog, IDC_EXPORT_ALL_MOVIES);
        break;
    case IDC_EXPORT_SUBSET:
        // A subset starts from nothing: both lists stay empty until the submit button or a sort
        // change builds it.
        EmptyList(dialog, IDC_EXPORT_AVAILABLE, IDC_EXPORT_AVAILABLE_COUNT);
        EmptyList(dialog, IDC_EXPORT_CHOSEN, IDC_EXPORT_CHOSEN_COUNT);
        EnableExportControls(dialog, IDC_EXPORT_SUBSET);
        break;
    case IDC_EXPORT_SUBMIT: BuildExportSubset(dialog); break;
    case IDC_EXPORT_MOVE_RIGHT:
    case IDC_EXPORT_MOVE_LEFT:
    case IDC_EXPORT_MOVE_ALL_RIGHT:
    case IDC_EXPORT_MOVE_ALL_LEFT: OnMove(dialog, id); break;
    case IDC_EXPORT_SEGMENT: {
        bool on = GetCheck(dialog, IDC_EXPORT_SEGMENT);
        Enable(dialog, IDC_EXPORT_PER_PAGE_LABEL, on);
        Enable(dialog, IDC_EXPORT_PER_PAGE, on);
        break;
    }
    case IDC_EXPORT_GROUP_HTML:
    case IDC_EXPORT_GROUP_XML:
    case IDC_EXPORT_GROUP_CSV:
    case IDC_EXPORT_GROUP_PRINT:
    case IDC_EXPORT_GROUP_USER:
    case IDC_EXPORT_USER_GROUPS: OnGroupRadio(dialog, id); break;
    case IDC_EXPORT_TAGS:
        ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_EXPORT_TAGS), dialog, ExportTagsDlgProc, 0);
        break;
    case IDC_EXPORT_CONFIGURE: OnConfigure(dialog); break;
    case IDC_EXPORT_EXPORT:
    case IDC_EXPORT_PREVIEW: OnExportOrPreview(dialog, id); break;
    default: return FALSE;
    }
    // Refreshed here for every handled command, so the handlers that refill the available list
    // need not do it.
    if (::IsWindow(dialog)) ShowCount(dialog, IDC_EXPORT_AVAILABLE_COUNT, IDC_EXPORT_AVAILABLE);
    return TRUE;
}

INT_PTR OnCtlColorStatic(HWND dialog, HDC dc, HWND control)
{
    // This message comes for each static control, so labels are told from the two counts by
    // handle; FALSE leaves them the default colours.
    if (control != Item(dialog, IDC_EXPORT_AVAILABLE_COUNT) && control != Item(dialog, IDC_EXPORT_CHOSEN_COUNT))
        return FALSE;
    return ValueControlColours(dc);
}

}  // namespace

INT_PTR CALLBACK ExportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the export dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        case WM_CLOSE: ::EndDialog(dialog, 0); return TRUE;
        case WM_NCDESTROY: dialogs::FreeState<ExportWork>(dialog); return FALSE;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_CTLCOLORSTATIC:
            return OnCtlColorStatic(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        }
        return FALSE;
    });
}
