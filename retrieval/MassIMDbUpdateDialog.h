// The Mass IMDb Update dialog (IDD_MASS_IMDB_UPDATE): OK fetches the
// film-database data of every film again on the mass-operation worker; the
// same button, and the close box, cancel the run, which can be resumed
// from the film where it stopped.
#pragma once

#include <windows.h>

INT_PTR CALLBACK MassIMDbUpdateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
