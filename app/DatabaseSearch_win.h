// The messages the Database Search dialog takes from the rest of the
// program while it is open (App.searchDialog), so that its results follow
// changes made from them.
#pragma once

#include <windows.h>

enum : UINT {
    // Runs the last search (LastSearch.kind) again when it is a kind that
    // follows changes (IsRerunKind), whatever radio button is checked now.
    WM_RERUNSEARCH = WM_APP + 60,
    // Shows the number of lines of the results list in the count.
    WM_RECOUNTSEARCH = WM_APP + 61,
};
