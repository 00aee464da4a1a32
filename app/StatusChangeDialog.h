// The Movie Status Change dialog (IDD_STATUS_CHANGE) and the subclass of its
// list.
#pragma once

#include <windows.h>

INT_PTR CALLBACK StatusChangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
