// The cover files of the profile folder: a film's "Covers\<id>.jpg", the
// previous cover kept aside in "Covers\Temp.jpg" while a new one is fetched,
// and the check that a file is a picture the program can show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string CoverPath(const std::string& profileFolder, int32_t movieId);
std::string StashedCoverPath(const std::string& profileFolder);

// Moves the film's cover to "Covers\Temp.jpg". A film without a cover
// empties the stash instead, so that no other film's cover comes back later.
void StashCover(const std::string& profileFolder, int32_t movieId);
// Puts a stashed cover back over the film's cover and empties the stash;
// without a stash the film's cover stays as it is. The caller reloads the
// picture on show.
void RestoreCoverFile(const std::string& profileFolder, int32_t movieId);

// True when the bytes begin like a JPEG, GIF or BMP file.
bool IsLoadablePicture(std::string_view bytes);
