// The Settings dialog (IDD_SETTINGS): the active profile's settings and the
// two dialog colours; "Apply" writes "Settings.dat".
#pragma once

#include <windows.h>

INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
