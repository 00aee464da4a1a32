// The Update of the Movie Info page "IMDb": in IMDb mode the film-database
// retrieval, started with what this page does at each of its outcomes; in
// Internal mode the typed fields. Either way the record is stored with the
// corrections and the window shows what changed in the film.
#pragma once

#include <windows.h>

// Update in IMDb mode: puts the film's data and cover aside and starts the
// retrieval. Refused while one runs.
void FetchIMDbPage(HWND imdbPage);
// Update in Internal mode: the typed fields stored with the corrections;
// false, with nothing stored, when a field cannot be stored as typed.
bool ApplyIMDbPage(HWND imdbPage);
