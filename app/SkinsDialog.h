// The Skins dialog (IDD_SKINS), the subclass of its skin list (a double-click
// previews) and of its preview area (paints the screenshot).
#pragma once

#include <windows.h>

INT_PTR CALLBACK SkinsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SkinListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SkinPreviewSubclassProc(HWND preview, UINT message, WPARAM wParam, LPARAM lParam);
