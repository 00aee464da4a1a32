// The messages the two list dialogs of the status commands (Movie Status
// Change, Upcoming Locations) answer alike: a list of films with its count,
// one button, and no way out but the close box and what the button does
// (Escape does nothing).
#pragma once

#include <windows.h>

struct ListDialogParts {
    INT_PTR (*onInit)(HWND dialog);
    int button;  // the one command the dialog takes
    void (*onButton)(HWND dialog);
    int countId;  // the count beside the list, a value control as the edits and lists are
    void (*onNcDestroy)(HWND dialog);  // the dialog's last message
};

INT_PTR ListDialogMessage(const ListDialogParts& parts, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
