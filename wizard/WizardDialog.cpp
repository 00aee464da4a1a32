// Setwright's dialog (IDD_SETWRIGHT), where the user creates profiles, and
// the two threads around it. The dialog reads its controls, lets the session
// decide and applies the outcome; the session shows every question and
// message.
#include "wizard/WizardDialog.h"

#include <vector>

#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "resources/SetwrightIds.h"
#include "wizard/SetupPlan.h"
#include "wizard/Setwright_win.h"

namespace setwright {

namespace {

// The dialog's own while it is open: the session it runs.
struct WizardState {
    std::shared_ptr<SetupSession> session;
};

SetupSession* SessionOf(HWND dialog)
{
    WizardState* state = dialogs::StateOf<WizardState>(dialog);
    return state ? state->session.get() : nullptr;
}

// Gives back the mouse capture taken in OnInitDialog. The result IDOK is 1, so a normal end can't
// be mistaken for the -1 that WizardDialogThread tests for.
void EndWizard(HWND dialog)
{
    ::ReleaseCapture();
    ::EndDialog(dialog, IDOK);
}

INT_PTR OnInitDialog(HWND dialog, const std::shared_ptr<SetupSession>& session)
{
    WizardState& state = dialogs::MakeState<WizardState>(dialog, WizardState{session});
    ::SetCapture(dialog);
    ::SendDlgItemMessageA(dialog, IDC_SW_NAME, EM_LIMITTEXT, 20, 0);
    Enable(dialog, IDC_SW_FINISH, state.session->FinishEnabledAtStart());
    Enable(dialog, IDC_SW_DEFAULT, state.session->DefaultCheckEnabledAtStart());
    std::string programFolder = state.session->ProgramFolder();
    thread::Start([dialog, programFolder] { FillSkinListThread(dialog, programFolder); });
    return TRUE;
}

// Runs on the dialog's thread, possibly after the user has begun working. The pointer must not be
// null; the vector is freed on every way out.
INT_PTR OnSkinNames(HWND dialog, LPARAM lParam)
{
    std::unique_ptr<std::vector<std::string>> names(reinterpret_cast<std::vector<std::string>*>(lParam));
    HWND list = ::GetDlgItem(dialog, IDC_SW_SKINS);
    for (const std::string& name : *names) ListBoxAdd(list, name);
    return TRUE;
}

void OnCreate(HWND dialog, SetupSession& session)
{
    CreateRequest request;
    // The name becomes a folder and a file name: it is kept as typed, or not at all.
    if (!ReadTypedText(dialog, IDC_SW_NAME, "Profile name", request.name)) return;
    HWND list = ::GetDlgItem(dialog, IDC_SW_SKINS);
    int selection = ListBoxSelection(list);
    request.skinChosen = selection != LB_ERR;
    if (request.skinChosen) request.skinName = ListBoxText(list, selection);
    request.defaultChecked = GetCheck(dialog, IDC_SW_DEFAULT);

    CreateOutcome outcome = session.Create(dialog, request);
    if (outcome.enableFinish) Enable(dialog, IDC_SW_FINISH, true);
    if (outcome.disableDefaultCheck) Enable(dialog, IDC_SW_DEFAULT, false);
    if (outcome.resetForAnother) {
        SetEditText(dialog, IDC_SW_NAME, std::string());
        SetCheck(dialog, IDC_SW_DEFAULT, false);
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        ::SetFocus(::GetDlgItem(dialog, IDC_SW_NAME));
    }
    if (outcome.endDialog) EndWizard(dialog);
}

INT_PTR OnCommand(HWND dialog, int id, int code)
{
    SetupSession* session = SessionOf(dialog);
    // BN_CLICKED is 0, so other notifications stop here, such as the EN_CHANGE (0x0300) that an
    // edit control sends when OnCreate clears the name.
    if (!session || code != BN_CLICKED) return TRUE;
    switch (id) {
    case IDC_SW_CREATE: OnCreate(dialog, *session); break;
    case IDC_SW_CANCEL:
        // The dialog stays open when the session's Cancel returns false.
        if (session->Cancel(dialog)) EndWizard(dialog);
        break;
    case IDC_SW_FINISH: EndWizard(dialog); break;
    default: break;  // Enter and Esc end nothing: the dialog has no close box
    }
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK WizardDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Setwright dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog, *reinterpret_cast<const std::shared_ptr<SetupSession>*>(lParam));
        case WM_NCDESTROY: dialogs::FreeState<WizardState>(dialog); return FALSE;
        case WM_SKINNAMES: return OnSkinNames(dialog, lParam);
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        }
        return FALSE;
    });
}

void WizardDialogThread(HWND backdrop, std::shared_ptr<SetupSession> session)
{
    bool shown = true;
    guard::Run("the Setwright dialog's thread", [&] {
        INT_PTR result = ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SETWRIGHT), backdrop,
                                           WizardDialogProc, reinterpret_cast<LPARAM>(&session));
        shown = result != -1;
    });
    if (!shown) {
        // Starting Frameshelf now would only start Setwright again.
        guard::Run("the Setwright dialog's thread", [] { ui::ShowError("Unable to show the Setwright dialog."); });
        ::PostMessageA(backdrop, WM_SETUPFAILED, 0, 0);
        return;
    }
    // Closing the backdrop starts Frameshelf and ends Setwright.
    ::PostMessageA(backdrop, WM_CLOSE, 0, 0);
}

void FillSkinListThread(HWND dialog, const std::string& programFolder)
{
    guard::Run("the skin list", [&] {
        auto names = std::make_unique<std::vector<std::string>>(SkinNames(programFolder));
        // When the dialog has gone already the post fails and the names are
        // freed here.
        if (::PostMessageA(dialog, WM_SKINNAMES, 0, reinterpret_cast<LPARAM>(names.get()))) names.release();
    });
}

}  // namespace setwright
