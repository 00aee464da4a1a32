// Start-up's first step: the program folder, Config.ini and its summary.
#include "store/ConfigSummary.h"

#include "platform/files.h"
#include "platform/ui.h"
#include "store/DataConfig.h"

namespace {
const char* const kNoProgramFolderText = "Unable to locate application path";
}  // namespace

int LoadConfigFromFolder(DataConfig& config, const std::string& folder)
{
    if (!files::SetCurrentFolder(folder)) {
        ui::ShowError(kNoProgramFolderText);
        return 1;
    }
    // The dialogs rely on the current folder, but the reading itself does not.
    if (config.LoadConfigIni(folder) != 0) return 1;
    return config.ParseConfigIni(0);
}

int LoadProgramConfig(DataConfig& config)
{
    if (config.FindProgramFolder() != 0) {
        ui::ShowError(kNoProgramFolderText);
        return 1;
    }
    return LoadConfigFromFolder(config, config.dataFolder);
}

std::string ConfigSummary(const DataConfig& config)
{
    int layouts = 0;
    for (int i = 0; i < kDataFileCount; ++i)
        if (FormatOf(i, 0).FieldNumber != 0) ++layouts;
    return "Config.ini: " + std::to_string(layouts) + (layouts == 1 ? " data file layout" : " data file layouts") +
           ", list-exchange protocol " + std::to_string(config.ListExchangeProtocol) + ".";
}
