// The Available Export Tags dialog (IDD_EXPORT_TAGS).
#pragma once

#include <windows.h>

INT_PTR CALLBACK ExportTagsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
