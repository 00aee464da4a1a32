// Fuzzes the character-reference decoder (numeric and named references) and
// the anchor clean-up: the result is never longer than the input, never
// holds a NUL that the input lacked, a text without '&' comes back
// unchanged, and a text whose every '&' is written "&amp;" comes back as it
// was before, whatever references it held.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "retrieval/NamedReferences.h"
#include "retrieval/SearchPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string decoded = DecodeCharacterReferences(text);
    Check(decoded.size() <= text.size());
    Check(std::count(decoded.begin(), decoded.end(), '\0') == std::count(text.begin(), text.end(), '\0'));
    if (text.find('&') == std::string::npos) Check(decoded == text);
    // Each reference takes at most '&', the longest name and ';', and gives
    // one character.
    Check(decoded.size() * (kLongestReferenceName + 2) >= text.size());

    std::string escaped;
    for (char c : text) escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
    Check(DecodeCharacterReferences(escaped) == text);

    std::string anchored = text;
    RemoveFirstAnchorClose(anchored);
    Check(anchored.size() == text.size() || anchored.size() + 4 == text.size());
    return 0;
}
