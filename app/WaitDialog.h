// The wait boxes (IDD_WAIT_DOWNLOAD, IDD_WAIT_FILE) that the retrievals show
// while they download pages or read video files: they hold the mouse
// capture and show the hourglass while they exist.
#pragma once

#include <windows.h>

INT_PTR CALLBACK WaitDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Creates a wait box on the calling thread, owned by `owner`, shows and
// repaints it. The caller ends it with DestroyWindow.
HWND ShowWaitBox(HWND owner, int templateId);
