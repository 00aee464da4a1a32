// Setwright's windows: the full-screen backdrop on the program's own thread;
// its dialog (WizardDialog.h) runs on a second thread.
#pragma once

#include <windows.h>

#include <string>

namespace setwright {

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

// The main window of a Frameshelf of this program folder that is running
// already (Setwright was started from its Profiles dialog and the user kept
// it running); null when there is none.
HWND RunningFrameshelfOf(const std::string& programFolder);

LRESULT CALLBACK BackdropWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace setwright
