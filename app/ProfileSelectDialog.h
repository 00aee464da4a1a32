// The Profile Selection dialog (IDD_PROFILE_SELECT), shown at start-up when
// no profile is the default: the user picks the profile of this session.
#pragma once

#include <windows.h>

// Ends with IDOK once a profile is chosen; App.profileName and the skin to
// load are then set.
INT_PTR CALLBACK ProfileSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
