// The main window's state record; see AppState_win.h.
#include "app/AppState_win.h"

#include "gui/Controls_win.h"

// Holds the program's single App record and keeps its fixed-size text fields within bounds, with
// selectedCount telling how many title and index pairs are in use.
AppState App;
HINSTANCE AppInstance = nullptr;
WNDPROC LogoBaseProc = nullptr;

AppState::AppState() : dialogBrush(::CreateSolidBrush(RGB(0, 0, 0))) {}

AppState::~AppState() = default;

void AppState::ClearSelection()
{
    selectedCount = 0;
    for (int i = 0; i < kMaxSelectedTitles; ++i) {
        selectedTitles[i][0] = '\0';
        selectedIndices[i] = 0;
    }
}

bool AppState::AddSelectedTitle(const std::string& title, int32_t index)
{
    // The count doubles as the next free slot: with ten titles stored it is 10, one past the last
    // index, 9.
    if (selectedCount >= kMaxSelectedTitles) return false;
    CopyBounded(selectedTitles[selectedCount], title);
    selectedIndices[selectedCount] = index;
    ++selectedCount;
    return true;
}

void AppState::SetExchangeSource(const std::string& source) { CopyBounded(exchangeSource, source); }

INT_PTR ValueControlColours(HDC dc)
{
    return ColourControl(dc, App.textColor, App.backgroundColor, App.dialogBrush.Get());
}
