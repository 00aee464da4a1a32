// Empties the current set of layouts, so that a test reading a Config.ini
// starts from nothing an earlier test left.
#pragma once

#include "store/DataConfig.h"

namespace testing_support {

inline void ClearCurrentLayouts()
{
    for (int i = 0; i < kDataFileCount; ++i) {
        FileFormat& format = FormatOf(i, 0);
        format.FreeFieldDefs();
        format.RowDelimit = format.FieldDelimit = format.FieldSubDelimit = '0';
        format.FieldNumber = 0;
    }
}

}  // namespace testing_support
