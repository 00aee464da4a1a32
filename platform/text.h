// The text seam: comparisons that must match what Windows does with the
// 8-bit ANSI texts of the program.
#pragma once

#include <string_view>

namespace text {

// True when the two texts are the same but for letter case, as Windows
// compares them in the ANSI code page (CompareStringA with NORM_IGNORECASE
// on Win32; elsewhere the letters of code page 1252, whose capitals and
// small letters are paired by a table).
bool EqualIgnoringCaseAnsi(std::string_view a, std::string_view b);

}  // namespace text
