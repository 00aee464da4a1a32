// The Movie Info page "IMDb": the film-database data, the update and the cover.
#pragma once

#include <windows.h>

INT_PTR CALLBACK IMDbPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
