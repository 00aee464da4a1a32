// The Networking dialog (IDD_NETWORKING): the other copy's address and the
// log of each send.
#pragma once

#include <windows.h>

INT_PTR CALLBACK NetworkingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
