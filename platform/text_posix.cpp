// The text seam off Windows: code page 1252, the ANSI code page the
// program's texts are written in, with its capitals folded to small letters.
#include "platform/text.h"

#include <array>
#include <cstdint>

namespace text {

namespace {

std::array<uint8_t, 256> MakeFoldTable()
{
    std::array<uint8_t, 256> fold{};
    for (int c = 0; c < 256; ++c) fold[c] = static_cast<uint8_t>(c);
    for (int c = 'A'; c <= 'Z'; ++c) fold[c] = static_cast<uint8_t>(c + 32);
    // Agrave to Thorn, but for the multiplication sign.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) fold[c] = static_cast<uint8_t>(c + 32);
    fold[0x8A] = 0x9A;  // S caron
    fold[0x8C] = 0x9C;  // OE
    fold[0x8E] = 0x9E;  // Z caron
    fold[0x9F] = 0xFF;  // Y diaeresis
    return fold;
}

const std::array<uint8_t, 256> kFold = MakeFoldTable();

}  // namespace

bool EqualIgnoringCaseAnsi(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (kFold[static_cast<uint8_t>(a[i])] != kFold[static_cast<uint8_t>(b[i])]) return false;
    return true;
}

}  // namespace text
