// The Export Template Configuration dialog (IDD_TEMPLATE_CONFIG).
#pragma once

#include <windows.h>

INT_PTR CALLBACK TemplateConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
