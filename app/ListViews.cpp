// List views and their transitions; see ListViews.h.
#include "app/ListViews.h"

#include <cstring>

#include "resources/resource.h"

const char* const kMainListTitle = "Main Movie List";
const char* const kUpcomingListTitle = "Upcoming Movie List";
const char* const kGimmeListTitle = "Gimme List";

namespace {

const int kViewGroup[kCheckGroupSize] = {IDM_VIEW_MAIN, IDM_VIEW_UPCOMING, IDM_VIEW_GIMME, IDM_VIEW_IMPORTED_GIMME};
const int kKeyGroup[kCheckGroupSize] = {IDM_SORT_NAME, IDM_SORT_ID, IDM_SORT_NUMBER, IDM_SORT_ENTRY_DATE};
const int kOrderGroup[kCheckGroupSize] = {IDM_SORT_ASCENDING, IDM_SORT_DESCENDING, 0, 0};

bool InGroup(const int* group, int item)
{
    for (size_t i = 0; i < kCheckGroupSize; ++i)
        if (group[i] != 0 && group[i] == item) return true;
    return false;
}

void ShowView(ViewState& state, int view, const ImportedListInfo& imported, ViewTransition& result)
{
    state.view = view;
    state.viewMark = ViewMenuItem(view);
    switch (view) {
    case ViewUpcomingList:
        state.listTitle = kUpcomingListTitle;
        result.fill = ListFill::Upcoming;
        break;
    case ViewGimmeList:
        state.listTitle = kGimmeListTitle;
        result.fill = ListFill::Gimme;
        break;
    case ViewImportedGimmeList:
        state.listTitle = ImportedGimmeTitle(imported.hasRecords, imported.requester);
        result.fill = imported.hasRecords ? ListFill::Imported : ListFill::Empty;
        break;
    default:
        state.listTitle = kMainListTitle;
        result.fill = ListFill::MainSorted;
        break;
    }
}

// The fill of the current view without touching the view or its mark; view
// 0 (or anything unknown) is the main list with its own title.
ListFill RefillCurrent(ViewState& state, const ImportedListInfo& imported)
{
    switch (state.view) {
    case ViewUpcomingList: return ListFill::Upcoming;
    case ViewGimmeList: return ListFill::Gimme;
    case ViewImportedGimmeList: return imported.hasRecords ? ListFill::Imported : ListFill::Empty;
    default: state.listTitle = kMainListTitle; return ListFill::MainSorted;
    }
}

}  // namespace

std::string ImportedGimmeTitle(bool hasRecords, const std::string& requester)
{
    return std::string("Gimme Import-> ") + (hasRecords ? requester : std::string("None"));
}

int ViewMenuItem(int view) { return view >= 0 && view < 4 ? kViewGroup[view] : 0; }
int SortKeyMenuItem(int key) { return key >= 0 && key < 4 ? kKeyGroup[key] : 0; }
int SortOrderMenuItem(int order) { return order >= 0 && order < 2 ? kOrderGroup[order] : 0; }

const int* CheckGroupOf(int item)
{
    if (InGroup(kViewGroup, item)) return kViewGroup;
    if (InGroup(kKeyGroup, item)) return kKeyGroup;
    if (InGroup(kOrderGroup, item)) return kOrderGroup;
    return nullptr;
}

ViewState StartupViewState()
{
    ViewState state;
    state.listTitle = kMainListTitle;
    state.viewMark = IDM_VIEW_MAIN;
    state.keyMark = IDM_SORT_NAME;
    state.orderMark = IDM_SORT_ASCENDING;
    return state;
}

ViewTransition ApplyViewCommand(int command, ViewState& state, const ImportedListInfo& imported)
{
    ViewTransition result;
    result.known = true;
    switch (command) {
    case IDC_MAIN_VIEW:
        // Views 1 to 3 are shown again as they are; anything else returns to
        // the main list with its mark.
        if (state.view >= ViewUpcomingList && state.view <= ViewImportedGimmeList) {
            // Shown as when it was chosen, title included (another window may
            // have left a different one), but the marks stay as they are.
            int mark = state.viewMark;
            ShowView(state, state.view, imported, result);
            state.viewMark = mark;
        } else {
            ShowView(state, ViewMainList, imported, result);
        }
        break;
    case IDC_MAIN_FIND:
        result.fill = RefillCurrent(state, imported);
        break;
    case IDM_VIEW_MAIN:
    case IDM_CLOSE_IMPORTED_GIMME:
    case IDM_LOAD_BACKUP:
    case IDM_MASS_IMPORT:
    case IDM_MASS_IMDB_UPDATE:
        ShowView(state, ViewMainList, imported, result);
        break;
    case IDM_VIEW_UPCOMING:
        ShowView(state, ViewUpcomingList, imported, result);
        break;
    case IDM_VIEW_GIMME:
        ShowView(state, ViewGimmeList, imported, result);
        break;
    case IDM_DELETE_GIMME:
        // The Gimme list has just been emptied: the box is emptied too.
        ShowView(state, ViewGimmeList, imported, result);
        result.fill = ListFill::Empty;
        break;
    case IDM_VIEW_IMPORTED_GIMME:
    case IDM_IMPORT_GIMME:
        ShowView(state, ViewImportedGimmeList, imported, result);
        break;
    case IDM_SORT_NAME:
    case IDM_SORT_ID:
    case IDM_SORT_NUMBER:
    case IDM_SORT_ENTRY_DATE:
        state.keyMark = command;
        state.sortKey = command == IDM_SORT_NAME ? SortByName
                        : command == IDM_SORT_ID ? SortById
                        : command == IDM_SORT_NUMBER ? SortByNumber
                                                     : SortByEntryDate;
        result.fill = state.view == ViewMainList ? ListFill::MainSorted : ListFill::None;
        if (state.view == ViewMainList) state.listTitle = kMainListTitle;
        break;
    case IDM_SORT_ASCENDING:
    case IDM_SORT_DESCENDING:
        state.orderMark = command;
        state.sortOrder = command == IDM_SORT_ASCENDING ? SortAscending : SortDescending;
        result.fill = state.view == ViewMainList ? ListFill::MainSorted : ListFill::None;
        if (state.view == ViewMainList) state.listTitle = kMainListTitle;
        break;
    default:
        result.known = false;
        break;
    }
    return result;
}

void CopyBounded(char* dest, size_t size, const char* text)
{
    if (!dest || size == 0) return;
    size_t length = text ? std::strlen(text) : 0;
    if (length > size - 1) length = size - 1;
    // memmove: the caller may hand the field its own text.
    if (length) std::memmove(dest, text, length);
    dest[length] = '\0';
}

std::string CountText(int count) { return "Number of Movies: " + std::to_string(count); }
