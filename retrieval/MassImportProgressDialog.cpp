// The progress of a mass import: the bar and its percentage, Cancel, and the
// worker that imports.
#include "retrieval/MassImportProgressDialog.h"

#include <commctrl.h>

#include <string>

#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "resources/resource.h"
#include "retrieval/MassOperation.h"
#include "retrieval/MassRetrieval_win.h"

namespace {

void ShowProgress(HWND dialog, int percent)
{
    HWND bar = ::GetDlgItem(dialog, IDC_MASS_IMPORT_PROGRESS_BAR);
    ::SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    ::UpdateWindow(bar);
    SetEditText(dialog, IDC_MASS_IMPORT_PROGRESS_PERCENT, std::to_string(percent) + "%");
}

// Closes the dialog; the worker's end calls it, on the GUI thread.
void EndProgress(HWND dialog)
{
    if (::IsWindow(dialog)) ::EndDialog(dialog, 0);
}

INT_PTR OnInitDialog(HWND dialog)
{
    HWND bar = ::GetDlgItem(dialog, IDC_MASS_IMPORT_PROGRESS_BAR);
    ::SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    ::SendMessageA(bar, PBM_SETBARCOLOR, 0, RGB(0, 0, 255));
    SetEditText(dialog, IDC_MASS_IMPORT_PROGRESS_PERCENT, "0%");
    MassRunSteps steps = MassRunStepsFor(dialog);
    steps.showProgress = [dialog](int percent) { ShowProgress(dialog, percent); };
    if (!StartMassWorker([steps] { RunMassImport(steps); }, [dialog] { EndProgress(dialog); })) EndProgress(dialog);
    return TRUE;
}

// The import stops after the film it is at; the dialog stays until then.
void OnCancel(HWND dialog)
{
    MassOperation.cancel = 1;
    ::EnableWindow(::GetDlgItem(dialog, IDC_MASS_IMPORT_PROGRESS_CANCEL), FALSE);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    if (id != IDC_MASS_IMPORT_PROGRESS_CANCEL && id != IDCANCEL) return FALSE;
    OnCancel(dialog);
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK MassImportProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return guard::Call("the Mass Movie Import Progress dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CLOSE: OnCancel(dialog); return TRUE;
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        return FALSE;
    });
}
