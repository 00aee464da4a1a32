// Setwright's entry point.
#include <windows.h>

#include "wizard/Setwright_win.h"

// Starts the wizard through WizardWinMain and returns its result as the exit code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return setwright::WizardWinMain(instance, showCommand);
}
