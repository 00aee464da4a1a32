// The Database Repair dialog: the duplicates found when it opens, the four
// bulk edits (one chosen at any time), and Proceed.
#include "app/DatabaseRepairDialog.h"

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/Collection.h"
#include "app/DatabaseRepair.h"
#include "app/DialogTable_win.h"
#include "app/MainWindow_win.h"
#include "app/StoreLink.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/MassOperation.h"
#include "store/DataConfig.h"
#include "store/MovieList.h"
#include "store/Profiles.h"
#include "store/StringList.h"

namespace {

// The four edits, in the order of RepairEdit.
const int kEditButtons[] = {IDC_DATABASE_REPAIR_MEDIUM_FROM_TO, IDC_DATABASE_REPAIR_MEDIUM_ALL,
                            IDC_DATABASE_REPAIR_RATING_FROM_TO, IDC_DATABASE_REPAIR_RATING_ALL};

// The chosen entry of a drop-down list.
std::string Chosen(HWND dialog, int id) { return ComboBoxSelectedText(Item(dialog, id)); }

// Checks the chosen button and clears the other three in one pass, which keeps exactly one edit
// chosen. ChosenEdit depends on this, as its last branch tests no button.
void ChooseEdit(HWND dialog, int chosen)
{
    for (int id : kEditButtons) SetCheck(dialog, id, id == chosen);
}

INT_PTR OnInitDialog(HWND dialog)
{
    std::vector<std::string> shared;
    // CheckNumbers fills shared with the titles to repair. They are shown in the list box, which
    // OnProceed later reads back, so the list's content decides what gets repaired.
    MainMovieList.CheckNumbers(shared);
    FillListBoxFromNames(Item(dialog, IDC_DATABASE_REPAIR_LIST), shared);
    // The duplicate repair is offered ready ticked when there is something to repair and unticked
    // otherwise.
    SetCheck(dialog, IDC_DATABASE_REPAIR_DUPLICATES, !shared.empty());
    ChooseEdit(dialog, IDC_DATABASE_REPAIR_MEDIUM_FROM_TO);
    for (int id :
         {IDC_DATABASE_REPAIR_MEDIUM_FROM, IDC_DATABASE_REPAIR_MEDIUM_TO, IDC_DATABASE_REPAIR_MEDIUM_ALL_VALUE})
        FillComboBoxFromNames(Item(dialog, id), MediumNames.Names());
    ::SendMessageA(Item(dialog, IDC_DATABASE_REPAIR_MEDIUM_FROM), CB_SETCURSEL, 0, 0);
    // As with the mediums above, only the "From" box gets a first entry selected. The boxes for
    // the new value start empty, so Proceed is refused until the user gives one for the chosen
    // edit.
    for (int id :
         {IDC_DATABASE_REPAIR_RATING_FROM, IDC_DATABASE_REPAIR_RATING_TO, IDC_DATABASE_REPAIR_RATING_ALL_VALUE})
        FillComboBoxFromNames(Item(dialog, id), RepairRatingChoices());
    ::SendMessageA(Item(dialog, IDC_DATABASE_REPAIR_RATING_FROM), CB_SETCURSEL, 0, 0);
    return TRUE;
}

// The chosen edit; false (the field named) when a typed medium cannot be
// stored as typed.
bool ChosenEdit(HWND dialog, BulkEdit& edit)
{
    TypedTexts typed(dialog);
    if (GetCheck(dialog, IDC_DATABASE_REPAIR_MEDIUM_FROM_TO)) {
        edit = {kMediumFromTo, Chosen(dialog, IDC_DATABASE_REPAIR_MEDIUM_FROM),
                typed.Read(IDC_DATABASE_REPAIR_MEDIUM_TO, "To")};
    } else if (GetCheck(dialog, IDC_DATABASE_REPAIR_MEDIUM_ALL)) {
        edit = {kMediumForAll, "", typed.Read(IDC_DATABASE_REPAIR_MEDIUM_ALL_VALUE, "Replace all with")};
    } else if (GetCheck(dialog, IDC_DATABASE_REPAIR_RATING_FROM_TO)) {
        edit = {kRatingFromTo, Chosen(dialog, IDC_DATABASE_REPAIR_RATING_FROM),
                Chosen(dialog, IDC_DATABASE_REPAIR_RATING_TO)};
    } else {
        edit = {kRatingForAll, "", Chosen(dialog, IDC_DATABASE_REPAIR_RATING_ALL_VALUE)};
    }
    return !typed.Refused();
}

// The films sharing an id removed and imported again as new films; those
// the import could not add are told and stay queued for the next import.
void RepairDuplicates(HWND dialog, const std::vector<std::string>& titles)
{
    Collection collection = TheCollection();
    // The films have to be gone and their titles queued before the import dialog runs, since that
    // queue is what it is meant to work through.
    RemoveForReimport(titles, collection, MassImportList);
    // MassOperation is shared state, so its settings are written before each run; a cancel left
    // from an earlier one would otherwise still be set.
    MassOperation.cancel = 0;
    MassOperation.retrieve = 1;
    MassOperation.acceptFirst = 0;
    RunDialog(dialog, IDD_MASS_IMPORT_PROGRESS);
    // Read after the import dialog has returned. The titles are copied, so the queue and the
    // message below work from a list of their own.
    std::vector<std::string> left = MassOperation.notImported;
    for (const std::string& title : left) MassImportList.AppendImportEntry(title, "Default", "N/A", std::string());
    // Saved after the leftover titles are queued again, so that the queue being saved includes
    // them, and before the message, so the data does not wait for the user to close the box.
    SaveAllData();
    if (!left.empty()) ui::Message(dialog, NotReimportedText(left).c_str(), "Database Repair", ui::kIconWarning);
}

void EndRepair(HWND dialog)
{
    ::EndDialog(dialog, 0);
    // Done after EndDialog, so that the list gets the keyboard focus once the dialog is on its way
    // out. There may be no main list, hence the test.
    if (App.mainList) ::SetFocus(App.mainList);
}

void OnProceed(HWND dialog)
{
    if (ui::Message(dialog, kProceedRepairText, "Confirmation", ui::kYesNo | ui::kIconQuestion) != ui::kIdYes) return;
    BulkEdit edit;
    if (!ChosenEdit(dialog, edit)) return;
    if (const char* refusal = BulkEditRefusal(edit)) {
        ui::Message(dialog, refusal, nullptr, ui::kIconError);
        return;
    }
    // Taken now, not when the dialog opened: the last good backup is only
    // replaced by a repair the user goes through with.
    storelink::BackupDataFiles();
    ApplyBulkEdit(edit, MainMovieList, MediumNames, MainListFormat);
    std::vector<std::string> titles = ListBoxItems(Item(dialog, IDC_DATABASE_REPAIR_LIST));
    // The duplicates' repair saves the lists whatever AutoSave says; the bulk
    // edit alone is saved now with AutoSave, else by the next save.
    if (!titles.empty() && GetCheck(dialog, IDC_DATABASE_REPAIR_DUPLICATES))
        RepairDuplicates(dialog, titles);
    else
        storelink::SaveListsWhenAutoSave();
    ShowListView(ViewCommand::Repaired, false);
    EndRepair(dialog);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    switch (id) {
    // The four button ids are the values in kEditButtons, so the id of the clicked button can be
    // passed straight on as the chosen one.
    case IDC_DATABASE_REPAIR_MEDIUM_FROM_TO:
    case IDC_DATABASE_REPAIR_MEDIUM_ALL:
    case IDC_DATABASE_REPAIR_RATING_FROM_TO:
    case IDC_DATABASE_REPAIR_RATING_ALL: ChooseEdit(dialog, id); return TRUE;
    case IDC_DATABASE_REPAIR_PROCEED: OnProceed(dialog); return TRUE;
    // Windows sends IDCANCEL for the Esc key too, so leaving that way also returns the focus to
    // the main list, as WM_CLOSE does below.
    case IDCANCEL: EndRepair(dialog); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK DatabaseRepairDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return guard::Call("the Database Repair dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        // Edit fields and list boxes share one set of colours; the brush that comes back must be
        // returned unchanged as the answer to the message.
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_CLOSE: EndRepair(dialog); return TRUE;
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        return FALSE;
    });
}
