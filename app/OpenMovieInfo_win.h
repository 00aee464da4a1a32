// The one way into the Movie Info window from the film commands: after an
// add with the automatic film-database look-up, and from the movie lists'
// "Movie Info..." command.
#pragma once

#include <windows.h>

// Opens the Movie Info window modally over `owner` on the film that the
// caller has put into CurrentMovie (with CurrentIMDbRecord and
// CurrentMediaInfo for a film of the main list). While App.infoAfterAdd is 1
// the window opens on its film-database page and starts the look-up at once.
// Returns when the window has closed.
void OpenMovieInfoWindow(HWND owner);
