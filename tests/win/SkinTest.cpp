// The skin's Win32 half without a window: loading its bitmaps, the shapes
// cut from them, the status texts' room and the links. SkinWindowTest.cpp
// drives the skin on the program's own window.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "app/Skin_win.h"
#include "platform/files.h"
#include "platform/handles_win.h"
#include "platform/shell_recorder.h"
#include "platform/ui_recorder.h"
#include "tests/support/TestSupport.h"

using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Copies a skin folder into the program folder's Skins. With `newName` the folder, the script file
// and the script's <Name> tag change together; the other files keep their names.
void CopySkin(const std::string& from, const std::string& programFolder, const std::string& name,
              const std::string& newName = std::string())
{
    std::string target = programFolder + "Skins\\" + (newName.empty() ? name : newName);
    // Skins must exist before the folder inside it. For a second skin it is there already, so the
    // result is not checked.
    files::MakeFolder(programFolder + "Skins");
    files::MakeFolder(target);
    std::vector<files::FolderEntry> entries;
    ASSERT_TRUE(files::ListFolder(from, entries));
    for (const auto& entry : entries) {
        std::string to = entry.name;
        if (!newName.empty() && entry.name == name + ".fsk") to = newName + ".fsk";
        ASSERT_TRUE(files::Copy(files::JoinPath(from, entry.name), files::JoinPath(target, to), false));
    }
    if (!newName.empty()) {
        std::string script = ReadFile(target + "\\" + newName + ".fsk");
        std::string tag = "<Name>" + name + "</Name>";
        // The tag must be in the script exactly as built from `name`; a failed find would make
        // replace throw.
        script.replace(script.find(tag), tag.size(), "<Name>" + newName + "</Name>");
        WriteFile(target + "\\" + newName + ".fsk", script);
    }
}

// A program folder with Skins\Default (the shipped skin) and
// Skins\Alternate (the test fixture).
struct ProgramFolder {
    // `temp` must stay declared before `path`, whose initialiser reads it. `path` ends in a
    // backslash because the callers append names to it directly.
    TempFolder temp;
    std::string path = temp.Path() + "\\";
    ProgramFolder()
    {
        CopySkin(SourcePath("dist/Skins/Default"), path, "Default");
        CopySkin(FixturePath("skins/Alternate"), path, "Alternate");
    }
};

// Writes an uncompressed 24-bit bitmap file whose pixel (x, y) is colour(x, y).
template <typename Colour>
void WriteBitmap(const std::string& path, int width, int height, Colour colour)
{
    // Bitmap rows are padded to a multiple of four bytes: 401 pixels take 1203 bytes, so the
    // stride is 1204. The padding keeps the zeros the buffer is filled with.
    int stride = (width * 3 + 3) / 4 * 4;
    std::string pixels(size_t(stride) * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF c = colour(x, y);
            // A positive height means the rows are stored bottom up, so y = 0 goes into the last
            // row of the buffer. The three bytes of a pixel are blue, green, red.
            size_t at = size_t(height - 1 - y) * stride + size_t(x) * 3;
            pixels[at] = char(GetBValue(c));
            pixels[at + 1] = char(GetGValue(c));
            pixels[at + 2] = char(GetRValue(c));
        }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    // A 24-bit bitmap has no colour table, so the pixels follow the two headers directly, at byte
    // 54.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = DWORD(file.bfOffBits + pixels.size());
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = DWORD(pixels.size());
    WriteFile(path, std::string(reinterpret_cast<char*>(&file), sizeof file) +
                        std::string(reinterpret_cast<char*>(&info), sizeof info) + pixels);
}

// Windows paths do not depend on case, so a path reported in another case still counts as equal.
bool EqualNoCaseForTest(const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// The returned object owns the handle and is empty when loading fails, so the callers test it
// first. The zero sizes keep the file's own width and height.
gdi::Bitmap LoadBitmapFile(const std::string& path)
{
    return gdi::Bitmap(static_cast<HBITMAP>(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
}

// The right and bottom edges lie one past the last pixel, so a region of full width has `right`
// equal to that width.
RECT RegionBox(const gdi::Region& region)
{
    RECT box{};
    ::GetRgnBox(region.Get(), &box);
    return box;
}

// Loads a skin of the program folder the way the start-up does.
int LoadSkin(Skin& skin, const std::string& programFolder, const std::string& name)
{
    // The program folder is set first because the script's path is looked up from it. The result
    // is 0 for success and 1 when the script fails, in which case no bitmap is tried.
    skin.programFolder = programFolder;
    if (skin.LoadScript(skin.ScriptPathOf(name)) != 0) return 1;
    return skin.LoadBitmaps();
}

}  // namespace

TEST(SkinBitmaps, DefaultSkinLoadsAndIsShaped)
{
    ProgramFolder program;
    ui::Recorder recorder;
    Skin skin;
    ASSERT_EQ(0, LoadSkin(skin, program.path, "Default"));
    EXPECT_EQ(0u, recorder.Count());
    const SkinImages* images = ImagesOf(skin);
    ASSERT_NE(nullptr, images);
    BITMAP main{};
    ASSERT_TRUE(::GetObjectA(images->mainBitmap.Get(), sizeof main, &main));
    EXPECT_EQ(skin.width, main.bmWidth);
    EXPECT_EQ(skin.height, main.bmHeight);
    EXPECT_TRUE(images->buttonBitmap);
    EXPECT_TRUE(images->logoBitmap);
    // Loading leaves the skin's folder as the current folder.
    EXPECT_TRUE(EqualNoCaseForTest(files::CurrentFolder(), program.path + "Skins\\Default")) << files::CurrentFolder();

    gdi::Region shape = MakeSkinRegion(images->mainBitmap.Get(), skin.maskRed, skin.maskGreen, skin.maskBlue);
    ASSERT_TRUE(shape);
    RECT box = RegionBox(shape);
    // The box spans the full width although the corners are cut away, because other rows or
    // columns still reach the edges. The single points below are what show the rounding.
    EXPECT_EQ(0, box.left);
    EXPECT_EQ(skin.width, box.right);
    EXPECT_FALSE(::PtInRegion(shape.Get(), 0, 0)) << "rounded corner";
    EXPECT_FALSE(::PtInRegion(shape.Get(), skin.width - 1, skin.height - 1));
    EXPECT_TRUE(::PtInRegion(shape.Get(), skin.width / 2, 0));
    EXPECT_TRUE(::PtInRegion(shape.Get(), skin.width / 2, skin.height / 2));
}

TEST(SkinBitmaps, EachBitmapThatFailsShowsItsMessage)
{
    struct Case {
        const char* what;
        const char* file;       // the file to spoil
        const char* replaceBy;  // its new content: "" deletes it, "big" writes a 4097-pixel-wide bitmap
        const char* message;
    } cases[] = {
        {"missing button bitmap", "Buttons.bmp", "", "Could Not Load Button Bitmap."},
        {"missing main bitmap", "Main.bmp", "", "Could Not Load Main Bitmap."},
        {"missing logo", "Logo.bmp", "", "Could Not Load Logo Bitmap."},
        {"main bitmap too wide", "Main.bmp", "big", "Could Not Load Main Bitmap."},
        {"button bitmap not a bitmap", "Buttons.bmp", "GIF89a not a bitmap at all", "Could Not Load Button Bitmap."},
        {"logo cut short", "Logo.bmp", "cut", "Could Not Load Logo Bitmap."},
    };
    // Each case gets a new program folder, so the file spoiled in one does not affect the next.
    // With a single bad file, exactly one message is expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder program;
        std::string path = program.path + "Skins\\Default\\" + c.file;
        // Three contents are keywords: empty deletes the file, "big" writes a well-formed bitmap
        // that can be refused only for its size, and "cut" keeps the first 1000 bytes. Other text
        // is written as it is.
        std::string text = c.replaceBy;
        if (text.empty())
            files::Delete(path);
        else if (text == "big")
            WriteBitmap(path, 4097, 2, [](int, int) { return RGB(1, 2, 3); });
        else if (text == "cut")
            WriteFile(path, ReadFile(path).substr(0, 1000));
        else
            WriteFile(path, text);
        ui::Recorder recorder;
        Skin skin;
        EXPECT_EQ(1, LoadSkin(skin, program.path, "Default"));
        ASSERT_EQ(1u, recorder.Count());
        ui::RecordedBox box = recorder.Boxes()[0];
        EXPECT_EQ(c.message, box.text);
        // The box has no caption, flags or owner; there is no window yet that could own it.
        EXPECT_FALSE(box.hasCaption);
        EXPECT_EQ(0u, box.flags);
        EXPECT_EQ(nullptr, box.owner);
    }
}

TEST(SkinBitmaps, BitmapNamesStayInsideTheSkinFolder)
{
    ProgramFolder program;
    // A bitmap beside the Skins folder that a script tries to reach.
    ASSERT_TRUE(files::Copy(program.path + "Skins\\Default\\Main.bmp", program.path + "Outside.bmp", false));
    // The three names climb out with "..", use a drive letter and start at the root. The first
    // leads to a file that exists and loads, so its failure comes from the name and not from a
    // missing file.
    for (const char* name : {"..\\..\\Outside.bmp", "C:Outside.bmp", "/Outside.bmp"}) {
        SCOPED_TRACE(name);
        std::string scriptPath = program.path + "Skins\\Default\\Default.fsk";
        std::string script = ReadFile(scriptPath);
        // 12 is the length of "<MainBitmap>", so `at` is where the name begins. Replacing up to
        // the closing tag also removes the name written in the previous round.
        size_t at = script.find("<MainBitmap>") + 12;
        script.replace(at, script.find("</MainBitmap>") - at, name);
        WriteFile(scriptPath, script);
        ui::Recorder recorder;
        Skin skin;
        EXPECT_EQ(1, LoadSkin(skin, program.path, "Default"));
        EXPECT_EQ(std::vector<std::string>{"Could Not Load Main Bitmap."}, recorder.Texts());
    }
}

TEST(SkinShapes, WidthIsCutToAMultipleOfFour)
{
    TempFolder temp;
    std::string path = temp / "wide.bmp";
    // Column 0 alone has the mask colour. The expected box thus starts at 1, and ends at 400
    // because the 401st column is cut off.
    WriteBitmap(path, 401, 10, [](int x, int) { return x == 0 ? RGB(255, 0, 255) : RGB(10, 20, 30); });
    gdi::Bitmap bitmap = LoadBitmapFile(path);
    ASSERT_TRUE(bitmap);
    gdi::Region shape = MakeSkinRegion(bitmap.Get(), 255, 0, 255);
    ASSERT_TRUE(shape);
    RECT box = RegionBox(shape);
    EXPECT_EQ(1, box.left);
    EXPECT_EQ(400, box.right);
    EXPECT_EQ(10, box.bottom);

    // A mask colour found nowhere leaves the cut rectangle whole.
    shape = MakeSkinRegion(bitmap.Get(), 0, 255, 0);
    gdi::Region whole(::CreateRectRgn(0, 0, 400, 10));
    EXPECT_TRUE(::EqualRgn(shape.Get(), whole.Get()));
    // Without a bitmap the result is an empty region object.
    EXPECT_FALSE(MakeSkinRegion(nullptr, 0, 0, 0));
}

TEST(SkinShapes, RowRunsGiveThePerPixelShape)
{
    TempFolder temp;
    // The fixed seed gives the same bitmaps on every run, so a failing round can be repeated.
    std::mt19937 random(401);
    for (int round = 0; round < 12; ++round) {
        // Widths run from 4 to 63 and heights from 1 to 40. With at least 4 columns, something is
        // left after the cut to a multiple of four.
        int width = 4 + int(random() % 60), height = 1 + int(random() % 40);
        std::vector<COLORREF> colours(size_t(width) * height);
        for (COLORREF& c : colours) {
            // Half the pixels on average get the mask colour and a quarter a colour one step of
            // blue away, which must stay in the shape: the mask has to match exactly.
            unsigned pick = random() % 4;
            c = pick < 2 ? RGB(0, 128, 255) : pick == 2 ? RGB(0, 128, 254) : RGB(200, 10, 10);
        }
        std::string path = temp / ("random" + std::to_string(round) + ".bmp");
        WriteBitmap(path, width, height, [&](int x, int y) { return colours[size_t(y) * width + x]; });
        gdi::Bitmap bitmap = LoadBitmapFile(path);
        ASSERT_TRUE(bitmap);
        // The reference: the rectangle, and one 1 x 1 XOR per mask pixel.
        int used = width - width % 4;
        gdi::Region reference(::CreateRectRgn(0, 0, used, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < used; ++x)
                if (colours[size_t(y) * width + x] == RGB(0, 128, 255)) {
                    // Each mask pixel lies inside the rectangle and is visited once, so XOR takes
                    // it out. A second visit would put it back.
                    gdi::Region dot(::CreateRectRgn(x, y, x + 1, y + 1));
                    ::CombineRgn(reference.Get(), reference.Get(), dot.Get(), RGN_XOR);
                }
        gdi::Region shape = MakeSkinRegion(bitmap.Get(), 0, 128, 255);
        ASSERT_TRUE(shape);
        EXPECT_TRUE(::EqualRgn(shape.Get(), reference.Get())) << width << " x " << height;
    }
}

TEST(SkinShapes, RaggedShapeOfHalfAMillionRuns)
{
    TempFolder temp;
    std::string path = temp / "checkers.bmp";
    // Pixels with an odd x + y are masked, so a row has 512 separate runs of one pixel, and 1024
    // rows make 524288 runs.
    WriteBitmap(path, 1024, 1024, [](int x, int y) { return (x + y) % 2 ? RGB(255, 0, 255) : RGB(9, 9, 9); });
    gdi::Bitmap bitmap = LoadBitmapFile(path);
    ASSERT_TRUE(bitmap);
    gdi::Region shape = MakeSkinRegion(bitmap.Get(), 255, 0, 255);
    ASSERT_TRUE(shape);
    EXPECT_EQ(1024, RegionBox(shape).right);
    for (int probe : {0, 1, 511, 1022, 1023}) {
        // On the diagonal x + y is even, so the pixel is kept. `probe ^ 1` is the neighbour in the
        // same pair of columns (0 gives 1, 1023 gives 1022), which stays within the bitmap and
        // makes the sum odd.
        EXPECT_TRUE(::PtInRegion(shape.Get(), probe, probe)) << probe;
        EXPECT_FALSE(::PtInRegion(shape.Get(), probe ^ 1, probe)) << probe;
    }
}

TEST(SkinStatics, StatusTextsFitThirtyNineCharacters)
{
    Skin skin;
    // The sizes come from the script of the shipped skin, so no bitmaps are loaded here.
    skin.programFolder = SourcePath("dist/");
    ASSERT_EQ(0, skin.LoadScript(skin.ScriptPathOf("Default")));
    SIZE text{};
    {
        // The inner block ends the font selection before the screen's device context is released,
        // since the two are destroyed in reverse order.
        gdi::WindowDC screen(nullptr);
        gdi::Selection font(screen.Get(), ::GetStockObject(SYSTEM_FIXED_FONT));
        ::GetTextExtentPoint32A(screen.Get(), std::string(39, 'W').c_str(), 39, &text);
    }
    for (int k : {StaticList, StaticNumber}) {
        // The room for a text is the static's size less the offset at which the text starts,
        // checked in both directions.
        EXPECT_LE(text.cx, skin.staticWidth[k] - skin.staticTextOffsetX[k]) << k;
        EXPECT_LE(text.cy, skin.staticHeight[k] - skin.staticTextOffsetY[k]) << k;
    }
}

TEST(SkinLinks, OnlyWebAndMailAddressesAreHandedToTheShell)
{
    Skin skin;
    // A program path, a file URL, a bare word and an empty string must all be refused before the
    // shell is called, which the empty call list confirms.
    for (const char* page : {"C:\\windows\\notepad.exe", "file:///C:/windows/notepad.exe", "notepad", ""}) {
        shell::Recorder shellCalls;
        skin.homePage = page;
        EXPECT_EQ(1, skin.OpenHomePage()) << page;
        EXPECT_TRUE(shellCalls.Calls().empty()) << page;
    }
    // The address must be plain, without a scheme or a query, because OpenMail puts "mailto:" in
    // front itself.
    for (const char* mail : {"C:\\windows\\notepad.exe", "mailto:x@example.org", "x@example.org?attach=C:\\a", ""}) {
        shell::Recorder shellCalls;
        skin.email = mail;
        EXPECT_EQ(1, skin.OpenMail()) << mail;
        EXPECT_TRUE(shellCalls.Calls().empty()) << mail;
    }
    // The addresses that pass open maximised; the shell's refusal is a failure.
    shell::Recorder shellCalls;
    skin.homePage = "https://skins.example.org/default";
    skin.email = "artist@example.org";
    EXPECT_EQ(0, skin.OpenHomePage());
    EXPECT_EQ(0, skin.OpenMail());
    ASSERT_EQ(2u, shellCalls.Calls().size());
    EXPECT_EQ("https://skins.example.org/default", shellCalls.Calls()[0].path);
    EXPECT_EQ("mailto:artist@example.org", shellCalls.Calls()[1].path);
    EXPECT_EQ(shell::kShowMaximized, shellCalls.Calls()[0].showMode);
    // This recorder reports failure for the calls it receives. The address passed a moment ago, so
    // the 1 returned now comes from the shell's refusal.
    shell::Recorder refusing(false);
    EXPECT_EQ(1, skin.OpenHomePage());
}
