// The mass film-database update: its start and cancel button, the progress
// bar, the film being updated and the two counts.
#include "retrieval/MassIMDbUpdateDialog.h"

#include <commctrl.h>

#include <string>

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/MassOperation.h"
#include "retrieval/MassRetrieval_win.h"

namespace {

const char* const kCancelQuestion = "Are you sure you want to cancel the Mass IMDb update?";

// Closes the dialog; the worker's end calls it too, on the GUI thread.
void EndUpdate(HWND dialog)
{
    if (::IsWindow(dialog)) ::EndDialog(dialog, 0);
    if (App.mainList) ::SetFocus(App.mainList);
}

void ShowProgress(HWND dialog, int percent)
{
    HWND bar = ::GetDlgItem(dialog, IDC_MASS_IMDB_UPDATE_BAR);
    ::SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    ::UpdateWindow(bar);
}

void ShowCounts(HWND dialog, const std::string* title, int completed, int remaining)
{
    if (title) SetEditText(dialog, IDC_MASS_IMDB_UPDATE_TITLE, *title);
    SetEditText(dialog, IDC_MASS_IMDB_UPDATE_COMPLETED, std::to_string(completed));
    SetEditText(dialog, IDC_MASS_IMDB_UPDATE_REMAINING, std::to_string(remaining));
}

INT_PTR OnInitDialog(HWND dialog)
{
    HWND bar = ::GetDlgItem(dialog, IDC_MASS_IMDB_UPDATE_BAR);
    ::SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    ::SendMessageA(bar, PBM_SETBARCOLOR, 0, RGB(0, 0, 255));
    return TRUE;
}

void Start(HWND dialog)
{
    MassOperation.promptAka = GetCheck(dialog, IDC_MASS_IMDB_UPDATE_PROMPT_AKA) ? 1 : 0;
    MassOperation.overrideExcluded = GetCheck(dialog, IDC_MASS_IMDB_UPDATE_OVERRIDE) ? 1 : 0;
    MassOperation.cancel = 0;
    MassOperation.idle = 0;
    MassRunSteps steps = MassRunStepsFor(dialog);
    steps.showProgress = [dialog](int percent) { ShowProgress(dialog, percent); };
    steps.showCounts = [dialog](const std::string* title, int completed, int remaining) {
        ShowCounts(dialog, title, completed, remaining);
    };
    if (!StartMassWorker([steps] { RunMassIMDbUpdate(steps); }, [dialog] { EndUpdate(dialog); })) {
        MassOperation.idle = 1;
        return;
    }
    ::SetWindowTextA(::GetDlgItem(dialog, IDC_MASS_IMDB_UPDATE_START), "Cancel");
}

// Asks before a running update is cancelled. The worker stops at its next
// film, writes the resume file and closes the dialog; until then the
// button stays disabled, so no second run can start.
void AskToCancel(HWND dialog)
{
    if (MassOperation.cancel == 1) return;  // asked and answered already
    int answer = ui::Message(dialog, kCancelQuestion, "Confirmation", ui::kYesNo | ui::kIconQuestion);
    // The run may have ended while the question was open.
    if (answer != ui::kIdYes || !MassWorkerRunning()) return;
    MassOperation.cancel = 1;
    ::EnableWindow(::GetDlgItem(dialog, IDC_MASS_IMDB_UPDATE_START), FALSE);
}

void OnStartOrCancel(HWND dialog)
{
    if (MassWorkerRunning())
        AskToCancel(dialog);
    else if (MassOperation.idle == 1)
        Start(dialog);
}

void OnClose(HWND dialog)
{
    if (MassWorkerRunning())
        AskToCancel(dialog);
    else
        EndUpdate(dialog);
}

// The film and the counts are drawn in the dialog colours.
INT_PTR OnCtlColorStatic(HWND dialog, HDC dc, HWND control)
{
    for (int id : {IDC_MASS_IMDB_UPDATE_TITLE, IDC_MASS_IMDB_UPDATE_COMPLETED, IDC_MASS_IMDB_UPDATE_REMAINING})
        if (control == ::GetDlgItem(dialog, id)) return ValueControlColours(dc);
    return FALSE;
}

INT_PTR OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDC_MASS_IMDB_UPDATE_START: OnStartOrCancel(dialog); return TRUE;
    case IDCANCEL: OnClose(dialog); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK MassIMDbUpdateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Mass IMDb Update dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLORSTATIC:
            return OnCtlColorStatic(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_CLOSE: OnClose(dialog); return TRUE;
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        return FALSE;
    });
}
