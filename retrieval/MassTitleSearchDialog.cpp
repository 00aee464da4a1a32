// The Title Search dialog (IDD_TITLE_SEARCH) of the mass runs: the results,
// a preview of a result's cover, OK on the chosen one, Cancel.
#include "retrieval/MassTitleSearchDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/CoverPicture_win.h"
#include "retrieval/IMDbRetrieval_win.h"
#include "retrieval/ResultPreview_win.h"

namespace {

// What the dialog works on while it is open, and the answer it gives.
struct MassTitleSearch {
    const MassRetrievalJob* job = nullptr;
    const IMDbResultList* results = nullptr;
    ResultPreview preview;
    ResultChoice choice;
};

MassTitleSearch* StateOf(HWND dialog)
{
    return reinterpret_cast<MassTitleSearch*>(::GetWindowLongPtrA(dialog, DWLP_USER));
}

INT_PTR OnInitDialog(HWND dialog, MassTitleSearch& s)
{
    ::SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&s));
    std::string prompt = "Your search for \"" + s.job->movieName +
                         "\" yielded the following results. Please choose the title in question and press OK:";
    SetEditText(dialog, IDC_TITLE_SEARCH_PROMPT, prompt);
    HWND list = ::GetDlgItem(dialog, IDC_TITLE_SEARCH_RESULTS);
    FillListBox(list, *s.results);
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
    if (selected < 0) {
        ui::Message(dialog, kSelectAMovieText, nullptr, ui::kIconWarning);
        return;
    }
    s.choice.chosen = true;
    s.choice.text = ListBoxText(list, selected);
    s.choice.exclude = GetCheck(dialog, IDC_TITLE_SEARCH_EXCLUDE);
    ::EndDialog(dialog, 0);
}

void OnCancel(HWND dialog, MassTitleSearch& s)
{
    s.choice.chosen = false;
    s.choice.exclude = GetCheck(dialog, IDC_TITLE_SEARCH_EXCLUDE);
    ::EndDialog(dialog, 0);
}

INT_PTR OnCommand(HWND dialog, int id)
{
    MassTitleSearch* s = StateOf(dialog);
    if (!s) return FALSE;
    switch (id) {
    case IDC_TITLE_SEARCH_OK: OnOk(dialog, *s); return TRUE;
    case IDC_TITLE_SEARCH_CANCEL:
    case IDCANCEL: OnCancel(dialog, *s); return TRUE;
    }
    return FALSE;
}

}  // namespace

ResultChoice ChooseMassResult(HWND owner, const MassRetrievalJob& job, const IMDbResultList& results)
{
    MassTitleSearch search;
    search.job = &job;
    search.results = &results;
    ::DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(IDD_TITLE_SEARCH), owner, MassTitleSearchDlgProc,
                      reinterpret_cast<LPARAM>(&search));
    EndResultPreview(search.preview);
    return search.choice;
}

INT_PTR CALLBACK MassTitleSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Title Search dialog of a mass run", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog, *reinterpret_cast<MassTitleSearch*>(lParam));
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_CLOSE: OnCommand(dialog, IDCANCEL); return TRUE;
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
        }
        return FALSE;
    });
}
