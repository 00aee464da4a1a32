// The Movie Info page "Frameshelf": the film's collection record.
#pragma once

#include <windows.h>

INT_PTR CALLBACK MoviePageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
