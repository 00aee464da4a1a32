// The Database Repair dialog (IDD_DATABASE_REPAIR): the films that share a
// movie id with another film, the bulk medium and rating edits, and
// Proceed, which backs up the data files, edits, and imports the shared-id
// films again as new films.
#pragma once

#include <windows.h>

INT_PTR CALLBACK DatabaseRepairDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
