// Pieces the fuzz targets share: a check that names the failing line, the
// message boxes answered without a window, and the layout test the list
// targets use before they expect a save to read back to itself.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/ui.h"
#include "store/DataConfig.h"
#include "store/TextUtil.h"

namespace fuzz_support {

inline void CheckAt(bool condition, int line)
{
    if (condition) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

// Every box is answered OK at once; installed once per process.
inline void SilenceMessageBoxes()
{
    static bool silenced = [] {
        ui::SetMessageBoxHandler([](ui::Window, const char*, const char*, unsigned) { return ui::kIdOk; });
        return true;
    }();
    (void)silenced;
}

// True when the fields stand in Order 0, 1, 2... and no name comes twice (a
// layout naming one field twice writes it twice from one slot).
inline bool FieldsInOrderAndDistinct(const FileFormat& format)
{
    for (size_t i = 0; i < format.fields.size(); ++i)
        if (format.fields[i].order != static_cast<int>(i)) return false;
    for (size_t i = 0; i < format.fields.size(); ++i)
        for (size_t j = i + 1; j < format.fields.size(); ++j)
            if (EqualsNoCase(format.fields[i].name, format.fields[j].name)) return false;
    return true;
}

}  // namespace fuzz_support

#define Check(condition) fuzz_support::CheckAt((condition), __LINE__)
