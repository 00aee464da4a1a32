// The Externals dialog (IDD_EXTERNALS): exchange files written for another
// user, and a received one read.
#pragma once

#include <windows.h>

INT_PTR CALLBACK ExternalsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
