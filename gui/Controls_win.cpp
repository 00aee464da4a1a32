// Control helpers of the Win32 front end.
#include "gui/Controls_win.h"

#include <utility>

#include "gui/NoDataListBox_win.h"
#include "platform/handles_win.h"
#include "platform/ui.h"

// Sizes the buffer from the reported length plus one for the closing null that GetWindowTextA
// writes. That length may be higher than the real one, so the string is cut to the count copied,
// which leaves the null out: for "Heat", length 4, buffer 5, result 4. An empty text and a failed
// call both give an empty string.
std::string GetWindowTextString(HWND window)
{
    int length = ::GetWindowTextLengthA(window);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = ::GetWindowTextA(window, &text[0], length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

std::string GetEditText(HWND dialog, int id) { return GetWindowTextString(::GetDlgItem(dialog, id)); }

namespace {

std::wstring WideWindowText(HWND window)
{
    int length = ::GetWindowTextLengthW(window);
    if (length <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int got = ::GetWindowTextW(window, &text[0], length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

// `wide` in the ANSI code page; false when a character has no place of its
// own there (no best fit: "Ł" is not "L").
bool ToAnsiCodePage(const std::wstring& wide, std::string& out)
{
    out.clear();
    if (wide.empty()) return true;
    // A system whose code page is UTF-8 holds every character, and that
    // code page takes neither flag.
    bool utf8 = ::GetACP() == CP_UTF8;
    DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    // For UTF-8 the pointer must be null, so usedDefault stays FALSE and the result depends on the
    // size alone.
    BOOL* used = utf8 ? nullptr : &usedDefault;
    int length = static_cast<int>(wide.size());
    // This first call only measures. With the length passed explicitly no closing null is counted
    // or written, so `size` is exactly the number of bytes in the text.
    int size = ::WideCharToMultiByte(CP_ACP, flags, wide.data(), length, nullptr, 0, nullptr, used);
    if (size <= 0) return false;
    out.resize(static_cast<size_t>(size));
    size = ::WideCharToMultiByte(CP_ACP, flags, wide.data(), length, &out[0], size, nullptr, used);
    out.resize(size > 0 ? static_cast<size_t>(size) : 0);
    return size > 0 && !usedDefault;
}

}  // namespace

std::string TypedTextRefusal(const char* field)
{
    return std::string("\"") + field +
           "\" holds characters that cannot be stored: Frameshelf keeps its data in this computer's character set "
           "(code page " +
           std::to_string(::GetACP()) + "), which lacks them. Please replace them; nothing has been saved.";
}

std::string TypedTexts::Read(int id, const char* field) { return Read(::GetDlgItem(dialog_, id), field); }

std::string TypedTexts::Read(HWND control, const char* field)
{
    // After one refusal the other fields are not even read, so the user sees a single message. An
    // empty result can therefore mean an empty field or a refusal, and callers must ask Refused()
    // before storing anything.
    if (refused_) return std::string();
    std::string text;
    if (ToAnsiCodePage(WideWindowText(control), text)) return text;
    // Set before the message opens. The focus is moved only after it closes, since closing a
    // message box hands the focus back to the window that had it.
    refused_ = true;
    ui::Message(dialog_, TypedTextRefusal(field).c_str(), "Field Error", ui::kIconError);
    ::SetFocus(control);
    return std::string();
}

bool ReadTypedText(HWND dialog, int id, const char* field, std::string& text)
{
    // The refusal lasts for this one call. A dialog reading several fields shares one TypedTexts
    // instead, so that a single check covers them all.
    TypedTexts typed(dialog);
    text = typed.Read(id, field);
    return !typed.Refused();
}

void SetEditText(HWND dialog, int id, const std::string& text) { ::SetDlgItemTextA(dialog, id, text.c_str()); }

// EM_SETSEL with 0, 0 puts the caret at the start, and only then can EM_SCROLLCARET bring the
// start into view.
void ShowFromTop(HWND edit)
{
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, 0);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

HWND Item(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }

void Enable(HWND dialog, int id, bool on) { ::EnableWindow(::GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The third state of a three-state box, BST_INDETERMINATE, counts as not checked.
bool GetCheck(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void SetCheck(HWND dialog, int id, bool on) { ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// Returns the new line's index, which in a sorted list need not be the last, or a negative LB_ERR
// or LB_ERRSPACE.
int ListBoxAdd(HWND list, const std::string& text)
{
    return static_cast<int>(::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int ListBoxSelection(HWND list) { return static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0)); }

std::vector<int> ListBoxSelectedRows(HWND list)
{
    LRESULT count = ::SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    // A single-selection list answers LB_ERR here, so it gives no rows; use ListBoxSelection for
    // it.
    if (count == LB_ERR || count <= 0) return {};
    std::vector<int> rows(static_cast<size_t>(count));
    LRESULT got = ::SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                 reinterpret_cast<LPARAM>(rows.data()));
    rows.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return rows;
}

int ListBoxCount(HWND list) { return static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0)); }

std::string ListBoxText(HWND list, int index)
{
    // An index outside the list gives LB_ERR and so an empty string, the same as an empty line.
    LRESULT length = ::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR || length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    // LB_GETTEXT takes no buffer size, so the buffer must already hold the whole line and its
    // closing null.
    LRESULT got = ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

std::string ListBoxSelectedText(HWND list)
{
    int index = ListBoxSelection(list);
    return index < 0 ? std::string() : ListBoxText(list, index);
}

// The lines after `index` move up by one, so row numbers read earlier are wrong beyond it.
void ListBoxDelete(HWND list, int index) { ::SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0); }

std::vector<std::string> ListBoxItems(HWND list)
{
    std::vector<std::string> items;
    int count = ListBoxCount(list);
    // A failed count is -1, which as a size_t would ask for an enormous reserve; the loop below
    // simply does not run for it.
    items.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int i = 0; i < count; ++i) items.push_back(ListBoxText(list, i));
    return items;
}

std::vector<std::string> ListBoxSelectedTexts(HWND list)
{
    std::vector<std::string> texts;
    for (int index : ListBoxSelectedRows(list)) texts.push_back(ListBoxText(list, index));
    return texts;
}

void ListBoxSelectAll(HWND list)
{
    int count = ListBoxCount(list);
    // The range includes its last row: five lines are 0 to 4. An empty list is skipped because its
    // last row would be -1.
    if (count > 0) ::SendMessageA(list, LB_SELITEMRANGEEX, 0, count - 1);
}

int ComboBoxAdd(HWND combo, const std::string& text)
{
    return static_cast<int>(::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

std::string ComboBoxText(HWND combo, int index)
{
    LRESULT length = ::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR || length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT got = ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

std::string ComboBoxSelectedText(HWND combo)
{
    // CB_ERR is also the answer when the edit part holds typed text that is not a selected item.
    LRESULT index = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? std::string() : ComboBoxText(combo, static_cast<int>(index));
}

namespace {

// The width in pixels of the widest of `count` names, name(i) each, in the
// list box's font. One table of the font's 256 character widths serves every
// name: measuring each name with the font (GetTextExtentPoint32A) costs more
// than adding it to the list box, while the sum of the widths of a
// single-byte code page's characters is the same figure.
template <class Name>
LONG WidestName(HWND list, size_t count, Name&& name)
{
    if (count == 0) return 0;
    INT widths[256] = {};
    {
        gdi::WindowDC dc(list);
        gdi::Selection font(dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
        // Without the widths the result is 0, and the list gets only the caller's margin as its
        // extent.
        if (!::GetCharWidth32A(dc.Get(), 0, 255, widths)) return 0;
    }
    LONG widest = 0;
    for (size_t i = 0; i < count; ++i) {
        LONG width = 0;
        // The bytes must be unsigned to index the table: 0xE9 is entry 233, but as a signed char
        // it would be -23.
        for (unsigned char c : std::string_view(name(i))) width += widths[c];
        if (width > widest) widest = width;
    }
    return widest;
}

}  // namespace

void FillListBoxFromNames(HWND list, const std::vector<std::string>& names)
{
    ListNames text;
    size_t bytes = 0;
    // One byte more per name for its closing null: "Heat" and "Alien" need 5 + 6 = 11.
    for (const std::string& name : names) bytes += name.size() + 1;
    text.Reserve(names.size(), bytes);
    for (const std::string& name : names) text.Add(name);
    FillListBoxFromNames(list, std::move(text));
}

void FillListBoxFromNames(HWND list, ListNames names)
{
    // Measured first, because either call below may move the names away.
    LONG widest = WidestName(list, names.StoredCount(), [&](size_t n) { return names.Stored(n); });
    // A no-data list keeping its count takes the new lines in place, and
    // any other no-data list every line at once; any other list box gets
    // its strings.
    bool replaced = ReplaceNoDataLines(list, std::move(names));
    // A false answer leaves `names` untouched, so they can still be used here.
    if (!replaced) {
        ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        // On refusal the names are still in place, or are moved back, so the loop below can add
        // them as strings.
        if (!SetNoDataLines(list, std::move(names))) {
            ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
            // Room for every line at once, so that the list box does not
            // grow its storage a few lines at a time.
            ::SendMessageA(list, LB_INITSTORAGE, static_cast<WPARAM>(names.size()), static_cast<LPARAM>(names.Bytes()));
            for (size_t i = 0; i < names.size(); ++i)
                ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names.CString(i)));
        }
    }
    ::SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    // Redraw was switched off only on this path.
    if (!replaced) ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void FillComboBoxFromNames(HWND combo, const std::vector<std::string>& names)
{
    ::SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& name : names) ComboBoxAdd(combo, name);
    ::SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(combo, nullptr, TRUE);
}

INT_PTR ColourControl(HDC dc, COLORREF text, COLORREF background, HBRUSH brush)
{
    ::SetTextColor(dc, text);
    ::SetBkColor(dc, background);
    ::SetBkMode(dc, TRANSPARENT);
    // For control-colour messages a dialog procedure returns the brush itself, not TRUE with a
    // separate message result.
    return reinterpret_cast<INT_PTR>(brush);
}

namespace {

HFONT FontOf(HWND list)
{
    HFONT font = list ? reinterpret_cast<HFONT>(::SendMessageA(list, WM_GETFONT, 0, 0)) : nullptr;
    // WM_GETFONT answers null for a control that draws in the system font.
    return font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

}  // namespace

void DrawListBoxLine(const DRAWITEMSTRUCT& item, COLORREF text, COLORREF background)
{
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    // The focus rectangle alone is drawn over what the line shows (and
    // wiped by drawing it again), as the string list box does.
    if (item.itemAction == ODA_FOCUS || item.itemID == static_cast<UINT>(-1)) {
        // An item of -1 means the list is empty, so there is no line to draw and at most the focus
        // rectangle is toggled.
        if (item.itemAction == ODA_FOCUS) ::DrawFocusRect(dc, &rect);
        return;
    }
    // Asked for by message, so a no-data list answers from the lines its subclass keeps.
    std::string line = ListBoxText(item.hwndItem, static_cast<int>(item.itemID));
    int saved = ::SaveDC(dc);
    ::SelectObject(dc, FontOf(item.hwndItem));
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::SetTextColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    ::SetBkColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHT) : background);
    ::ExtTextOutA(dc, rect.left + 1, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rect, line.data(),
                  static_cast<UINT>(line.size()), nullptr);
    ::RestoreDC(dc, saved);
    // Drawn last, since the opaque fill above would cover it.
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rect);
}

UINT ListBoxLineHeight(HWND list)
{
    gdi::WindowDC dc(list);
    gdi::Selection font(dc.Get(), FontOf(list));
    TEXTMETRICA metrics{};
    // A fallback height, so that the lines never get a height of zero when the font cannot be
    // measured.
    if (!::GetTextMetricsA(dc.Get(), &metrics)) return 16;
    return static_cast<UINT>(metrics.tmHeight);
}
