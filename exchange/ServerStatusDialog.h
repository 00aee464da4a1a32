// The Server Status dialog (IDD_SERVER_STATUS): while it is open this copy
// receives lists from others.
#pragma once

#include <windows.h>

// The socket notification of the listening socket.
constexpr UINT WM_EXCHANGE_SOCKET = WM_USER + 1;

INT_PTR CALLBACK ServerStatusDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
