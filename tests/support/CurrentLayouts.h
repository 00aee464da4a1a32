// The layouts of a Config.ini read afresh into Config and the current set,
// so that a test starts from nothing an earlier test left.
#pragma once

#include <string>

#include "platform/ui_recorder.h"
#include "store/DataConfig.h"

namespace testing_support {

// Empties the current set of layouts.
inline void ClearCurrentLayouts() { ClearFormats(0); }

// Empties the current set, then reads `folder`'s Config.ini into Config and
// the current set. True when it was read and parsed without a message.
inline bool ReadLayouts(const std::string& folder)
{
    ClearCurrentLayouts();
    ui::Recorder recorder;
    Config.Reset();
    if (Config.LoadConfigIni(folder) != 0) return false;
    bool parsed = Config.ParseConfigIni(0) == 0;
    return parsed && recorder.Count() == 0;
}

}  // namespace testing_support
