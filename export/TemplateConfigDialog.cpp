// The Export Template Configuration dialog (IDD_TEMPLATE_CONFIG): the
// folders of the template groups, the user's own groups, and the four print
// margins. The groups are written to "ExportTemplates.dat" when the dialog
// closes, by its close box or by "Apply", and with AutoSave after each
// change as well.
#include "export/TemplateConfigDialog.h"

#include <shlobj.h>

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/FileDialogs_win.h"
#include "export/PrintJob.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/DataConfig.h"
#include "store/ExportTemplateList.h"
#include "store/Settings.h"
#include "store/TextUtil.h"

namespace {

// Ties a built-in radio button to the name of its template group. ChosenGroup goes through the
// table to turn the checked radio into a name, and OnCommand goes through it to recognise a click,
// so a new built-in group needs its entry here for both to work.
struct GroupRadio {
    int id;
    const char* group;
};
// The "User defined:" radio is not in this table, since its group comes from a combo box. Code
// that loops over the table has to handle that radio separately.
const GroupRadio kBuiltInRadios[] = {
    {IDC_TEMPLATE_CONFIG_HTML, "HTML"},
    {IDC_TEMPLATE_CONFIG_XML, "XML"},
    {IDC_TEMPLATE_CONFIG_CSV, "CSV"},
    {IDC_TEMPLATE_CONFIG_PRINT, "Print"},
};
// The order top, bottom, left, right is a contract: OnInitDialog fills the boxes from an array in
// the same order, OnApply hands the texts over in it, and the positions in MarginCheck's reset
// index this array.
const int kMarginEdits[] = {IDC_TEMPLATE_CONFIG_TOP, IDC_TEMPLATE_CONFIG_BOTTOM, IDC_TEMPLATE_CONFIG_LEFT,
                            IDC_TEMPLATE_CONFIG_RIGHT};

std::string SelectedUserGroup(HWND dialog)
{
    return ComboBoxSelectedText(Item(dialog, IDC_TEMPLATE_CONFIG_USER_GROUPS));
}

// The group whose folders the list shows: the built-in group of the radio
// that is on, or the user group chosen; empty when "User defined:" has none.
std::string ChosenGroup(HWND dialog)
{
    // The "User defined:" radio is not asked about: when no built-in radio is on, the combo box
    // decides.
    for (const GroupRadio& radio : kBuiltInRadios)
        if (GetCheck(dialog, radio.id)) return radio.group;
    return SelectedUserGroup(dialog);
}

void FillPaths(HWND dialog, const std::string& group)
{
    std::vector<std::string> folders;
    // An empty group name gives an empty list box, so the folders of the group shown before do not
    // stay on screen.
    if (!group.empty()) folders = ExportTemplates.FillList(group, 0);
    FillListBoxFromNames(Item(dialog, IDC_TEMPLATE_CONFIG_PATHS), folders);
}

void FillUserGroups(HWND dialog)
{
    std::vector<std::string> groups = ExportTemplates.FillUserGroupCombo();
    // The combo that chooses a group to show and the one that chooses a group to remove hold the
    // same names, so both are refilled together. The refill moves both selections to the first
    // group, and callers that show a user group must refresh the folder list afterwards.
    for (int id : {IDC_TEMPLATE_CONFIG_USER_GROUPS, IDC_TEMPLATE_CONFIG_REMOVABLE_GROUPS}) {
        FillComboBoxFromNames(Item(dialog, id), groups);
        ::SendMessageA(Item(dialog, id), CB_SETCURSEL, 0, 0);
    }
}

void ShowBuiltInGroup(HWND dialog, int id, const char* group)
{
    // The check marks are set by code for each radio, so the dialog can also be put into this
    // state without a click, as OnInitDialog and OnRemoveGroup do.
    for (const GroupRadio& radio : kBuiltInRadios) SetCheck(dialog, radio.id, radio.id == id);
    SetCheck(dialog, IDC_TEMPLATE_CONFIG_USER, false);
    Enable(dialog, IDC_TEMPLATE_CONFIG_USER_GROUPS, false);
    FillPaths(dialog, group);
}

// Writes the groups into the profile's "ExportTemplates.dat" (a failure
// shows its own message).
void SaveGroups()
{
    // This changes the current folder of the whole process, and it stays changed after the save.
    files::SetCurrentFolder(Config.dataFolder);
    ExportTemplates.Save(Config.DataFilePath(kExportTemplatesFile), ExportTemplatesFormat);
}

// With AutoSave a change of the groups is written when it is made.
void SaveGroupsWhenAutoSave()
{
    if (UserSettings.AutoSaveOn()) SaveGroups();
}

INT_PTR OnInitDialog(HWND dialog)
{
    ShowBuiltInGroup(dialog, IDC_TEMPLATE_CONFIG_HTML, "HTML");
    FillUserGroups(dialog);
    const int32_t margins[] = {CurrentPrintJob.topMargin, CurrentPrintJob.bottomMargin, CurrentPrintJob.leftMargin,
                               CurrentPrintJob.rightMargin};
    for (int i = 0; i < 4; ++i) SetEditText(dialog, kMarginEdits[i], std::to_string(margins[i]));
    return TRUE;
}

void OnAddPath(HWND dialog)
{
    std::string group = ChosenGroup(dialog);
    if (group.empty()) return;
    std::string folder = BrowseForFolder(dialog);
    if (folder.empty()) return;
    // The folder is stored between the file's delimiters.
    SanitizeDelimiters(folder, ExportTemplatesFormat);
    // The check for a duplicate runs on the sanitized text, the same form that is stored; a result
    // of 1 means the group already has the folder.
    if (ExportTemplates.AddPath(group, folder) == 1) {
        ui::Message(dialog, "Path already exists.", nullptr, ui::kIconError);
        return;
    }
    ListBoxAdd(Item(dialog, IDC_TEMPLATE_CONFIG_PATHS), folder);
    SaveGroupsWhenAutoSave();
}

void OnRemovePath(HWND dialog)
{
    std::string folder = ListBoxSelectedText(Item(dialog, IDC_TEMPLATE_CONFIG_PATHS));
    std::string group = ChosenGroup(dialog);
    // Both a selected folder and a group are needed; otherwise the button does nothing, without a
    // message.
    if (folder.empty() || group.empty()) return;
    if (ui::Message(dialog, "Are you sure you want to remove this path", "Confirmation",
                    ui::kYesNo | ui::kIconQuestion) != ui::kIdYes)
        return;
    ExportTemplates.RemovePath(group, folder);
    // The list is filled again from ExportTemplates, so it shows what the group holds after the
    // removal.
    FillPaths(dialog, group);
    SaveGroupsWhenAutoSave();
}

void OnAddGroup(HWND dialog)
{
    std::string name;
    if (!ReadTypedText(dialog, IDC_TEMPLATE_CONFIG_NEW_GROUP, "Template group", name) || name.empty()) return;
    SanitizeDelimiters(name, ExportTemplatesFormat);
    if (ExportTemplates.AddGroup(name) == 1) {
        ui::Message(dialog, "Template group already exists.", nullptr, ui::kIconError);
        return;
    }
    // This selects the first group in both combos, which need not be the one just added.
    FillUserGroups(dialog);
    SetEditText(dialog, IDC_TEMPLATE_CONFIG_NEW_GROUP, std::string());
    // With "User defined:" on, the folder list must follow the selection that the refill has just
    // moved. With a built-in group showing, the list is left alone.
    if (GetCheck(dialog, IDC_TEMPLATE_CONFIG_USER)) FillPaths(dialog, SelectedUserGroup(dialog));
    SaveGroupsWhenAutoSave();
}

void OnRemoveGroup(HWND dialog)
{
    std::string name = ComboBoxSelectedText(Item(dialog, IDC_TEMPLATE_CONFIG_REMOVABLE_GROUPS));
    if (name.empty()) return;
    if (ui::Message(dialog, "Remove template group?", "Confirmation", ui::kYesNo | ui::kIconQuestion) != ui::kIdYes)
        return;
    ExportTemplates.RemoveGroup(name);
    FillUserGroups(dialog);
    // The removed group may be the one whose folders are on screen, so the dialog goes back to the
    // HTML group instead of listing folders of a group that is gone.
    ShowBuiltInGroup(dialog, IDC_TEMPLATE_CONFIG_HTML, "HTML");
    SaveGroupsWhenAutoSave();
}

void OnApply(HWND dialog)
{
    std::string texts[4];
    for (int i = 0; i < 4; ++i) texts[i] = GetEditText(dialog, kMarginEdits[i]);
    MarginCheck check = ApplyMargins(texts, CurrentPrintJob);
    // A message from ApplyMargins keeps the dialog open and the groups unsaved. Only the boxes
    // named in reset are set to 5; the other texts stay as typed.
    if (!check.message.empty()) {
        ui::Message(dialog, check.message.c_str(), nullptr, ui::kIconWarning);
        for (int i : check.reset) SetEditText(dialog, kMarginEdits[i], "5");
        return;
    }
    SaveGroups();
    ::EndDialog(dialog, 0);
}

INT_PTR OnCommand(HWND dialog, int id, int code)
{
    // CBN_CLOSEUP arrives when the drop-down list closes, even if the selection is unchanged;
    // refilling the same folders then does no harm.
    if (code == CBN_CLOSEUP && id == IDC_TEMPLATE_CONFIG_USER_GROUPS) {
        std::string group = SelectedUserGroup(dialog);
        if (!group.empty()) FillPaths(dialog, group);
        return TRUE;
    }
    // Edit and combo boxes send their notifications through WM_COMMAND too. Without this test, one
    // of them could be taken for a button click.
    if (code != BN_CLICKED) return FALSE;
    for (const GroupRadio& radio : kBuiltInRadios)
        if (radio.id == id) {
            ShowBuiltInGroup(dialog, id, radio.group);
            return TRUE;
        }
    switch (id) {
    case IDC_TEMPLATE_CONFIG_USER:
        Enable(dialog, IDC_TEMPLATE_CONFIG_USER_GROUPS, true);
        FillPaths(dialog, SelectedUserGroup(dialog));
        return TRUE;
    case IDC_TEMPLATE_CONFIG_ADD_PATH: OnAddPath(dialog); return TRUE;
    case IDC_TEMPLATE_CONFIG_REMOVE_PATH: OnRemovePath(dialog); return TRUE;
    case IDC_TEMPLATE_CONFIG_ADD_GROUP: OnAddGroup(dialog); return TRUE;
    case IDC_TEMPLATE_CONFIG_REMOVE_GROUP: OnRemoveGroup(dialog); return TRUE;
    case IDC_TEMPLATE_CONFIG_APPLY: OnApply(dialog); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK TemplateConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // The lambda names its return type because its branches return both int constants and INT_PTR
    // values, which would not deduce to one type where INT_PTR is wider than int.
    return guard::Call("the template configuration dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        case WM_CLOSE:
            // The close box saves the groups as "Apply" does, but does not read the margin boxes,
            // so margins typed there are dropped.
            SaveGroups();
            ::EndDialog(dialog, 0);
            return TRUE;
        // For the WM_CTLCOLOR messages a dialog procedure returns the brush itself as its result,
        // not TRUE or FALSE.
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        }
        return FALSE;
    });
}
