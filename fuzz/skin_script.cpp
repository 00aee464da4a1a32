// Fuzz target: a skin script through both passes, the checks on the names
// and addresses it gives, and the same bytes as a bitmap file header.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Skin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    SkinParseResult parsed = ParseSkinScriptFile(text);
    if (parsed.result == 0) {
        const SkinValues& v = parsed.values;
        IsPlainSkinFileName(v.name);
        IsPlainSkinFileName(v.mainBitmapFile);
        IsSkinWebAddress(v.homePage);
        IsSkinMailAddress(v.email);
    } else if (parsed.expectedTag.empty() || parsed.expectedTag.front() != '<') {
        __builtin_trap();  // a failure always names the tag it expected
    }
    BitmapFileInfo info;
    if (CheckBitmapFile(text, info) == 0 &&
        (info.width < 1 || info.height < 1 || info.width > kMaxSkinBitmapSide || info.height > kMaxSkinBitmapSide))
        __builtin_trap();
    return 0;
}
