// CurrentMovie, the film on show or being processed, and the look-ups that
// copy a film of a list into it. The lists' own look-ups (MovieList::Find...)
// write nothing; each function here writes CurrentMovie and says so in its
// name. A look-up overwrites only the fields it names.
#pragma once

#include <cstdint>
#include <string>

#include "store/MovieList.h"

// The film's name by its id (FindNameByAgn of the film dialogs) or by its
// number text, exact: 1 found, with CurrentMovie.MovieName set; 0 not found.
int SetCurrentNameByAgn(const MovieList& list, int32_t id);
int SetCurrentNameByUgn(const MovieList& list, const std::string& text);

// The film of that name (any case): MovieName and Location (GetNameAndLocation).
// Absent: nothing changes.
void SetCurrentNameAndLocation(const MovieList& list, const std::string& name);
// The film of that name (exact) of a side list: MovieName and Location, and
// Genre and Presence emptied (GetSideView). Absent: nothing changes.
void SetCurrentSideView(const MovieList& list, const std::string& name);
// The film of MainMovieList of that name (any case): MovieName, Genre,
// Presence, Location, Medium, AGN, and Comments from OldComments
// (GetMainListView). Absent: the name, "Unknown" texts and AGN 0.
void SetCurrentToMainListFilm(const std::string& name);
// The film of UpcomingList of that name (any case): MovieName and Location
// (GetUpcomingView). Absent: the name and Location "Unknown".
void SetCurrentToUpcomingFilm(const std::string& name);
