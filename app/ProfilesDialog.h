// The Profiles dialog (IDD_PROFILES) of the Tools menu: switching, creating,
// removing and renaming profiles and choosing the default one.
#pragma once

#include <windows.h>

INT_PTR CALLBACK ProfilesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
