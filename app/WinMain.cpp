// Frameshelf's entry point.
#include <windows.h>

#include "platform/ui.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    ui::Message(nullptr, "Frameshelf", "Frameshelf", ui::kOk);
    return 0;
}
