// The Database Search dialog: fills its inputs from LastSearch and the name
// lists, enables the inputs of the kind chosen, and runs a kind through
// DatabaseSearch into its results list.
#include "app/DatabaseSearchDialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "app/AppState_win.h"
#include "app/DatabaseSearch.h"
#include "app/DatabaseSearch_win.h"
#include "app/MainWindow_win.h"
#include "app/MovieEdit.h"
#include "app/MovieListMenu_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "store/StringList.h"

namespace {

// The radio button of each kind, by kind number.
const int kKindRadios[kSearchKindCount] = {
    IDC_DATABASE_SEARCH_TITLES,          IDC_DATABASE_SEARCH_AKAS,      IDC_DATABASE_SEARCH_IDS,
    IDC_DATABASE_SEARCH_GENERAL,         IDC_DATABASE_SEARCH_DIRECTORS, IDC_DATABASE_SEARCH_ACTORS,
    IDC_DATABASE_SEARCH_EXACT_DATE,      IDC_DATABASE_SEARCH_FROM_TO,   IDC_DATABASE_SEARCH_RATING,
    IDC_DATABASE_SEARCH_NUMBERS,         IDC_DATABASE_SEARCH_COMMENTS,  IDC_DATABASE_SEARCH_MEDIUM,
    IDC_DATABASE_SEARCH_LOCATION,        IDC_DATABASE_SEARCH_PRESENCE,  IDC_DATABASE_SEARCH_SINGLE_GENRE,
    IDC_DATABASE_SEARCH_MULTIPLE_GENRES, IDC_DATABASE_SEARCH_YEAR,
};

// The order in which Search tests the radio buttons.
const int kSearchOrder[kSearchKindCount] = {
    kSearchTitles,   kSearchAka,      kSearchIds,      kSearchNumbers,     kSearchActors,         kSearchDirectors,
    kSearchComments, kSearchYear,     kSearchGeneral,  kSearchRating,      kSearchExactDate,      kSearchFromTo,
    kSearchMedium,   kSearchLocation, kSearchPresence, kSearchSingleGenre, kSearchMultipleGenres,
};

// The governed inputs, each with the input flag that enables it.
struct GovernedInput {
    int id;
    unsigned input;
};
// EnableInputsOf walks this table. The term box is not in it, so no choice of kind switches that
// box on or off. A new governed control needs a line here and a flag in SearchInputsOf.
const GovernedInput kGoverned[] = {
    {IDC_DATABASE_SEARCH_SENSITIVITY, kInputSlider},        {IDC_DATABASE_SEARCH_SENSITIVITY_LABEL, kInputSlider},
    {IDC_DATABASE_SEARCH_PERIOD_LIST, kInputPeriod},        {IDC_DATABASE_SEARCH_RATING_LIST, kInputRating},
    {IDC_DATABASE_SEARCH_EXACT_DATE_EDIT, kInputExactDate}, {IDC_DATABASE_SEARCH_FROM_DATE, kInputDateRange},
    {IDC_DATABASE_SEARCH_TO_DATE, kInputDateRange},         {IDC_DATABASE_SEARCH_MEDIUM_LIST, kInputMedium},
    {IDC_DATABASE_SEARCH_LOCATION_LIST, kInputLocation},    {IDC_DATABASE_SEARCH_PRESENCE_LIST, kInputPresence},
    {IDC_DATABASE_SEARCH_GENRE1, kInputFirstGenre},         {IDC_DATABASE_SEARCH_GENRE2, kInputAllGenres},
    {IDC_DATABASE_SEARCH_GENRE3, kInputAllGenres},          {IDC_DATABASE_SEARCH_GENRE4, kInputAllGenres},
};

// The position in this array is the index in SearchInput::genres that ReadInput fills.
const int kGenreLists[4] = {IDC_DATABASE_SEARCH_GENRE1, IDC_DATABASE_SEARCH_GENRE2, IDC_DATABASE_SEARCH_GENRE3,
                            IDC_DATABASE_SEARCH_GENRE4};
// The greatest length of each of the four genre texts in SearchInput::genres; ReadInput cuts
// longer ones. The single-genre text is not cut.
constexpr size_t kGenreLimit = 99;

// The inverse of kKindRadios. The -1 for other controls is what lets OnCommand ignore their
// clicks.
int KindOfRadio(int id)
{
    for (int kind = 0; kind < kSearchKindCount; ++kind)
        if (kKindRadios[kind] == id) return kind;
    return -1;
}

// Only the main list's data can be searched and acted on; in the other
// views the title search looks at what the main list box shows.
bool MainListOnShow() { return ViewOnShow() == ViewMainList; }

// Sets every governed input each time, on or off, so the inputs of the kind chosen before are
// switched off too. For the multiple-genre kind both genre flags are set, and all four genre lists
// come on.
void EnableInputsOf(HWND dialog, int kind)
{
    unsigned inputs = SearchInputsOf(kind);
    for (const GovernedInput& g : kGoverned) Enable(dialog, g.id, (inputs & g.input) != 0);
}

// The chosen entry of a drop-down list, or none.
std::optional<std::string> Choice(HWND dialog, int id)
{
    HWND list = Item(dialog, id);
    LRESULT index = ::SendMessageA(list, CB_GETCURSEL, 0, 0);
    // CB_ERR means that nothing is selected. It must stay apart from an empty entry, because
    // RunSearchKind leaves the results alone only when there is no selection.
    if (index == CB_ERR) return std::nullopt;
    return ComboBoxText(list, static_cast<int>(index));
}

std::vector<std::string> ShownTitles()
{
    std::vector<std::string> rows;
    int count = ListBoxCount(App.mainList);
    // A negative count, as a list box gives on error, would turn into a huge size here; the loop
    // below then adds nothing.
    rows.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) rows.push_back(ListBoxText(App.mainList, i));
    return rows;
}

// Takes a copy of the controls at the moment of the search, so the portable half never touches a
// window. Inputs that the kind does not use are read as well, disabled ones included.
SearchInput ReadInput(HWND dialog, int kind)
{
    SearchInput in;
    in.term = GetWindowTextString(Item(dialog, IDC_DATABASE_SEARCH_TERM));
    in.sensitivity = static_cast<int>(::SendMessageA(Item(dialog, IDC_DATABASE_SEARCH_SENSITIVITY), TBM_GETPOS, 0, 0));
    // For the period, the rating and the four genre lists no selection and an empty text come to
    // the same; the optional fields below keep the difference.
    in.period = Choice(dialog, IDC_DATABASE_SEARCH_PERIOD_LIST).value_or(std::string());
    in.rating = Choice(dialog, IDC_DATABASE_SEARCH_RATING_LIST).value_or(std::string());
    in.medium = Choice(dialog, IDC_DATABASE_SEARCH_MEDIUM_LIST);
    in.location = Choice(dialog, IDC_DATABASE_SEARCH_LOCATION_LIST);
    in.presence = Choice(dialog, IDC_DATABASE_SEARCH_PRESENCE_LIST);
    in.firstGenre = Choice(dialog, IDC_DATABASE_SEARCH_GENRE1);
    for (int i = 0; i < 4; ++i)
        in.genres[i] = Choice(dialog, kGenreLists[i]).value_or(std::string()).substr(0, kGenreLimit);
    in.exactDate = GetEditText(dialog, IDC_DATABASE_SEARCH_EXACT_DATE_EDIT);
    in.fromDate = GetEditText(dialog, IDC_DATABASE_SEARCH_FROM_DATE);
    in.toDate = GetEditText(dialog, IDC_DATABASE_SEARCH_TO_DATE);
    // Copies each row of the main list box, so it is done only for the one kind that uses them.
    if (kind == kSearchTitles) in.shownTitles = ShownTitles();
    in.sortKey = App.sortKey;
    in.sortOrder = App.sortOrder;
    return in;
}

// Counts the lines in the list box rather than the titles last found, so it stays right when lines
// are removed from outside and WM_RECOUNTSEARCH arrives.
void ShowCount(HWND dialog)
{
    int count = ListBoxCount(Item(dialog, IDC_DATABASE_SEARCH_RESULTS));
    SetEditText(dialog, IDC_DATABASE_SEARCH_COUNT, std::to_string(count));
}

int DateEditOf(SearchOutcome::DateField field)
{
    switch (field) {
    case SearchOutcome::kFromDateField: return IDC_DATABASE_SEARCH_FROM_DATE;
    case SearchOutcome::kToDateField: return IDC_DATABASE_SEARCH_TO_DATE;
    default: return IDC_DATABASE_SEARCH_EXACT_DATE_EDIT;
    }
}

void RunSearch(HWND dialog, int kind)
{
    // The disabled radio buttons do not cover this alone: a re-run takes its kind from LastSearch,
    // which may still hold one from when the main list was on show.
    if (kind != kSearchTitles && !MainListOnShow()) return;
    // Holds references to the lists, not copies, and is built anew for each run, so a re-run sees
    // the changes made since the last one.
    SearchSources sources{MainMovieList, IMDbDataList, MovieHistory, HistoryEntryDates()};
    SearchOutcome outcome = RunSearchKind(kind, ReadInput(dialog, kind), LastSearch, sources);
    switch (outcome.status) {
    case SearchOutcome::kResults:
        FillListBoxFromNames(Item(dialog, IDC_DATABASE_SEARCH_RESULTS), outcome.titles);
        ShowCount(dialog);
        break;
    case SearchOutcome::kBadDate: {
        // The results of the search before stay in the list; only the date that was refused is
        // emptied, and the other date of a range is kept.
        int edit = DateEditOf(outcome.badDate);
        ui::Message(dialog, kBadDateText, nullptr, ui::kIconError);
        SetEditText(dialog, edit, std::string());
        ::SetFocus(Item(dialog, edit));
        ShowCount(dialog);
        break;
    }
    case SearchOutcome::kUnchanged: break;
    }
}

// Takes the first checked button in kSearchOrder. With none checked it gives -1, and the Search
// button does nothing.
int CheckedKind(HWND dialog)
{
    for (int kind : kSearchOrder)
        if (GetCheck(dialog, kKindRadios[kind])) return kind;
    return -1;
}

// `select` is a position in the filled list, so the filling has to come first. An empty name list
// ends with no selection, which Choice reports as none.
void FillChoices(HWND dialog, int id, const std::vector<std::string>& names, int select)
{
    HWND list = Item(dialog, id);
    FillComboBoxFromNames(list, names);
    ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

// ---- Handlers

BOOL OnInitDialog(HWND dialog)
{
    HWND results = Item(dialog, IDC_DATABASE_SEARCH_RESULTS);
    SubclassMovieList(results);
    App.searchDialog = dialog;
    App.focusList = results;

    bool mainList = MainListOnShow();
    // The last kind comes back only over the main list; other views start with the title search,
    // the one kind RunSearch allows there. The range test guards the index into kKindRadios.
    int kind = mainList && LastSearch.kind < kSearchKindCount ? int(LastSearch.kind) : int(kSearchTitles);
    FillChoices(dialog, IDC_DATABASE_SEARCH_RATING_LIST, RatingChoices(), 0);
    SetCheck(dialog, kKindRadios[kind], true);
    EnableInputsOf(dialog, kind);
    // The range set below is the one RunSearchKind limits the level to; change them together.
    HWND slider = Item(dialog, IDC_DATABASE_SEARCH_SENSITIVITY);
    ::SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(1, 5));
    ::SendMessageA(slider, TBM_SETPOS, TRUE, LastSearch.sensitivity);
    for (int id : kGenreLists) {
        HWND list = Item(dialog, id);
        FillComboBoxFromNames(list, GenreNames.Names());
        // Gives the user a way back to no genre: in SearchInput::genres this entry reads the same
        // as an unchosen list.
        ComboBoxAdd(list, std::string());
    }
    ::SendMessageA(Item(dialog, IDC_DATABASE_SEARCH_GENRE1), CB_SETCURSEL, 1, 0);
    FillChoices(dialog, IDC_DATABASE_SEARCH_MEDIUM_LIST, MediumNames.Names(), 0);
    FillChoices(dialog, IDC_DATABASE_SEARCH_LOCATION_LIST, LocationNames.Names(), 0);
    FillChoices(dialog, IDC_DATABASE_SEARCH_PRESENCE_LIST, PresenceChoices(), 0);
    FillChoices(dialog, IDC_DATABASE_SEARCH_PERIOD_LIST, PeriodChoices(), 0);
    HWND term = Item(dialog, IDC_DATABASE_SEARCH_TERM);
    // Terms come newest first and are added in that order.
    for (const std::string& text : LastSearch.Terms()) ComboBoxAdd(term, text);

    // Outside the main list only the title search remains. It still fills and counts the results
    // list, though the list is disabled.
    if (!mainList) {
        for (int radio : kKindRadios)
            if (radio != IDC_DATABASE_SEARCH_TITLES) Enable(dialog, radio, false);
        EnableInputsOf(dialog, kSearchTitles);
        Enable(dialog, IDC_DATABASE_SEARCH_RESULTS, false);
    }
    // TRUE lets the system give the focus to the dialog's first control that can take it.
    return TRUE;
}

// A click on a radio button only switches inputs; nothing is searched until the Search button is
// pressed. Clicks on other controls, IDCANCEL among them, match no kind and end here.
void OnCommand(HWND dialog, int id)
{
    if (id == IDC_DATABASE_SEARCH_RUN) {
        int kind = CheckedKind(dialog);
        if (kind >= 0) RunSearch(dialog, kind);
        return;
    }
    int kind = KindOfRadio(id);
    if (kind >= 0) EnableInputsOf(dialog, kind);
}

// Repeats the kind but not the old inputs: RunSearch reads the controls again, so a term or a list
// choice changed since then takes effect.
void OnRerun(HWND dialog)
{
    if (IsRerunKind(LastSearch.kind)) RunSearch(dialog, LastSearch.kind);
}

// FALSE leaves a control its default colours. Windows also sends WM_CTLCOLORSTATIC for disabled
// and read-only edits, so an edit of a kind not chosen gets the default colours as well.
INT_PTR OnControlColours(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Edits and lists, and of the statics only the count.
    if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) != Item(dialog, IDC_DATABASE_SEARCH_COUNT))
        return FALSE;
    return ValueControlColours(reinterpret_cast<HDC>(wParam));
}

}  // namespace

INT_PTR CALLBACK DatabaseSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Database Search dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_COMMAND:
            // Button clicks only; Escape (IDCANCEL) does not close the dialog.
            if (HIWORD(wParam) == BN_CLICKED) OnCommand(dialog, LOWORD(wParam));
            return TRUE;
        // EndDialog, not DestroyWindow, because RunDialog opens the dialog modally; 0 becomes the
        // result of RunDialog.
        case WM_CLOSE: ::EndDialog(dialog, 0); return TRUE;
        case WM_RERUNSEARCH: OnRerun(dialog); return TRUE;
        case WM_RECOUNTSEARCH: ShowCount(dialog); return TRUE;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        // For the colour messages a dialog procedure returns the brush itself as its result, so
        // the value must be passed on unchanged.
        case WM_CTLCOLORSTATIC: return OnControlColours(dialog, message, wParam, lParam);
        }
        return FALSE;
    });
}
