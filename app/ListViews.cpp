// List views and their transitions; see ListViews.h.
#include "app/ListViews.h"

#include <cstring>

const char* const kMainListTitle = "Main Movie List";
const char* const kUpcomingListTitle = "Upcoming Movie List";
const char* const kGimmeListTitle = "Gimme List";

namespace {

void ShowView(ViewState& state, int view, const ImportedListInfo& imported, ViewTransition& result)
{
    state.view = view;
    state.viewMark = view;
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

ViewState StartupViewState()
{
    ViewState state;
    state.listTitle = kMainListTitle;
    state.viewMark = ViewMainList;
    state.keyMark = SortByName;
    state.orderMark = SortAscending;
    return state;
}

ViewTransition ApplyViewCommand(ViewCommand command, ViewState& state, const ImportedListInfo& imported)
{
    ViewTransition result;
    switch (command) {
    case ViewCommand::View:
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
    case ViewCommand::Find:
    case ViewCommand::Repaired: result.fill = RefillCurrent(state, imported); break;
    case ViewCommand::ShowMain:
    case ViewCommand::ImportedGimmeClosed:
    case ViewCommand::BackupLoaded:
    case ViewCommand::MassImportDone:
    case ViewCommand::MassUpdateDone: ShowView(state, ViewMainList, imported, result); break;
    case ViewCommand::ShowUpcoming: ShowView(state, ViewUpcomingList, imported, result); break;
    case ViewCommand::ShowGimme: ShowView(state, ViewGimmeList, imported, result); break;
    case ViewCommand::GimmeDeleted:
        // The Gimme list has just been emptied: the box is emptied too.
        ShowView(state, ViewGimmeList, imported, result);
        result.fill = ListFill::Empty;
        break;
    case ViewCommand::ShowImportedGimme:
    case ViewCommand::GimmeImported: ShowView(state, ViewImportedGimmeList, imported, result); break;
    case ViewCommand::SortByName:
    case ViewCommand::SortById:
    case ViewCommand::SortByNumber:
    case ViewCommand::SortByEntryDate:
        state.sortKey = static_cast<int>(command) - static_cast<int>(ViewCommand::SortByName);
        state.keyMark = state.sortKey;
        result.fill = state.view == ViewMainList ? ListFill::MainSorted : ListFill::None;
        if (state.view == ViewMainList) state.listTitle = kMainListTitle;
        break;
    case ViewCommand::SortAscending:
    case ViewCommand::SortDescending:
        state.sortOrder = command == ViewCommand::SortAscending ? SortAscending : SortDescending;
        state.orderMark = state.sortOrder;
        result.fill = state.view == ViewMainList ? ListFill::MainSorted : ListFill::None;
        if (state.view == ViewMainList) state.listTitle = kMainListTitle;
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
