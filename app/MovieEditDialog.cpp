// The film form: fills its controls from MovieEdit's fill, reads them into a
// MovieForm on Save and shows the result.
#include "app/MovieEditDialog.h"

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/Collection.h"
#include "app/FileDialogs_win.h"
#include "app/MainWindow_win.h"
#include "app/MovieEdit.h"
#include "app/OpenMovieInfo_win.h"
#include "app/StoreLink.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/StringList.h"

namespace {

// Titles are read back from the list boxes at most this long.
constexpr int kTitleLimit = kSelectedTitleSize - 1;

// Position i here is position i of MovieForm::genres, when showing and when reading alike, so
// reordering the ids would reorder a film's stored genres.
const int kGenreCombos[4] = {IDC_MOVIE_EDIT_GENRE1, IDC_MOVIE_EDIT_GENRE2, IDC_MOVIE_EDIT_GENRE3,
                             IDC_MOVIE_EDIT_GENRE4};

// Everything but Title, Location, Save and Cancel: what the upcoming list
// has no use for.
const int kNotForUpcoming[] = {IDC_MOVIE_EDIT_AKA,           IDC_MOVIE_EDIT_GENRE1,   IDC_MOVIE_EDIT_GENRE2,
                               IDC_MOVIE_EDIT_GENRE3,        IDC_MOVIE_EDIT_GENRE4,   IDC_MOVIE_EDIT_PRESENCE,
                               IDC_MOVIE_EDIT_MEDIUM,        IDC_MOVIE_EDIT_COMMENTS, IDC_MOVIE_EDIT_RATING,
                               IDC_MOVIE_EDIT_FILE_PATH,     IDC_MOVIE_EDIT_BROWSE,   IDC_MOVIE_EDIT_NUMBER,
                               IDC_MOVIE_EDIT_BARCODE,       IDC_MOVIE_EDIT_SINGLE,   IDC_MOVIE_EDIT_SERIES,
                               IDC_MOVIE_EDIT_MEMBERS_LABEL, IDC_MOVIE_EDIT_MEMBERS};

// Disabling keeps the typed members: a switch to Single and back to Series finds them again.
// SaveMovieForm ignores them unless the series flag is set.
void EnableMembers(HWND dialog, bool on)
{
    Enable(dialog, IDC_MOVIE_EDIT_MEMBERS_LABEL, on);
    Enable(dialog, IDC_MOVIE_EDIT_MEMBERS, on);
}

// Selects the entry equal to `value`; an editable combo shows a value its
// list lacks as typed text. An empty value selects nothing.
void SelectChoice(HWND dialog, int id, const std::string& value, bool editable)
{
    HWND combo = Item(dialog, id);
    if (value.empty()) return;
    // A start index of -1 searches the whole list from its first entry.
    LRESULT index = ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(value.c_str()));
    // CB_FINDSTRINGEXACT ignores letter case; the stored value must match.
    if (index != CB_ERR && ComboBoxText(combo, static_cast<int>(index)) != value) {
        // With the entries "DVD" and "dvd" and the value "dvd", the search stops at 0, the text
        // differs, and this scan settles on 1. When no entry matches in case, the index stays
        // CB_ERR and the value counts as one the list lacks.
        index = CB_ERR;
        int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (ComboBoxText(combo, i) == value) index = i;
    }
    if (index != CB_ERR) {
        ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    } else if (editable) {
        ::SetWindowTextA(combo, value.c_str());
    }
}

// Needs the genre and medium lists filled beforehand, since selecting searches the entries.
// Presence and Rating get theirs here, ahead of their own selection.
void ShowForm(HWND dialog, const MovieFormFill& fill)
{
    const MovieForm& f = fill.form;
    FillComboBoxFromNames(Item(dialog, IDC_MOVIE_EDIT_PRESENCE), PresenceChoices());
    FillComboBoxFromNames(Item(dialog, IDC_MOVIE_EDIT_RATING), RatingChoices());
    SetEditText(dialog, IDC_MOVIE_EDIT_TITLE, f.title);
    SetEditText(dialog, IDC_MOVIE_EDIT_AKA, f.aka);
    SetEditText(dialog, IDC_MOVIE_EDIT_FILE_PATH, f.filePath);
    SetEditText(dialog, IDC_MOVIE_EDIT_BARCODE, f.barcode);
    SetEditText(dialog, IDC_MOVIE_EDIT_LOCATION, f.location);
    SetEditText(dialog, IDC_MOVIE_EDIT_COMMENTS, f.comments);
    SetEditText(dialog, IDC_MOVIE_EDIT_NUMBER, f.number);
    // An add or a shift brings no genre or medium of its own, so the first entry is preselected;
    // on an empty list CB_SETCURSEL selects nothing.
    if (fill.firstGenreAndMedium) {
        ::SendMessageA(Item(dialog, IDC_MOVIE_EDIT_GENRE1), CB_SETCURSEL, 0, 0);
        ::SendMessageA(Item(dialog, IDC_MOVIE_EDIT_MEDIUM), CB_SETCURSEL, 0, 0);
    } else {
        for (int i = 0; i < 4; ++i) SelectChoice(dialog, kGenreCombos[i], f.genres[i], true);
        SelectChoice(dialog, IDC_MOVIE_EDIT_MEDIUM, f.medium, true);
    }
    SelectChoice(dialog, IDC_MOVIE_EDIT_PRESENCE, f.presence, false);
    // A stored "10/10" arrives as "10" and selects the first entry. The combo is not treated as
    // editable, so a rating outside the list leaves it without a selection.
    SelectChoice(dialog, IDC_MOVIE_EDIT_RATING, f.rating, false);
    if (f.series) SetEditText(dialog, IDC_MOVIE_EDIT_MEMBERS, f.members);
    SetCheck(dialog, IDC_MOVIE_EDIT_SINGLE, !f.series);
    SetCheck(dialog, IDC_MOVIE_EDIT_SERIES, f.series);
    EnableMembers(dialog, f.series);
}

// False (the field named, the form left as typed) when a text cannot be
// stored as typed.
bool ReadForm(HWND dialog, MovieForm& f)
{
    TypedTexts typed(dialog);
    f.title = typed.Read(IDC_MOVIE_EDIT_TITLE, "Title");
    f.aka = typed.Read(IDC_MOVIE_EDIT_AKA, "AKA");
    for (int i = 0; i < 4; ++i) f.genres[i] = typed.Read(kGenreCombos[i], "Genre");
    f.presence = typed.Read(IDC_MOVIE_EDIT_PRESENCE, "Presence");
    f.location = typed.Read(IDC_MOVIE_EDIT_LOCATION, "Location");
    f.medium = typed.Read(IDC_MOVIE_EDIT_MEDIUM, "Medium");
    f.rating = typed.Read(IDC_MOVIE_EDIT_RATING, "Rating");
    f.filePath = typed.Read(IDC_MOVIE_EDIT_FILE_PATH, "File Path");
    f.barcode = typed.Read(IDC_MOVIE_EDIT_BARCODE, "Barcode");
    f.comments = typed.Read(IDC_MOVIE_EDIT_COMMENTS, "Comments");
    f.series = GetCheck(dialog, IDC_MOVIE_EDIT_SERIES);
    f.members = typed.Read(IDC_MOVIE_EDIT_MEMBERS, "Series/Box Set");
    f.number = typed.Read(IDC_MOVIE_EDIT_NUMBER, "Number/Tag");
    return !typed.Refused();
}

// Has to be taken while CurrentMovie still holds the film the form was opened on: its name is the
// key by which an edit finds the old record and a shift finds the upcoming entry. MakeCurrent
// overwrites it later.
MovieEditContext CurrentContext(HWND dialog)
{
    MovieEditContext context;
    context.editMode = App.editMode;
    context.view = App.view;
    context.originalName = CurrentMovie.MovieName;
    context.settings.assignMovieNumber = UserSettings.AssignMovieNumber;
    context.settings.autoConvert = UserSettings.AutoConvert;
    context.settings.autoIMDb = UserSettings.AutoIMDb;
    context.owner = dialog;
    return context;
}

// Back to the upcoming list that a shift started from: its mark and view.
void ReturnToUpcomingView()
{
    App.view = ViewUpcomingList;
    MarkView(ViewUpcomingList);
}

// The new film, as the Movie Info window finds it when it opens.
void MakeCurrent(const std::string& title)
{
    // Each record is cleared before its lookup, so that values of the film current until now do
    // not remain where the new title has no entry.
    CurrentMovie.Clear();
    CurrentMovie.AGN = 0;
    MainMovieList.GetView(title, CurrentMovie);
    MovieHistory.Get(title, CurrentMovie);
    CurrentIMDbRecord.Clear();
    IMDbDataList.Get(title);
    CurrentMediaInfo.Clear();
    MediaRecords.GetInfo(title, CurrentMediaInfo);
}

// A shift is stored with App.view on the main list but ends on the upcoming one, so view and mark
// are put back before the refresh. An upcoming entry saved in place has that view already. After a
// shift selectName is empty, as the title now belongs to the other list.
void ShowListAfterSave(const MovieSaveResult& result)
{
    if (result.viewAfter == ViewUpcomingList) {
        if (App.editMode == EditModeShift) ReturnToUpcomingView();
        RefreshCurrentView(&UpcomingList, result.selectName);
    } else {
        RefreshCurrentView(&MainMovieList, result.selectName);
    }
}

// ---- Handlers

BOOL OnInitDialog(HWND dialog)
{
    ::SendMessageA(Item(dialog, IDC_MOVIE_EDIT_TITLE), EM_LIMITTEXT, kTitleLimit, 0);
    // Filled before the form is shown, because SelectChoice looks for the film's values among
    // these entries.
    for (int id : kGenreCombos) FillComboBoxFromNames(Item(dialog, id), GenreNames.Names());
    FillComboBoxFromNames(Item(dialog, IDC_MOVIE_EDIT_MEDIUM), MediumNames.Names());
    MovieFormFill fill = FillMovieForm(App.editMode, App.view, CurrentMovie, MainListFormat);
    // The upcoming list takes this branch and the main list the one below. On other views neither
    // runs and the controls keep their initial state.
    if (fill.controls == MovieFormFill::kTitleAndLocation) {
        for (int id : kNotForUpcoming) Enable(dialog, id, false);
        SetEditText(dialog, IDC_MOVIE_EDIT_TITLE, fill.form.title);
        SetEditText(dialog, IDC_MOVIE_EDIT_LOCATION, fill.form.location);
    }
    if (fill.showValues) ShowForm(dialog, fill);
    return TRUE;
}

void OnSave(HWND dialog)
{
    MovieForm form;
    if (!ReadForm(dialog, form)) return;
    Collection collection = TheCollection();
    MovieSaveResult result = SaveMovieForm(form, CurrentContext(dialog), collection);
    if (result.outcome == MovieSaveResult::kNothingStored) {
        ::EndDialog(dialog, 0);
    } else if (result.outcome == MovieSaveResult::kStored) {
        ::EndDialog(dialog, 0);
        if (result.openMovieInfo) {
            // The form is gone before the window opens; the list follows
            // once the window has closed.
            App.infoAfterAdd = 1;
            MakeCurrent(result.title);
            OpenMovieInfoWindow(App.mainWindow);
            App.infoAfterAdd = 0;
        }
        ShowListAfterSave(result);
    }
    if (storelink::AutoSaveOn()) storelink::SaveAllLists();
    if (App.mainList) ::SetFocus(App.mainList);
}

void OnCancel(HWND dialog)
{
    // A shift had moved App.view to the main list; giving it up must undo that. No refresh is
    // needed, as no list has changed.
    if (App.editMode == EditModeShift) ReturnToUpcomingView();
    ::EndDialog(dialog, 0);
    if (App.mainList) ::SetFocus(App.mainList);
}

void OnBrowse(HWND dialog)
{
    FileChoice choice = AskOpenFile(dialog);
    // A cancelled file dialog leaves the path as it was.
    if (choice.chosen) SetEditText(dialog, IDC_MOVIE_EDIT_FILE_PATH, choice.path);
}

BOOL OnCommand(HWND dialog, WPARAM wParam)
{
    // Edit and combo notifications such as EN_CHANGE or CBN_SELCHANGE have a nonzero code and end
    // here. BN_CLICKED is 0, so the commands the dialog manager sends for Enter and Escape pass on
    // to the switch.
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_MOVIE_EDIT_SAVE: OnSave(dialog); return TRUE;
    case IDC_MOVIE_EDIT_CANCEL: OnCancel(dialog); return TRUE;
    case IDC_MOVIE_EDIT_SINGLE: EnableMembers(dialog, false); return TRUE;
    case IDC_MOVIE_EDIT_SERIES: EnableMembers(dialog, true); return TRUE;
    case IDC_MOVIE_EDIT_BROWSE: OnBrowse(dialog); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK MovieEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return guard::Call("the film form", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        // Colour messages are among the few whose result a dialog procedure returns directly,
        // without DWLP_MSGRESULT. Disabled edits send WM_CTLCOLORSTATIC instead, so the fields
        // switched off for the upcoming list keep the default colours.
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_COMMAND: return OnCommand(dialog, wParam);
        }
        return FALSE;
    });
}
