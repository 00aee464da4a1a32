// The pieces the two source dialogs of the exchange share.
#include "exchange/SourceDialogs_win.h"

#include "app/AppState_win.h"
#include "exchange/ExchangeConversations.h"
#include "exchange/ReceivedListActions.h"
#include "gui/Controls_win.h"
#include "platform/ui.h"
#include "store/DataConfig.h"
#include "store/Settings.h"

// Serves two dialogs that ask for a source name: SourceDialogMessage routes each message to the
// caller's onInit or to the command listed for a control, and those callbacks can use the other
// helpers to cap the field, read it and close.
void LimitSourceField(HWND dialog, int id)
{
    // The name and its '*' must fit the 31 characters a source has.
    ::SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kMaxExchangeSource - 1, 0);
}

bool TakeTypedSource(HWND dialog, int id, const char* field, std::string& source)
{
    std::string typed;
    if (!ReadTypedText(dialog, id, field, typed)) return false;
    // Tested on the raw text, because PrepareExchangeSource appends '*' and its result would not
    // be empty. On either failure `source` keeps its old value.
    if (typed.empty()) {
        ui::Message(dialog, "You Must Supply a Source.", "Field Error", ui::kIconError);
        return false;
    }
    source = PrepareExchangeSource(typed, MainListFormat, UserSettings.AutoConvert);
    return true;
}

void EndSourceDialog(HWND dialog)
{
    ::EndDialog(dialog, 0);
    // EndDialog only marks the dialog to close, so this still runs.
    if (App.mainList) ::SetFocus(App.mainList);
}

INT_PTR SourceDialogMessage(HWND dialog, UINT message, WPARAM wParam, INT_PTR (*onInit)(HWND dialog),
                            std::initializer_list<SourceDialogCommand> commands)
{
    switch (message) {
    case WM_INITDIALOG: return onInit(dialog);
    // The dialog manager takes this result as the background brush itself, not as TRUE or FALSE.
    case WM_CTLCOLOREDIT: return ValueControlColours(reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
        for (const SourceDialogCommand& command : commands) {
            // Only the control id is compared, not the notification code, so a listed edit control
            // would run its command on every notification, such as EN_CHANGE.
            if (command.id != LOWORD(wParam)) continue;
            command.run(dialog);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
