// Reporting what reached a guard.
#include "platform/guard.h"

#include <string>

namespace guard {

void ReportFault(const char* where, const char* what) noexcept
{
    // Building the text may itself run out of memory: the plain message then.
    try {
        ui::ShowError(std::string("Unexpected error in ") + where + ": " + what);
    } catch (...) {
        ui::ShowOutOfMemory();
    }
}

}  // namespace guard
