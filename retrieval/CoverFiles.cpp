// Moving covers aside and back, and recognising picture files.
#include "retrieval/CoverFiles.h"

#include "platform/files.h"

std::string CoverPath(const std::string& profileFolder, int32_t movieId)
{
    return files::JoinPath(profileFolder, "Covers\\" + std::to_string(movieId) + ".jpg");
}

std::string StashedCoverPath(const std::string& profileFolder)
{
    return files::JoinPath(profileFolder, "Covers\\Temp.jpg");
}

void StashCover(const std::string& profileFolder, int32_t movieId)
{
    std::string cover = CoverPath(profileFolder, movieId);
    std::string stash = StashedCoverPath(profileFolder);
    if (!files::Exists(cover)) {
        files::Delete(stash);
        return;
    }
    // The film's cover goes only once it is safe in the stash; a stash that
    // could not be written holds nothing of this film.
    if (files::Copy(cover, stash, false))
        files::Delete(cover);
    else
        files::Delete(stash);
}

void RestoreCoverFile(const std::string& profileFolder, int32_t movieId)
{
    std::string stash = StashedCoverPath(profileFolder);
    if (!files::Exists(stash)) return;
    if (files::Copy(stash, CoverPath(profileFolder, movieId), false)) files::Delete(stash);
}

bool IsLoadablePicture(std::string_view bytes)
{
    auto startsWith = [&](std::string_view magic) { return bytes.substr(0, magic.size()) == magic; };
    return startsWith("\xFF\xD8\xFF") || startsWith("GIF87a") || startsWith("GIF89a") || startsWith("BM");
}
