// The export and print dialog (IDD_EXPORT).
#pragma once

#include <windows.h>

INT_PTR CALLBACK ExportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
