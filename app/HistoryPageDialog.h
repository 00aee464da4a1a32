// The Movie Info page "History": entry date, view count and loans.
#pragma once

#include <windows.h>

INT_PTR CALLBACK HistoryPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
