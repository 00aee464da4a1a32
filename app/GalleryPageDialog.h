// The Movie Info page "Gallery" (IDD_GALLERY_PAGE).
#pragma once

#include <windows.h>

INT_PTR CALLBACK GalleryPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
