// The About box (IDD_ABOUT): version, credits, the skin in use and the two
// links to the project's pages.
#pragma once

#include <windows.h>

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
