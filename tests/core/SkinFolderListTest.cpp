// The Skins dialog's portable half: the skin folders found by full path,
// the preview of a skin's script and its screenshot, and where the
// screenshot is drawn in the preview area.
#include <gtest/gtest.h>

#include <string>

#include "app/Skin.h"
#include "app/SkinFolderList.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "tests/support/TestSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(SkinFolderList, ListsTheFoldersUnderSkinsWhateverTheCurrentFolder)
{
    TempFolder program;
    std::string folder = program.Path() + "\\";
    SkinFolderList list;
    EXPECT_TRUE(list.Fill(folder).empty());  // no "Skins" folder: nothing, not the current folder's

    ASSERT_TRUE(files::MakeFolder(program / "Skins"));
    ASSERT_TRUE(files::MakeFolder(program / "Skins\\Default"));
    ASSERT_TRUE(files::MakeFolder(program / "Skins\\Night"));
    WriteFile(program / "Skins\\readme.txt", "not a skin");
    std::string before = files::CurrentFolder();
    std::vector<std::string> names = list.Fill(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Default", "Night"}), names);
    EXPECT_EQ(before, files::CurrentFolder());
    list.FreeNodes();
    EXPECT_TRUE(list.Names().empty());
}

TEST(SkinFolderList, PreviewLoadsTheScriptAndAPlainScreenshotOfItsFolder)
{
    TempFolder program;
    std::string folder = program.Path() + "\\";
    testing_support::MakeSkin(folder, "Night");
    Skin preview;
    preview.programFolder = folder;
    ui::Recorder boxes;
    ASSERT_EQ(0, LoadSkinPreview(preview, "Night"));
    EXPECT_EQ("Night", preview.name);
    EXPECT_EQ(0u, boxes.Count());

    // The screenshot: a plain file of the skin folder, there, not oversized.
    preview.screenshot = "shot.bmp";
    EXPECT_EQ("", PreviewScreenshotPath(preview));  // missing
    WriteFile(program / "Skins\\Night\\shot.bmp", "BM....");
    EXPECT_EQ(program / "Skins\\Night\\shot.bmp", PreviewScreenshotPath(preview));
    WriteFile(program / "Skins\\Night\\big.bmp", std::string(kMaxScreenshotBytes + 1, 'x'));
    preview.screenshot = "big.bmp";
    EXPECT_EQ("", PreviewScreenshotPath(preview));
    WriteFile(program / "Skins\\Frameshelf.dat", "data");
    for (const char* name : {"..\\Frameshelf.dat", "C:\\x.bmp", ""}) {
        preview.screenshot = name;
        EXPECT_EQ("", PreviewScreenshotPath(preview)) << name;
    }

    // A folder without a loadable script, or a name that is no folder name.
    for (const char* name : {"Gone", "..\\Night"}) {
        boxes.Clear();
        EXPECT_EQ(1, LoadSkinPreview(preview, name)) << name;
        EXPECT_EQ("Unable to Load Skin Script.", boxes.LastText()) << name;
    }
}

TEST(SkinFolderList, TheScreenshotFillsOneSideAndIsCentredOnTheOther)
{
    struct Case {
        int pictureWidth, pictureHeight, areaWidth, areaHeight;
        bool draws;
        int x, y, width, height;
    } cases[] = {
        {400, 200, 200, 200, true, 0, 50, 200, 100},  // wider than high: full width
        {100, 400, 200, 200, true, 75, 0, 50, 200},   // taller: full height
        {300, 300, 200, 150, true, 25, 0, 150, 150},  // square in a wide area
        {640, 480, 201, 150, true, 0, 0, 201, 150},  {640, 0, 200, 200, false, 0, 0, 0, 0},  // no height: nothing drawn
        {0, 480, 200, 200, false, 0, 0, 0, 0},       {640, 480, 0, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PreviewFit fit = FitPreview(c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight);
        EXPECT_EQ(c.draws, fit.draws) << c.pictureWidth << "x" << c.pictureHeight;
        if (!c.draws) continue;
        EXPECT_EQ(c.x, fit.x) << c.pictureWidth << "x" << c.pictureHeight;
        EXPECT_EQ(c.y, fit.y) << c.pictureWidth << "x" << c.pictureHeight;
        EXPECT_EQ(c.width, fit.width) << c.pictureWidth << "x" << c.pictureHeight;
        EXPECT_EQ(c.height, fit.height) << c.pictureWidth << "x" << c.pictureHeight;
    }
}
