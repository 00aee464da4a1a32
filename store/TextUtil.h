// Text and date utilities shared by every subsystem: the title normaliser,
// the delimiter sanitiser, the fuzzy title match, date checks and day
// numbers, multi-value texts and the play-time display.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class FileFormat;

// An owned copy; kept for code that works on C texts (a null text gives "").
std::string StrDup(const char* text);

// Reshapes a film title (capitals, small words, Roman numerals, a leading
// article moved to the end). Does nothing when autoConvert is 0; callers
// pass the "AutoConvert" setting.
void NormalizeTitle(std::string& title, int autoConvert);

// Replaces, in place, each of the format's three delimiter characters by '0'.
void SanitizeDelimiters(std::string& text, const FileFormat& format);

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
void GetTwoDayNumbers(const std::string& first, const std::string& second, int32_t& firstNumber,
                      int32_t& secondNumber);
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

// Letter-case-blind comparison of the 8-bit texts, as the lists use it
// (only 'A'-'Z' and 'a'-'z' fold).
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::string ToLowerAscii(const std::string& text);
