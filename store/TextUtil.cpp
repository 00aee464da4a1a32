// Text and date utilities: titles, delimiters, the fuzzy match, dates and day
// numbers, multi-value texts, the play-time display and case-blind compares.
#include "store/TextUtil.h"

#include "platform/clock.h"
#include "platform/text.h"
#include "store/DataConfig.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsSmallLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The small words and Roman numerals that follow a blank: what step 2 made of
// them and what they become.
struct WordFix {
    const char* from;
    const char* to;
};
const WordFix kWordFixes[] = {{"And", "and"}, {"The", "the"}, {"Iii", "III"}, {"A", "a"},
                              {"Of", "of"},   {"Ii", "II"},   {"Iv", "IV"},   {"Vi", "VI"}};

// The word at `start` is `word` and is followed by a blank or the end.
bool WordAt(const std::string& text, size_t start, const char* word)
{
    size_t length = std::strlen(word);
    if (start + length > text.size()) return false;
    if (text.compare(start, length, word) != 0) return false;
    return start + length == text.size() || text[start + length] == ' ';
}

bool EndsWith(const std::string& text, const char* tail)
{
    size_t length = std::strlen(tail);
    return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

void AppendTwoDigits(std::string& out, int64_t value)
{
    if (value < 10) out += '0';
    out += std::to_string(value);
}

}  // namespace

std::string StrDup(const char* text) { return text ? std::string(text) : std::string(); }

void NormalizeTitle(std::string& title, int autoConvert)
{
    if (autoConvert == 0 || title.empty()) return;
    std::string& t = title;

    if (IsSmallLetter(t[0])) t[0] = static_cast<char>(t[0] - 'a' + 'A');
    for (size_t i = 1; i + 1 < t.size(); ++i)
        if (t[i] == ' ' && IsSmallLetter(t[i + 1])) t[i + 1] = static_cast<char>(t[i + 1] - 'a' + 'A');

    // Each fix is tried in turn on the same word, so "Iii" is settled before
    // "Ii" could take its first two letters.
    for (size_t i = 1; i < t.size(); ++i) {
        if (t[i] != ' ') continue;
        for (const WordFix& fix : kWordFixes)
            if (WordAt(t, i + 1, fix.from)) t.replace(i + 1, std::strlen(fix.to), fix.to);
    }

    if (t.compare(0, 4, "The ") == 0) t = t.substr(4) + ", The";
    if (t.compare(0, 2, "A ") == 0) t = t.substr(2) + ", A";
    // A title that already had its article at the end got it lowered above.
    if (EndsWith(t, ", the")) t[t.size() - 3] = 'T';
    if (EndsWith(t, ", a")) t[t.size() - 1] = 'A';
}

void SanitizeDelimiters(std::string& text, const FileFormat& format)
{
    for (char& c : text)
        if (c == format.RowDelimit || c == format.FieldDelimit || c == format.FieldSubDelimit) c = '0';
}

void SanitizeDelimiters(RecordText& text, const FileFormat& format)
{
    EditText(text, [&](std::string& bytes) { SanitizeDelimiters(bytes, format); });
}

void StripLastChar(std::string& text)
{
    if (!text.empty()) text.pop_back();
}

void AppendStar(std::string& text) { text += '*'; }

int FuzzyContains(std::string_view text, std::string_view pattern, int level)
{
    // Thresholds in hundredths, so that a share exactly at a level's boundary
    // qualifies without floating-point doubt.
    static const int kThresholds[] = {50, 65, 75, 85, 95};
    if (level < 1 || level > 5) return 0;
    if (pattern.empty() || pattern.size() > text.size()) return 0;
    const int64_t needed = kThresholds[level - 1];
    const int64_t length = static_cast<int64_t>(pattern.size());
    for (size_t s = 0; s + pattern.size() <= text.size(); ++s) {
        int64_t count = 0;
        for (size_t k = 0; k < pattern.size(); ++k) {
            int a = static_cast<unsigned char>(text[s + k]);
            int b = static_cast<unsigned char>(pattern[k]);
            if (a == b || a - b == 32 || b - a == 32) ++count;
        }
        if (count * 100 >= needed * length) return 1;
    }
    return 0;
}

int IsBadDate(const std::string& text)
{
    size_t length = text.size();
    if (length < 8 || length > 10) return 1;
    for (size_t i = 0; i < 4; ++i)
        if (!IsDigit(text[i])) return 1;
    if (text[4] != '/') return 1;
    // The second '/' stands after a month of one or two digits, and a day of
    // one or two digits follows it.
    size_t second = IsDigit(text[6]) ? 7 : 6;
    if (!IsDigit(text[5]) || text[second] != '/') return 1;
    size_t dayDigits = length - second - 1;
    if (dayDigits < 1 || dayDigits > 2) return 1;
    for (size_t i = second + 1; i < length; ++i)
        if (!IsDigit(text[i])) return 1;
    return 0;
}

bool DayNumberOf(const std::string& date, int32_t& dayNumber)
{
    dayNumber = 0;
    if (IsBadDate(date)) return false;
    const std::string& d = date;
    int year = (d[0] - '0') * 1000 + (d[1] - '0') * 100 + (d[2] - '0') * 10 + (d[3] - '0');

    // The month is read from its first digit as stored files have always been
    // read: "1999/0/5" has no second month digit and counts as month 0.
    int month;
    if (d[5] == '0')
        month = IsDigit(d[6]) ? d[6] - '0' : 0;
    else if (d[5] == '1')
        month = IsDigit(d[6]) ? 10 + (d[6] - '0') : 1;
    else
        month = d[5] - '0';

    int day;
    if (d.size() == 8)
        day = d[7] - '0';
    else if (d.size() == 9)
        day = d[6] != '/' ? d[8] - '0' : (d[7] - '0') * 10 + (d[8] - '0');
    else
        day = (d[8] - '0') * 10 + (d[9] - '0');

    dayNumber = year * 365 + month * 30 + day;
    return true;
}

void DayNumberAndToday(const std::string& date, int32_t& dayNumber, int32_t& today)
{
    DayNumberOf(date, dayNumber);
    clk::DateTime now = clk::UtcNow();
    today = now.year * 365 + now.month * 30 + now.day;
}

void GetTwoDayNumbers(const std::string& first, const std::string& second, int32_t& firstNumber, int32_t& secondNumber)
{
    DayNumberOf(first, firstNumber);
    DayNumberOf(second, secondNumber);
}

void GetThreeDayNumbers(const std::string& first, const std::string& second, const std::string& third,
                        int32_t& firstNumber, int32_t& secondNumber, int32_t& thirdNumber)
{
    DayNumberOf(first, firstNumber);
    DayNumberOf(second, secondNumber);
    DayNumberOf(third, thirdNumber);
}

void SplitMultiValue(MultiValue& values, std::string_view text)
{
    // The dialogs' genre tables hold 99 characters a value; a longer value is
    // cut there and the walk goes on at its comma.
    const size_t kMaxValue = 99;
    size_t pos = 0;
    for (std::string& value : values) {
        value.clear();
        if (pos >= text.size()) continue;
        size_t comma = text.find(',', pos);
        size_t end = comma == std::string_view::npos ? text.size() : comma;
        value.assign(text.substr(pos, std::min(end - pos, kMaxValue)));
        // After the comma the blank of ", " is skipped as well.
        pos = comma == std::string_view::npos ? text.size() : comma + 2;
    }
}

std::string JoinMultiValue(const MultiValue& values)
{
    std::string joined = values[0];
    if (values[1].empty()) return joined;
    joined += ", ";
    joined += values[1];
    for (size_t i = 2; i < values.size(); ++i) {
        if (values[i].empty()) continue;
        joined += ", ";
        joined += values[i];
    }
    return joined;
}

std::string FormatPlayTime(int64_t position, int64_t duration)
{
    if (position < 0) position = 0;
    if (duration < 0) duration = 0;
    if (duration >= 3600) return std::string();
    std::string out;
    AppendTwoDigits(out, duration < 60 ? 0 : position / 60);
    out += ':';
    AppendTwoDigits(out, position % 60);
    out += " / ";
    AppendTwoDigits(out, duration / 60);
    out += ':';
    AppendTwoDigits(out, duration % 60);
    return out;
}

bool EqualsNoCaseAnsi(std::string_view a, std::string_view b) { return text::EqualIgnoringCaseAnsi(a, b); }

std::string ToLowerAscii(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower) c = FoldCase(c);
    return lower;
}

int64_t ParseDecimal64(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Gathered as a negative number, whose range reaches one further.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        if (value < (INT64_MIN + digit) / 10) {
            value = INT64_MIN;
        } else {
            value = value * 10 - digit;
        }
    }
    if (negative) return value;
    return value == INT64_MIN ? INT64_MAX : -value;
}

int32_t ParseDecimal(std::string_view text)
{
    int64_t value = ParseDecimal64(text);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}
