// The film form (IDD_MOVIE_EDIT, "Movie Addition/Editing..."): it adds and
// edits films of the main list, moves an upcoming film into it, and adds or
// changes upcoming entries. Opened modally with App.editMode and App.view
// set (and CurrentMovie filled for an edit); its logic is MovieEdit.h's.
#pragma once

#include <windows.h>

INT_PTR CALLBACK MovieEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
