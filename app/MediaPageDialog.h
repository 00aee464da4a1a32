// The Movie Info page "DivX/(S)VCD": the technical data and its update.
#pragma once

#include <windows.h>

INT_PTR CALLBACK MediaPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
