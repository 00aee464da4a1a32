// The portable halves of the status and loan change and of the Upcoming
// Locations dialog: the loan lines on a fixed clock, the films changed, the
// menu the selection offers, the list's keys, and the Gimme additions that
// tell their duplicates once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StatusChange.h"
#include "app/UpcomingLocations.h"
#include "platform/clock.h"
#include "platform/ui_recorder.h"
#include "store/HistoryList.h"
#include "store/MovieList.h"
#include "store/ProfileLists.h"
#include "store/StringList.h"
#include "tests/support/FilmRecords.h"
#include "tests/core/SideListSupport.h"

using testing_support::Film;
namespace {

// Each test starts with fresh layouts and empty lists, and leaves the lists empty, because the
// lists and the clock are globals shared by the whole test program.
class SideDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        side_test::LoadLayouts(side_test::CaretFolder());
        EmptyProfileLists();
        // Month and day are single digits on purpose of the checks: 7 March 2004 must come out as
        // 2004/3/7, not 2004/03/07.
        clk::SetClockForTests([](bool) {
            clk::DateTime t;
            t.year = 2004;
            t.month = 3;
            t.day = 7;
            return t;
        });
    }
    void TearDown() override
    {
        // Withdraws the fixed clock so that it does not reach tests run later.
        clk::SetClockForTests(nullptr);
        EmptyProfileLists();
    }

    // Enters the film in both the main list and the history list. A loan line can only be looked
    // up in the history, while location and presence are read from the main list. All films share
    // Id 1 and Number 1, so tests tell them apart by title.
    static void AddFilm(const std::string& title, const std::string& location)
    {
        MainMovieList.Insert(Film(title)
                                 .SubEntry("SINGLE")
                                 .Location(location)
                                 .Genre("Drama")
                                 .Presence("Present")
                                 .Medium("DVD")
                                 .Rating("7/10")
                                 .Id(1)
                                 .Number("1"));
        MovieHistory.Set(title, "2001/1/1", "0");
    }
};

}  // namespace

TEST_F(SideDialogsTest, LendingWritesTheDayWithoutLeadingZerosAndTheBorrower)
{
    AddFilm("Alien", "Shelf A");
    AddFilm("Heat", "Shelf A");
    AddFilm("Jaws", "Shelf A");
    // Inserted without AddFilm, so Brazil has no history record yet.
    MainMovieList.Insert(Film("Brazil").SubEntry("SINGLE").Location("Shelf A").Presence("Present").Id(5).Number("5"));

    // The last argument is true for lending and false for returning. "Gone" is in neither list,
    // and the films named with it must change all the same.
    StatusChange change = ApplyStatusChange({"Alien", "Heat", "Jaws", "brazil", "Gone"}, "Xavier", true);
    EXPECT_EQ("Xavier", change.location);
    EXPECT_EQ("Absent", change.presence);
    EXPECT_EQ("2004/3/7: Loaned to Xavier", change.line);
    // The presence change ignores letter case: "brazil" is Brazil.
    for (const char* title : {"Alien", "Heat", "Jaws", "Brazil"}) {
        const MovieRecord* r = MainMovieList.FindExact(title);
        // Fatal, because the record is dereferenced on the next lines.
        ASSERT_NE(nullptr, r) << title;
        EXPECT_EQ("Absent", r->Presence.str()) << title;
        EXPECT_EQ("Xavier", r->Location.str()) << title;
    }
    for (const char* title : {"Alien", "Heat", "Jaws"})
        EXPECT_EQ(std::vector<std::string>{"2004/3/7: Loaned to Xavier"}, MovieHistory.FillLoanList(title)) << title;
    // Only the exact title of the history list gets the line.
    MovieHistory.Set("Brazil", "2001/1/1", "0");
    // The history now holds "Brazil", but the film is named in lower case, so its loan list must
    // stay empty.
    ApplyStatusChange({"brazil"}, "Yves", true);
    EXPECT_TRUE(MovieHistory.FillLoanList("Brazil").empty());
    // The borrower is also remembered among the known location names, as "Default" is below.
    EXPECT_TRUE(LocationNames.Contains("Xavier"));

    // Returning them with no location: "Default", the lines in order.
    change = ApplyStatusChange({"Heat"}, "", false);
    EXPECT_EQ("Default", MainMovieList.FindExact("Heat")->Location.str());
    EXPECT_EQ("Present", MainMovieList.FindExact("Heat")->Presence.str());
    // Both lines carry the same date under the fixed clock, so only their order shows which came
    // first.
    EXPECT_EQ((std::vector<std::string>{"2004/3/7: Loaned to Xavier", "2004/3/7: Returned to Default"}),
              MovieHistory.FillLoanList("Heat"));
    EXPECT_TRUE(LocationNames.Contains("Default"));
}

TEST_F(SideDialogsTest, TheTypedLocationCarriesNoDelimiterIntoEitherFile)
{
    // Gives the history list a delimiter the main list lacks. From "Bo|b#" the location loses only
    // '|', replaced by 0, while the history line loses '#' as well and ends in Bo0b0.
    HistoryFormat.FieldSubDelimit = '#';
    StatusChange change = PlanStatusChange("Bo|b#", true);
    EXPECT_EQ("Bo0b#", change.location);  // the main list's delimiters only
    EXPECT_EQ("2004/3/7: Loaned to Bo0b0", change.line);
    side_test::LoadLayouts(side_test::CaretFolder());
    // A borrower of any length makes its line whole: no fixed buffer.
    std::string longName(3000, 'n');
    EXPECT_EQ("2004/3/7: Returned to " + longName, PlanStatusChange(longName, false).line);

    clk::DateTime date;
    // Two-digit month and day, the counterpart of the single digits used by the fixed clock.
    date.year = 1999;
    date.month = 12;
    date.day = 31;
    EXPECT_EQ("1999/12/31", DateText(date));
}

TEST_F(SideDialogsTest, TheUpcomingMenuOffersByTheNumberOfRowsSelected)
{
    // Remove and edit need exactly one selected row, adding needs at least one, and adding all is
    // offered even with none selected.
    struct Case {
        int selected;
        bool remove, edit, add, addAll;
    } cases[] = {{0, false, false, false, true},
                 {1, true, true, true, true},
                 {2, false, false, true, true},
                 {10, false, false, true, true}};
    for (const Case& c : cases) {
        UpcomingMenuState state = UpcomingMenuFor(c.selected);
        EXPECT_EQ(c.remove, state.remove) << c.selected;
        EXPECT_EQ(c.edit, state.edit) << c.selected;
        EXPECT_EQ(c.add, state.addToGimme) << c.selected;
        EXPECT_EQ(c.addAll, state.addAll) << c.selected;
    }
    // Arguments are the key, the current row and the number of rows; the result is the row to move
    // to, or -1 for no move. Up from row 0 and Down from row 4 of 5 do not wrap round.
    EXPECT_EQ(1, UpcomingKeyTarget(ListKey::Up, 2, 5));
    EXPECT_EQ(-1, UpcomingKeyTarget(ListKey::Up, 0, 5));
    EXPECT_EQ(3, UpcomingKeyTarget(ListKey::Down, 2, 5));
    EXPECT_EQ(-1, UpcomingKeyTarget(ListKey::Down, 4, 5));
    EXPECT_EQ(-1, UpcomingKeyTarget(ListKey::Other, 2, 5));
    // With no current row, Down gives -1 and does not jump to the first row.
    EXPECT_EQ(-1, UpcomingKeyTarget(ListKey::Down, -1, 5));
}

TEST_F(SideDialogsTest, UpcomingFilmsOfOneLocationAndTheirWayToTheGimmeList)
{
    UpcomingList.AddSorted("Next Heat", "Shop");
    UpcomingList.AddSorted("Next Alien", "Shop");
    UpcomingList.AddSorted("Next Jaws", "Market");
    UpcomingList.AddSorted("Next Kes", "shop");
    // The location must match in letter case, so "Next Kes" at "shop" is left out. The two films
    // come back by name, not in the order they were added.
    EXPECT_EQ((std::vector<std::string>{"Next Alien", "Next Heat"}), UpcomingFilmsAt("Shop", SortByName, 0));
    EXPECT_TRUE(UpcomingFilmsAt("Nowhere", SortByName, 0).empty());
    EXPECT_EQ("Sh0p", CleanUpcomingLocation("Sh|p"));

    // Requests go in at the front, so the list now reads Kes, Heat.
    GimmeList.PrependRequest("Next Heat", "");
    GimmeList.PrependRequest("Next Kes", "");
    ui::Recorder boxes;
    AddToGimmeListTelling({"Next Alien", "Next Heat", "Next Jaws", "Next Kes"}, "Shop");
    // One message names both titles that were there already.
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("\"Next Heat\" Is Already On the Gimme List; Skipping to Next...\n"
              "\"Next Kes\" Is Already On the Gimme List; Skipping to Next...",
              boxes.LastText());
    EXPECT_EQ("Error", boxes.Boxes()[0].caption);
    // The two new films were put in front one after the other, Alien and then Jaws, and the
    // duplicates kept their places.
    EXPECT_EQ((std::vector<std::string>{"Next Jaws", "Next Alien", "Next Kes", "Next Heat"}), GimmeList.Names());
    // The location is the one passed to the call, not the "Market" that "Next Jaws" has in the
    // upcoming list.
    EXPECT_EQ("Shop", GimmeList.FindExact("Next Jaws")->Location.str());

    boxes.Clear();
    AddToGimmeListTelling({"Next Kes"}, "");
    EXPECT_EQ(1u, boxes.Count());
    AddToGimmeListTelling({}, "");
    // Still the one box from the call before: an empty list of titles raises no message.
    EXPECT_EQ(1u, boxes.Count());
}
