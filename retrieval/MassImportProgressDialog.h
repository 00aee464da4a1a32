// The Mass Movie Import Progress dialog (IDD_MASS_IMPORT_PROGRESS): it runs
// the import of MassImportList on the mass-operation worker and ends when
// the import has ended. Cancel, and its close box, stop the import after
// the film it is at.
#pragma once

#include <windows.h>

INT_PTR CALLBACK MassImportProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
