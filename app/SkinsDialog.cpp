// The Skins dialog (IDD_SKINS): the skin folders, the preview of one (its
// author's details and screenshot), its author's links, and applying a skin
// to the main window.
#include "app/SkinsDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/Skin.h"
#include "app/SkinFolderList.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "resources/resource.h"
#include "retrieval/CoverPicture_win.h"
#include "store/DataConfig.h"
#include "store/ProfileIni.h"

namespace {

// The original procedures of the list and the preview, stored by OnInitDialog. The subclass
// procedures pass on to them whatever they do not handle.
WNDPROC SkinListBaseProc = nullptr;
WNDPROC SkinPreviewBaseProc = nullptr;

void RepaintPreview(HWND dialog)
{
    HWND preview = Item(dialog, IDC_SKINS_PREVIEW);
    ::InvalidateRect(preview, nullptr, TRUE);
    ::UpdateWindow(preview);
}

INT_PTR OnInitDialog(HWND dialog)
{
    SkinListBaseProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(Item(dialog, IDC_SKINS_LIST), GWLP_WNDPROC,
                                                                     reinterpret_cast<LONG_PTR>(SkinListSubclassProc)));
    SkinPreviewBaseProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(Item(dialog, IDC_SKINS_PREVIEW), GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(SkinPreviewSubclassProc)));
    // The preview reads skins from the folder the skin in force came from.
    PreviewSkin.programFolder = CurrentSkin.programFolder;
    PreviewSkin.previewStatic = Item(dialog, IDC_SKINS_PREVIEW);
    PreviewSkin.authorStatic = Item(dialog, IDC_SKINS_AUTHOR);
    PreviewSkin.emailStatic = Item(dialog, IDC_SKINS_EMAIL);
    PreviewSkin.homePageStatic = Item(dialog, IDC_SKINS_HOMEPAGE);
    SkinFolders.FreeNodes();
    FillListBoxFromNames(Item(dialog, IDC_SKINS_LIST), SkinFolders.Fill(CurrentSkin.ProgramFolder()));
    Enable(dialog, IDC_SKINS_INSERT, false);
    return TRUE;
}

void OnApplySkin(HWND dialog)
{
    std::string name = ListBoxSelectedText(Item(dialog, IDC_SKINS_LIST));
    if (name.empty()) return;
    std::string previous = CurrentSkin.name;
    if (CurrentSkin.Apply(previous, name, MainSkinWindows(), ProfileIniPath(Config.dataFolder, App.profileName)) == 2)
        ui::Message(dialog,
                    "The skin is applied, but the profile could not record it: the next start uses the "
                    "previous skin.",
                    nullptr, ui::kIconError);
}

// The author's links open only as the skin rule allows: a plain mail
// address, an http(s) address.
void OnMailClicked(HWND dialog)
{
    // The text is read back from the control, not from PreviewSkin, so it is checked at the moment
    // of use. The scheme is added only after the check.
    std::string address = GetEditText(dialog, IDC_SKINS_EMAIL);
    if (IsSkinMailAddress(address)) shell::OpenLink(dialog, "mailto:" + address);
}

void OnHomePageClicked(HWND dialog)
{
    std::string address = GetEditText(dialog, IDC_SKINS_HOMEPAGE);
    if (IsSkinWebAddress(address)) shell::OpenLink(dialog, address);
}

// The picture, the folder nodes and the preview's strings outlive the dialog window, so they are
// released by hand before it ends.
void OnExit(HWND dialog)
{
    ReleaseCoverPicture();
    SkinFolders.FreeNodes();
    PreviewSkin.FreeStrings();
    ::EndDialog(dialog, 0);
}

INT_PTR OnCommand(HWND dialog, int id, int code)
{
    switch (id) {
    case IDC_SKINS_APPLY: OnApplySkin(dialog); return TRUE;
    case IDC_SKINS_EXIT: OnExit(dialog); return TRUE;
    // For the two links, TRUE is returned for other notifications too, such as a double click, but
    // only STN_CLICKED opens anything.
    case IDC_SKINS_EMAIL:
        if (code == STN_CLICKED) OnMailClicked(dialog);
        return TRUE;
    case IDC_SKINS_HOMEPAGE:
        if (code == STN_CLICKED) OnHomePageClicked(dialog);
        return TRUE;
    }
    return FALSE;
}

// For the WM_CTLCOLOR messages the dialog procedure returns the brush itself, not a yes or no.
// FALSE leaves the other statics in their default colours.
INT_PTR OnCtlColorStatic(HWND dialog, HDC dc, HWND control)
{
    int id = ::GetDlgCtrlID(control);
    if (id != IDC_SKINS_AUTHOR && id != IDC_SKINS_EMAIL && id != IDC_SKINS_HOMEPAGE) return FALSE;
    (void)dialog;
    return ValueControlColours(dc);
}

// The two links show the hand; the cursor is set for them alone, not for
// every static of the program.
INT_PTR OnSetCursor(HWND dialog, HWND under)
{
    if (under != Item(dialog, IDC_SKINS_EMAIL) && under != Item(dialog, IDC_SKINS_HOMEPAGE)) return FALSE;
    if (!App.handCursor) return FALSE;
    ::SetCursor(App.handCursor);
    ::SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
    return TRUE;
}

// A double-click previews the selected skin: its details and screenshot,
// or a black preview when its script cannot be loaded.
LRESULT OnListDoubleClick(HWND list)
{
    HWND dialog = ::GetParent(list);
    std::string name = ListBoxSelectedText(list);
    if (name.empty()) return 0;
    // The old details and picture go first and the preview is painted black, so the previous
    // screenshot is not left standing while the next skin loads.
    PreviewSkin.FreeStrings();
    ReleaseCoverPicture();
    RepaintPreview(dialog);
    if (LoadSkinPreview(PreviewSkin, name) != 0) {
        RepaintPreview(dialog);
        return 0;
    }
    SetEditText(dialog, IDC_SKINS_AUTHOR, PreviewSkin.author);
    SetEditText(dialog, IDC_SKINS_EMAIL, PreviewSkin.email);
    SetEditText(dialog, IDC_SKINS_HOMEPAGE, PreviewSkin.homePage);
    std::string screenshot = PreviewScreenshotPath(PreviewSkin);
    // Fills CoverPicture, which OnPreviewPaint draws. A skin without a screenshot leaves it
    // released, and the repaint below then shows black.
    if (!screenshot.empty()) LoadCoverPicture(screenshot);
    RepaintPreview(dialog);
    return 0;
}

// The screenshot keeps its aspect ratio, fills the preview's width or
// height and is centred the other way, on black.
void OnPreviewPaint(HWND preview)
{
    gdi::PaintDC paint(preview);
    HDC dc = paint.Get();
    RECT area;
    ::GetClientRect(preview, &area);
    gdi::Brush black(::CreateSolidBrush(RGB(0, 0, 0)));
    ::FillRect(dc, &area, black.Get());
    if (!CoverPicture) return;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    if (FAILED(CoverPicture->get_Width(&width)) || FAILED(CoverPicture->get_Height(&height))) return;
    int pixelWidth = ::MulDiv(width, ::GetDeviceCaps(dc, LOGPIXELSX), 2540);
    int pixelHeight = ::MulDiv(height, ::GetDeviceCaps(dc, LOGPIXELSY), 2540);
    PreviewFit fit = FitPreview(pixelWidth, pixelHeight, area.right - area.left, area.bottom - area.top);
    if (!fit.draws) return;
    RenderPicture(CoverPicture, dc, area.left + fit.x, area.top + fit.y, fit.width, fit.height, &area);
}

}  // namespace

// Hands each message to its handler and returns what that gives; FALSE leaves the message to the
// dialog manager.
INT_PTR CALLBACK SkinsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Skins dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLORLISTBOX: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        case WM_CTLCOLORSTATIC:
            return OnCtlColorStatic(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_SETCURSOR: return OnSetCursor(dialog, reinterpret_cast<HWND>(wParam));
        // Exit is the only way out: no close box, and Escape does nothing.
        case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        }
        return FALSE;
    });
}

LRESULT CALLBACK SkinListSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Skins list", LRESULT(0), [&]() -> LRESULT {
        // The double-click ends here and is not passed to the list box. The selection is already
        // set by then, as the first click of the pair went through the base procedure.
        if (message == WM_LBUTTONDBLCLK) return OnListDoubleClick(list);
        return ::CallWindowProcA(SkinListBaseProc, list, message, wParam, lParam);
    });
}

LRESULT CALLBACK SkinPreviewSubclassProc(HWND preview, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Skins preview", LRESULT(0), [&]() -> LRESULT {
        // The base procedure never sees WM_PAINT, so the static draws nothing of its own over the
        // screenshot.
        if (message == WM_PAINT) {
            OnPreviewPaint(preview);
            return 0;
        }
        return ::CallWindowProcA(SkinPreviewBaseProc, preview, message, wParam, lParam);
    });
}
