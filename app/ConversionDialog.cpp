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

// The log list and the button of the open dialog.
HWND ConversionLogList = nullptr;
HWND ConversionCloseButton = nullptr;

// Adds a line and scrolls it into view.
void AppendLogLine(HWND list, const std::string& text)
{
    int index = ListBoxAdd(list, text);
    if (index >= 0) ::SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

// The dialog can be left once the conversion has ended; App tells the main
// window whether it failed.
void EndConversion(bool failed)
{
    App.conversionFailed = failed ? 1 : 0;
    ::EnableWindow(ConversionCloseButton, TRUE);
}

void ConversionThread(const ConversionRequest& request)
{
    int result = guard::Call("the data conversion", 1, [&] {
        return RunDataConversion(request, [](const std::string& line) {
            thread::RunOnGuiThread([&] { AppendLogLine(ConversionLogList, line); });
        });
    });
    // Whatever happened above, the dialog gets its way out.
    guard::Run("the end of the data conversion",
               [result] { thread::RunOnGuiThread([result] { EndConversion(result != 0); }); });
}

INT_PTR OnInitDialog(HWND dialog)
{
    ConversionLogList = ::GetDlgItem(dialog, IDC_CONVERSION_LOG);
    ConversionCloseButton = ::GetDlgItem(dialog, IDC_CONVERSION_FINISH);
    App.conversionFailed = 0;
    ::EnableWindow(ConversionCloseButton, FALSE);
    AppendLogLine(ConversionLogList, kPreparingText);
    ::UpdateWindow(ConversionLogList);
    ConversionRequest request{ProgramFolder(), App.convertFromConfig == 1};
    if (!thread::Start([request] { ConversionThread(request); })) {
        AppendLogLine(ConversionLogList, "Unable to start the data conversion");
        EndConversion(true);
    }
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id)
{
    // "Finish" is the only way out, and only once the conversion has ended.
    if (id == IDC_CONVERSION_FINISH && ::IsWindowEnabled(ConversionCloseButton)) {
        ConversionLogList = ConversionCloseButton = nullptr;
        ::EndDialog(dialog, 0);
    }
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
