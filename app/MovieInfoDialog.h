// The Movie Info window: one film on six tabbed pages (the page table is in
// MovieInfoPages_win.cpp). Its opener fills CurrentMovie (with its history
// fields), CurrentIMDbRecord and CurrentMediaInfo first; the window empties
// them when it closes.
#pragma once

#include <windows.h>

INT_PTR CALLBACK MovieInfoDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the window modally over `owner` for the current records.
INT_PTR RunMovieInfoWindow(HWND owner);
