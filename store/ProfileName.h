// The check every profile name passes before a path is built from it.
#pragma once

#include <string>

// 1 to 20 characters, none of \ / : * ? " < > |, no control character, not
// "." or "..", no leading or trailing blank or dot.
bool IsValidProfileName(const std::string& name);
