// The export dialog's subset of the main list by genre, medium, location and
// presence, and the moves of titles between its two lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "export/ExportSubset.h"
#include "tests/support/ExportFixture.h"

namespace {

// The fixture's film i has the genres {Drama, "Action, Drama", Comedy,
// "Drama, Action", Western}[i % 5], the medium {DVD, VHS, Blu-ray}[i % 3],
// the location "Shelf B" when i % 4 == 3 (else "Shelf A") and is absent
// when i % 6 == 5.
std::vector<std::string> TitlesWhere(const std::function<bool(size_t)>& keep)
{
    // The titles come out in the fixture's own order. The tests compare them with a subset sorted
    // by name, so the fixture has to list its titles in that ascending order.
    std::vector<std::string> titles;
    for (size_t i = 0; i < export_fixture::Titles().size(); ++i)
        if (keep(i)) titles.push_back(export_fixture::Titles()[i]);
    return titles;
}

// Builds one criterion of the dialog: what is compared, the chosen values, and how they combine
// with each other and with the films already picked.
CriteriaGroup Group(int16_t kind, std::vector<std::string> values, int16_t combinator)
{
    CriteriaGroup g;
    g.kind = kind;
    g.values = std::move(values);
    g.combinator = combinator;
    return g;
}

// The main list and the export selection are globals, so the fixture fills them before each test
// and clears them afterwards. Otherwise one test's films would show up in the next.
class ExportSubsetTest : public ::testing::Test {
protected:
    void SetUp() override { export_fixture::Fill(); }
    void TearDown() override { export_fixture::Clear(); }
};

}  // namespace

// The first group that has values adds films to an empty subset, and the groups after it only
// filter that subset. The same combinator thus acts differently by position. DVD and VHS with AND
// as the first group gives the films on either medium, but as a later group it asks for both at
// once and leaves none. NOT as the first group adds a film that differs from at least one value,
// so two different values let every film in.
TEST_F(ExportSubsetTest, GroupsAddThenFilterInTheFixedOrder)
{
    // Only the first genre counts here. "Drama" and "Drama, Action" match, while "Action, Drama"
    // does not.
    auto drama = [](size_t i) { return i % 5 == 0 || i % 5 == 3; };
    // The films that carry both Action and Drama, in either order.
    auto both = [](size_t i) { return i % 5 == 1 || i % 5 == 3; };
    // The expectation is a predicate on the film's index, computed from the fixture's formula and
    // not from the code under test. An empty value list does not make its group the first one: in
    // that case Presence adds the absent films itself. The unknown combinator 7 adds nothing.
    struct Case {
        const char* what;
        std::vector<CriteriaGroup> groups;
        std::function<bool(size_t)> expected;
    } cases[] = {
        {"first genre Drama", {Group(KindSingleGenre, {"Drama"}, CombineAnd)}, drama},
        {"first genre not Drama", {Group(KindSingleGenre, {"Drama"}, CombineNot)}, [&](size_t i) { return !drama(i); }},
        {"first genre, NOT with two values: one differs from every film's",
         {Group(KindSingleGenre, {"Drama", "Comedy"}, CombineNot)},
         [](size_t) { return true; }},
        {"both genres, AND", {Group(KindMultipleGenre, {"Action", "Drama"}, CombineAnd)}, both},
        {"both genres, OR", {Group(KindMultipleGenre, {"Action", "Drama"}, CombineOr)}, both},
        {"lacking one of them",
         {Group(KindMultipleGenre, {"Action", "Drama"}, CombineNot)},
         [&](size_t i) { return !both(i); }},
        {"DVD or VHS", {Group(KindMedium, {"DVD", "VHS"}, CombineOr)}, [](size_t i) { return i % 3 != 2; }},
        {"DVD or VHS, AND first", {Group(KindMedium, {"DVD", "VHS"}, CombineAnd)}, [](size_t i) { return i % 3 != 2; }},
        {"not on DVD, first", {Group(KindMedium, {"DVD"}, CombineNot)}, [](size_t i) { return i % 3 != 0; }},
        {"NOT DVD, VHS first adds every film",
         {Group(KindMedium, {"DVD", "VHS"}, CombineNot)},
         [](size_t) { return true; }},
        {"Drama on DVD",
         {Group(KindSingleGenre, {"Drama"}, CombineAnd), Group(KindMedium, {"DVD"}, CombineAnd)},
         [&](size_t i) { return drama(i) && i % 3 == 0; }},
        {"Drama not on DVD",
         {Group(KindSingleGenre, {"Drama"}, CombineAnd), Group(KindMedium, {"DVD"}, CombineNot)},
         [&](size_t i) { return drama(i) && i % 3 != 0; }},
        {"Drama on DVD or VHS",
         {Group(KindSingleGenre, {"Drama"}, CombineAnd), Group(KindMedium, {"DVD", "VHS"}, CombineOr)},
         [&](size_t i) { return drama(i) && i % 3 != 2; }},
        {"Drama on DVD and VHS at once",
         {Group(KindSingleGenre, {"Drama"}, CombineAnd), Group(KindMedium, {"DVD", "VHS"}, CombineAnd)},
         [](size_t) { return false; }},
        {"shelf B, absent",
         {Group(KindLocation, {"Shelf B"}, CombineAnd), Group(KindPresence, {"Absent"}, CombineAnd)},
         [](size_t i) { return i % 4 == 3 && i % 6 == 5; }},
        {"all four groups",
         {Group(KindMultipleGenre, {"Drama"}, CombineAnd), Group(KindMedium, {"Blu-ray"}, CombineNot),
          Group(KindLocation, {"Shelf A"}, CombineAnd), Group(KindPresence, {"Present"}, CombineAnd)},
         [](size_t i) { return i % 5 != 2 && i % 5 != 4 && i % 3 != 2 && i % 4 != 3 && i % 6 != 5; }},
        {"groups without values count for nothing",
         {Group(KindSingleGenre, {}, CombineAnd), Group(KindPresence, {"Absent"}, CombineOr)},
         [](size_t i) { return i % 6 == 5; }},
        {"nothing chosen", {}, [](size_t) { return false; }},
        {"an unknown combinator", {Group(KindMedium, {"DVD"}, 7)}, [](size_t) { return false; }},
    };
    for (const Case& c : cases) {
        // Names the failing case, since the compared title lists alone would not tell which one it
        // was.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TitlesWhere(c.expected), BuildSubsetTitles(c.groups, SortByName, SortAscending));
        // Building a subset only returns titles. The export selection must still be empty, as
        // films enter it through AddExportCopy and AddExportName.
        EXPECT_EQ(0u, ExportSelection.Count());
    }
}

TEST_F(ExportSubsetTest, TheSubsetComesInTheChosenOrderAndCopiesSevenFields)
{
    // VHS films are those with i % 3 == 1. Order and direction are passed separately from the
    // groups.
    std::vector<std::string> byId = BuildSubsetTitles({Group(KindMedium, {"VHS"}, CombineOr)}, SortById,
                                                      SortDescending);
    std::vector<std::string> expected = TitlesWhere([](size_t i) { return i % 3 == 1; });
    // Sorting by id means sorting by AGN, here from the highest down. FindExact is dereferenced
    // unchecked, which holds because the titles come from the fixture that filled the main list.
    // Films with equal AGN would have no defined order in std::sort.
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return MainMovieList.FindExact(a)->AGN > MainMovieList.FindExact(b)->AGN;
    });
    EXPECT_EQ(expected, byId);

    const MovieRecord& source = *MainMovieList.Items()[0];
    AddExportCopy(source);
    AddExportCopy(source);  // a title is copied once
    // The title is already in the selection as a copy, yet the bare name is added as a second
    // entry. That makes the count 2: one copy and one name.
    AddExportName(source.MovieName.str());
    ASSERT_EQ(2u, ExportSelection.Count());
    const MovieRecord& copy = *ExportSelection.Items()[0];
    EXPECT_EQ(source.MovieName, copy.MovieName);
    EXPECT_EQ(source.Genre, copy.Genre);
    EXPECT_EQ(source.Medium, copy.Medium);
    EXPECT_EQ(source.Location, copy.Location);
    EXPECT_EQ(source.Presence, copy.Presence);
    EXPECT_EQ(source.UGN, copy.UGN);
    EXPECT_EQ(source.AGN, copy.AGN);
    // Fields beyond the seven stay empty in the copy.
    EXPECT_TRUE(copy.Comments.empty());
    EXPECT_TRUE(copy.Rating.empty());
    // An entry made from a name alone carries the title and no genre.
    EXPECT_TRUE(ExportSelection.Items()[1]->Genre.empty());
}

TEST(ExportMoves, SelectedTitlesGoToTheTopOnceInTheirOrder)
{
    std::vector<std::string> source = {"A", "B", "C", "D", ""};
    std::vector<std::string> destination = {"C", "X"};
    // The picked lines are D, A, C and the empty one. A and D go on top in the order of the
    // source, not of the indices. C leaves the source but keeps its place in the destination,
    // which already has it. The arguments stay unchanged and the new lists come back in the
    // result.
    TitleMove move = MoveTitles(source, {3, 0, 2, 4}, destination);
    EXPECT_TRUE(move.moved);
    EXPECT_EQ((std::vector<std::string>{"B", ""}), move.source);                  // empty lines stay
    EXPECT_EQ((std::vector<std::string>{"A", "D", "C", "X"}), move.destination);  // C not twice

    TitleMove none = MoveTitles(source, {}, destination);
    EXPECT_FALSE(none.moved);
    EXPECT_EQ(source, none.source);
    EXPECT_EQ(destination, none.destination);
    // Index 4 is the empty line, 9 lies past the end and -1 before the start. None of them selects
    // a title, so nothing is moved.
    EXPECT_FALSE(MoveTitles(source, {4, 9, -1}, destination).moved);

    // Moving everything back puts the four titles above B, and the empty line stays last.
    TitleMove back = MoveTitles(move.destination, {0, 1, 2, 3}, move.source);
    EXPECT_TRUE(back.source.empty());
    EXPECT_EQ((std::vector<std::string>{"A", "D", "C", "X", "B", ""}), back.destination);
}
