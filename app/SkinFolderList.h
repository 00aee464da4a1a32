// The skin folders behind the Skins dialog's list, the preview of a skin
// (its script only, never its bitmaps) and the geometry of its screenshot
// in the preview area. Portable: the dialog fills its controls from these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Skin;

class SkinFolderList {
public:
    // Adds a copy of the name at the end.
    void Append(const std::string& name);
    // Appends the name of every sub-folder of `programFolder` + "Skins",
    // listed by its full path: the current folder plays no part, and a
    // missing "Skins" folder lists nothing.
    void Scan(const std::string& programFolder);
    // Scan, then the names in list order for the list box (which sorts them).
    std::vector<std::string> Fill(const std::string& programFolder);
    const std::vector<std::string>& Names() const { return names_; }
    void FreeNodes() { names_.clear(); }

private:
    std::vector<std::string> names_;
};

extern SkinFolderList SkinFolders;

// Loads the script of skin folder `name` into `preview` (its strings are
// replaced). 1, after "Unable to Load Skin Script.", when it cannot be
// loaded; else 0.
int LoadSkinPreview(Skin& preview, const std::string& name);

// A screenshot larger than this is not shown: its file is read whole.
constexpr uint64_t kMaxScreenshotBytes = 8u * 1024u * 1024u;
// The screenshot of a loaded preview: a plain file of the skin's own
// folder, present and within the size limit; empty otherwise.
std::string PreviewScreenshotPath(const Skin& preview);

// Where a picture of pictureWidth x pictureHeight pixels is drawn in a
// preview area of areaWidth x areaHeight: it keeps its aspect ratio, fills
// the width (wider than high) or the height, and is centred the other way.
// `draws` is false for a picture or area without size.
struct PreviewFit {
    bool draws = false;
    int32_t x = 0, y = 0, width = 0, height = 0;
};
PreviewFit FitPreview(int32_t pictureWidth, int32_t pictureHeight, int32_t areaWidth, int32_t areaHeight);
