// Setwright's entry point.
#include <windows.h>

#include "wizard/SetwrightWindows.h"

// Passes the instance and show command to WizardWinMain, whose result becomes the exit code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return setwright::WizardWinMain(instance, showCommand);
}
