// The text seam on Win32: the system's own comparison for the ANSI code page.
#include "platform/text.h"

#include <windows.h>

#include <climits>

namespace text {

bool EqualIgnoringCaseAnsi(std::string_view a, std::string_view b)
{
    if (a.size() > INT_MAX || b.size() > INT_MAX) return false;
    if (a.empty() || b.empty()) return a.size() == b.size();
    return ::CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                            static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace text
