// The first start after an installation or an update: what the program
// folder needs before the normal start-up, and the conversion that the
// update dialog runs. A new version brings its "Config.ini" in the folder
// "Install"; the conversion moves it into the program folder and converts
// the data files of every profile from the older layout into the one it
// defines. Every step is logged; a failure anywhere puts every profile back
// as it was, byte for byte, and leaves the program folder's "Config.ini"
// and "Install" as they were, so that the next start tries again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What DetectDataConversion finds.
enum ConversionNeed : int16_t {
    kNothingToConvert = 0,  // "Config.ini" and no "Install" folder
    kNoConfigIni = 1,       // a fresh installation, or the data of version 3.2
    kCannotCheck = 2,       // the program folder or "Install" cannot be entered
    kUpdate = 3,            // "Config.ini" and "Install": an update
};

extern const char* const kApplicationPathText;  // "Unable to locate application path"
extern const char* const kPreparingText;        // "Preparing to convert data files"

// The program folder P (ending in '\') looked at: whether it holds
// "Config.ini" (in any letter case) and a folder "Install". When P cannot be
// made the current folder, the message kApplicationPathText is shown first.
ConversionNeed DetectDataConversion(const std::string& programFolder);

using ConversionLogLine = std::function<void(const std::string& line)>;

struct ConversionRequest {
    std::string programFolder;  // P, ending in '\'
    // True: the profiles are in the delimited layout of P's older
    // "Config.ini" (an update); false: they hold version 3.2 line files.
    bool convertFromConfig = false;
};

// The update dialog's thread: 0 done, 1 failed. It fills Config, OldConfig
// and both sets of layouts while it runs and empties them again at the end,
// so that the start-up reads the new "Config.ini" afresh. Each line it logs
// goes to `log`, in order; the dialog logs kPreparingText before it starts.
int RunDataConversion(const ConversionRequest& request, const ConversionLogLine& log);
