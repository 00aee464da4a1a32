// What the two dialogs that ask for the sender's name (Export Source and
// Externals) share: the source field, its check, the way out, and the
// messages they answer.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

// The field takes no more than a source may hold.
void LimitSourceField(HWND dialog, int id);
// The typed source of the field `id`, whose label is `field`, made ready
// to send (PrepareExchangeSource) into `source`; false, once the user has
// been told, when none was typed or the code page cannot hold it
// (ReadTypedText).
bool TakeTypedSource(HWND dialog, int id, const char* field, std::string& source);
// Ends the dialog and gives the focus back to the main list.
void EndSourceDialog(HWND dialog);

struct SourceDialogCommand {
    int id;
    void (*run)(HWND dialog);
};
// onInit(dialog) at WM_INITDIALOG, the colours of the edits, and the
// command of each id listed; other commands are left to the system.
INT_PTR SourceDialogMessage(HWND dialog, UINT message, WPARAM wParam, INT_PTR (*onInit)(HWND dialog),
                            std::initializer_list<SourceDialogCommand> commands);
