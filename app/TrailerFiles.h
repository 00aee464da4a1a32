// What the trailer page's "Add Trailer" and "Remove Trailer" do to a film's
// trailers: files copied into or deleted from its trailer folder, and paths
// recorded in or removed from the trailer list. Portable: the page asks its
// questions and refills its list around these.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"

// Which kind of trailer the page's two options act on.
enum class TrailerKind { File, Path };

// Copies `source` into the trailer folder under its own name, replacing a
// file of that name. Copied: the question about the original may follow;
// AlreadyThere: the source is a file of that folder (nothing copied, and
// it is no original to delete); Failed: "Unable to copy the file into the
// trailer folder." was shown.
enum class TrailerCopy { Copied, AlreadyThere, Failed };
TrailerCopy AddTrailerFile(const std::string& source, const std::string& trailerFolder, ui::Window owner);

// Records `path` for the film in Trailers (its entry made first). A path
// holding one of the trailer file's delimiters is refused with a message
// instead of being altered: a changed path would name another file.
// True when the path is recorded (or was already).
bool AddTrailerPath(int32_t movieId, const std::string& path, ui::Window owner);

// Removes the entry of that kind: a bare file name is deleted from the
// trailer folder, a path is taken off the film's recorded paths. An entry
// of the other kind is not found and nothing changes.
void RemoveTrailer(TrailerKind kind, int32_t movieId, const std::string& entry, const std::string& trailerFolder);
