// A list box whose lines' texts live beside it instead of in the control:
// a no-data owner-drawn list box, filled with one LB_SETCOUNT whatever the
// number of lines, whose subclass keeps the texts and answers every text
// message as a string list box with the same lines does.
#pragma once

#include <windows.h>

#include "store/ListNames.h"

// Creates one, a child of `parent`. `style` holds the list's other styles
// (selection, notification, scroll bars); the no-data, owner-drawing and
// keyboard styles are added here. Its parent draws its lines
// (DrawListBoxLine), measures them (ListBoxLineHeight, both in
// Controls_win.h) and answers WM_CHARTOITEM (TypedLetterLine).
HWND CreateNoDataListBox(HWND parent, DWORD style, int id, int x, int y, int width, int height);

// Gives a list made by CreateNoDataListBox the lines `names` (taken, not
// copied), in place of the ones it shows. False, `names` left as it was,
// when `list` is not one that keeps its lines beside it (a plain list box,
// or one the system made a string list): the caller fills it with strings.
bool SetNoDataLines(HWND list, ListNames&& names);

// The same for a list that already shows as many lines as `names` holds
// (a re-sort): the lines are replaced in place and the list left as emptied
// and filled again (at its top, nothing selected, the caret on the first
// line), without counting its lines anew. The control redraws both its
// scroll bars whenever it counts them, changed or not, and under Wine's
// theme a scroll bar takes milliseconds to draw. False, `names` left as it
// was, for any other list or count.
bool ReplaceNoDataLines(HWND list, ListNames&& names);

// The answer to the WM_CHARTOITEM a list made by CreateNoDataListBox sends
// for a typed character: the next line after the caret line that starts
// with it, wrapping, as a string list box finds it; -2 when none does; -1
// (the list box's own search) for a list that keeps its strings itself.
LRESULT TypedLetterLine(HWND list, char typed);
