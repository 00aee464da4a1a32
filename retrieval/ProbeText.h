// Small helpers the two video probes share: ids, byte order, number texts.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace probe_text {

// The four bytes at `bytes` are `id`, ignoring letter case.
inline bool IdIs(const uint8_t* bytes, const char* id)
{
    for (int i = 0; i < 4; ++i) {
        uint8_t a = bytes[i], b = static_cast<uint8_t>(id[i]);
        if (a >= 'A' && a <= 'Z') a = static_cast<uint8_t>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<uint8_t>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

inline uint16_t ReadU16BE(const uint8_t* b) { return static_cast<uint16_t>(b[0] << 8 | b[1]); }

// printf into a string; the texts here are a few characters long.
inline std::string Format(const char* format, ...)
{
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace probe_text
