// The list views: each command's new view, check marks and title, and the
// bounded copies into the window's fixed text fields.
#include "app/ListViews.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/resource.h"

namespace {

ViewState InView(int view)
{
    ViewState state = StartupViewState();
    ImportedListInfo none;
    static const int commands[] = {IDM_VIEW_MAIN, IDM_VIEW_UPCOMING, IDM_VIEW_GIMME, IDM_VIEW_IMPORTED_GIMME};
    ApplyViewCommand(commands[view], state, none);
    return state;
}

TEST(ListViews, StartupShowsTheMainListWithItsMarks)
{
    ViewState state = StartupViewState();
    EXPECT_EQ(ViewMainList, state.view);
    EXPECT_EQ("Main Movie List", state.listTitle);
    EXPECT_EQ(IDM_VIEW_MAIN, state.viewMark);
    EXPECT_EQ(IDM_SORT_NAME, state.keyMark);
    EXPECT_EQ(IDM_SORT_ASCENDING, state.orderMark);
}

TEST(ListViews, TransitionTable)
{
    ImportedListInfo anna{true, "Anna"};
    ImportedListInfo empty{};
    struct Case {
        int fromView;
        int command;
        const ImportedListInfo* imported;
        int view;
        int mark;
        std::string title;
        ListFill fill;
    };
    const Case cases[] = {
        {ViewUpcomingList, IDM_VIEW_MAIN, &empty, 0, IDM_VIEW_MAIN, "Main Movie List", ListFill::MainSorted},
        {ViewGimmeList, IDM_CLOSE_IMPORTED_GIMME, &empty, 0, IDM_VIEW_MAIN, "Main Movie List", ListFill::MainSorted},
        {ViewGimmeList, IDM_LOAD_BACKUP, &empty, 0, IDM_VIEW_MAIN, "Main Movie List", ListFill::MainSorted},
        {ViewUpcomingList, IDM_MASS_IMPORT, &empty, 0, IDM_VIEW_MAIN, "Main Movie List", ListFill::MainSorted},
        {ViewImportedGimmeList, IDM_MASS_IMDB_UPDATE, &empty, 0, IDM_VIEW_MAIN, "Main Movie List",
         ListFill::MainSorted},
        {ViewMainList, IDM_VIEW_UPCOMING, &empty, 1, IDM_VIEW_UPCOMING, "Upcoming Movie List", ListFill::Upcoming},
        {ViewMainList, IDM_VIEW_GIMME, &empty, 2, IDM_VIEW_GIMME, "Gimme List", ListFill::Gimme},
        {ViewUpcomingList, IDM_DELETE_GIMME, &empty, 2, IDM_VIEW_GIMME, "Gimme List", ListFill::Empty},
        {ViewMainList, IDM_VIEW_IMPORTED_GIMME, &anna, 3, IDM_VIEW_IMPORTED_GIMME, "Gimme Import-> Anna",
         ListFill::Imported},
        {ViewMainList, IDM_VIEW_IMPORTED_GIMME, &empty, 3, IDM_VIEW_IMPORTED_GIMME, "Gimme Import-> None",
         ListFill::Empty},
        {ViewGimmeList, IDM_IMPORT_GIMME, &anna, 3, IDM_VIEW_IMPORTED_GIMME, "Gimme Import-> Anna",
         ListFill::Imported},
        // View keeps views 1 to 3 and their marks; from view 0 it is the main list.
        {ViewUpcomingList, IDC_MAIN_VIEW, &empty, 1, IDM_VIEW_UPCOMING, "Upcoming Movie List", ListFill::Upcoming},
        {ViewGimmeList, IDC_MAIN_VIEW, &empty, 2, IDM_VIEW_GIMME, "Gimme List", ListFill::Gimme},
        {ViewMainList, IDC_MAIN_VIEW, &empty, 0, IDM_VIEW_MAIN, "Main Movie List", ListFill::MainSorted},
        // Find refills the view on show without touching view or mark.
        {ViewGimmeList, IDC_MAIN_FIND, &empty, 2, IDM_VIEW_GIMME, "Gimme List", ListFill::Gimme},
        {ViewMainList, IDC_MAIN_FIND, &empty, 0, IDM_VIEW_MAIN, "Main Movie List", ListFill::MainSorted},
    };
    for (const Case& c : cases) {
        ViewState state = InView(c.fromView);
        ViewTransition t = ApplyViewCommand(c.command, state, *c.imported);
        EXPECT_TRUE(t.known) << c.command;
        EXPECT_EQ(c.view, state.view) << c.command << " from " << c.fromView;
        EXPECT_EQ(c.mark, state.viewMark) << c.command << " from " << c.fromView;
        EXPECT_EQ(c.title, state.listTitle) << c.command << " from " << c.fromView;
        EXPECT_EQ(c.fill, t.fill) << c.command << " from " << c.fromView;
    }
}

TEST(ListViews, ViewShowsTheViewsOwnTitleAndKeepsTheMarks)
{
    // A film moved from the upcoming list runs in the main list and comes
    // back to view 1, possibly with another title and mark left behind.
    ViewState state = InView(ViewUpcomingList);
    state.listTitle = "Main Movie List";
    state.viewMark = IDM_VIEW_MAIN;
    ViewTransition t = ApplyViewCommand(IDC_MAIN_VIEW, state, ImportedListInfo{});
    EXPECT_EQ(ListFill::Upcoming, t.fill);
    EXPECT_EQ(ViewUpcomingList, state.view);
    EXPECT_EQ("Upcoming Movie List", state.listTitle);
    EXPECT_EQ(IDM_VIEW_MAIN, state.viewMark);

    state = InView(ViewImportedGimmeList);
    ApplyViewCommand(IDC_MAIN_VIEW, state, ImportedListInfo{true, "Bea"});
    EXPECT_EQ("Gimme Import-> Bea", state.listTitle);
}

TEST(ListViews, SortingOutsideTheMainListOnlyMovesTheMarks)
{
    ImportedListInfo none;
    ViewState state = InView(ViewUpcomingList);
    ViewTransition t = ApplyViewCommand(IDM_SORT_ID, state, none);
    EXPECT_EQ(ListFill::None, t.fill);
    EXPECT_EQ(SortById, state.sortKey);
    EXPECT_EQ(IDM_SORT_ID, state.keyMark);
    EXPECT_EQ("Upcoming Movie List", state.listTitle);
    t = ApplyViewCommand(IDM_SORT_DESCENDING, state, none);
    EXPECT_EQ(ListFill::None, t.fill);
    EXPECT_EQ(SortDescending, state.sortOrder);
    EXPECT_EQ(IDM_SORT_DESCENDING, state.orderMark);
    // The main list then shows the new key and order.
    t = ApplyViewCommand(IDM_VIEW_MAIN, state, none);
    EXPECT_EQ(ListFill::MainSorted, t.fill);
    EXPECT_EQ(SortById, state.sortKey);
    EXPECT_EQ(SortDescending, state.sortOrder);

    const int keys[] = {IDM_SORT_NAME, IDM_SORT_ID, IDM_SORT_NUMBER, IDM_SORT_ENTRY_DATE};
    for (int k = 0; k < 4; ++k) {
        t = ApplyViewCommand(keys[k], state, none);
        EXPECT_EQ(ListFill::MainSorted, t.fill);
        EXPECT_EQ(k, state.sortKey);
        EXPECT_EQ(keys[k], state.keyMark);
        EXPECT_EQ(keys[k], SortKeyMenuItem(k));
    }
}

TEST(ListViews, OtherCommandsAreNoTransition)
{
    ViewState state = InView(ViewGimmeList);
    ViewState before = state;
    for (int command : {IDM_SAVE, IDC_MAIN_ADD, IDM_ABOUT, 0, 99999}) {
        EXPECT_FALSE(ApplyViewCommand(command, state, {}).known);
        EXPECT_EQ(before.view, state.view);
        EXPECT_EQ(before.listTitle, state.listTitle);
    }
}

TEST(ListViews, CheckGroups)
{
    const int* views = CheckGroupOf(IDM_VIEW_GIMME);
    ASSERT_NE(nullptr, views);
    EXPECT_EQ(IDM_VIEW_MAIN, views[0]);
    EXPECT_EQ(IDM_VIEW_IMPORTED_GIMME, views[3]);
    EXPECT_EQ(CheckGroupOf(IDM_SORT_NAME), CheckGroupOf(IDM_SORT_ENTRY_DATE));
    EXPECT_EQ(CheckGroupOf(IDM_SORT_ASCENDING), CheckGroupOf(IDM_SORT_DESCENDING));
    EXPECT_EQ(0, CheckGroupOf(IDM_SORT_ASCENDING)[2]);
    EXPECT_EQ(nullptr, CheckGroupOf(IDM_SAVE));
}

TEST(BoundedCopy, KeepsTheFieldLimitsAndItsOwnText)
{
    char field[40];
    CopyBounded(field, std::string(100, 'x'));
    EXPECT_EQ(39u, std::strlen(field));
    CopyBounded(field, std::string("Upcoming Movie List"));
    EXPECT_STREQ("Upcoming Movie List", field);
    // Handed its own text, as UpdateListStatus may be.
    CopyBounded(field, sizeof field, field);
    EXPECT_STREQ("Upcoming Movie List", field);
    CopyBounded(field, sizeof field, field + 9);
    EXPECT_STREQ("Movie List", field);
    CopyBounded(field, sizeof field, nullptr);
    EXPECT_STREQ("", field);

    char title[110];
    CopyBounded(title, std::string(300, 'a'));
    EXPECT_EQ(109u, std::strlen(title));
    EXPECT_EQ("Number of Movies: 25", CountText(25));
}

}  // namespace
