// The no-data list box: its creation, the subclass that keeps its lines and
// answers the text messages, and its type-ahead.
#include "gui/NoDataListBox_win.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/guard.h"
#include "platform/window_data_win.h"

namespace {

// The lines of one list, kept by its subclass. `lines` views the fill's
// text and the texts added after it (a deque keeps their addresses).
struct NoDataLines {
    WNDPROC base = nullptr;
    // False when the control refused LB_SETCOUNT: it then keeps its strings
    // itself and the subclass passes every message on.
    bool noData = false;
    ListNames filled;
    std::deque<std::string> added;
    std::vector<std::string_view> lines;

    void Clear()
    {
        lines.clear();
        added.clear();
        filled = ListNames();
    }
    void Insert(size_t at, const char* text)
    {
        added.emplace_back(text ? text : "");
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::string_view(added.back()));
    }
};

win::WindowData<NoDataLines*> linesOf;

NoDataLines* LinesOf(HWND list) { return linesOf.Get(list); }

// ---- Searching as a string list box searches

bool PlainAscii(std::string_view text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::wstring Utf16(std::string_view text)
{
    std::wstring wide(text.size(), L'\0');
    int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                       static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return wide;
}

// The list box compares a prefix letter by letter in UTF-16 with Latin
// letters folded; other letters must match exactly (Wine).
wchar_t FoldWide(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool StartsWith(std::string_view line, std::string_view prefix)
{
    if (PlainAscii(prefix) && PlainAscii(line.substr(0, prefix.size()))) {
        if (line.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (FoldAscii(line[i]) != FoldAscii(prefix[i])) return false;
        return true;
    }
    std::wstring wideLine = Utf16(line), widePrefix = Utf16(prefix);
    if (wideLine.size() < widePrefix.size()) return false;
    for (size_t i = 0; i < widePrefix.size(); ++i)
        if (FoldWide(wideLine[i]) != FoldWide(widePrefix[i])) return false;
    return true;
}

// A whole line: the system's comparison without case. Two texts of plain
// ASCII letters and signs are equal to it exactly when they are equal
// without case, which spares converting every line of a long list.
bool SameTitle(std::string_view line, std::string_view text)
{
    if (PlainAscii(line) && PlainAscii(text)) {
        if (line.size() != text.size()) return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (FoldAscii(line[i]) != FoldAscii(text[i])) return false;
        return true;
    }
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.data(), static_cast<int>(text.size()),
                            line.data(), static_cast<int>(line.size())) == CSTR_EQUAL;
}

// A prefix also matches after the '[' (and "[-") that starts the drive and
// folder lines of a directory listing: the list box skips them.
bool PrefixMatches(std::string_view line, std::string_view prefix)
{
    if (StartsWith(line, prefix)) return true;
    if (line.empty() || line[0] != '[') return false;
    if (StartsWith(line.substr(1), prefix)) return true;
    return line.size() > 1 && line[1] == '-' && StartsWith(line.substr(2), prefix);
}

// LB_FINDSTRING and LB_FINDSTRINGEXACT: from the line after `after`
// (every line from the first for -1 or an index outside the list), once
// round the list.
LRESULT Find(const NoDataLines& state, WPARAM after, const char* text, bool exact)
{
    if (!text || !*text) return LB_ERR;
    std::string_view wanted(text);
    size_t count = state.lines.size();
    int start = static_cast<int>(after) + 1;
    size_t first = start < 0 || static_cast<size_t>(start) >= count ? 0 : static_cast<size_t>(start);
    for (size_t n = 0, i = first; n < count; ++n, i = i + 1 == count ? 0 : i + 1) {
        std::string_view line = state.lines[i];
        if (exact ? SameTitle(line, wanted) : PrefixMatches(line, wanted)) return static_cast<LRESULT>(i);
    }
    return LB_ERR;
}

LRESULT CallBase(const NoDataLines& state, HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::CallWindowProcA(state.base, list, message, wParam, lParam);
}

// LB_SELECTSTRING: the line found becomes the caret line, shown whole, and
// is selected; in an extended-selection list the selection becomes the
// range from the anchor to it, the anchor staying where it was.
LRESULT SelectString(const NoDataLines& state, HWND list, WPARAM after, const char* text)
{
    LRESULT found = Find(state, after, text, false);
    if (found == LB_ERR) return LB_ERR;
    LONG style = ::GetWindowLongA(list, GWL_STYLE);
    if (style & LBS_EXTENDEDSEL) {
        LRESULT anchor = CallBase(state, list, LB_GETANCHORINDEX, 0, 0);
        if (anchor >= 0) {
            CallBase(state, list, LB_SETSEL, FALSE, -1);
            CallBase(state, list, LB_SELITEMRANGEEX, static_cast<WPARAM>(anchor), found);
        }
        CallBase(state, list, LB_SETSEL, TRUE, found);
        CallBase(state, list, LB_SETCARETINDEX, static_cast<WPARAM>(found), FALSE);
        CallBase(state, list, LB_SETANCHORINDEX, static_cast<WPARAM>(anchor), 0);
    } else if (style & LBS_MULTIPLESEL) {
        CallBase(state, list, LB_SETSEL, TRUE, found);
        CallBase(state, list, LB_SETCARETINDEX, static_cast<WPARAM>(found), FALSE);
    } else {
        CallBase(state, list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
    }
    return found;
}

LRESULT GetText(const NoDataLines& state, WPARAM index, char* buffer)
{
    if (index >= state.lines.size()) return LB_ERR;
    std::string_view line = state.lines[index];
    if (buffer) {
        line.copy(buffer, line.size());
        buffer[line.size()] = '\0';
    }
    return static_cast<LRESULT>(line.size());
}

LRESULT HandleLinesMessage(NoDataLines& state, HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (message) {
    case LB_GETTEXTLEN: return GetText(state, wParam, nullptr);
    case LB_GETTEXT: return GetText(state, wParam, reinterpret_cast<char*>(lParam));
    case LB_FINDSTRING: return Find(state, wParam, text, false);
    case LB_FINDSTRINGEXACT: return Find(state, wParam, text, true);
    case LB_SELECTSTRING: return SelectString(state, list, wParam, text);
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        // The control makes room for an empty item and answers where.
        LRESULT at = CallBase(state, list, message, wParam, lParam);
        if (at >= 0 && static_cast<size_t>(at) <= state.lines.size()) state.Insert(static_cast<size_t>(at), text);
        return at;
    }
    case LB_DELETESTRING: {
        LRESULT left = CallBase(state, list, message, wParam, lParam);
        if (left != LB_ERR && wParam < state.lines.size())
            state.lines.erase(state.lines.begin() + static_cast<std::ptrdiff_t>(wParam));
        return left;
    }
    case LB_RESETCONTENT: state.Clear(); break;
    case LB_SETCOUNT: {
        LRESULT result = CallBase(state, list, message, wParam, lParam);
        if (result != LB_ERR) state.lines.resize(wParam);
        return result;
    }
    }
    return CallBase(state, list, message, wParam, lParam);
}

LRESULT CALLBACK NoDataSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the film list", LRESULT(LB_ERR), [&]() -> LRESULT {
        NoDataLines* state = LinesOf(list);
        if (!state) return ::DefWindowProcA(list, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            WNDPROC base = state->base;
            delete linesOf.Take(list);
            return ::CallWindowProcA(base, list, message, wParam, lParam);
        }
        if (!state->noData) return CallBase(*state, list, message, wParam, lParam);
        return HandleLinesMessage(*state, list, message, wParam, lParam);
    });
}

}  // namespace

HWND CreateNoDataListBox(HWND parent, DWORD style, int id, int x, int y, int width, int height)
{
    // LBS_WANTKEYBOARDINPUT: a list box without strings finds no typed
    // letter itself; it asks its parent with WM_CHARTOITEM.
    HWND list = ::CreateWindowExA(0, "listbox", "", style | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT, x,
                                  y, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
    if (!list) return nullptr;
    auto* state = new NoDataLines;
    linesOf.Set(list, state);
    state->base = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoDataSubclassProc)));
    // LBS_HASSTRINGS goes into the style only now: a list box created with
    // it keeps strings and refuses LB_SETCOUNT, while the control reads its
    // styles once, at creation. The style word is what the system reads to
    // hand text messages across processes and between the "A" and "W"
    // forms: with the bit, another program's LB_GETTEXT (a screen reader, a
    // test driving the window) is marshalled as text and answered here.
    ::SetWindowLongA(list, GWL_STYLE, ::GetWindowLongA(list, GWL_STYLE) | LBS_HASSTRINGS);
    state->noData = CallBase(*state, list, LB_SETCOUNT, 0, 0) != LB_ERR;
    return list;
}

bool SetNoDataLines(HWND list, ListNames&& names)
{
    NoDataLines* state = LinesOf(list);
    if (!state || !state->noData) return false;
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    state->filled = std::move(names);
    const ListNames& filled = state->filled;
    state->lines.reserve(filled.size());
    for (size_t i = 0; i < filled.size(); ++i) state->lines.push_back(filled[i]);
    if (CallBase(*state, list, LB_SETCOUNT, filled.size(), 0) == LB_ERR) {
        names = std::move(state->filled);
        state->Clear();
        return false;
    }
    return true;
}

bool ReplaceNoDataLines(HWND list, ListNames&& names)
{
    NoDataLines* state = LinesOf(list);
    if (!state || !state->noData || names.empty() || names.size() != state->lines.size() ||
        CallBase(*state, list, LB_GETCOUNT, 0, 0) != static_cast<LRESULT>(names.size()))
        return false;
    state->added.clear();
    state->filled = std::move(names);
    const ListNames& filled = state->filled;
    for (size_t i = 0; i < filled.size(); ++i) state->lines[i] = filled[i];
    // What LB_RESETCONTENT leaves, on the lines the list keeps.
    if (::GetWindowLongA(list, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL))
        CallBase(*state, list, LB_SETSEL, FALSE, -1);
    else
        CallBase(*state, list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    CallBase(*state, list, LB_SETTOPINDEX, 0, 0);
    CallBase(*state, list, LB_SETCARETINDEX, 0, FALSE);
    CallBase(*state, list, LB_SETANCHORINDEX, static_cast<WPARAM>(-1), 0);
    return true;
}

LRESULT TypedLetterLine(HWND list, char typed)
{
    NoDataLines* state = LinesOf(list);
    if (!state || !state->noData) return -1;
    // The caret line comes from the list: WM_CHARTOITEM's word for it
    // cannot hold a line past 65,535.
    const char text[2] = {typed, '\0'};
    LRESULT found = Find(*state, static_cast<WPARAM>(::SendMessageA(list, LB_GETCARETINDEX, 0, 0)), text, false);
    return found == LB_ERR ? -2 : found;
}
