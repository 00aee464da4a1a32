// The AKA Title Selection dialog: one of the fetched alternative titles
// (CurrentIMDbRecord's AKA) becomes CurrentMovie's AKA.
#pragma once

#include <windows.h>

INT_PTR CALLBACK AkaSelectionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
