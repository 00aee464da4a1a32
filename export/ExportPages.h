// The page files of an export as the user meets them before and after it:
// how many it writes, which of them exist already, the pages an earlier,
// longer export left beside them, and the words that name them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export/ExportOutput.h"

// The pages an export of `films` films writes at `filmsPerFile` a page
// (below 1, or more than there are films: one page of all).
int32_t ExportPageCount(size_t films, int32_t filmsPerFile);

// The page files of an output path that exist in its folder, by their page
// numbers in ascending order: those the export of `pages` pages replaces,
// and those beyond them that an earlier export of more pages left. A page
// file is "<base>_<number><extension>", letter case ignored, the number
// without leading zeros.
struct ExistingPages {
    std::vector<std::string> replaced;  // file names, as the folder has them
    std::vector<std::string> leftover;
    bool Any() const { return !replaced.empty() || !leftover.empty(); }
};
ExistingPages FindExistingPages(const ExportNames& names, int32_t pages);

// The question before an export writes over existing pages, naming them and
// the leftover pages it deletes:
//   "films_0.html and films_1.html already exist.
//    films_3.html, left by an earlier export of more pages, will be deleted.
//    Do you want to replace them?"
std::string ReplacePagesQuestion(const ExistingPages& existing);
extern const char* const kReplacePagesCaption;  // "Confirm Save As"

// Deletes the leftover pages of an earlier export from the output's folder.
void DeleteLeftoverPages(const ExportNames& names, const ExistingPages& existing);

// The line of the closing message that names the pages written:
//   "The page is C:\Out\films_0.html." or
//   "The first of its 3 pages is C:\Out\films_0.html; the last is films_2.html."
std::string WrittenPagesText(const ExportNames& names, int32_t pages);
