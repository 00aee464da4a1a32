// Setwright's windows: the full-screen backdrop on the program's own thread,
// dialog 101 on a second thread, and the skin-list fill on a third.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace setwright {

class SetupSession;

// Dialog 101 gets its skin names from the fill thread in this message; the
// lParam is a std::vector<std::string>* that the dialog takes over.
const UINT WM_SKINNAMES = WM_APP + 1;
// The backdrop ends without starting Frameshelf: the dialog could not be shown.
const UINT WM_SETUPFAILED = WM_APP + 2;

// The program: registers the class, opens the backdrop on the program folder
// of the running module and runs the message loop.
int WizardWinMain(HINSTANCE instance, int showCommand);

// Registers the "Setwright" window class once per process.
bool RegisterBackdropClass(HINSTANCE instance);
// Creates the backdrop over `programFolder` (ending in '\'); its creation
// starts the dialog thread. Null when the window or the thread failed.
HWND CreateBackdropWindow(HINSTANCE instance, const std::string& programFolder);

LRESULT CALLBACK BackdropWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 101 modally, owned by the backdrop, then closes the backdrop.
void WizardDialogThread(HWND backdrop, std::shared_ptr<SetupSession> session);

// Lists the skin folders of the program folder and posts them to the dialog.
void FillSkinListThread(HWND dialog, std::string programFolder);

INT_PTR CALLBACK WizardDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace setwright
