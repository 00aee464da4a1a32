// The database search: the term history, the title walk, the id and number
// look-ups, the date checks, the filters and what each kind records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DatabaseSearch.h"
#include "tests/core/CollectionFixture.h"

namespace {

using collection_test::OwnCollection;

// Sorts a copy by byte value, so capitals come before small letters: "Alien", "Aliens", "alien".
// The expected lists in the tests must be written in that order, and the order in which a search
// finds its titles is not tested.
std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// A small collection: films with ids, numbers, genres, ratings, media and
// comments, their film-database entries and entry dates.
class DatabaseSearchTest : public ::testing::Test {
protected:
    // The values are chosen to tell the searches apart. MASH has id 12 but number "3", so ids and
    // numbers cannot be confused, and "a1" and "A2" differ in case. MASH also gets no
    // film-database entry and no entry date, so the date searches have nothing to find for it.
    void SetUp() override
    {
        Film("Alien", 1, "Horror, Sci-Fi", "8/10", "a1", "DVD", "Box 1", "Present", "chestburster scene");
        Film("Batman", 2, "Action", "7/10", "A2", "VHS", "Box 2", "Absent", "");
        Film("MASH", 12, "Comedy, War", "7/10", "3", "DVD", "Box 1", "Present", "");
        Film("Matrix, The", 4, "Action, Sci-Fi", "9/10", "4", "Blu-ray", "Box 2", "Present", "red pill");
        Entry("Alien", "Ridley Scott", "Sigourney Weaver, Tom Skerritt", "1979", "2004/12/31");
        Entry("Batman", "Tim Burton", "Michael Keaton", "1989", "2004/1/15");
        Entry("Matrix, The", "Lana Wachowski", "Keanu Reeves, Carrie-Anne Moss", "1999", "2023/6/1");
    }

    // Fills the main list only; a film has a director, actors, a year or an entry date only after
    // a call to Entry with the same title.
    void Film(const std::string& title, int32_t id, const std::string& genre, const std::string& rating,
              const std::string& ugn, const std::string& medium, const std::string& location,
              const std::string& presence, const std::string& comments)
    {
        MovieRecord r;
        r.MovieName = title;
        r.SubEntry = "SINGLE";
        r.Genre = genre;
        r.Rating = rating;
        r.UGN = ugn;
        r.Medium = medium;
        r.Location = location;
        r.Presence = presence;
        r.Comments = comments;
        r.AGN = id;
        own.main.Insert(r);
    }

    // The title is the key in both lists and has to be spelled as in Film for the records to
    // belong together.
    void Entry(const std::string& title, const std::string& director, const std::string& actors,
               const std::string& year, const std::string& entryDate)
    {
        IMDbRecord data;
        data.Title = title;
        data.Director = director;
        data.Actors = actors;
        data.Year = year;
        own.imdb.Set(title, data);
        own.history.Set(title, entryDate, "0");
    }

    // The options belong to the fixture, so what one search records is still there for the next
    // one in the same test.
    SearchOutcome Run(int kind, const SearchInput& input)
    {
        SearchSources sources{own.main, own.imdb, own.history, nullptr};
        return RunSearchKind(kind, input, options, sources);
    }

    // Insists on the results status, so an expected empty list means that the search ran and found
    // nothing, not that it was refused or left things unchanged.
    std::vector<std::string> Titles(int kind, const SearchInput& input)
    {
        SearchOutcome outcome = Run(kind, input);
        EXPECT_EQ(SearchOutcome::kResults, outcome.status) << kind;
        return Sorted(outcome.titles);
    }

    SearchInput Term(const std::string& term)
    {
        SearchInput input;
        input.term = term;
        return input;
    }

    // These are the test's own lists, built anew for each test, so nothing has to be cleared
    // afterwards.
    OwnCollection own;
    SearchOptions options;
};

TEST_F(DatabaseSearchTest, TitlesBeginningWithTheTermInAnyCaseEachOnce)
{
    SearchInput input = Term("ma");
    // The title search walks the lines given here, not the main list. Batman has "ma" in the
    // middle and is not found, as only the beginning counts.
    input.shownTitles = {"Batman", "MASH", "Matrix, The", "Alien"};
    EXPECT_EQ((std::vector<std::string>{"MASH", "Matrix, The"}), Titles(kSearchTitles, input));
    // Titles that differ only in letter case are all found; a line shown
    // twice is listed once.
    input = Term("ALI");
    // "Aliens" and "Heat" are not in the collection at all, which shows that the shown lines alone
    // decide.
    input.shownTitles = {"Alien", "alien", "Aliens", "Alien", "Heat"};
    EXPECT_EQ((std::vector<std::string>{"Alien", "Aliens", "alien"}), Titles(kSearchTitles, input));
    // Each title begins with the empty term, so all are found, still without the repeated "Heat".
    input = Term("");
    input.shownTitles = {"Heat", "Alien", "Heat"};
    EXPECT_EQ((std::vector<std::string>{"Alien", "Heat"}), Titles(kSearchTitles, input));
    EXPECT_EQ(kSearchTitles, options.kind);
}

TEST_F(DatabaseSearchTest, IdsAreReadLikeNumbersWithTheirRangeChecked)
{
    struct Case {
        const char* term;
        std::vector<std::string> found;
    };
    // Reading stops at the first character that is not a digit, so "12abc" gives 12, and a leading
    // blank or plus sign is accepted. A term without a number is no error but finds nothing.
    const Case cases[] = {
        {"12abc", {"MASH"}}, {" 4", {"Matrix, The"}}, {"+1", {"Alien"}}, {"abc", {}}, {"", {}},
        {"4294967308", {}},  // 2^32 + 12 would wrap to 12
        {"-4", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, Titles(kSearchIds, Term(c.term))) << c.term;
    int32_t id = 0;
    // The limits are those of a 32-bit signed number: 2147483647 and -2147483648 still fit, one
    // more than the upper limit does not. The last term would overflow 64 bits as well and must be
    // refused too. Negative ids can be read, so "-4" above finds nothing merely because no film
    // has that id.
    EXPECT_TRUE(ParseMovieId("2147483647", id));
    EXPECT_EQ(INT32_MAX, id);
    EXPECT_FALSE(ParseMovieId("2147483648", id));
    EXPECT_TRUE(ParseMovieId("-2147483648", id));
    EXPECT_FALSE(ParseMovieId("99999999999999999999999", id));
}

TEST_F(DatabaseSearchTest, NumbersMatchExactlyWithLetterCase)
{
    // The stored number is "a1"; unlike the title search, this one does not ignore letter case.
    EXPECT_EQ(std::vector<std::string>{}, Titles(kSearchNumbers, Term("A1")));
    EXPECT_EQ(std::vector<std::string>{"Alien"}, Titles(kSearchNumbers, Term("a1")));
    EXPECT_EQ(std::vector<std::string>{"Batman"}, Titles(kSearchNumbers, Term("A2")));
}

TEST_F(DatabaseSearchTest, TheHistoryKeepsEachTermOnceNewestFirst)
{
    // The second spelling counts as the same term and the first one stays. The empty term is not
    // kept.
    options.AddTerm("Alien");
    options.AddTerm("alien");
    options.AddTerm("");
    EXPECT_EQ(std::deque<std::string>{"Alien"}, options.Terms());
    options.AddTerm("Aliens");
    EXPECT_EQ((std::deque<std::string>{"Aliens", "Alien"}), options.Terms());
    // Both values are moved away from their defaults first, so that the reset to 0 and 5 can be
    // seen.
    options.kind = 7;
    options.sensitivity = 2;
    options.FreeTerms();
    EXPECT_TRUE(options.Terms().empty());
    EXPECT_EQ(0, options.kind);
    EXPECT_EQ(5, options.sensitivity);
}

TEST_F(DatabaseSearchTest, EachKindRecordsItsKindTermAndSensitivity)
{
    // The flag term tells whether the kind adds its term to the history, level whether it stores
    // the sensitivity.
    struct Case {
        int kind;
        bool term;
        bool level;
    };
    const Case cases[] = {
        {kSearchTitles, true, false},   {kSearchAka, true, true},       {kSearchIds, true, false},
        {kSearchGeneral, false, false}, {kSearchDirectors, true, true}, {kSearchActors, true, true},
        {kSearchRating, false, false},  {kSearchNumbers, true, false},  {kSearchComments, true, true},
        {kSearchMedium, false, false},  {kSearchYear, true, false},     {kSearchMultipleGenres, false, false},
    };
    for (const Case& c : cases) {
        // New options for each case keep the term and level of one kind from showing up in the
        // checks of the next.
        SearchOptions fresh;
        SearchInput input = Term("term");
        // The level 3 differs from the default 5, so finding 5 afterwards means that the kind left
        // it alone.
        input.sensitivity = 3;
        // The general and rating searches work from a choice instead of a term, so they are given
        // one. The outcome is not looked at here, only what was recorded.
        input.period = "Past Week";
        input.rating = "7";
        SearchSources sources{own.main, own.imdb, own.history, nullptr};
        RunSearchKind(c.kind, input, fresh, sources);
        EXPECT_EQ(c.kind, fresh.kind);
        EXPECT_EQ(c.term ? 1u : 0u, fresh.Terms().size()) << c.kind;
        EXPECT_EQ(c.level ? 3 : 5, fresh.sensitivity) << c.kind;
    }
}

TEST_F(DatabaseSearchTest, FuzzyKindsSearchTheirOwnTexts)
{
    // Each term stands in one field of one film, so a search that read the wrong field would come
    // back empty.
    SearchInput input = Term("red pill");
    EXPECT_EQ(std::vector<std::string>{"Matrix, The"}, Titles(kSearchComments, input));
    EXPECT_EQ(std::vector<std::string>{"Alien"}, Titles(kSearchDirectors, Term("Ridley Scott")));
    EXPECT_EQ(std::vector<std::string>{"Matrix, The"}, Titles(kSearchActors, Term("Carrie-Anne Moss")));
    EXPECT_EQ(std::vector<std::string>{"Batman"}, Titles(kSearchYear, Term("1989")));
    // A year must match in full: "198" begins 1989 but does not find Batman.
    EXPECT_EQ(std::vector<std::string>{}, Titles(kSearchYear, Term("198")));
}

TEST_F(DatabaseSearchTest, DatesAreCheckedBeforeTheySearch)
{
    SearchInput input;
    input.exactDate = "2004/12/31";
    EXPECT_EQ(std::vector<std::string>{"Alien"}, Titles(kSearchExactDate, input));
    // A date in another notation is refused with a status of its own, and the outcome names the
    // field at fault.
    input.exactDate = "31.12.2004";
    SearchOutcome bad = Run(kSearchExactDate, input);
    EXPECT_EQ(SearchOutcome::kBadDate, bad.status);
    EXPECT_EQ(SearchOutcome::kExactDateField, bad.badDate);
    EXPECT_EQ(kSearchExactDate, options.kind);

    // The first date is valid, so the dashes in the second one are what gets reported.
    input.fromDate = "2004/1/1";
    input.toDate = "2004-12-31";
    bad = Run(kSearchFromTo, input);
    EXPECT_EQ(SearchOutcome::kBadDate, bad.status);
    EXPECT_EQ(SearchOutcome::kToDateField, bad.badDate);
    // Now both dates are bad, as the second still has its dashes. The first field is checked first
    // and is the one reported.
    input.fromDate = "2004/13";
    EXPECT_EQ(SearchOutcome::kFromDateField, Run(kSearchFromTo, input).badDate);
    input.fromDate = "2004/1/1";
    // The end of the range is included: Alien was entered on 2004/12/31 itself.
    input.toDate = "2004/12/31";
    EXPECT_EQ((std::vector<std::string>{"Alien", "Batman"}), Titles(kSearchFromTo, input));
}

TEST_F(DatabaseSearchTest, ChoiceListsFilterAndWithoutAChoiceChangeNothing)
{
    SearchInput input;
    // The choice "7" finds the films stored as "7/10".
    input.rating = "7";
    EXPECT_EQ((std::vector<std::string>{"Batman", "MASH"}), Titles(kSearchRating, input));
    // The choices pile up in the same input, but each kind reads only its own. Alien is found by
    // medium although its rating is 8 and the rating choice is still 7.
    input.medium = "DVD";
    EXPECT_EQ((std::vector<std::string>{"Alien", "MASH"}), Titles(kSearchMedium, input));
    input.location = "Box 2";
    EXPECT_EQ((std::vector<std::string>{"Batman", "Matrix, The"}), Titles(kSearchLocation, input));
    input.presence = "Absent";
    EXPECT_EQ(std::vector<std::string>{"Batman"}, Titles(kSearchPresence, input));
    // One genre is found within a list of several, as in "Action, Sci-Fi".
    input.firstGenre = "Action";
    EXPECT_EQ((std::vector<std::string>{"Batman", "Matrix, The"}), Titles(kSearchSingleGenre, input));

    SearchInput none;
    // Without a choice the status differs from an empty result, so a caller can leave its list as
    // it is. The kind is recorded all the same.
    for (int kind : {kSearchMedium, kSearchLocation, kSearchPresence, kSearchSingleGenre}) {
        EXPECT_EQ(SearchOutcome::kUnchanged, Run(kind, none).status) << kind;
        EXPECT_EQ(kind, options.kind);
    }
}

TEST_F(DatabaseSearchTest, MultipleGenresAreChosenFromTheFirstListOnward)
{
    SearchInput input;
    // A film needs both genres: Batman has only Action and Alien only Sci-Fi, so neither is found.
    input.genres = {"Action", "Sci-Fi", "", ""};
    EXPECT_EQ(std::vector<std::string>{"Matrix, The"}, Titles(kSearchMultipleGenres, input));
    // With the second list left empty, its empty text is one of the two
    // genres sought: nothing matches.
    input.genres = {"Action", "", "Sci-Fi", ""};
    EXPECT_EQ(std::vector<std::string>{}, Titles(kSearchMultipleGenres, input));
}

TEST_F(DatabaseSearchTest, PeriodsCountBackFromToday)
{
    SearchInput input;
    // Today is 2024/3/9.
    input.period = "Over 1 Year";
    // Both films were entered in 2004. MASH has no entry date and is not taken for an old film.
    EXPECT_EQ((std::vector<std::string>{"Alien", "Batman"}), Titles(kSearchGeneral, input));
    input.period = "Past Year";
    // The entry of 2023/6/1 lies about nine months back, inside the year but far outside the week
    // tried next.
    EXPECT_EQ(std::vector<std::string>{"Matrix, The"}, Titles(kSearchGeneral, input));
    input.period = "Past Week";
    EXPECT_EQ(std::vector<std::string>{}, Titles(kSearchGeneral, input));
}

TEST(SearchRerun, EveryKindButTitlesIdsAndNumbersIsRunAgain)
{
    // The loop also tries -1, 0 and kSearchKindCount itself, so that values at and beyond the
    // edges are covered. Anything outside 1 to 16 must give false, as must the two kinds excluded
    // within that range.
    for (int kind = -1; kind <= kSearchKindCount; ++kind) {
        bool expected = kind >= 1 && kind <= 16 && kind != kSearchIds && kind != kSearchNumbers;
        EXPECT_EQ(expected, IsRerunKind(kind)) << kind;
    }
}

}  // namespace
