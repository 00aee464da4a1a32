// The movie lists' context menu and keys, portable half: which items the
// menu enables, where the keys move the selection, deleting a film with its
// side data and files, and the film-database web search address. The list
// procedure (MovieListMenu_win.cpp) applies them to the list boxes.
#pragma once

#include <array>
#include <string>

#include "app/Collection.h"

// The menu's commands, in menu order.
enum MovieMenuItem : int {
    kMenuChangePresence,
    kMenuEdit,
    kMenuDelete,
    kMenuMovieInfo,
    kMenuSearchWeb,
    kMenuMainShift,
    kMenuAddToGimme,
    kMenuPlayMovie,
    kMovieMenuItemCount
};
using MovieMenuStates = std::array<bool, kMovieMenuItemCount>;

// The enabled items for the list on show (a view number; anything else
// grays every item) and the number of selected lines.
MovieMenuStates MovieMenuEnabled(int viewShown, int selectedCount);

// The keys that move the selection.
enum class ListKey { kHome, kEnd, kUp, kDown };
// The line that becomes the only selected one, or -1 when the key changes
// nothing. `current` is the current line (-1 for none).
int KeyTargetLine(ListKey key, int current, int count);

// Deletes the film `name` (exact) of the list on show: from the main list
// with its film-database, history and media entries, its trailer entry, and,
// unless another film shares its movie id, its cover, gallery and trailer
// folders, the id going back to the free numbers; from the upcoming, Gimme
// or imported Gimme list only the entry itself. False, with nothing changed,
// when the list holds no such film.
bool DeleteFilm(int viewShown, const std::string& name, Collection& collection);

// Deletes the files of a film's folder and then the folder, when nothing
// else is left in it. A folder that is a link is only unlinked.
void DeleteFilmFolder(const std::string& folder);

// The browser address of a film-database title search: base + "M/Tsearch?"
// + the title escaped as a search query (EscapeTitleQuery). Empty unless the
// base is an http or https address with a host.
std::string WebSearchAddress(const std::string& base, const std::string& title);
