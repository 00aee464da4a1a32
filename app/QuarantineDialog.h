// The Quarantine dialog (IDD_QUARANTINE).
#pragma once

#include <windows.h>

INT_PTR CALLBACK QuarantineDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
