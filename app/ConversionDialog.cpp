// The update dialog (IDD_CONVERSION): it starts the data conversion on a
// thread of its own and shows its log; "Finish" ends it once the conversion
// has ended, whether it succeeded or not. The thread hands every line and
// its end to this dialog's thread, which owns the controls.
#include "app/ConversionDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "platform/thread.h"
#include "resources/resource.h"
#include "store/Conversion.h"
#include "store/ProgramFolder.h"

namespace {

HWND LogList(HWND dialog) { return ::GetDlgItem(dialog, IDC_CONVERSION_LOG); }
HWND FinishButton(HWND dialog) { return ::GetDlgItem(dialog, IDC_CONVERSION_FINISH); }

// Adds a line and scrolls it into view.
void AppendLogLine(HWND list, const std::string& text)
{
    int index = ListBoxAdd(list, text);
    if (index >= 0) ::SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

// The dialog can be left once the conversion has ended; App tells the main
// window whether it failed.
void EndConversion(HWND dialog, bool failed)
{
    App.conversionFailed = failed ? 1 : 0;
    ::EnableWindow(FinishButton(dialog), TRUE);
}

// The dialog stays open until the end has been handed over (Finish is
// disabled until then), so every line finds its list.
void ConversionThread(HWND dialog, const ConversionRequest& request)
{
    int result = guard::Call("the data conversion", 1, [&] {
        return RunDataConversion(request, [dialog](const std::string& line) {
            thread::RunOnGuiThread([&] { AppendLogLine(LogList(dialog), line); });
        });
    });
    // Whatever happened above, the dialog gets its way out.
    guard::Run("the end of the data conversion",
               [dialog, result] { thread::RunOnGuiThread([dialog, result] { EndConversion(dialog, result != 0); }); });
}

INT_PTR OnInitDialog(HWND dialog)
{
    HWND log = LogList(dialog);
    App.conversionFailed = 0;
    ::EnableWindow(FinishButton(dialog), FALSE);
    AppendLogLine(log, kPreparingText);
    ::UpdateWindow(log);
    ConversionRequest request{ProgramFolder(), App.convertFromConfig == 1};
    if (!thread::Start([dialog, request] { ConversionThread(dialog, request); })) {
        AppendLogLine(log, "Unable to start the data conversion");
        EndConversion(dialog, true);
    }
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id)
{
    // "Finish" is the only way out, and only once the conversion has ended.
    if (id == IDC_CONVERSION_FINISH && ::IsWindowEnabled(FinishButton(dialog))) ::EndDialog(dialog, 0);
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK ConversionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return guard::Call("the update dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        return FALSE;
    });
}
