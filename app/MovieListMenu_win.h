// The movie lists' subclass procedure: the main list box and the search
// results list share it for their keys, double-click, context menu and the
// menu's commands. The portable half is MovieListMenu.h.
#pragma once

#include <windows.h>

LRESULT CALLBACK MovieListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
// Puts a list under MovieListSubclassProc. Each list keeps the procedure it
// had: the main list's is the no-data list's own subclass, the results
// list's the list box's.
void SubclassMovieList(HWND list);
