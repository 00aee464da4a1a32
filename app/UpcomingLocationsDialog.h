// The Upcoming Locations dialog (IDD_UPCOMING_LOCATIONS) and the subclass of
// its list.
#pragma once

#include <windows.h>

INT_PTR CALLBACK UpcomingLocationsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK UpcomingListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
