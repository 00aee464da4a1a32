// The list views of the main window: which list is on show, its sort key and
// order, the check marks of the main menu's three groups and the list title,
// and how each command moves between them. Portable: the window applies the
// result to its menu and list box.
#pragma once

#include <cstddef>
#include <string>

#include "store/MovieList.h"

// The view numbers, sort keys and orders are the movie lists' own.
extern const char* const kMainListTitle;      // "Main Movie List"
extern const char* const kUpcomingListTitle;  // "Upcoming Movie List"
extern const char* const kGimmeListTitle;     // "Gimme List"

// "Gimme Import-> " and the requester, or "Gimme Import-> None" when the
// imported list is empty.
std::string ImportedGimmeTitle(bool hasRecords, const std::string& requester);

// The menu item of each view (40020, 40021, 40061, 40062) and back.
int ViewMenuItem(int view);
// The item of a sort key (40109, 40110, 40111, 40117) and of an order.
int SortKeyMenuItem(int key);
int SortOrderMenuItem(int order);

// The four items of a check-mark group that `item` belongs to, or null.
const int* CheckGroupOf(int item);
constexpr size_t kCheckGroupSize = 4;  // shorter groups end with 0

// What the main menu and list box show.
struct ViewState {
    int view = ViewMainList;
    int sortKey = SortByName;
    int sortOrder = SortAscending;
    std::string listTitle;
    int viewMark = 0;   // the checked item of the view group
    int keyMark = 0;    // of the key group
    int orderMark = 0;  // of the order group
};

// How a list is filled after a transition.
enum class ListFill {
    None,         // the list box keeps its lines
    MainSorted,   // the main list by the current key and order
    Upcoming,     // the upcoming list in stored order
    Gimme,        // the Gimme list in stored order
    Imported,     // the imported Gimme list in stored order
    Empty,        // the list box is emptied
};

struct ViewTransition {
    bool known = false;  // the command changes the list view
    ListFill fill = ListFill::None;
};

// What the imported Gimme list holds, as the title needs it.
struct ImportedListInfo {
    bool hasRecords = false;
    std::string requester;  // the Location of its first record
};

// The list-view commands: 1 (View), 3 (Find), 40020, 40021, 40061, 40062, the
// sort commands, and the ends of 40060, 40037, 40103, 40112 (main list),
// 40063 (Gimme list deleted) and 40056 (file accepted). Changes `state` as
// the command does and says how to fill the list box. Any other command
// leaves `state` alone and answers known = false.
ViewTransition ApplyViewCommand(int command, ViewState& state, const ImportedListInfo& imported);

// The state right after start-up: main list, title "Main Movie List",
// marks on 40020, 40109 and 40115.
ViewState StartupViewState();

// Copies text into a fixed field of `size` bytes (limit = size - 1
// characters), cut at the limit and always terminated. Overlapping source
// and destination (a field handed its own text) are safe.
void CopyBounded(char* dest, size_t size, const char* text);
template <size_t N>
void CopyBounded(char (&dest)[N], const std::string& text)
{
    CopyBounded(dest, N, text.c_str());
}

// "Number of Movies: %i".
std::string CountText(int count);
