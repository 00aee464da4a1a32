// Arbitrary bytes through the text and date utilities, checking the
// invariants that callers rely on.
#include "store/TextUtil.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

void CheckDate(const std::string& text)
{
    int32_t number = -1;
    bool has = DayNumberOf(text, number);
    Check(has == (IsBadDate(text) == 0));
    if (!has) {
        Check(number == 0);
        return;
    }
    Check(number >= 0 && number <= 9999 * 365 + 19 * 30 + 99);
}

void CheckTitle(const std::string& text)
{
    std::string title = text;
    NormalizeTitle(title, 0);
    Check(title == text);
    NormalizeTitle(title, 1);
    // Moving an article to the end adds one character each time, at most twice.
    Check(title.size() >= text.size() && title.size() <= text.size() + 2);
}

void CheckFuzzy(const std::string& text, const std::string& pattern)
{
    int previous = 1;
    for (int level = 0; level <= 6; ++level) {
        int result = FuzzyContains(text, pattern, level);
        Check(result == 0 || result == 1);
        if (level < 1 || level > 5) {
            Check(result == 0);
            continue;
        }
        // A higher level only asks for more.
        if (level > 1) Check(result <= previous);
        previous = result;
    }
    if (!pattern.empty() && text.find(pattern) != std::string::npos) Check(FuzzyContains(text, pattern, 5) == 1);
}

void CheckMultiValue(const std::string& text)
{
    MultiValue values;
    SplitMultiValue(values, text);
    for (const std::string& value : values) Check(value.size() <= 99 && value.find(',') == std::string::npos);

    // Joining keeps the first value, and the second and later non-empty ones.
    MultiValue expected = {values[0], "", "", ""};
    if (!values[1].empty()) {
        size_t next = 1;
        for (size_t i = 1; i < 4; ++i)
            if (!values[i].empty()) expected[next++] = values[i];
    }
    MultiValue again;
    SplitMultiValue(again, JoinMultiValue(values));
    Check(again == expected);
}

void CheckNoCase(const std::string& a, const std::string& b)
{
    int ab = CompareNoCase(a, b), ba = CompareNoCase(b, a);
    Check((ab < 0) == (ba > 0) && (ab == 0) == (ba == 0));
    Check(EqualsNoCase(a, b) == (ab == 0));
    // The code page's own folding includes the ASCII letters.
    Check(!EqualsNoCase(a, b) || EqualsNoCaseAnsi(a, b));
    Check(EqualsNoCaseAnsi(a, b) == EqualsNoCaseAnsi(b, a));
    Check(EqualsNoCase(a, ToLowerAscii(a)));
    Check(StartsWithNoCase(a + b, ToLowerAscii(a)));
}

int64_t ReadInt64(const uint8_t* data, size_t size)
{
    uint64_t value = 0;
    for (size_t i = 0; i < 8 && i < size; ++i) value |= static_cast<uint64_t>(data[i]) << (8 * i);
    return static_cast<int64_t>(value);
}

void CheckPlayTime(const uint8_t* data, size_t size)
{
    int64_t position = ReadInt64(data, size);
    int64_t duration = size > 8 ? ReadInt64(data + 8, size - 8) : 0;
    std::string text = FormatPlayTime(position % 100000, duration % 7200);
    Check(text.empty() == (duration % 7200 >= 3600));
    if (!text.empty()) Check(text.find(" / ") != std::string::npos && text.size() >= 13);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The fuzzy match is quadratic; titles and patterns are short.
    if (size > 4096) return 0;
    const std::string whole(reinterpret_cast<const char*>(data), size);
    CheckDate(whole);
    CheckTitle(whole);
    CheckMultiValue(whole);
    CheckPlayTime(data, size);

    // The first byte splits the rest into a text and a pattern.
    if (size >= 1) {
        std::string rest = whole.substr(1);
        size_t cut = rest.empty() ? 0 : data[0] % (rest.size() + 1);
        std::string text = rest.substr(0, cut), pattern = rest.substr(cut);
        if (text.size() <= 512 && pattern.size() <= 512) CheckFuzzy(text, pattern);
        CheckNoCase(text, pattern);
    }
    return 0;
}
