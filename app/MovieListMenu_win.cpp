// The movie lists' subclass procedure: keys, double-click, the context menu
// and its commands, on the main list box and on the search results list.
#include "app/MovieListMenu_win.h"

#include <windowsx.h>

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/Collection.h"
#include "app/DatabaseSearch_win.h"
#include "app/DialogTable_win.h"
#include "app/ListViews.h"
#include "app/MainWindow_win.h"
#include "app/MovieListMenu.h"
#include "app/OpenMovieInfo_win.h"
#include "app/StoreLink.h"
#include "gui/Controls_win.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/window_data_win.h"
#include "resources/resource.h"
#include "store/CurrentMovie.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"

namespace {

// The list box procedure under each film list's subclass.
win::WindowData<WNDPROC> baseOf;

LRESULT CallBase(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC base = baseOf.Get(list);
    return base ? ::CallWindowProcA(base, list, message, wParam, lParam)
                : ::DefWindowProcA(list, message, wParam, lParam);
}

// The command of each menu item, in MovieMenuItem order.
const int kMenuCommands[kMovieMenuItemCount] = {IDM_CHANGE_PRESENCE, IDM_EDIT_MOVIE, IDM_DELETE_MOVIE, IDM_MOVIE_INFO,
                                                IDM_SEARCH_IMDB,     IDM_MAIN_SHIFT, IDM_ADD_TO_GIMME, IDM_PLAY_MOVIE};

int Ask(HWND owner, const std::string& question, unsigned flags = 0)
{
    return ui::Message(owner, question.c_str(), "Confirmation", ui::kYesNo | ui::kIconQuestion | flags);
}

std::string Quoted(const char* before, const std::string& name, const char* after)
{
    return std::string(before) + "\"" + name + "\"" + after;
}

// A line's title as the commands use it: read by its length, cut to the
// length of a captured title.
std::string LineTitle(HWND list, int index)
{
    std::string title = ListBoxText(list, index);
    if (title.size() > kSelectedTitleSize - 1) title.resize(kSelectedTitleSize - 1);
    return title;
}

// The title the single-film commands act on: the first selected line (the
// caret line of an extended-selection list need not be selected). Empty
// when no line is selected.
std::string SelectedName(HWND list)
{
    int index = -1;
    if (::SendMessageA(list, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&index)) != 1 || index < 0)
        return std::string();
    return LineTitle(list, index);
}

// Removes the line that shows exactly `title`.
void RemoveLine(HWND list, const std::string& title)
{
    int count = ListBoxCount(list);
    for (int i = 0; i < count; ++i)
        if (LineTitle(list, i) == title) {
            ::SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
            return;
        }
}

void SelectOnly(HWND list, int line)
{
    ::SendMessageA(list, LB_SETSEL, FALSE, -1);
    ::SendMessageA(list, LB_SETSEL, TRUE, line);
    ::SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(line), FALSE);
    ::SendMessageA(list, LB_SETANCHORINDEX, static_cast<WPARAM>(line), 0);
}

// ---- Commands

void OnEdit(HWND list, const std::string& name)
{
    // A line whose film the list does not hold (a title cut at the length
    // the lines are read with) opens no empty form.
    if ((App.view == ViewMainList && !MainMovieList.FindExact(name)) ||
        (App.view == ViewUpcomingList && !UpcomingList.FindAnyCase(name)))
        return;
    App.editMode = EditModeEdit;
    CurrentMovie.Clear();
    if (App.view == ViewMainList) {
        MainMovieList.GetView(name, CurrentMovie);
        MovieHistory.Get(name, CurrentMovie);
    } else if (App.view == ViewUpcomingList) {
        SetCurrentNameAndLocation(UpcomingList, name);
    }
    RunDialog(list, IDD_MOVIE_EDIT);
    CurrentMovie.Clear();
}

void OnDelete(HWND list, const std::string& name)
{
    // The question's box took the keyboard focus; the window it gives it
    // back to is the main window, not the list, whatever the answer.
    if (Ask(list, Quoted("Delete ", name, "?"), ui::kDefButton2) != ui::kIdYes) {
        ::SetFocus(list);
        return;
    }
    Collection collection = TheCollection();
    // The film the line names is looked up first: nothing goes when the
    // list on show does not hold it.
    if (!DeleteFilm(ViewOnShow(), name, collection)) {
        ::SetFocus(list);
        return;
    }
    CurrentMovie.Clear();
    RemoveLine(App.mainList, name);
    if (list != App.mainList) {
        // The results list loses the line too, also when its search is not
        // one that runs again.
        RemoveLine(list, name);
        if (App.searchDialog) ::SendMessageA(App.searchDialog, WM_RECOUNTSEARCH, 0, 0);
    }
    ::SendMessageA(App.mainList, WM_SETREDRAW, TRUE, 0);
    UpdateListStatus(ListBoxCount(App.mainList), App.listNameText);
    ::SetFocus(list);
    if (App.focusList != App.mainList) RerunLastSearch(App.searchDialog);
    if (storelink::AutoSaveOn()) storelink::SaveAllLists();
}

void FillCurrentForMovieInfo(const std::string& name)
{
    CurrentMovie.Clear();
    switch (App.view) {
    case ViewMainList:
        MainMovieList.GetView(name, CurrentMovie);
        CurrentIMDbRecord.Clear();
        IMDbDataList.Get(name);
        MovieHistory.Get(name, CurrentMovie);
        CurrentMediaInfo.Clear();
        MediaRecords.GetInfo(name, CurrentMediaInfo);
        break;
    case ViewUpcomingList: SetCurrentSideView(UpcomingList, name); break;
    case ViewGimmeList: SetCurrentToUpcomingFilm(name); break;
    case ViewImportedGimmeList: SetCurrentToMainListFilm(name); break;
    }
}

void OnMovieInfo(HWND list, const std::string& name)
{
    ::SetFocus(list);
    if (name.empty()) return;
    FillCurrentForMovieInfo(name);
    OpenMovieInfoWindow(list);
    ::SetFocus(list);
}

void OnMainShift(HWND list, const std::string& name)
{
    if (Ask(list, Quoted("Shift ", name, " to Main List?")) != ui::kIdYes) return;
    App.view = ViewMainList;
    App.editMode = EditModeShift;
    CurrentMovie.Clear();
    CurrentMovie.MovieName = name;
    // The form returns the view to the upcoming list, saved or cancelled.
    if (RunDialog(list, IDD_MOVIE_EDIT) == -1) App.view = ViewUpcomingList;
    CurrentMovie.MovieName.clear();
    // A later opener that sets no mode (the upcoming locations' edit) must
    // not find the shift still set.
    App.editMode = EditModeAdd;
}

void OnAddToGimme(HWND list)
{
    if (Ask(list, "Add Movie(s) to Gimme List?") != ui::kIdYes) return;
    std::vector<std::string> names;
    for (int i = 0; i < App.selectedCount; ++i) names.emplace_back(App.selectedTitles[i]);
    MovieList::AddGimmeNames(names);
    storelink::SaveListsWhenAutoSave();
    MarkView(ViewGimmeList);
    App.view = ViewGimmeList;
    SetListTitle(kGimmeListTitle);
    FillListBoxFromNames(App.mainList, GimmeList.Names());
    UpdateListStatus(ListBoxCount(App.mainList), App.listTitle);
    ::SetFocus(App.mainList);
}

void OnSearchWeb(HWND list, const std::string& name)
{
    std::string address = WebSearchAddress(UserSettings.SubdomainOrDefault(), name);
    if (!address.empty()) shell::Open(list, address, shell::kShowMaximized);
}

void OnPlayMovie(HWND list, const std::string& name)
{
    MovieView film;
    MainMovieList.GetView(name, film);
    if (film.FilePath.empty()) {
        ui::Message(list, "There is no file path associated with this movie.", nullptr, ui::kIconWarning);
        return;
    }
    // The shell fails on a file that is gone without a word to the user. An
    // address ("http://...") is the shell's to open.
    const std::string& path = film.FilePath;
    if (path.find("://") == std::string::npos && !files::Exists(path)) {
        std::string text = "The file of this movie is missing:\n\n" + path;
        ui::Message(list, text.c_str(), nullptr, ui::kIconWarning);
        return;
    }
    shell::Open(list, path, shell::kShowNormal);
}

void OnMenuCommand(HWND list, int command)
{
    if (command == IDM_CHANGE_PRESENCE) {
        RunDialog(list, IDD_STATUS_CHANGE);
        return;
    }
    if (command == IDM_ADD_TO_GIMME) {
        OnAddToGimme(list);
        return;
    }
    std::string name = SelectedName(list);
    if (command == IDM_MOVIE_INFO) {
        OnMovieInfo(list, name);
        return;
    }
    if (name.empty()) return;
    switch (command) {
    case IDM_EDIT_MOVIE: OnEdit(list, name); break;
    case IDM_DELETE_MOVIE: OnDelete(list, name); break;
    case IDM_MAIN_SHIFT: OnMainShift(list, name); break;
    case IDM_SEARCH_IMDB: OnSearchWeb(list, name); break;
    case IDM_PLAY_MOVIE: OnPlayMovie(list, name); break;
    }
}

// ---- Mouse and keys

void OnRightButtonUp(HWND list, LPARAM lParam)
{
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ClientToScreen(list, &point);
    int indices[kMaxSelectedTitles] = {};
    LRESULT count = ::SendMessageA(list, LB_GETSELITEMS, kMaxSelectedTitles, reinterpret_cast<LPARAM>(indices));
    App.ClearSelection();
    for (int i = 0; i < count && i < kMaxSelectedTitles; ++i)
        App.AddSelectedTitle(ListBoxText(list, indices[i]), indices[i]);
    MovieMenuStates states = MovieMenuEnabled(ViewOnShow(), App.selectedCount);
    for (int item = 0; item < kMovieMenuItemCount; ++item)
        ::EnableMenuItem(App.movieMenu, static_cast<UINT>(kMenuCommands[item]),
                         MF_BYCOMMAND | (states[item] ? MF_ENABLED : MF_GRAYED));
    ::TrackPopupMenu(App.movieMenu, TPM_RIGHTBUTTON, point.x, point.y, 0, list, nullptr);
}

void OpenInfoOrComplain(HWND list)
{
    if (ListBoxCount(list) > 0) {
        ::SendMessageA(list, WM_COMMAND, IDM_MOVIE_INFO, 0);
    } else {
        ui::Message(list, "There Are No Movies In This List.", nullptr, ui::kIconError);
    }
}

void OnKeyDown(HWND list, WPARAM key)
{
    int count = ListBoxCount(list);
    int current = static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
    if (current == LB_ERR) current = -1;
    int target = -1;
    switch (key) {
    case VK_RETURN: OpenInfoOrComplain(list); return;
    case VK_DELETE:
        if (::SendMessageA(list, LB_GETSELCOUNT, 0, 0) == 1) ::SendMessageA(list, WM_COMMAND, IDM_DELETE_MOVIE, 0);
        return;
    case VK_HOME: target = KeyTargetLine(ListKey::kHome, current, count); break;
    case VK_END: target = KeyTargetLine(ListKey::kEnd, current, count); break;
    case VK_UP: target = KeyTargetLine(ListKey::kUp, current, count); break;
    case VK_DOWN: target = KeyTargetLine(ListKey::kDown, current, count); break;
    default: return;
    }
    if (target >= 0) SelectOnly(list, target);
}

LRESULT HandleListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RBUTTONUP: OnRightButtonUp(list, lParam); break;
    case WM_LBUTTONDBLCLK: OpenInfoOrComplain(list); return 0;
    case WM_KEYDOWN:
        // Every key-down stops here: no Page keys, no Shift or Ctrl
        // selection; typed letters still arrive as WM_CHAR.
        OnKeyDown(list, wParam);
        return 0;
    case WM_COMMAND: OnMenuCommand(list, LOWORD(wParam)); return 0;
    case WM_CHAR: {
        // The list box finds the typed title itself; in an extended-selection
        // list it would select the whole range from the anchor to it, so
        // the title found becomes the one selected line.
        LRESULT before = ::SendMessageA(list, LB_GETCARETINDEX, 0, 0);
        LRESULT result = CallBase(list, message, wParam, lParam);
        LRESULT after = ::SendMessageA(list, LB_GETCARETINDEX, 0, 0);
        if (after != before && after >= 0) SelectOnly(list, static_cast<int>(after));
        return result;
    }
    case WM_NCDESTROY: {
        LRESULT result = CallBase(list, message, wParam, lParam);
        baseOf.Take(list);
        return result;
    }
    }
    return CallBase(list, message, wParam, lParam);
}

}  // namespace

void SubclassMovieList(HWND list)
{
    baseOf.Set(list, reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(list, GWLP_WNDPROC)));
    ::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MovieListSubclassProc));
}

LRESULT CALLBACK MovieListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the movie list", LRESULT(0),
                       [&]() -> LRESULT { return HandleListMessage(list, message, wParam, lParam); });
}
