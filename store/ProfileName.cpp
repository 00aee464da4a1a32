// Profile names become folder and file names: only safe ones pass.
#include "store/ProfileName.h"

#include <cstring>

bool IsValidProfileName(const std::string& name)
{
    if (name.empty() || name.size() > 20) return false;
    if (name == "." || name == "..") return false;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 32) return false;
        if (std::strchr("\\/:*?\"<>|", c)) return false;
    }
    char first = name.front(), last = name.back();
    if (first == ' ' || first == '.' || last == ' ' || last == '.') return false;
    return true;
}
