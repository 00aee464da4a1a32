// Fuzzes the numeric-reference decoder and the anchor clean-up: the result
// is never longer than the input, never holds a NUL that the input lacked,
// and a text without '&' comes back unchanged.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "retrieval/SearchPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string decoded = DecodeNumericEntities(text);
    Check(decoded.size() <= text.size());
    Check(std::count(decoded.begin(), decoded.end(), '\0') == std::count(text.begin(), text.end(), '\0'));
    if (text.find('&') == std::string::npos) Check(decoded == text);
    // Each reference takes at most six characters and gives one.
    Check(decoded.size() * 6 >= text.size());

    std::string anchored = text;
    RemoveFirstAnchorClose(anchored);
    Check(anchored.size() == text.size() || anchored.size() + 4 == text.size());
    return 0;
}
