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

// The commands that change the list view. The window maps its buttons and
// menu commands to these (the core knows no control or command id).
enum class ViewCommand {
    View,      // the View button: views 1 to 3 again, else the main list
    Find,      // the Find button, before its dialog: the view refilled
    Repaired,  // the database repair's end: the view on show refilled
    ShowMain,  // View > Movie List > Main Movie List
    ShowUpcoming,
    ShowGimme,
    ShowImportedGimme,
    ImportedGimmeClosed,  // the ends of these commands show the main list
    BackupLoaded,
    MassImportDone,
    MassUpdateDone,
    GimmeDeleted,   // the Gimme list emptied: its view, empty
    GimmeImported,  // a name file accepted: the imported view
    SortByName,     // the sort keys, in SortKey order
    SortById,
    SortByNumber,
    SortByEntryDate,
    SortAscending,  // the orders, in SortOrder order
    SortDescending,
};

// What the main menu and list box show.
struct ViewState {
    int view = ViewMainList;
    int sortKey = SortByName;
    int sortOrder = SortAscending;
    std::string listTitle;
    // The checked item of the menu's three groups: a view (ListView), a
    // SortKey, a SortOrder; -1 when none of the group is checked.
    int viewMark = -1;
    int keyMark = -1;
    int orderMark = -1;
};

// How a list is filled after a transition.
enum class ListFill {
    None,        // the list box keeps its lines
    MainSorted,  // the main list by the current key and order
    Upcoming,    // the upcoming list in stored order
    Gimme,       // the Gimme list in stored order
    Imported,    // the imported Gimme list in stored order
    Empty,       // the list box is emptied
};

struct ViewTransition {
    ListFill fill = ListFill::None;
};

// What the imported Gimme list holds, as the title needs it.
struct ImportedListInfo {
    bool hasRecords = false;
    std::string requester;  // the Location of its first record
};

// Changes `state` as the command does and says how to fill the list box.
ViewTransition ApplyViewCommand(ViewCommand command, ViewState& state, const ImportedListInfo& imported);

// The state right after start-up: main list, title "Main Movie List",
// marks on the main list, the title key and the ascending order.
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
