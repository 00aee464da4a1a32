// Arbitrary bytes as the text of Config.ini: the parse must end, without a
// crash, whatever the text holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "store/DataConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::SilenceMessageBoxes();

    // The first byte picks the set, so both sets and the "parse nothing"
    // value are reached.
    int useOlderFormats = size > 0 ? data[0] % 3 : 0;
    DataConfig config;
    config.SetConfigText(std::string(reinterpret_cast<const char*>(data), size));
    config.ParseConfigIni(useOlderFormats);
    // Whatever was parsed, the start-up's check of the layouts runs through.
    CheckLayouts(config, useOlderFormats == 1 ? 1 : 0);
    for (int set = 0; set < 2; ++set) {
        for (int i = 0; i < kDataFileCount; ++i) {
            const FileFormat& format = FormatOf(i, set);
            for (size_t f = 1; f < format.fields.size(); ++f)
                if (format.fields[f - 1].order > format.fields[f].order) __builtin_trap();
        }
        ClearFormats(set);
    }
    return 0;
}
