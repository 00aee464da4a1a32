// The Movie Info page "Trailers" (IDD_TRAILER_PAGE) and the subclass of its
// video panel.
#pragma once

#include <windows.h>

INT_PTR CALLBACK TrailerPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK VideoPanelSubclassProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
// True while the page plays or has paused a trailer: the window keeps the
// Trailers tab then.
bool TrailerPagePlaying();
