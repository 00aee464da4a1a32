// Text and date utilities shared by every subsystem: the title normaliser,
// the delimiter sanitiser, the fuzzy title match, date checks and day
// numbers, multi-value texts, the play-time display, and the one home of
// letter-case folding, case-blind comparison and "like atoi" numbers.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "store/RecordText.h"

class FileFormat;

// An owned copy; kept for code that works on C texts (a null text gives "").
std::string StrDup(const char* text);

// Reshapes a film title (capitals, small words, Roman numerals, a leading
// article moved to the end). Does nothing when autoConvert is 0; callers
// pass the "AutoConvert" setting.
void NormalizeTitle(std::string& title, int autoConvert);

// Replaces, in place, each of the format's three delimiter characters by '0'.
void SanitizeDelimiters(std::string& text, const FileFormat& format);
// The same for a record text, which then owns its bytes.
void SanitizeDelimiters(RecordText& text, const FileFormat& format);

// Removes the last character (nothing on an empty text).
void StripLastChar(std::string& text);
// Appends "*".
void AppendStar(std::string& text);

// 1 when the pattern occurs approximately in the text at level 1 to 5, else 0.
int FuzzyContains(std::string_view text, std::string_view pattern, int level);

// 0 for a valid date text (YYYY/M/D, YYYY/M/DD, YYYY/MM/D, YYYY/MM/DD), else 1.
int IsBadDate(const std::string& text);

// The day number (year*365 + month*30 + day) of a valid date text. A text
// that is not a valid date has none: false, and `dayNumber` is set to 0.
bool DayNumberOf(const std::string& date, int32_t& dayNumber);
// The day number of `date` and today's day number (UTC system date).
void DayNumberAndToday(const std::string& date, int32_t& dayNumber, int32_t& today);
void GetTwoDayNumbers(const std::string& first, const std::string& second, int32_t& firstNumber, int32_t& secondNumber);
void GetThreeDayNumbers(const std::string& first, const std::string& second, const std::string& third,
                        int32_t& firstNumber, int32_t& secondNumber, int32_t& thirdNumber);

// Up to four values of a multi-value text such as "Action, Comedy".
using MultiValue = std::array<std::string, 4>;
void SplitMultiValue(MultiValue& values, std::string_view text);
// The joined text (its own string: workers call this too).
std::string JoinMultiValue(const MultiValue& values);

// The trailer player's time display, "03:07 / 12:45"; empty for a duration
// of an hour or more.
std::string FormatPlayTime(int64_t position, int64_t duration);

// Letter case ---------------------------------------------------------------
// Only 'A'-'Z' fold, to 'a'-'z'; every other byte (8-bit letters too) is
// itself. Every case-blind rule of the program (list order, look-ups, the
// NULL marker, Config.ini and skin keywords) folds through this.
inline char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The order of two texts with letters folded, as bytes: <0, 0, >0. Equal
// bytes are skipped eight at a time and only a difference is folded, since
// loads and sorted inserts call this for every record.
inline int CompareNoCase(std::string_view a, std::string_view b)
{
    size_t common = a.size() < b.size() ? a.size() : b.size();
    const char* x = a.data();
    const char* y = b.data();
    size_t i = 0;
    while (i < common) {
        if (i + 8 <= common) {
            uint64_t p, q;
            std::memcpy(&p, x + i, 8);
            std::memcpy(&q, y + i, 8);
            if (p == q) {
                i += 8;
                continue;
            }
        }
        if (x[i] != y[i]) {
            unsigned char c = static_cast<unsigned char>(FoldCase(x[i]));
            unsigned char d = static_cast<unsigned char>(FoldCase(y[i]));
            if (c != d) return c < d ? -1 : 1;
        }
        ++i;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

inline bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return prefix.size() <= text.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Names the file system compares, such as profile names, are another rule:
// the same but for letter case as Windows sees it in the ANSI code page,
// where an accented capital and its small letter are one letter too.
bool EqualsNoCaseAnsi(std::string_view a, std::string_view b);

std::string ToLowerAscii(const std::string& text);

// Numbers "like atoi" -----------------------------------------------------------
// Leading white space (blank, TAB, line ends, vertical tab, form feed), an
// optional sign, then decimal digits up to the first other character; no
// digits give 0. Unlike atoi a value out of range saturates instead of
// overflowing, so both builds read the same number from the same text.
int64_t ParseDecimal64(std::string_view text);
// The same, clamped to 32 bits (movie ids, flags, skin numbers).
int32_t ParseDecimal(std::string_view text);
