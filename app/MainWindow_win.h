// The main window and the operations its commands, dialogs and the retrieval
// threads share: the window procedure, the closing sequence and the list
// refreshes. Each dialog has its own XDialog.h; the commands' dialogs are
// registered in DialogTable_win.cpp.
#pragma once

#include <windows.h>

#include <string>

#include "app/ListViews.h"
#include "app/Skin.h"

class MovieList;

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK LogoSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the window class "Frameshelf". False when it fails.
bool RegisterMainWindowClass(HINSTANCE instance);
// Creates the main window and completes it as the entry point does: style
// without caption (with a frame change), the skin's shape and size, the
// button shapes, shown. Null when the start-up failed: its WM_CREATE fails
// the creation, so nothing is shaped, shown or saved.
HWND CreateMainWindow(HINSTANCE instance, int showCommand);
// The message loop with the accelerator table "FRAMESHELF".
int RunMessageLoop(HWND mainWindow);

// "Exit, mmm?": the button pressed.
int ConfirmExit(HWND owner);
// Closing: WM_CLOSE, the Close button and Exit all come here.
void RunClosingSequence(HWND window);

// The list refreshes the rest of the program uses. Each may be called from
// a worker: it is then handed over to the GUI thread and returns once it
// has run there (platform/thread.h).
void UpdateListStatus(int count, const std::string& title);
void SetListTitle(const std::string& text);
void RefreshCurrentView(MovieList* list, const std::string& selectName);
void RerunLastSearch(HWND searchDialog);

// The commands (Commands_win.cpp).
void OnMainCommand(HWND window, int id);
// Removes the logo for good and shows the list box.
void RemoveLogo();
// Fills the list box as a view transition asks.
void ShowListFill(int fill);
// Puts the three marks of a view state into the menu's check-mark groups.
void MarkViewState(const ViewState& state);
// The list on show as the view group's check mark tells it (a ListView);
// -1 when no view is checked. The movie lists' menu and the search read it.
int ViewOnShow();
// Moves the view group's check mark to `view` (a ListView).
void MarkView(int view);

// Start-up (Startup_win.cpp): 0 the program can run, 1 it cannot.
int InitApplication();
// Whether the last start-up ended by handing over to Setwright (the first
// run, or no profile to choose), which is no failure of the program.
bool StartupHandedOver();
// The version check and, when it asks for one, the update dialog, owned by
// the main window being created: 0 the start-up may run, 1 the program ends.
int RunUpdateCheck(HWND window);

// Shows the main list after a profile switch or a restore (the profile
// operations' window step).
void ShowMainListAfterProfileChange(bool focus);
// Runs a list-view command as the menu does (the dialogs that change a list
// the main window shows), and whether the menu marks a view (a ListView) as
// the one on show.
void ShowListView(ViewCommand command, bool focus);
bool ViewIsShown(int view);
// The windows the skin is applied to, from App.
SkinWindows MainSkinWindows();
