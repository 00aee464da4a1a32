// Title normalising, the fuzzy match, dates and day numbers, multi-value
// texts, the play-time display and the case-blind compares.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "store/DataConfig.h"
#include "store/TextUtil.h"

namespace {

struct TitleCase {
    const char* in;
    const char* out;
};

TEST(NormalizeTitle, ReshapesTitles)
{
    // A leading "the" or "a" moves to the end behind a comma, but not when it is the whole title.
    // "of", "the" and "and" stay small inside a title and are capitalised at its start; "for" is
    // not among them. A Roman numeral is raised when it is a whole word after another word, so
    // "rocky iv" changes to "Rocky IV" while "rocky ivy" and a lone "Iii" do not.
    const TitleCase cases[] = {
        {"the lord of the rings", "Lord of the Rings, The"},
        {"a beautiful mind", "Beautiful Mind, A"},
        {"rocky iv", "Rocky IV"},
        {"rocky vi", "Rocky VI"},
        {"rocky v", "Rocky V"},
        {"godfather part iii", "Godfather Part III"},
        {"star wars episode ii", "Star Wars Episode II"},
        {"Matrix, the", "Matrix, The"},
        {"Beautiful Mind, a", "Beautiful Mind, A"},
        {"theater", "Theater"},
        {"the", "The"},
        {"a", "A"},
        {"of mice and men", "Of Mice and Men"},
        {"and justice for all", "And Justice For All"},
        // Only a blank starts a word; '-' and '(' do not.
        {"x-men (the movie)", "X-men (the Movie)"},
        {"the a-team", "A-team, The"},
        // Upper-case words are not the small words the fixes look for.
        {"LORD OF THE RINGS", "LORD OF THE RINGS"},
        {"Iii", "Iii"},
        {"rocky ivy", "Rocky Ivy"},
        {"", ""},
    };
    for (const TitleCase& c : cases) {
        std::string title = c.in;
        NormalizeTitle(title, 1);
        EXPECT_EQ(title, c.out) << c.in;
    }
}

TEST(NormalizeTitle, LeavesTitleAloneWhenAutoConvertIsOff)
{
    std::string title = "the lord of the rings";
    // Zero switches the whole reshaping off, so not even the first letter is raised.
    NormalizeTitle(title, 0);
    EXPECT_EQ(title, "the lord of the rings");
}

// The pattern is laid over the text at each start where it fits, and the share of matching
// characters must reach what the level asks for. A pattern longer than the text, an empty pattern
// and a level outside 1 to 5 give 0, even when both texts are equal.
TEST(FuzzyContains, MatchesWithinTheLevelShare)
{
    EXPECT_EQ(FuzzyContains("The Matrix", "matrix", 5), 1);
    // One letter in six differs: a share of 0.83.
    EXPECT_EQ(FuzzyContains("The Matrix", "matrox", 4), 0);
    EXPECT_EQ(FuzzyContains("The Matrix", "matrox", 3), 1);
    EXPECT_EQ(FuzzyContains("Matrix", "The Matrix", 1), 0);
    EXPECT_EQ(FuzzyContains("Matrix", "", 1), 0);
    EXPECT_EQ(FuzzyContains("", "", 1), 0);
    EXPECT_EQ(FuzzyContains("Matrix", "Matrix", 0), 0);
    EXPECT_EQ(FuzzyContains("Matrix", "Matrix", 6), 0);
    // The last start position where the pattern still fits counts.
    EXPECT_EQ(FuzzyContains("xxxxab", "ab", 5), 1);
}

// Shares of 0.5, 0.65, 0.75, 0.85 and 0.95 still match at levels 1 to 5. The cases sit on these
// limits, so a share that is rounded down slightly, such as 17 / 20 at level 4, would fail here.
TEST(FuzzyContains, ShareExactlyAtTheThresholdQualifies)
{
    struct Case {
        int length, matches, level, expected;
    };
    const Case cases[] = {
        {4, 2, 1, 1},   {20, 9, 1, 0},  {20, 13, 2, 1}, {20, 12, 2, 0}, {4, 3, 3, 1},    {4, 3, 4, 0},
        {20, 17, 4, 1}, {20, 16, 4, 0}, {20, 19, 5, 1}, {20, 18, 5, 0}, {100, 95, 5, 1}, {100, 94, 5, 0},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'a');
        // Text and pattern are equally long, so there is one position to compare and the share is
        // exactly matches / length. 'a' and 'z' are 25 apart and therefore do not match as the two
        // cases of a letter.
        std::string pattern = std::string(c.matches, 'a') + std::string(c.length - c.matches, 'z');
        EXPECT_EQ(FuzzyContains(text, pattern, c.level), c.expected)
            << c.matches << "/" << c.length << " at level " << c.level;
    }
}

// Two characters match when their codes differ by 32, the distance between upper and lower case,
// whether or not they are letters: '0' is 48 and 'P' is 80. EqualsNoCase is stricter and keeps "@"
// and "`" apart.
TEST(FuzzyContains, ThirtyTwoApartMatchesForEveryCharacter)
{
    EXPECT_EQ(FuzzyContains("@", "`", 5), 1);
    EXPECT_EQ(FuzzyContains("!", "A", 5), 1);
    EXPECT_EQ(FuzzyContains("0", "P", 5), 1);
    EXPECT_EQ(FuzzyContains("\xC9", "\xE9", 5), 1);
    EXPECT_EQ(FuzzyContains("1", "2", 1), 0);
    EXPECT_EQ(FuzzyContains("a", "b", 1), 0);
}

// The check covers the form alone: four digits, a slash, one or two digits, a slash, one or two
// digits, and nothing before or after. Month and day are not checked for range, so "2024/99/99"
// and "0000/0/0" pass.
TEST(Dates, ValidFormsOnly)
{
    for (const char* good : {"1999/3/7", "1999/03/7", "1999/3/07", "1999/03/07", "0000/0/0", "2024/99/99"})
        EXPECT_EQ(IsBadDate(good), 0) << good;
    for (const char* bad :
         {"99/03/07", "1999-03-07", "1999/003/7", "1999/3/123", "1999/3/7x", "", "1999/3/", "1999/03/07/", "1999//7/7",
          "1999/3//7", "1999/12/", "199a/3/7", " 1999/3/7", "1999/03/0a", "1999/3/7\n"})
        EXPECT_EQ(IsBadDate(bad), 1) << bad;
    // The length of 8 keeps the zero byte in the string; without it the text would end after the
    // second slash. The byte has to be seen as a character that is no digit.
    EXPECT_EQ(IsBadDate(std::string("1999/3/\0", 8)), 1);
}

TEST(Dates, DayNumbersOfEveryForm)
{
    struct Case {
        const char* date;
        int year, month, day;
    };
    const Case cases[] = {
        {"1999/3/7", 1999, 3, 7},     {"1999/03/7", 1999, 3, 7},    {"1999/3/07", 1999, 3, 7},
        {"1999/03/07", 1999, 3, 7},   {"1999/12/31", 1999, 12, 31}, {"1999/1/1", 1999, 1, 1},
        {"2001/1/15", 2001, 1, 15},   {"2001/10/5", 2001, 10, 5},   {"2001/11/5", 2001, 11, 5},
        {"2001/12/25", 2001, 12, 25}, {"2001/9/30", 2001, 9, 30},   {"2001/0/5", 2001, 0, 5},
    };
    for (const Case& c : cases) {
        int32_t number = -1;
        EXPECT_TRUE(DayNumberOf(c.date, number)) << c.date;
        // Every month counts as 30 days and every year as 365, so the numbers serve for rough
        // distances and not as calendar days: 1999/3/7 is 1999 * 365 + 3 * 30 + 7 = 729732.
        EXPECT_EQ(number, c.year * 365 + c.month * 30 + c.day) << c.date;
    }
    int32_t last = 0, first = 0;
    GetTwoDayNumbers("1999/12/31", "1999/1/1", last, first);
    // (12 * 30 + 31) - (30 + 1) = 360, where the calendar has 364 days between the two dates.
    EXPECT_EQ(last - first, 360);
}

TEST(Dates, BadDateHasNoDayNumber)
{
    for (const char* bad : {"", "1", "1999", "1999/3", "1999/3/", "19990307", "1999/3/7x"}) {
        // Starts at -1 so that the 0 below is known to be written by the failing call and not left
        // over.
        int32_t number = -1;
        EXPECT_FALSE(DayNumberOf(bad, number)) << bad;
        EXPECT_EQ(number, 0) << bad;
    }
    int32_t a = -1, b = -1, c = -1;
    // Each date is converted by itself: a bad one gives 0 in its own place and does not disturb
    // the others.
    GetThreeDayNumbers("2000/1/1", "junk", "", a, b, c);
    EXPECT_EQ(a, 2000 * 365 + 30 + 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
}

TEST(Dates, TodayComesFromTheUtcClock)
{
    // The clock answers with 21 December for UTC and 2 January for local time, so reading the
    // wrong one changes the day number by far more than a day.
    clk::SetClockForTests([](bool utc) {
        clk::DateTime t;
        t.year = 2026;
        t.month = utc ? 12 : 1;
        t.day = utc ? 21 : 2;
        return t;
    });
    int32_t number = -1, today = -1;
    DayNumberAndToday("2026/12/1", number, today);
    EXPECT_EQ(number, 2026 * 365 + 12 * 30 + 1);
    EXPECT_EQ(today, 2026 * 365 + 12 * 30 + 21);
    // A bad date sets its own number to 0, and today's number is still filled in.
    DayNumberAndToday("not a date", number, today);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(today, 2026 * 365 + 12 * 30 + 21);
    // Takes the fixed clock away again; it would otherwise stay in force for the tests that
    // follow.
    clk::SetClockForTests(nullptr);
}

TEST(MultiValue, SplitsUpToFourValues)
{
    struct Case {
        std::string text;
        MultiValue values;
    };
    // Longer than the 99 characters kept of one value. The rest is cut off, and the value after
    // the comma is still found.
    const std::string longValue(150, 'x');
    const Case cases[] = {
        {"Action, Comedy", {"Action", "Comedy", "", ""}},
        {"Action", {"Action", "", "", ""}},
        {"", {"", "", "", ""}},
        {"a, b, c, d, e, f", {"a", "b", "c", "d"}},
        {"a, b, c, d", {"a", "b", "c", "d"}},
        {"a,", {"a", "", "", ""}},
        {"a, ", {"a", "", "", ""}},
        {", b", {"", "b", "", ""}},
        // The character after a comma is skipped whatever it is.
        {"Action,Comedy", {"Action", "omedy", "", ""}},
        {longValue + ", Drama", {std::string(99, 'x'), "Drama", "", ""}},
        {std::string(99, 'y') + ", z", {std::string(99, 'y'), "z", "", ""}},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that the split clears the places it has no value for. Values
        // beyond the fourth are dropped.
        MultiValue values = {"old", "old", "old", "old"};
        SplitMultiValue(values, c.text);
        EXPECT_EQ(values, c.values) << c.text;
    }
}

// The second value decides: when it is empty the result is the first value alone, even if a third
// is present. When it is filled, empty values after it are passed over without leaving a comma.
TEST(MultiValue, JoinsNonEmptyValuesAfterTheSecond)
{
    EXPECT_EQ(JoinMultiValue({"Action", "", "Drama", ""}), "Action");
    EXPECT_EQ(JoinMultiValue({"a", "b", "", "d"}), "a, b, d");
    EXPECT_EQ(JoinMultiValue({"a", "b", "c", "d"}), "a, b, c, d");
    EXPECT_EQ(JoinMultiValue({"a", "b", "", ""}), "a, b");
    EXPECT_EQ(JoinMultiValue({"", "", "", ""}), "");
    // Each call has its own result.
    std::string first = JoinMultiValue({"a", "b", "", ""});
    std::string second = JoinMultiValue({"c", "", "", ""});
    EXPECT_EQ(first, "a, b");
    EXPECT_EQ(second, "c");

    MultiValue values;
    SplitMultiValue(values, "War, Drama, History");
    EXPECT_EQ(JoinMultiValue(values), "War, Drama, History");
}

// Both times are in seconds, so 187 of 765 reads "03:07 / 12:45". There is no place for hours: a
// duration of 3600 or more gives an empty text, and 3599 is the longest that is shown.
TEST(FormatPlayTime, MinutesAndSecondsOfPositionAndDuration)
{
    struct Case {
        int64_t position, duration;
        const char* text;
    };
    const Case cases[] = {
        {5, 65, "00:05 / 01:05"},
        {187, 765, "03:07 / 12:45"},
        {30, 59, "00:30 / 00:59"},
        {0, 60, "00:00 / 01:00"},
        {0, 0, "00:00 / 00:00"},
        {3599, 3599, "59:59 / 59:59"},
        {0, 3600, ""},
        {10, 100000, ""},
        {600, 610, "10:00 / 10:10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPlayTime(c.position, c.duration), c.text) << c.position << " " << c.duration;
}

TEST(SmallTextHelpers, CopiesStarsAndDelimiters)
{
    EXPECT_EQ(StrDup(nullptr), "");
    EXPECT_EQ(StrDup("Anna"), "Anna");

    std::string name = "Anna";
    AppendStar(name);
    EXPECT_EQ(name, "Anna*");
    StripLastChar(name);
    EXPECT_EQ(name, "Anna");
    std::string empty;
    // An empty text stays empty, so a caller need not check the length first.
    StripLastChar(empty);
    EXPECT_EQ(empty, "");

    FileFormat format;
    std::string text = "a|b~c^d";
    // A format with no delimiters set changes nothing. Once the three are set, each occurrence in
    // the text is replaced by the character '0', which keeps the length and leaves no delimiter
    // inside a value.
    SanitizeDelimiters(text, format);
    EXPECT_EQ(text, "a|b~c^d");
    format.RowDelimit = '|';
    format.FieldDelimit = '~';
    format.FieldSubDelimit = '^';
    SanitizeDelimiters(text, format);
    EXPECT_EQ(text, "a0b0c0d");
}

TEST(NoCase, FoldsOnlyAsciiLettersAndComparesBytesUnsigned)
{
    EXPECT_EQ(CompareNoCase("Matrix", "mATRIX"), 0);
    EXPECT_LT(CompareNoCase("alien", "Brazil"), 0);
    EXPECT_GT(CompareNoCase("Brazil", "alien"), 0);
    EXPECT_LT(CompareNoCase("abc", "ABCD"), 0);
    EXPECT_GT(CompareNoCase("abcd", "ABC"), 0);
    // Letters are lowered, so the characters between 'Z' and 'a' sort first.
    EXPECT_LT(CompareNoCase("[", "A"), 0);
    EXPECT_LT(CompareNoCase("_x", "ax"), 0);
    // Bytes above 127 are not folded and sort after every ASCII character.
    EXPECT_NE(CompareNoCase("\xC9", "\xE9"), 0);
    // Where char is signed, \xE9 is a negative number and would sort before 'z', so the bytes have
    // to be compared as unsigned.
    EXPECT_GT(CompareNoCase("\xE9", "z"), 0);

    EXPECT_TRUE(EqualsNoCase("The Matrix", "THE MATRIX"));
    EXPECT_FALSE(EqualsNoCase("The Matrix", "The Matrix "));
    EXPECT_FALSE(EqualsNoCase("@", "`"));
    EXPECT_TRUE(StartsWithNoCase("The Matrix", "the m"));
    EXPECT_TRUE(StartsWithNoCase("The Matrix", ""));
    EXPECT_FALSE(StartsWithNoCase("The", "The Matrix"));
    // The literal is split because 'B' and 'C' are hex digits and would be read as part of the
    // escape. The byte \xC0 must come through unchanged.
    EXPECT_EQ(ToLowerAscii("\xC0"
                           "BC[x]"),
              "\xC0"
              "bc[x]");
}

// Natively a table of code page 1252; under Wine the system's own
// comparison answers, and both must agree.
TEST(NoCase, AnsiNamesFoldTheLettersOfTheCodePage)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // The accented pairs cannot be matched by one fixed distance: \xC9 and \xE9 are 32 apart, \x8A
    // and \x9A are 16, \x9F and \xFF are 96. The signs \xD7 and \xF7 are 32 apart and yet no pair.
    const Case cases[] = {
        {"Anna", "aNNA", true},
        {"\xC9mile", "\xE9mile", true},          // E acute
        {"\xC4\xD6\xDC", "\xE4\xF6\xFC", true},  // A O U diaeresis
        {"\xD8ystein", "\xF8ystein", true},      // O stroke
        {"\xC5sa", "\xE5sa", true},              // A ring
        {"\xC7\xD1\xDE\xD0", "\xE7\xF1\xFE\xF0", true},
        {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF", true},  // S caron, OE, Z caron, Y diaeresis
        {"\xE9mile", "emile", false},                    // an accent is no letter case
        {"\xC9mile", "Emile", false},
        {"a\xD7"
         "b",
         "a\xF7"
         "b",
         false},  // multiplication and division signs
        {"Anna", "Anna ", false},
        {"Anna", "Ann", false},
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.equal, EqualsNoCaseAnsi(c.a, c.b)) << c.a << " / " << c.b;
        // Asked in both directions, since folding just one of the two texts would pass one way and
        // fail the other.
        EXPECT_EQ(c.equal, EqualsNoCaseAnsi(c.b, c.a)) << c.b << " / " << c.a;
    }
}

}  // namespace

// Reading stops at the first character that is no digit, and a text without digits gives 0. A
// value out of range stays at the nearest limit and does not wrap: 4294967295 fits 64 bits but
// becomes INT32_MAX in 32, where wrapping would give -1.
TEST(TextUtil, NumbersAreReadLikeAtoiAndSaturate)
{
    struct Case {
        const char* text;
        int64_t wide;
        int32_t narrow;
    } cases[] = {
        {"42", 42, 42},
        {"-7x", -7, -7},
        {"+5;", 5, 5},
        {"", 0, 0},
        {"NULL", 0, 0},
        {" \t\r\n\v\f12", 12, 12},  // atoi's white space
        {"- 3", 0, 0},              // no blank after the sign
        {"4294967295", 4294967295LL, INT32_MAX},
        {"99999999999999999999", INT64_MAX, INT32_MAX},
        {"-99999999999999999999", INT64_MIN, INT32_MIN},
        {"-9223372036854775808", INT64_MIN, INT32_MIN},
        {"-2147483649", -2147483649LL, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.wide, ParseDecimal64(c.text)) << c.text;
        EXPECT_EQ(c.narrow, ParseDecimal(c.text)) << c.text;
    }
}
