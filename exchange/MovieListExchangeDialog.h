// The Movie List Exchange dialog (IDD_MOVIE_LIST_EXCHANGE): the films of a
// received list that this collection lacks, and what the user does with
// them through the list's context menu.
#pragma once

#include <windows.h>

INT_PTR CALLBACK MovieListExchangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The window procedure of the dialog's list.
LRESULT CALLBACK ReceivedListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
