// The seven counters of one template export, advanced by the body and footer
// writers and by the trailer links.
#pragma once

#include <cstdint>

struct ExportCounters {
    int32_t moviesThisPage = 0;    // "{EXPORT_MOVIECOUNT}"; 0 at every page start
    int32_t moviesTotal = 0;       // films of the exported list (1 for a single film)
    int32_t discsThisPage = 0;     // 0 at every page start
    int32_t discsTotal = 0;        // 0 at the export's start
    int32_t trailersThisPage = 0;  // one per trailer link written; 0 at every page start
    int32_t trailersTotal = 0;     // 0 at the export's start
    int32_t pageCount = 0;         // pages of the export
};
