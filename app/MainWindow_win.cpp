// The main window: class and creation, the child controls, owner drawing,
// painting, list-box colours, dragging by the body and the closing sequence.
#include "app/MainWindow_win.h"

#include <commctrl.h>
#include <objbase.h>

#include <new>

#include "app/AppState_win.h"
#include "app/DatabaseSearch_win.h"
#include "app/FileDialogs_win.h"
#include "app/MovieListMenu_win.h"
#include "app/Skin_win.h"
#include "app/StartupPlan.h"
#include "app/StoreLink.h"
#include "gui/Controls_win.h"
#include "gui/NoDataListBox_win.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "resources/resource.h"

// Set by the start-up (Startup_win.cpp).
extern bool ComReady;

namespace {

HWND CreateChild(HWND parent, const char* className, DWORD style, int id, int x, int y, int width, int height)
{
    return ::CreateWindowExA(0, className, "", style, x, y, width, height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), AppInstance, nullptr);
}

}  // namespace

SkinWindows MainSkinWindows()
{
    SkinWindows windows;
    windows.mainWindow = App.mainWindow;
    windows.buttons = {App.menuButton, App.minimizeButton, App.closeButton,   App.viewButton,
                       App.addButton,  App.findButton,     App.externalButton};
    windows.mainList = App.mainList;
    windows.statics = {App.listNameStatic, App.countStatic, App.selectionStatic};
    windows.logo = App.logo;
    windows.tooltip = App.tooltip;
    return windows;
}

namespace {

void CreateChildControls(HWND window)
{
    const Skin& s = CurrentSkin;
    HWND* buttons[kSkinButtonCount] = {&App.menuButton, &App.minimizeButton, &App.closeButton,   &App.viewButton,
                                       &App.addButton,  &App.findButton,     &App.externalButton};
    for (int i = 0; i < kSkinButtonCount; ++i) {
        *buttons[i] = CreateChild(window, "button", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW,
                                  kSkinButtonIds[i], s.buttonDestX[i][ButtonDefault], s.buttonDestY[i][ButtonDefault],
                                  s.buttonWidth[i][ButtonDefault], s.buttonHeight[i][ButtonDefault]);
    }
    // A no-data list: showing, re-sorting or switching 100,000 films costs
    // one LB_SETCOUNT instead of 100,000 strings added to the control.
    // LBS_NOINTEGRALHEIGHT keeps the skin's height: with integral height the
    // list rounds itself down to whole lines each time its horizontal scroll
    // bar comes or goes, and never grows back.
    App.mainList = CreateNoDataListBox(window,
                                       WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY |
                                           LBS_NOINTEGRALHEIGHT,
                                       IDC_MAIN_LIST, s.listX, s.listY, s.listWidth, s.listHeight);
    App.focusList = App.mainList;
    ::ShowWindow(App.mainList, SW_HIDE);
    HWND* statics[kSkinStaticCount] = {&App.listNameStatic, &App.countStatic, &App.selectionStatic};
    const int staticIds[kSkinStaticCount] = {IDC_MAIN_LIST_NAME, IDC_MAIN_COUNT, IDC_MAIN_SELECTIONS};
    // SS_NOTIFY makes each status text take its own clicks: a plain static
    // is transparent to the mouse, and a press on it would reach the window
    // and drag it as the skin's background does.
    for (int k = 0; k < kSkinStaticCount; ++k) {
        *statics[k] = CreateChild(window, "static", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, staticIds[k],
                                  s.staticSourceX[k], s.staticSourceY[k], s.staticWidth[k], s.staticHeight[k]);
    }
    App.tooltip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, AppInstance, nullptr);
    App.logo = CreateChild(window, "static", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_OWNERDRAW, IDC_MAIN_LOGO, s.logoX,
                           s.logoY, s.logoWidth, s.logoHeight);
}

void SubclassChildren()
{
    App.buttonProc = reinterpret_cast<WNDPROC>(CurrentSkin.SubclassButtons());
    SubclassMovieList(App.mainList);
    LogoBaseProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(App.logo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LogoSubclassProc)));
}

LRESULT OnCreate(HWND window)
{
    // The lists belong to this thread: workers, the conversion's first,
    // hand their changes over to it (platform/thread.h).
    thread::BecomeGuiThread();
    if (RunUpdateCheck(window) != 0) return -1;
    // A failed start-up fails the window's creation: nothing is shaped,
    // shown or saved afterwards.
    if (InitApplication() != 0) return -1;
    InitFileDialog(window);
    CreateChildControls(window);
    // The skin's window operations read the main window from this record.
    SkinWindows windows = MainSkinWindows();
    windows.mainWindow = window;
    CurrentSkin.CopyButtonWindows(windows);
    CurrentSkin.AddTooltips(AppInstance, window, App.tooltip);
    SubclassChildren();
    return 0;
}

COLORREF ListTextColour()
{
    const Skin& s = CurrentSkin;
    return RGB(s.listTextColor[0] & 0xFF, s.listTextColor[1] & 0xFF, s.listTextColor[2] & 0xFF);
}

COLORREF ListBackgroundColour()
{
    const Skin& s = CurrentSkin;
    return RGB(s.listBackgroundColor[0] & 0xFF, s.listBackgroundColor[1] & 0xFF, s.listBackgroundColor[2] & 0xFF);
}

void OnDrawItem(const DRAWITEMSTRUCT& item)
{
    // The list shares its id with the list-name static.
    if (item.CtlType == ODT_LISTBOX) {
        if (item.hwndItem == App.mainList) DrawListBoxLine(item, ListTextColour(), ListBackgroundColour());
        return;
    }
    for (int i = 0; i < kSkinButtonCount; ++i) {
        if (static_cast<int>(item.CtlID) == kSkinButtonIds[i]) {
            CurrentSkin.DrawButton(item.hDC, i);
            return;
        }
    }
    switch (item.CtlID) {
    case IDC_MAIN_LIST_NAME: CurrentSkin.DrawStatic(item.hDC, StaticList, App.listNameText); break;
    case IDC_MAIN_COUNT: CurrentSkin.DrawStatic(item.hDC, StaticNumber, App.countText); break;
    case IDC_MAIN_SELECTIONS: CurrentSkin.DrawStatic(item.hDC, StaticSelections, nullptr); break;
    case IDC_MAIN_LOGO:
        if (App.logo) CurrentSkin.DrawLogo(item.hDC);
        break;
    }
}

// The film list's lines are as high as its font makes a string list's. It
// asks while it is being created, before App.mainList names it: it has the
// system font then.
void OnMeasureItem(MEASUREITEMSTRUCT& item)
{
    if (item.CtlType == ODT_LISTBOX && item.CtlID == IDC_MAIN_LIST) item.itemHeight = ListBoxLineHeight(App.mainList);
}

LRESULT OnCharToItem(HWND window, WPARAM wParam, LPARAM lParam)
{
    HWND list = reinterpret_cast<HWND>(lParam);
    if (list != App.mainList) return ::DefWindowProcA(window, WM_CHARTOITEM, wParam, lParam);
    return TypedLetterLine(list, static_cast<char>(LOWORD(wParam)));
}

void OnPaint(HWND window)
{
    gdi::PaintDC paint(window);
    gdi::MemoryDC memory(::CreateCompatibleDC(paint.Get()));
    if (!memory) return;
    const SkinImages* images = ImagesOf(CurrentSkin);
    gdi::Selection face(memory.Get(), images ? images->mainBitmap.Get() : nullptr);
    CurrentSkin.mainDC = memory.Get();
    CurrentSkin.PaintMain(paint.Get());
    CurrentSkin.mainDC = nullptr;
}

LRESULT OnListColours(HDC dc)
{
    ::SetTextColor(dc, ListTextColour());
    ::SetBkColor(dc, ListBackgroundColour());
    ::SetBkMode(dc, TRANSPARENT);
    ::SelectObject(dc, ::GetStockObject(SYSTEM_FONT));
    return reinterpret_cast<LRESULT>(ListBrushOf(CurrentSkin));
}

// Notifications of the list box and the statics are not commands; the logo's
// click is, and the buttons' (sent by their subclass with no control).
bool IsCommandSource(WPARAM wParam, LPARAM lParam)
{
    HWND control = reinterpret_cast<HWND>(lParam);
    if (!control) return true;
    if (control == App.mainList || control == App.listNameStatic || control == App.countStatic ||
        control == App.selectionStatic)
        return false;
    if (control == App.logo) return HIWORD(wParam) == STN_CLICKED;
    return true;
}

}  // namespace

bool RegisterMainWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_FRAMESHELF));
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = App.className;
    return ::RegisterClassA(&windowClass) != 0;
}

HWND CreateMainWindow(HINSTANCE instance, int showCommand)
{
    HWND window = ::CreateWindowExA(0, App.className, "Frameshelf", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CurrentSkin.width, CurrentSkin.height, nullptr,
                                    nullptr, instance, nullptr);
    if (!window) return nullptr;
    // Without the caption and frame, with the frame change applied, the
    // client area is the whole window and coincides with the shape.
    LONG style = ::GetWindowLongA(window, GWL_STYLE);
    ::SetWindowLongA(window, GWL_STYLE, style & ~(WS_CAPTION | WS_THICKFRAME));
    ::SetWindowPos(window, nullptr, 0, 0, CurrentSkin.width, CurrentSkin.height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    App.mainWindow = window;
    // The window's shape and size, the buttons' own shapes.
    CurrentSkin.ShapeWindows(MainSkinWindows());
    // The window keeps its skin's size: Setwright starts the program
    // maximised, and a maximised skinned window would cover the screen with
    // an invisible frame around its shape.
    if (showCommand == SW_SHOWMAXIMIZED || showCommand == SW_MAXIMIZE) showCommand = SW_SHOWNORMAL;
    ::ShowWindow(window, showCommand);
    ::UpdateWindow(window);
    // From now on a second start on this profile brings this window forward.
    storelink::PublishProfileWindow(window);
    // The side lists are read once the window shows: reading beside it
    // slows the window's making (under Wine the two threads share one heap).
    storelink::BeginSideListLoads();
    // What the side lists' loads told waits for the window it is shown over.
    storelink::SetLoadMessageOwner(window);
    return window;
}

int RunMessageLoop(HWND mainWindow)
{
    HACCEL accelerators = ::LoadAcceleratorsA(AppInstance, App.className);
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!::TranslateAcceleratorA(mainWindow, accelerators, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

int ConfirmExit(HWND owner) { return ConfirmExitQuestion(owner); }

void RunClosingSequence(HWND window)
{
    // The lists it may save are whole, and what their loads told is told.
    storelink::SettleProfileDataFiles();
    // A close asked for while a save's failure message is up (the window
    // stays usable beside it) waits for that message to be answered.
    if (storelink::SaveInProgress()) {
        ui::Beep();
        return;
    }
    CloseDecision decision = DecideClose(storelink::AutoSaveOn(), window);
    if (!decision.ends) {
        if (App.mainList) ::SetFocus(App.mainList);
        return;
    }
    if (decision.save) storelink::SaveAllLists();
    ::ShowWindow(window, SW_HIDE);
    CurrentSkin.Release();
    if (ComReady) {
        ::CoUninitialize();
        ComReady = false;
    }
    ::PostQuitMessage(0);
}

void UpdateListStatus(int count, const std::string& title)
{
    if (!thread::OnGuiThread()) {
        thread::RunOnGuiThread([&] { UpdateListStatus(count, title); });
        return;
    }
    if (count > 0 && App.mainList) {
        ::SendMessageA(App.mainList, LB_SETSEL, FALSE, -1);
        ::SendMessageA(App.mainList, LB_SETSEL, TRUE, 0);
    }
    // `title` may be App.listNameText itself: the copy allows overlap.
    CopyBounded(App.listNameText, sizeof App.listNameText, title.c_str());
    CopyBounded(App.countText, CountText(count));
    if (App.listNameStatic) ::InvalidateRect(App.listNameStatic, nullptr, TRUE);
    if (App.countStatic) ::InvalidateRect(App.countStatic, nullptr, TRUE);
}

void SetListTitle(const std::string& text)
{
    if (!thread::OnGuiThread()) {
        thread::RunOnGuiThread([&] { SetListTitle(text); });
        return;
    }
    std::string copy = text;  // text may be App.listTitle itself
    App.listTitle.swap(copy);
}

namespace {

// The line that shows exactly `title`; failing one, the first that shows it
// without regard to letter case (from the line after line 0, round to line
// 0, as LB_FINDSTRINGEXACT searches). A list may hold "Alien" and "alien":
// the film just saved is the one to select. -1 when no line shows it.
int LineOfTitle(HWND list, const std::string& title)
{
    LPARAM text = reinterpret_cast<LPARAM>(title.c_str());
    LRESULT first = ::SendMessageA(list, LB_FINDSTRINGEXACT, 0, text);
    if (first == LB_ERR) return -1;
    for (LRESULT line = first;;) {
        if (ListBoxText(list, static_cast<int>(line)) == title) return static_cast<int>(line);
        line = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(line), text);
        if (line == LB_ERR || line == first) return static_cast<int>(first);
    }
}

}  // namespace

void RefreshCurrentView(MovieList* list, const std::string& selectName)
{
    if (!thread::OnGuiThread()) {
        thread::RunOnGuiThread([&] { RefreshCurrentView(list, selectName); });
        return;
    }
    if (!App.mainList) return;
    if ((App.view == ViewMainList || App.view == ViewUpcomingList) && list) {
        FillListBoxFromNames(App.mainList, storelink::NamesOf(*list, App.view, App.sortKey, App.sortOrder));
    }
    int count = ListBoxCount(App.mainList);
    UpdateListStatus(count, App.listTitle);
    if (!selectName.empty()) {
        int found = LineOfTitle(App.mainList, selectName);
        if (found >= 0) {
            ::SendMessageA(App.mainList, LB_SETSEL, FALSE, -1);
            ::SendMessageA(App.mainList, LB_SETSEL, TRUE, found);
        }
    }
    if (App.focusList != App.mainList) RerunLastSearch(App.searchDialog);
}

void RerunLastSearch(HWND searchDialog)
{
    if (!thread::OnGuiThread()) {
        thread::RunOnGuiThread([&] { RerunLastSearch(searchDialog); });
        return;
    }
    if (searchDialog && ::IsWindow(searchDialog)) ::SendMessageA(searchDialog, WM_RERUNSEARCH, 0, 0);
}

LRESULT CALLBACK LogoSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the skin's logo", LRESULT(0), [&]() -> LRESULT {
        if (message == WM_SETCURSOR) {
            ::SetCursor(App.handCursor);
            return 0;
        }
        return ::CallWindowProcA(LogoBaseProc, window, message, wParam, lParam);
    });
}

namespace {

LRESULT OnDestroy(HWND window)
{
    storelink::SetLoadMessageOwner(nullptr);
    // The skin keeps its objects: it frees them in the closing sequence or
    // when another window is made with it.
    ::ShowWindow(window, SW_HIDE);
    ::PostQuitMessage(0);
    return 0;
}

// The body drags the window as its caption would.
LRESULT OnLeftButtonDown(HWND window)
{
    ::SetFocus(window);
    ::SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return 0;
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (IsCommandSource(wParam, lParam)) OnMainCommand(window, LOWORD(wParam));
    return 0;
}

// The window has no menu bar: the keys that open a window's menu (F10 and
// Alt pressed alone, which the system turns into SC_KEYMENU without a
// letter) open the main menu, as the Menu button does. Alt with a letter
// and Alt+Space keep the system's meaning.
LRESULT OnSysCommand(HWND window, WPARAM wParam, LPARAM lParam)
{
    if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0) {
        OnMainCommand(window, IDC_MAIN_MENU);
        return 0;
    }
    return ::DefWindowProcA(window, WM_SYSCOMMAND, wParam, lParam);
}

// The context-menu key and Shift+F10 (a context menu asked for from the
// keyboard, at no point) open the main menu too; a right-click keeps the
// menus of what was clicked.
LRESULT OnContextMenu(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (lParam == -1) {
        OnMainCommand(window, IDC_MAIN_MENU);
        return 0;
    }
    return ::DefWindowProcA(window, WM_CONTEXTMENU, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A failed creation fails the window.
    LRESULT failed = message == WM_CREATE ? -1 : 0;
    return guard::Call("the main window", failed, [&]() -> LRESULT {
        switch (message) {
        case WM_CREATE: return OnCreate(window);
        case WM_DESTROY: return OnDestroy(window);
        case WM_PAINT: OnPaint(window); return 0;
        case WM_CLOSE: RunClosingSequence(window); return 0;
        case WM_DRAWITEM: OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_MEASUREITEM: OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
        case WM_CHARTOITEM: return OnCharToItem(window, wParam, lParam);
        case WM_COMMAND: return OnCommand(window, wParam, lParam);
        case WM_SYSCOMMAND: return OnSysCommand(window, wParam, lParam);
        case WM_CONTEXTMENU: return OnContextMenu(window, wParam, lParam);
        case WM_CTLCOLORLISTBOX: return OnListColours(reinterpret_cast<HDC>(wParam));
        case WM_LBUTTONDOWN: return OnLeftButtonDown(window);
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    });
}
