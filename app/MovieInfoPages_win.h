// The pages of the Movie Info window: one line per tab in kMovieInfoPages
// (text, template, procedure, where App keeps the page), the hooks that
// later pieces of the program fill in, and what the pages share.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/AppState_win.h"

struct MovieInfoPage {
    const char* tab;
    int templateId;
    DLGPROC procedure;
    HWND AppState::*handle;
};
constexpr int kMovieInfoPageCount = 6;
extern const MovieInfoPage kMovieInfoPages[kMovieInfoPageCount];

// Filled by the pieces that bring them; null until then.
struct MovieInfoHooks {
    // True while the trailer page plays or has paused a trailer.
    bool (*trailerPlaying)();
};
extern const MovieInfoHooks kMovieInfoHooks;

// The film the window shows, copied when it opens: a list refresh or a
// re-sort that empties CurrentMovie cannot redirect covers to another film.
struct MovieInfoFilm {
    std::string title;
    int32_t movieId = 0;
    std::string profileFolder;
};
MovieInfoFilm& FilmOnShow();

// True while a retrieval started from the window (film-database data or
// technical data) writes into its pages and the current records: the
// window then neither closes, changes its page nor starts another.
bool MovieInfoRetrievalRunning();

// The edits of the pages take no Up or Down and, in IMDb mode, no clicks.
void SubclassInfoField(HWND edit);
LRESULT CALLBACK IMDbFieldSubclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

// The colours of a page's value controls (ValueControlColours) for the ids
// listed; the rest (labels, buttons, the cover) keep the system's.
INT_PTR ColourPageControl(WPARAM dc, LPARAM control, std::initializer_list<int> valueIds);
// The messages of a page that only shows values (the pages "Frameshelf" and
// "History"): onInit(page) fills it, and its value controls take the
// colours.
INT_PTR ValuePageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR (*onInit)(HWND page),
                         std::initializer_list<int> valueIds);
