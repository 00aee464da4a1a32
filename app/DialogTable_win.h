// The modal dialogs that the main window's commands open, by template id.
// A dialog is registered with one line in DialogTable_win.cpp; until then
// its command does nothing.
#pragma once

#include <windows.h>

// True when the dialog of `templateId` is registered.
bool HasDialog(int templateId);
// Runs it modally, owned by `owner`; its result, or -1 when it is not
// registered or could not be shown.
INT_PTR RunDialog(HWND owner, int templateId);
