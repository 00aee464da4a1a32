// The Movie Import Info dialog (IDD_MOVIE_IMPORT_INFO): the technical data
// of one film of a received list, read from CurrentMediaInfo, which it
// empties on close.
#pragma once

#include <windows.h>

INT_PTR CALLBACK MovieImportInfoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
