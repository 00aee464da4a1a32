// Frameshelf's entry point: for now it reads Config.ini from the program
// folder and tells what it found.
#include <windows.h>

#include <new>
#include <string>

#include "platform/ui.h"
#include "store/ConfigSummary.h"
#include "store/DataConfig.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        if (LoadProgramConfig(Config) != 0) return 1;
        std::string summary = ConfigSummary(Config);
        ui::Message(nullptr, summary.c_str(), "Frameshelf", ui::kOk | ui::kIconInformation);
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
        return 1;
    }
    return 0;
}
