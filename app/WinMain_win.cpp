// Frameshelf's entry point: the window class, the main window (whose
// creation runs the whole start-up) and the message loop with the
// accelerators.
#include <windows.h>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "platform/ui.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    AppInstance = instance;
    ui::SetProgramName("Frameshelf");
    if (!RegisterMainWindowClass(instance)) return 1;
    // A failed start-up has shown its message (or started Setwright) and
    // failed the window's creation: nothing is shown and nothing is saved.
    // Handing over to Setwright, which makes the profiles and starts this
    // program again, is what a first run does: it ends with 0.
    HWND window = CreateMainWindow(instance, showCommand);
    if (!window) return StartupHandedOver() ? 0 : 1;
    return RunMessageLoop(window);
}
