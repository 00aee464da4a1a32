// The skin of the main window: the values of a ".fsk" skin script, the
// bitmaps and shapes made from them, and the operations that load a skin,
// shape and paint the window with it and apply another one at run time.
// The script parser is portable (SkinScript.cpp); everything that touches
// GDI or windows lives in Skin_win.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The Win32 handle types, declared the way windows.h declares them (STRICT),
// so that this header needs no windows.h and the Win32 half uses them as
// HDC, HWND and so on without casts.
struct HDC__;
struct HINSTANCE__;
struct HWND__;

constexpr int kSkinButtonCount = 7;
constexpr int kSkinStateCount = 3;
constexpr int kSkinStaticCount = 3;

// Button index i: 0 Menu, 1 Minimize, 2 Close, 3 View, 4 Add, 5 Find, 6 External.
enum SkinButtonIndex { ButtonMenu = 0, ButtonMinimize, ButtonClose, ButtonView, ButtonAdd, ButtonFind, ButtonExternal };
// State index j, and the look each button is drawn in.
enum SkinButtonState { ButtonDefault = 0, ButtonHover = 1, ButtonClicked = 2 };
// Static index k: 0 StaticList, 1 StaticNumber, 2 StaticSelections.
enum SkinStaticIndex { StaticList = 0, StaticNumber = 1, StaticSelections = 2 };

// The control id of each button index (the Win32 half defines them).
extern const int kSkinButtonIds[kSkinButtonCount];
// Opening and closing tags of the button, state and static blocks.
extern const char* const kSkinButtonTags[kSkinButtonCount][2];
extern const char* const kSkinStateTags[kSkinStateCount][2];
extern const char* const kSkinStaticTags[kSkinStaticCount][2];
// The tooltip of each button (fixed; not from the script).
extern const char* const kSkinTooltipTexts[kSkinButtonCount];

// Every value a skin script holds, in the order of the script.
struct SkinValues {
    std::string name, author, email, homePage, screenshot, mainBitmapFile, buttonBitmapFile;
    int32_t width = 0, height = 0;
    int32_t maskRed = 0, maskGreen = 0, maskBlue = 0;
    int32_t buttonWidth[kSkinButtonCount][kSkinStateCount] = {};
    int32_t buttonHeight[kSkinButtonCount][kSkinStateCount] = {};
    int32_t buttonSourceX[kSkinButtonCount][kSkinStateCount] = {};
    int32_t buttonSourceY[kSkinButtonCount][kSkinStateCount] = {};
    int32_t buttonDestX[kSkinButtonCount][kSkinStateCount] = {};
    int32_t buttonDestY[kSkinButtonCount][kSkinStateCount] = {};
    int32_t listWidth = 0, listHeight = 0, listX = 0, listY = 0;
    int32_t listTextColor[3] = {};
    int32_t listBackgroundColor[3] = {};
    int32_t staticWidth[kSkinStaticCount] = {};
    int32_t staticHeight[kSkinStaticCount] = {};
    int32_t staticSourceX[kSkinStaticCount] = {};
    int32_t staticSourceY[kSkinStaticCount] = {};
    int32_t staticTextColor[kSkinStaticCount][3] = {};
    int32_t staticTextOffsetX[kSkinStaticCount] = {};
    int32_t staticTextOffsetY[kSkinStaticCount] = {};
    std::string logoFile;
    int32_t logoWidth = 0, logoHeight = 0, logoX = 0, logoY = 0;
};

// What the parser gives back: 0 and the values, or 1 and the tag it expected
// where the script went wrong.
struct SkinParseResult {
    int result = 1;
    SkinValues values;
    std::string expectedTag;
};

// Pass 1 of a script (every character kept): the Name and Author values, at
// most 99 characters each.
void ReadSkinNameAndAuthor(const std::string& text, std::string& name, std::string& author);
// Pass 2: drops the white space and matches the fixed tag sequence. Name and
// Author are read and discarded here; pass 1 supplies them.
SkinParseResult ParseSkinScript(const std::string& text);
// Both passes over the text of a script file as it was read from disk.
SkinParseResult ParseSkinScriptFile(const std::string& fileText);

// Whether the skin folder P + "Skins\" + skinName holds a skin that loads:
// its script reads, parses and names its own folder, and its main, button
// and logo bitmaps are sound bitmap files in that folder. Shows nothing.
bool SkinLoads(const std::string& programFolder, const std::string& skinName);

// A skin names files inside its own folder only: a non-empty name without a
// path separator, drive, "..", or control character.
bool IsPlainSkinFileName(const std::string& name);
// A skin's home page is opened only when it is an http:// or https:// address
// without blanks or control characters.
bool IsSkinWebAddress(const std::string& text);
// A skin's e-mail is opened only as a plain address (local@domain, no scheme,
// no query); the program adds "mailto:" itself.
bool IsSkinMailAddress(const std::string& text);

// The header of a Windows bitmap file, checked before anything is sized from
// it. Sizes above 4096 x 4096 are refused.
struct BitmapFileInfo {
    int32_t width = 0;
    int32_t height = 0;  // always positive; topDown tells the row order
    bool topDown = false;
    int bitsPerPixel = 0;
    uint32_t compression = 0;
};
constexpr int32_t kMaxSkinBitmapSide = 4096;
// 0 when `data` is a well-formed bitmap file within the size limit, else 1.
int CheckBitmapFile(const std::string& data, BitmapFileInfo& info);

// One horizontal run of the shape: the pixels [left, right) of row `top`.
struct ShapeRun {
    int32_t left, top, right;
};
// The runs of pixels that are not of the mask colour, row by row from the
// top, in one pass over `pixels` (rows of `width` pixels, 3 bytes each, blue,
// green, red, no filler). The mask components count by their low byte.
std::vector<ShapeRun> MakeShapeRuns(const uint8_t* pixels, int32_t width, int32_t height, int32_t red, int32_t green,
                                    int32_t blue);

// The same shape as rectangles: consecutive rows with the same runs become
// one rectangle per run, in one pass. Sorted by top, then left.
struct ShapeRect {
    int32_t left, top, right, bottom;
};
std::vector<ShapeRect> MergeShapeRows(const std::vector<ShapeRun>& runs);

// What a button's message or timer asks the window side to do.
struct ButtonActions {
    bool invalidate = false;  // redraw this button
    bool startTimer = false;  // (re)start the hover timer
    bool killTimer = false;
    bool popTooltip = false;
    bool sendCommand = false;  // WM_COMMAND with the button's id to the main window
};
enum class ButtonEvent { MouseMove, LeftDown, LeftUp, HoverTimer };
// The buttons' state machine: `states` holds the seven looks; `index` is the
// button the event belongs to; `cursorInside` (HoverTimer only) whether the
// cursor still lies over that button's shape.
ButtonActions OnSkinButtonEvent(int32_t (&states)[kSkinButtonCount], int index, ButtonEvent event, bool cursorInside);

// The windows a skin is applied to, in the skin's index orders.
struct SkinWindows {
    HWND__* mainWindow = nullptr;
    std::array<HWND__*, kSkinButtonCount> buttons{};
    HWND__* mainList = nullptr;
    std::array<HWND__*, kSkinStaticCount> statics{};
    HWND__* logo = nullptr;  // null once the logo has been removed
    HWND__* tooltip = nullptr;
};

// The Win32 objects a skin owns: its bitmaps, the list brush and the
// tooltips' message hook, each with its owner (Skin_win.h). The portable
// half only lets them go; the Win32 half makes them on first use and hands
// over the function that frees them.
struct SkinGdi;
struct SkinGdiDeleter {
    void (*destroy)(SkinGdi* gdi) = nullptr;
    void operator()(SkinGdi* gdi) const noexcept
    {
        if (destroy) destroy(gdi);
    }
};
using SkinGdiPtr = std::unique_ptr<SkinGdi, SkinGdiDeleter>;

class Skin : public SkinValues {
public:
    Skin() = default;
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // --- portable half (SkinScript.cpp)
    // 0 loaded, 1 failed. A syntax error shows "Error at: %s" once. The Name
    // value must be a plain name equal to the folder that holds the script.
    int LoadScript(const std::string& path);
    // Pass 2 over a text without white space; 0 or 1 (message shown).
    int ParseScript(const char* text, int32_t length);
    void FreeStrings();
    // The closing sequence: strings, bitmaps, the list brush and the hook,
    // each freed once; the skin is empty afterwards.
    void Release();
    // The program folder with its trailing backslash: `programFolder` when
    // set (tests set it), else the running program's folder.
    std::string ProgramFolder() const;
    std::string ScriptPathOf(const std::string& skinName) const;
    // The screenshot's path in the skin's folder; empty when the script
    // names no plain file there.
    std::string ScreenshotPath() const;
    // Writes the skin name into the profile ini at `iniPath`, no line end
    // (the profile ini's own writer).
    static bool SaveProfileSkin(const std::string& iniPath, const std::string& skinName);

    // --- Win32 half (Skin_win.cpp)
    int LoadBitmaps();
    void PaintMain(HDC__* dc);
    void MakeButtonBitmaps(HWND__* mainWindow);
    void SetButtonRegions();
    void CopyButtonWindows(const SkinWindows& windows);
    // Registers one tool per button with `tooltip` and installs the message
    // hook that relays mouse moves to it.
    void AddTooltips(HINSTANCE__* instance, HWND__* owner, HWND__* tooltip);
    // Gives the seven buttons the skin's window procedure; answers the one
    // they had (the "button" class procedure).
    void* SubclassButtons();
    // Shapes, sizes and lays out the windows for the loaded skin and makes a
    // fresh list brush (the start-up's steps and the apply's).
    void ShapeWindows(const SkinWindows& windows);
    // The list box's background brush in the skin's colour, made anew (the
    // one place it is made; the skin frees it).
    void MakeListBrush();
    // Loads `newName` and puts it in force. 0 applied, 1 not applied (message
    // shown; the skin in force and the profile ini stay as they were), 2
    // applied but the profile ini could not be written.
    int Apply(const std::string& previousName, const std::string& newName, const SkinWindows& windows,
              const std::string& profileIniPath);
    // Owner drawing of the skin's controls into a control's DC.
    void DrawButton(HDC__* dc, int index) const;
    void DrawStatic(HDC__* dc, int k, const char* text) const;
    void DrawLogo(HDC__* dc) const;
    // Open the skin's home page or mail address through the shell when they
    // pass the checks above. 0 opened, 1 refused or failed.
    int OpenHomePage() const;
    int OpenMail() const;

    std::string scriptPath;
    std::string programFolder;
    HDC__* mainDC = nullptr;
    // Null until the Win32 half loads a bitmap or makes the brush.
    SkinGdiPtr gdi;
    int32_t buttonState[kSkinButtonCount] = {};
    std::array<HWND__*, kSkinButtonCount> buttonWindows{};
    HWND__* tooltipWindow = nullptr;
    void* buttonBaseProc = nullptr;
    // The Skins dialog's controls, used with PreviewSkin only.
    HWND__* previewStatic = nullptr;
    HWND__* authorStatic = nullptr;
    HWND__* emailStatic = nullptr;
    HWND__* homePageStatic = nullptr;
};

extern Skin CurrentSkin;
extern Skin PreviewSkin;
