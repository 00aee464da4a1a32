// The named character references of the ANSI code page (Windows-1252) that
// film-database pages use: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", the
// Latin-1 set from "&nbsp;" to "&yuml;", and the code page's own signs in
// 0x80 to 0x9F ("&euro;", "&ndash;", "&rsquo;"...).
#pragma once

#include <string_view>

// The character a reference's name (between '&' and ';', letter case
// counting) stands for; 0 for a name that is none of them.
char NamedReferenceChar(std::string_view name);

// The longest name of the table ("Agrave", "frac14"...).
constexpr size_t kLongestReferenceName = 6;
