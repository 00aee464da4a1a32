// The Mass Movie Import dialog (IDD_MASS_IMPORT): films from a typed list,
// a text file or a folder of video files, added with their default medium
// and location and, when asked, their film-database data.
#pragma once

#include <windows.h>

INT_PTR CALLBACK MassImportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
