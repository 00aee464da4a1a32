// The one place that names every list of a profile: emptying them all, and
// loading or saving the list of one data file by its index. Profile switch,
// restore, save-all and the benchmark go through these.
#pragma once

#include <string>

// Empties the movie lists (not ImportedGimmeList), the four name lists, the
// free numbers, the film-database, history, media and trailer lists.
// Settings and template groups are left to the caller.
void EmptyProfileLists();
// Loads the file at `path` into the list of data file `index` with its
// current layout; the list's own result (1 only when memory ran out).
int LoadProfileList(int index, const std::string& path);
// Writes the list of data file `index` to its file in the data folder.
// 0 done, 1 failed (message shown).
int SaveProfileList(int index);

bool MainMovieListShortTextEmpty();
void SetMainMovieListShortText(const std::string& text);
