// The Movie Info page "IMDb": the film-database data, the update and the cover.
#pragma once

#include <windows.h>

INT_PTR CALLBACK IMDbPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The page's Update, as its button gives it: the typed fields stored in
// Internal mode, the film-database retrieval started in IMDb mode.
void UpdateIMDbPage(HWND page);
// True while the page is in Internal mode (its fields typed by hand).
bool IMDbPageIsInternal(HWND page);
