// The Movie Info window (dialog 125): one film on six tabbed pages. Its
// opener fills CurrentMovie (with its history fields), CurrentIMDbRecord and
// CurrentMediaInfo first; the window empties them when it closes.
#pragma once

#include <windows.h>

// Opens the window modally over `owner` for the current records.
INT_PTR RunMovieInfoWindow(HWND owner);

INT_PTR CALLBACK MovieInfoDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void InitMovieInfoWindow(HWND window);
void ShowMovieInfoPage(HWND window, HWND tab, HWND page);
// 1 when a change to tabs 1 to 5 is refused (the selection already put
// back), 0 when it is allowed.
int GuardMovieInfoTab(HWND window);
void CloseMovieInfoWindow(HWND window);

extern const char* const kNotFromThisListText;    // "You Can Not Access This Function From This List."
extern const char* const kManualChangesQuestion;  // "You appear to have made some manual changes ..."
