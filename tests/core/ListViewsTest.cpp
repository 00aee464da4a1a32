// The list views: each command's new view, check marks and title, and the
// bounded copies into the window's fixed text fields.
#include "app/ListViews.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Brings a fresh startup state into one of the four views by running the matching show command, so
// a test starts from what ApplyViewCommand itself leaves behind rather than from hand-set fields.
// The transition it returns is dropped, since callers want the state alone. `view` must be 0 to 3.
ViewState InView(int view)
{
    ViewState state = StartupViewState();
    ImportedListInfo none;
    // The order matters: an entry's index is the view number its command leads to, so commands[2]
    // is ShowGimme and gives ViewGimmeList. A command added or moved here without keeping that
    // match would start the transition rows from the wrong view.
    static const ViewCommand commands[] = {ViewCommand::ShowMain, ViewCommand::ShowUpcoming, ViewCommand::ShowGimme,
                                           ViewCommand::ShowImportedGimme};
    ApplyViewCommand(commands[view], state, none);
    return state;
}

TEST(ListViews, StartupShowsTheMainListWithItsMarks)
{
    ViewState state = StartupViewState();
    EXPECT_EQ(ViewMainList, state.view);
    EXPECT_EQ("Main Movie List", state.listTitle);
    EXPECT_EQ(ViewMainList, state.viewMark);
    EXPECT_EQ(SortByName, state.keyMark);
    EXPECT_EQ(SortAscending, state.orderMark);
}

TEST(ListViews, TransitionTable)
{
    ImportedListInfo anna{true, "Anna"};
    ImportedListInfo empty{};
    // One row: the view to start from, the command, and what must hold afterwards. `imported` is a
    // pointer so that rows can share `anna` and `empty`, which have to outlive the table.
    struct Case {
        int fromView;
        ViewCommand command;
        const ImportedListInfo* imported;
        int view;
        // Kept apart from `view` because the two can differ: the View command leaves the mark as
        // it found it.
        int mark;
        std::string title;
        // The fill is the return value of ApplyViewCommand, while view, mark and title are read
        // from the state it changed.
        ListFill fill;
    };
    const Case cases[] = {
        {ViewUpcomingList, ViewCommand::ShowMain, &empty, 0, ViewMainList, "Main Movie List", ListFill::MainSorted},
        {ViewGimmeList, ViewCommand::ImportedGimmeClosed, &empty, 0, ViewMainList, "Main Movie List",
         ListFill::MainSorted},
        {ViewGimmeList, ViewCommand::BackupLoaded, &empty, 0, ViewMainList, "Main Movie List", ListFill::MainSorted},
        {ViewUpcomingList, ViewCommand::MassImportDone, &empty, 0, ViewMainList, "Main Movie List",
         ListFill::MainSorted},
        {ViewImportedGimmeList, ViewCommand::MassUpdateDone, &empty, 0, ViewMainList, "Main Movie List",
         ListFill::MainSorted},
        {ViewMainList, ViewCommand::ShowUpcoming, &empty, 1, ViewUpcomingList, "Upcoming Movie List",
         ListFill::Upcoming},
        {ViewMainList, ViewCommand::ShowGimme, &empty, 2, ViewGimmeList, "Gimme List", ListFill::Gimme},
        {ViewUpcomingList, ViewCommand::GimmeDeleted, &empty, 2, ViewGimmeList, "Gimme List", ListFill::Empty},
        {ViewMainList, ViewCommand::ShowImportedGimme, &anna, 3, ViewImportedGimmeList, "Gimme Import-> Anna",
         ListFill::Imported},
        {ViewMainList, ViewCommand::ShowImportedGimme, &empty, 3, ViewImportedGimmeList, "Gimme Import-> None",
         ListFill::Empty},
        {ViewGimmeList, ViewCommand::GimmeImported, &anna, 3, ViewImportedGimmeList, "Gimme Import-> Anna",
         ListFill::Imported},
        // View keeps views 1 to 3 and their marks; from view 0 it is the main list.
        {ViewUpcomingList, ViewCommand::View, &empty, 1, ViewUpcomingList, "Upcoming Movie List", ListFill::Upcoming},
        {ViewGimmeList, ViewCommand::View, &empty, 2, ViewGimmeList, "Gimme List", ListFill::Gimme},
        {ViewMainList, ViewCommand::View, &empty, 0, ViewMainList, "Main Movie List", ListFill::MainSorted},
        // Find and the repair refill the view on show without touching view or mark.
        {ViewGimmeList, ViewCommand::Find, &empty, 2, ViewGimmeList, "Gimme List", ListFill::Gimme},
        {ViewUpcomingList, ViewCommand::Repaired, &empty, 1, ViewUpcomingList, "Upcoming Movie List",
         ListFill::Upcoming},
        {ViewMainList, ViewCommand::Find, &empty, 0, ViewMainList, "Main Movie List", ListFill::MainSorted},
    };
    for (const Case& c : cases) {
        // A new state for each row keeps the rows independent, so their order has no influence on
        // the results.
        ViewState state = InView(c.fromView);
        ViewTransition t = ApplyViewCommand(c.command, state, *c.imported);
        // ViewCommand is a scoped enum and has no stream output of its own, hence the cast. The
        // number and the starting view identify the failing row.
        EXPECT_EQ(c.view, state.view) << static_cast<int>(c.command) << " from " << c.fromView;
        EXPECT_EQ(c.mark, state.viewMark) << static_cast<int>(c.command) << " from " << c.fromView;
        EXPECT_EQ(c.title, state.listTitle) << static_cast<int>(c.command) << " from " << c.fromView;
        EXPECT_EQ(c.fill, t.fill) << static_cast<int>(c.command) << " from " << c.fromView;
    }
}

TEST(ListViews, ViewShowsTheViewsOwnTitleAndKeepsTheMarks)
{
    // A film moved from the upcoming list runs in the main list and comes
    // back to view 1, possibly with another title and mark left behind.
    ViewState state = InView(ViewUpcomingList);
    // Title and mark are set to the main list's while the view stays 1. View must then take the
    // title from the view number, giving "Upcoming Movie List", yet leave the mark on
    // ViewMainList.
    state.listTitle = "Main Movie List";
    state.viewMark = ViewMainList;
    ViewTransition t = ApplyViewCommand(ViewCommand::View, state, ImportedListInfo{});
    EXPECT_EQ(ListFill::Upcoming, t.fill);
    EXPECT_EQ(ViewUpcomingList, state.view);
    EXPECT_EQ("Upcoming Movie List", state.listTitle);
    EXPECT_EQ(ViewMainList, state.viewMark);

    state = InView(ViewImportedGimmeList);
    // InView ran with no imported list, so the state's title did not name Bea. Finding her name
    // afterwards shows that View builds the title anew from the list info it is handed, not from
    // the title in the state.
    ApplyViewCommand(ViewCommand::View, state, ImportedListInfo{true, "Bea"});
    EXPECT_EQ("Gimme Import-> Bea", state.listTitle);
}

// A sort command stores its key or order and moves the matching mark in whatever view is on show.
// Outside the main list it asks for no refill, so the rows on the screen stay as they are until
// the main list is shown again.
TEST(ListViews, SortingOutsideTheMainListOnlyMovesTheMarks)
{
    ImportedListInfo none;
    ViewState state = InView(ViewUpcomingList);
    ViewTransition t = ApplyViewCommand(ViewCommand::SortById, state, none);
    // ListFill::None tells the caller to leave the rows alone, unlike ListFill::Empty, which other
    // commands give for a list without entries.
    EXPECT_EQ(ListFill::None, t.fill);
    EXPECT_EQ(SortById, state.sortKey);
    EXPECT_EQ(SortById, state.keyMark);
    EXPECT_EQ("Upcoming Movie List", state.listTitle);
    t = ApplyViewCommand(ViewCommand::SortDescending, state, none);
    EXPECT_EQ(ListFill::None, t.fill);
    EXPECT_EQ(SortDescending, state.sortOrder);
    EXPECT_EQ(SortDescending, state.orderMark);
    // The main list then shows the new key and order.
    t = ApplyViewCommand(ViewCommand::ShowMain, state, none);
    // ShowMain resets neither key nor order, so the choices made in the upcoming view take effect
    // here.
    EXPECT_EQ(ListFill::MainSorted, t.fill);
    EXPECT_EQ(SortById, state.sortKey);
    EXPECT_EQ(SortDescending, state.sortOrder);

    const ViewCommand keys[] = {ViewCommand::SortByName, ViewCommand::SortById, ViewCommand::SortByNumber,
                                ViewCommand::SortByEntryDate};
    // `k` serves as index and as expected value, which ties the order of `keys` to the numbers of
    // the sort constants: SortByName is 0 and SortByEntryDate is 3. The state is in the main list
    // by now, so each key asks for a sorted refill.
    for (int k = 0; k < 4; ++k) {
        t = ApplyViewCommand(keys[k], state, none);
        EXPECT_EQ(ListFill::MainSorted, t.fill);
        EXPECT_EQ(k, state.sortKey);
        EXPECT_EQ(k, state.keyMark);
    }
}

TEST(BoundedCopy, KeepsTheFieldLimitsAndItsOwnText)
{
    char field[40];
    // The array form takes the size from the field's type. Of 100 characters 39 fit, because the
    // fortieth place is needed for the terminating zero.
    CopyBounded(field, std::string(100, 'x'));
    EXPECT_EQ(39u, std::strlen(field));
    CopyBounded(field, std::string("Upcoming Movie List"));
    EXPECT_STREQ("Upcoming Movie List", field);
    // Handed its own text, as UpdateListStatus may be.
    CopyBounded(field, sizeof field, field);
    EXPECT_STREQ("Upcoming Movie List", field);
    // "Upcoming " is nine characters long, so the source starts inside the target at "Movie List"
    // and the two ranges overlap. The copy has to cope with that and still end the text properly.
    CopyBounded(field, sizeof field, field + 9);
    EXPECT_STREQ("Movie List", field);
    // A null source empties the field instead of leaving the previous text in it.
    CopyBounded(field, sizeof field, nullptr);
    EXPECT_STREQ("", field);

    char title[110];
    CopyBounded(title, std::string(300, 'a'));
    // The same rule with another size: 110 places hold 109 characters and the terminator.
    EXPECT_EQ(109u, std::strlen(title));
    EXPECT_EQ("Number of Movies: 25", CountText(25));
}

}  // namespace
