// The skin folder list, the skin preview and its fit.
#include "app/SkinFolderList.h"

#include "app/Skin.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "store/TextUtil.h"

// Gathers the folder names under the program's "Skins" folder into one shared list, loads a chosen
// skin's script for a preview, and works out which screenshot file may be shown and where it is
// drawn. LoadSkinPreview has to succeed first, because PreviewScreenshotPath builds on the name
// and screenshot it leaves in the Skin. FitPreview is plain arithmetic on sizes and touches no
// shared state.
SkinFolderList SkinFolders;

void SkinFolderList::Append(const std::string& name) { names_.push_back(name); }

void SkinFolderList::Scan(const std::string& programFolder)
{
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(programFolder + "Skins", entries)) return;
    for (const files::FolderEntry& entry : entries) {
        if (!entry.isFolder || entry.name == "." || entry.name == "..") continue;
        Append(entry.name);
    }
}

std::vector<std::string> SkinFolderList::Fill(const std::string& programFolder)
{
    // Scan adds behind the names already held, so a second Fill without FreeNodes in between lists
    // each folder twice.
    Scan(programFolder);
    return names_;
}

int LoadSkinPreview(Skin& preview, const std::string& name)
{
    // The name is checked before it becomes part of a path. After a syntax error LoadScript has
    // already shown its own message, and this one follows it.
    if (!IsPlainSkinFileName(name) || preview.LoadScript(preview.ScriptPathOf(name)) != 0) {
        ui::Message(nullptr, "Unable to Load Skin Script.", nullptr, ui::kIconError);
        return 1;
    }
    return 0;
}

std::string PreviewScreenshotPath(const Skin& preview)
{
    std::string path = preview.ScreenshotPath();
    if (path.empty()) return path;
    // The size comes from the folder listing, so that an oversized file is
    // never read.
    std::vector<files::FolderEntry> entries;
    std::string folder = path.substr(0, path.find_last_of('\\'));
    if (!files::ListFolder(folder, entries)) return std::string();
    for (const files::FolderEntry& entry : entries) {
        if (entry.isFolder || !EqualsNoCase(entry.name, preview.screenshot)) continue;
        if (entry.size == 0 || entry.size > kMaxScreenshotBytes) return std::string();
        return path;
    }
    return std::string();
}

PreviewFit FitPreview(int32_t pictureWidth, int32_t pictureHeight, int32_t areaWidth, int32_t areaHeight)
{
    PreviewFit fit;
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return fit;
    double ratio = static_cast<double>(pictureWidth) / pictureHeight;
    // A 400 x 200 picture in a 100 x 100 area has ratio 2: width 100, height 50, y 25. A square
    // picture takes the other branch.
    if (ratio > 1.0) {
        fit.width = areaWidth;
        fit.height = static_cast<int32_t>(areaWidth / ratio);
        fit.y = (areaHeight - fit.height) / 2;
    } else {
        fit.height = areaHeight;
        fit.width = static_cast<int32_t>(areaHeight * ratio);
        fit.x = (areaWidth - fit.width) / 2;
    }
    // Truncation can leave a side of 0: 1000 x 1 in a 100 x 100 area gives height 0, and nothing
    // is drawn.
    fit.draws = fit.width > 0 && fit.height > 0;
    return fit;
}
