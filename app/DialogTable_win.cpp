// The dialog table of the main window: one line a dialog, its template id
// and its procedure (null while the dialog is not part of the program).
#include "app/DialogTable_win.h"

#include "app/AboutDialog.h"
#include "app/AppState_win.h"
#include "app/ConversionDialog.h"
#include "app/DatabaseRepairDialog.h"
#include "app/DatabaseSearchDialog.h"
#include "app/MovieEditDialog.h"
#include "app/MovieImportInfoDialog.h"
#include "app/MovieInfoDialog.h"
#include "app/ProfilesDialog.h"
#include "app/QuarantineDialog.h"
#include "app/SettingsDialog.h"
#include "app/SkinsDialog.h"
#include "app/StatusChangeDialog.h"
#include "app/UpcomingLocationsDialog.h"
#include "export/ExportDialog.h"
#include "exchange/ExportSourceDialog.h"
#include "exchange/ExternalsDialog.h"
#include "exchange/ServerStatusDialog.h"
#include "resources/resource.h"
#include "retrieval/MassIMDbUpdateDialog.h"
#include "retrieval/MassImportDialog.h"
#include "retrieval/MassImportProgressDialog.h"

namespace {

// Ties dialog template ids to their procedures and runs the chosen dialog modally. HasDialog and
// RunDialog both look the id up through ProcedureOf, so one line in kDialogs makes a dialog known
// to both. The table is constant, and no state is kept between calls.
struct DialogEntry {
    int templateId;
    DLGPROC procedure;
};

const DialogEntry kDialogs[] = {
    {IDD_MOVIE_EDIT, MovieEditDlgProc},
    {IDD_DATABASE_SEARCH, DatabaseSearchDlgProc},
    {IDD_EXTERNALS, ExternalsDlgProc},
    {IDD_QUARANTINE, QuarantineDlgProc},
    {IDD_UPCOMING_LOCATIONS, UpcomingLocationsDlgProc},
    {IDD_SERVER_STATUS, ServerStatusDlgProc},
    {IDD_EXPORT_SOURCE, ExportSourceDlgProc},
    {IDD_SETTINGS, SettingsDlgProc},
    {IDD_SKINS, SkinsDlgProc},
    {IDD_EXPORT, ExportDlgProc},
    {IDD_MASS_IMPORT, MassImportDlgProc},
    {IDD_MASS_IMPORT_PROGRESS, MassImportProgressDlgProc},
    {IDD_MASS_IMDB_UPDATE, MassIMDbUpdateDlgProc},
    {IDD_DATABASE_REPAIR, DatabaseRepairDlgProc},
    {IDD_STATUS_CHANGE, StatusChangeDlgProc},
    {IDD_ABOUT, AboutDlgProc},
    {IDD_PROFILES, ProfilesDlgProc},
    {IDD_MOVIE_INFO, MovieInfoDlgProc},
    {IDD_MOVIE_IMPORT_INFO, MovieImportInfoDlgProc},
    {IDD_CONVERSION, ConversionDlgProc},
};

// The first line with the id wins, so an id should appear once. An id not in the table and a line
// with a null procedure both give null, and the callers treat them alike.
DLGPROC ProcedureOf(int templateId)
{
    for (const DialogEntry& entry : kDialogs)
        if (entry.templateId == templateId) return entry.procedure;
    return nullptr;
}

}  // namespace

bool HasDialog(int templateId) { return ProcedureOf(templateId) != nullptr; }

INT_PTR RunDialog(HWND owner, int templateId)
{
    DLGPROC procedure = ProcedureOf(templateId);
    if (!procedure) return -1;
    // Returns only after the dialog has called EndDialog, with the value given there; Database
    // Search, for one, gives 0. The template is loaded from the module AppInstance, and the last
    // argument reaches WM_INITDIALOG as lParam 0.
    return ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(templateId), owner, procedure, 0);
}
