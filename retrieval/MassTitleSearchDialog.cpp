// The Title Search dialog (IDD_TITLE_SEARCH) of the mass runs: the results,
// a preview of a result's cover, OK on the chosen one, Cancel.
#include "retrieval/MassTitleSearchDialog.h"

#include <memory>
#include <string>

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/CoverPicture_win.h"
#include "retrieval/IMDbRetrieval_win.h"
#include "retrieval/ResultPreview_win.h"

namespace {

// What the caller asks, and where the answer goes.
struct MassTitleSearchRequest {
    // These point at the arguments and the local choice of ChooseMassResult, which stay alive
    // because the dialog is modal.
    const MassRetrievalJob* job = nullptr;
    const IMDbResultList* results = nullptr;
    ResultChoice* choice = nullptr;
};

// What the dialog works on while it is open.
struct MassTitleSearch {
    explicit MassTitleSearch(const MassTitleSearchRequest& request)
        : job(request.job), results(request.results), choice(*request.choice)
    {
    }
    const MassRetrievalJob* job;
    const IMDbResultList* results;
    ResultPreview preview;
    // Bound to the caller's ResultChoice, so what OnOk and OnCancel write here is the answer; the
    // value given to EndDialog is 0 on every path and is not read.
    ResultChoice& choice;
};

INT_PTR OnInitDialog(HWND dialog, const MassTitleSearchRequest& request)
{
    // The state exists only from here on. Messages sent to the dialog earlier find none, which is
    // why OnCommand and OnNcDestroy test for it.
    MassTitleSearch& s = dialogs::MakeState<MassTitleSearch>(dialog, request);
    std::string prompt = "Your search for \"" + s.job->movieName +
                         "\" yielded the following results. Please choose the title in question and press OK:";
    SetEditText(dialog, IDC_TITLE_SEARCH_PROMPT, prompt);
    HWND list = ::GetDlgItem(dialog, IDC_TITLE_SEARCH_RESULTS);
    FillListBox(list, *s.results);
    // The caller's choice is left at its defaults, so an empty list counts as nothing chosen and
    // nothing excluded. WM_NCDESTROY still follows and frees the state.
    if (s.results->Empty()) {
        ui::Message(dialog, kNoTitlesMatchedText, nullptr, ui::kIconError);
        ::EndDialog(dialog, 0);
        return TRUE;
    }
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    ::SendMessageA(list, LB_SETHORIZONTALEXTENT, 300, 0);
    AttachResultPreview(dialog, s.preview, s.job->context, *s.results);
    return TRUE;
}

void OnOk(HWND dialog, MassTitleSearch& s)
{
    HWND list = ::GetDlgItem(dialog, IDC_TITLE_SEARCH_RESULTS);
    int selected = ListBoxSelection(list);
    // Without a selection the dialog stays open and the choice is untouched.
    if (selected < 0) {
        ui::Message(dialog, kSelectAMovieText, nullptr, ui::kIconWarning);
        return;
    }
    s.choice.chosen = true;
    // FetchChosen looks this text up with FindId, so it has to match the result's own text
    // exactly.
    s.choice.text = ListBoxText(list, selected);
    s.choice.exclude = GetCheck(dialog, IDC_TITLE_SEARCH_EXCLUDE);
    ::EndDialog(dialog, 0);
}

void OnCancel(HWND dialog, MassTitleSearch& s)
{
    s.choice.chosen = false;
    // The tick counts on Cancel too: RetrieveForMass then marks the film as excluded although
    // nothing is fetched.
    s.choice.exclude = GetCheck(dialog, IDC_TITLE_SEARCH_EXCLUDE);
    ::EndDialog(dialog, 0);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    MassTitleSearch* s = dialogs::StateOf<MassTitleSearch>(dialog);
    if (!s) return FALSE;
    switch (id) {
    case IDC_TITLE_SEARCH_OK: OnOk(dialog, *s); return TRUE;
    case IDC_TITLE_SEARCH_CANCEL:
    // IDCANCEL comes from the Escape key and from the WM_CLOSE case below, so closing the window
    // also reads the exclude tick.
    case IDCANCEL: OnCancel(dialog, *s); return TRUE;
    }
    return FALSE;
}

// The preview's picture, scratch file and menu go with the dialog.
void OnNcDestroy(HWND dialog)
{
    // Takes ownership away from the window; the state is freed on return, after its preview has
    // been ended.
    std::unique_ptr<MassTitleSearch> s = dialogs::TakeState<MassTitleSearch>(dialog);
    if (s) EndResultPreview(s->preview);
}

}  // namespace

ResultChoice ChooseMassResult(HWND owner, const MassRetrievalJob& job, const IMDbResultList& results)
{
    ResultChoice choice;
    MassTitleSearchRequest request{&job, &results, &choice};
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_TITLE_SEARCH), owner, MassTitleSearchDlgProc,
                      reinterpret_cast<LPARAM>(&request));
    // If the dialog cannot be created, this is still the default choice, and the film is passed
    // over.
    return choice;
}

INT_PTR CALLBACK MassTitleSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Title Search dialog of a mass run", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        // lParam carries the request only in this message; later ones reach the data through the
        // stored state.
        case WM_INITDIALOG: return OnInitDialog(dialog, *reinterpret_cast<const MassTitleSearchRequest*>(lParam));
        case WM_NCDESTROY: OnNcDestroy(dialog); return FALSE;
        // For this message a dialog procedure returns the brush itself as its result, not TRUE or
        // FALSE.
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_CLOSE: OnCommand(dialog, IDCANCEL); return TRUE;
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        return FALSE;
    });
}
