// The way into the Movie Info window; see OpenMovieInfo.h. The window is not
// part of the program yet: the call returns at once.
#include "app/OpenMovieInfo_win.h"

void OpenMovieInfoWindow(HWND owner) { (void)owner; }
