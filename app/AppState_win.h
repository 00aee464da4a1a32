// The main window's state record, `App`: its handles, the handles of other
// dialogs' controls that several windows reach through it, the menus, the
// dialog colours, the active profile, the list view and the right-clicked
// selection.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "app/ListViews.h"
#include "platform/handles_win.h"

enum EditMode : short { EditModeAdd = 1, EditModeEdit = 2, EditModeShift = 3 };

constexpr int kMaxSelectedTitles = 10;
constexpr int kSelectedTitleSize = 110;  // 109 characters and the terminator

struct AppState {
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    HWND mainWindow = nullptr;  // set by WinMain once CreateWindowEx returned
    HWND mainList = nullptr;
    HWND menuButton = nullptr, minimizeButton = nullptr, closeButton = nullptr, viewButton = nullptr,
         addButton = nullptr, findButton = nullptr, externalButton = nullptr;
    HWND listNameStatic = nullptr, countStatic = nullptr, selectionStatic = nullptr;
    HWND tooltip = nullptr;
    HWND logo = nullptr;  // null once the logo has been removed
    HWND upcomingLocationList = nullptr, upcomingLocationCombo = nullptr, upcomingCountStatic = nullptr;
    HWND receivedListBox = nullptr;
    HWND movieInfoWindow = nullptr, movieInfoTab = nullptr;
    HWND entryDateEdit = nullptr, viewCountEdit = nullptr, loanHistoryList = nullptr;
    HWND searchDialog = nullptr;
    HWND coverHost = nullptr, coverStatic = nullptr, titleSearchPicture = nullptr;
    HWND focusList = nullptr;
    // The loaded menus, and the pop-up menus of theirs the windows show.
    win::Menu mainMenuResource, movieMenuResource;
    HMENU mainMenu = nullptr;
    HMENU movieMenu = nullptr;
    HMENU upcomingMenu = nullptr, listImportMenu = nullptr, galleryMenu = nullptr, previewMenu = nullptr,
          modifyPhotoMenu = nullptr, statusListMenu = nullptr;
    gdi::Brush dialogBrush;
    COLORREF textColor = RGB(255, 255, 255);
    COLORREF backgroundColor = RGB(0, 0, 0);
    HCURSOR handCursor = nullptr;
    char className[12] = "Frameshelf";
    std::string profileName;
    char selectedTitles[kMaxSelectedTitles][kSelectedTitleSize] = {};
    std::string upcomingLocationName;
    char exchangeSource[32] = {};
    char listNameText[40] = {};  // at most 39 characters of the list title
    char countText[40] = {};
    HWND moviePage = nullptr, imdbPage = nullptr, historyPage = nullptr, mediaPage = nullptr, trailerPage = nullptr,
         galleryPage = nullptr;
    HWND statusCountStatic = nullptr;
    HWND internalButton = nullptr;
    int16_t view = ViewMainList;
    int16_t editMode = EditModeAdd;
    int16_t sortKey = SortByName;
    int16_t sortOrder = SortAscending;
    std::string listTitle;
    int16_t selectedCount = 0;
    int32_t selectedIndices[kMaxSelectedTitles] = {};
    uint16_t sendGimmeList = 0;
    uint16_t uploadMainList = 0;
    uint16_t infoAfterAdd = 0;
    uint16_t useOlderFormats = 0;
    uint16_t convertFromConfig = 0;
    uint16_t conversionFailed = 0;
    HWND languageEdit = nullptr;
    WNDPROC buttonProc = nullptr;

    // Bounded fills of the fixed text fields: titles are cut to 109
    // characters, at most ten are kept, the source name to 31.
    void ClearSelection();
    bool AddSelectedTitle(const std::string& title, int32_t index);
    void SetExchangeSource(const std::string& source);
};

extern AppState App;

// The answer of a dialog to a control-colour message of one of its value
// controls (edits, list boxes, data statics): App's text colour, App's
// background colour (list boxes and edits fill their lines with it) and a
// transparent background over App's dialog brush. Labels, buttons and the
// dialog itself keep the system colours.
INT_PTR ValueControlColours(HDC dc);
extern HINSTANCE AppInstance;

// The logo's own procedure, under its subclass.
extern WNDPROC LogoBaseProc;
