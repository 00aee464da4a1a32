// The Database Search dialog (IDD_DATABASE_SEARCH, "Frameshelf Database
// Search"): the search term and its history, the seventeen kinds with their
// inputs, and the results list, which behaves like the main list box. Its
// logic is DatabaseSearch.h's; the messages it takes from the rest of the
// program are DatabaseSearch_win.h's.
#pragma once

#include <windows.h>

INT_PTR CALLBACK DatabaseSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
