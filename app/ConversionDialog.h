// The update dialog (IDD_CONVERSION) of the first start after an
// installation or an update, opened by the main window before its start-up.
#pragma once

#include <windows.h>

INT_PTR CALLBACK ConversionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
