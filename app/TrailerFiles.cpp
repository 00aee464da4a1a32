// Adding and removing a film's trailers.
#include "app/TrailerFiles.h"

#include "app/Gallery.h"
#include "platform/files.h"
#include "store/DataConfig.h"
#include "store/TrailerList.h"

namespace {

// Accepts one plain file name only. Separators, a drive colon, "." and ".." are refused, so a name
// joined to the trailer folder can't point outside it.
bool IsBareName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// '0' is what the cleaning puts in a delimiter's place and never one itself.
bool HoldsDelimiter(const std::string& text, const FileFormat& format)
{
    for (char c : text)
        if (c != '0' && (c == format.RowDelimit || c == format.FieldDelimit || c == format.FieldSubDelimit))
            return true;
    return false;
}

}  // namespace

TrailerCopy AddTrailerFile(const std::string& source, const std::string& trailerFolder, ui::Window owner)
{
    if (IsFileOfFolder(source, trailerFolder)) return TrailerCopy::AlreadyThere;
    // Keeps what follows the last separator: "D:\clips\a.avi" is cut at index 8 and gives "a.avi".
    size_t cut = source.find_last_of("\\/:");
    std::string name = cut == std::string::npos ? source : source.substr(cut + 1);
    // A source ending in a separator leaves an empty name; no copy is tried and the error message
    // follows.
    if (IsBareName(name) && files::Copy(source, files::JoinPath(trailerFolder, name), false))
        return TrailerCopy::Copied;
    ui::Message(owner, "Unable to copy the file into the trailer folder.", nullptr, ui::kIconError);
    return TrailerCopy::Failed;
}

bool AddTrailerPath(int32_t movieId, const std::string& path, ui::Window owner)
{
    // Tested before the list is touched, so a refused path leaves no empty entry for the film.
    if (HoldsDelimiter(path, TrailerFormat)) {
        ui::Message(owner,
                    "This path cannot be recorded: it holds a character that separates the entries of the "
                    "trailer list.",
                    nullptr, ui::kIconError);
        return false;
    }
    if (!Trailers.HasMovie(movieId)) Trailers.AddMovie(movieId);
    Trailers.AddPath(movieId, path);
    return true;
}

void RemoveTrailer(TrailerKind kind, int32_t movieId, const std::string& entry, const std::string& trailerFolder)
{
    if (kind == TrailerKind::File) {
        // With the File option chosen, a recorded path such as "D:\a.avi" isn't a bare name, so
        // the file it names is not deleted.
        if (IsBareName(entry)) files::Delete(files::JoinPath(trailerFolder, entry));
        return;
    }
    Trailers.RemovePath(movieId, entry);
}
