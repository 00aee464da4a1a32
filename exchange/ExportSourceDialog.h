// The Export Source dialog (IDD_EXPORT_SOURCE): the sender's name before a
// list is sent.
#pragma once

#include <windows.h>

INT_PTR CALLBACK ExportSourceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
