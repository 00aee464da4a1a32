// The way into the Movie Info window; see OpenMovieInfo_win.h.
#include "app/OpenMovieInfo_win.h"

#include "app/MovieInfoDialog.h"

void OpenMovieInfoWindow(HWND owner) { RunMovieInfoWindow(owner); }
