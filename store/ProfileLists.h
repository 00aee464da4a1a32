// The one place that names every list of a profile: emptying them all,
// loading or saving the list of one data file by its index, and loading all
// of them. Start-up, profile switch, restore, save-all and the benchmark go
// through these.
#pragma once

#include <functional>
#include <string>

// Empties the movie lists (not ImportedGimmeList), the four name lists, the
// free numbers, the film-database, history, media and trailer lists.
// Settings and template groups are left to the caller.
void EmptyProfileLists();
// Loads the file at `path` into the list of data file `index` with its
// current layout; the list's own result (1 only when memory ran out). A
// file that is there but cannot be read is told and guarded from saves
// (listfile::IsGuarded); a damaged one is told, copied and read past.
int LoadProfileList(int index, const std::string& path);
// Writes the list of data file `index` to `path` with its current layout.
// 0 done, 1 failed (message shown).
int SaveProfileList(int index, const std::string& path);

// Loads the eleven data files of the data folder in the order of a start-up
// and of a profile switch; what the loads tell (damaged or unreadable files)
// comes in one box. A profile without "Settings.dat" gets one with the
// settings in force (not after a read that ran out of memory, nor over one
// that could not be read); an empty
// short text of the main list becomes "default".
void LoadProfileDataFiles();
// The same for a start-up: the history, film-database and media lists load
// apart (store/ApartLoad.h), on a worker that BeginSideListLoads begins (the
// program begins it once its window shows, which the worker's reading
// would slow), so that the window shows without waiting for them. Each
// list takes its load over at its first use (reading it then, if the
// worker has not begun), or when the worker's end reaches the GUI thread;
// what the loads tell waits for SetLoadMessageOwner.
void StartProfileDataFiles();
// Begins the worker of the last start's loads; nothing when none waits.
void BeginSideListLoads();
// Whether the list of data file `index` is one of those.
bool LoadsApart(int index);
// Runs `loads` (loads of the profile's lists) with what they tell shown in
// one box at the end.
void LoadProfileFilesTellingOnce(const std::function<void()>& loads);
// Waits for those loads, takes them over and shows what they told when a
// window owns their boxes (with what the start's other loads told, in one). A profile switch, a restore and the close
// call it first.
void SettleProfileDataFiles();

bool MainMovieListShortTextEmpty();
void SetMainMovieListShortText(const std::string& text);
