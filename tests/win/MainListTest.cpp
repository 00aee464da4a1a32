// The main window's film list under Wine: every text message the program and
// its readers send it answers as a plain string list box with the same
// lines answers; typed letters move to the next title starting with them;
// its lines are drawn in the skin's colours, the selected ones in the
// system's highlight.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Skin_win.h"
#include "platform/handles_win.h"
#include "platform/ui_recorder.h"
#include "tests/win/FilmSession.h"

namespace {

using film_session::Lines;
using film_session::SelectedLines;

// Stand-ins for indexes that depend on the list: its last line, its count
// (one past the end).
const int kLast = -100;
const int kCount = -101;

struct Step {
    UINT message;
    int index;         // wParam, or kLast / kCount
    const char* text;  // lParam as a text; null for none
    bool wide;         // sent as SendMessageW, the text as UTF-16
};

std::wstring Wide(const char* text)
{
    int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string Narrow(const wchar_t* text)
{
    int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], length, nullptr, nullptr);
    narrow.resize(narrow.size() - 1);
    return narrow;
}

// What one step answers, and what it leaves the list showing.
struct Outcome {
    LRESULT result = 0;
    std::string text;  // the buffer LB_GETTEXT filled
    int count = 0;
    std::vector<std::string> lines;
    std::vector<std::string> selected;
    LRESULT caret = 0;
    LRESULT anchor = 0;
    LRESULT current = 0;
    bool operator==(const Outcome& o) const
    {
        return result == o.result && text == o.text && count == o.count && lines == o.lines && selected == o.selected &&
               caret == o.caret && anchor == o.anchor && current == o.current;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << "result " << o.result << " text \"" << o.text << "\" count " << o.count << " caret " << o.caret << " anchor "
        << o.anchor << " current " << o.current << " selected {";
    for (const std::string& line : o.selected) out << line << ";";
    return out << "}";
}

Outcome Send(HWND list, const Step& step)
{
    int count = ListBoxCount(list);
    WPARAM index = static_cast<WPARAM>(step.index == kLast ? count - 1 : step.index == kCount ? count : step.index);
    Outcome o;
    if (step.wide) {
        std::wstring text = step.text ? Wide(step.text) : std::wstring();
        wchar_t buffer[512] = L"";
        LPARAM lParam = step.message == LB_GETTEXT ? reinterpret_cast<LPARAM>(buffer)
                        : step.text                ? reinterpret_cast<LPARAM>(text.c_str())
                                                   : 0;
        o.result = ::SendMessageW(list, step.message, index, lParam);
        o.text = Narrow(buffer);
    } else {
        char buffer[512] = "";
        LPARAM lParam = step.message == LB_GETTEXT ? reinterpret_cast<LPARAM>(buffer)
                                                   : reinterpret_cast<LPARAM>(step.text);
        o.result = ::SendMessageA(list, step.message, index, lParam);
        o.text = buffer;
    }
    o.count = ListBoxCount(list);
    o.lines = Lines(list);
    o.selected = SelectedLines(list);
    o.caret = ::SendMessageA(list, LB_GETCARETINDEX, 0, 0);
    o.anchor = ::SendMessageA(list, LB_GETANCHORINDEX, 0, 0);
    o.current = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
    return o;
}

class MainListTest : public film_session::FilmSessionTest {
protected:
    void StartWithLines()
    {
        Start(install);
        // Lines the fixture lacks: an 8-bit letter, a title in brackets,
        // a second "Heat" in another case.
        for (const char* more : {"Am\xe9lie", "[REC]", "HEAT", "Heat 2", "\xc9t\xe9"}) ListBoxAdd(App.mainList, more);
        // A plain string list box beside it, with the same style but for
        // the owner drawing, and the same lines.
        RECT frame{};
        ::GetWindowRect(App.mainList, &frame);
        reference = ::CreateWindowExA(0, "LISTBOX", "",
                                      WS_CHILD | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY, 0, 0,
                                      frame.right - frame.left, frame.bottom - frame.top, window, nullptr,
                                      ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, reference);
        for (const std::string& line : Lines(App.mainList)) ListBoxAdd(reference, line);
        // The selection the main list is shown with.
        ::SendMessageA(reference, LB_SETSEL, FALSE, -1);
        ::SendMessageA(reference, LB_SETSEL, TRUE, 0);
    }

    void TearDown() override
    {
        if (reference) ::DestroyWindow(reference);
        FilmSessionTest::TearDown();
    }

    // The same keys typed into both lists.
    void Type(char key)
    {
        ::SendMessageA(App.mainList, WM_CHAR, static_cast<unsigned char>(key), 0);
        ::SendMessageA(reference, WM_CHAR, static_cast<unsigned char>(key), 0);
    }

    fixture::Installation install;
    ui::Recorder boxes;
    HWND reference = nullptr;
};

TEST_F(MainListTest, TextMessagesAnswerAsAStringListBoxDoes)
{
    StartWithLines();
    ASSERT_EQ(30, ListBoxCount(App.mainList));
    EXPECT_EQ(::SendMessageA(reference, LB_GETITEMHEIGHT, 0, 0), ::SendMessageA(App.mainList, LB_GETITEMHEIGHT, 0, 0));
    const Step steps[] = {
        {LB_GETCOUNT, 0, nullptr, false},
        {LB_GETTEXTLEN, 0, nullptr, false},
        {LB_GETTEXTLEN, kLast, nullptr, false},
        {LB_GETTEXTLEN, kCount, nullptr, false},
        {LB_GETTEXTLEN, -1, nullptr, false},
        {LB_GETTEXTLEN, 25, nullptr, true},
        {LB_GETTEXT, 0, nullptr, false},
        {LB_GETTEXT, 25, nullptr, false},
        {LB_GETTEXT, 25, nullptr, true},
        {LB_GETTEXT, kLast, nullptr, true},
        {LB_GETTEXT, kCount, nullptr, false},
        {LB_GETTEXT, -1, nullptr, true},
        // Prefixes, any case, from after the given line, wrapping.
        {LB_FINDSTRING, -1, "he", false},
        {LB_FINDSTRING, 9, "he", false},
        {LB_FINDSTRING, 28, "HE", false},
        {LB_FINDSTRING, kLast, "a", false},
        {LB_FINDSTRING, kCount, "a", false},
        {LB_FINDSTRING, -1, "am\xc9", false},
        {LB_FINDSTRING, -1, "\xe9T", false},
        {LB_FINDSTRING, -1, "am\xc9", true},
        {LB_FINDSTRING, -1, "R", false},
        {LB_FINDSTRING, 18, "re", false},
        {LB_FINDSTRING, -1, "zz", false},
        {LB_FINDSTRING, -1, "", false},
        {LB_FINDSTRING, -1, "Heat 2 and more", false},
        // Whole titles, any case.
        {LB_FINDSTRINGEXACT, -1, "heat", false},
        {LB_FINDSTRINGEXACT, 9, "heat", false},
        {LB_FINDSTRINGEXACT, 27, "Heat", false},
        {LB_FINDSTRINGEXACT, -1, "hea", false},
        {LB_FINDSTRINGEXACT, -1, "AM\xc9LIE", false},
        {LB_FINDSTRINGEXACT, -1, "AMELIE", true},
        {LB_FINDSTRINGEXACT, -1, "[rec]", false},
        {LB_FINDSTRINGEXACT, -1, "", false},
        // A found line is selected and becomes the caret line.
        {LB_SELECTSTRING, -1, "ch", false},
        {LB_SELECTSTRING, 4, "c", false},
        {LB_SELECTSTRING, -1, "nothing", false},
        {LB_SELECTSTRING, 20, "v", true},
        // Lines added, inserted and deleted read back in place.
        {LB_ADDSTRING, 0, "Added", false},
        {LB_INSERTSTRING, 3, "Inserted", false},
        {LB_INSERTSTRING, -1, "At the end", false},
        {LB_INSERTSTRING, kCount, "Past the end", false},
        {LB_INSERTSTRING, 200, "Far past the end", false},
        {LB_INSERTSTRING, 0, "W\xe9", true},
        {LB_ADDSTRING, 0, "Wide \xe9", true},
        {LB_GETTEXT, 0, nullptr, false},
        {LB_FINDSTRINGEXACT, -1, "inserted", false},
        {LB_DELETESTRING, 0, nullptr, false},
        {LB_DELETESTRING, 5, nullptr, false},
        {LB_DELETESTRING, kLast, nullptr, false},
        {LB_DELETESTRING, kCount, nullptr, false},
        {LB_FINDSTRING, -1, "inserted", false},
        {LB_GETTEXTLEN, kLast, nullptr, false},
        {LB_RESETCONTENT, 0, nullptr, false},
        {LB_GETTEXTLEN, 0, nullptr, false},
        {LB_FINDSTRING, -1, "a", false},
        {LB_ADDSTRING, 0, "Only", false},
        {LB_FINDSTRINGEXACT, 0, "only", false},
    };
    int i = 0;
    for (const Step& step : steps) {
        Outcome expected = Send(reference, step);
        EXPECT_EQ(expected, Send(App.mainList, step)) << "step " << i << ": message " << step.message << " index "
                                                      << step.index << " text " << (step.text ? step.text : "-");
        ++i;
    }
    EXPECT_EQ(0u, boxes.Count());
}

// A fill with as many lines as the list shows (a re-sort) replaces them in
// place; a fill of another count empties and refills the list. Either way
// the list is left as the string list box filled with the same lines: at
// its top, nothing selected, the caret on the first line.
TEST_F(MainListTest, AFillLeavesTheListAsAStringListBoxFilledWithTheSameLines)
{
    StartWithLines();
    auto names = [](int count, const char* prefix) {
        ListNames made;
        for (int i = 0; i < count; ++i) made.Add(prefix + std::to_string(1000 + i));
        return made;
    };
    struct Fill {
        int count;
        const char* prefix;
    };
    const Fill fills[] = {{200, "Film "}, {200, "Other "}, {200, "Third "},
                          {40, "Short "}, {40, "Again "},  {1, "One "}};
    for (const Fill& fill : fills) {
        // Scrolled down, several lines selected, caret and anchor apart.
        for (HWND list : {App.mainList, reference}) {
            int last = ListBoxCount(list) - 1;
            ::SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(last / 2), 0);
            ::SendMessageA(list, LB_SELITEMRANGEEX, static_cast<WPARAM>(last / 2), last);
            ::SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(last), FALSE);
            ::SendMessageA(list, LB_SETANCHORINDEX, static_cast<WPARAM>(last / 2), 0);
        }
        FillListBoxFromNames(App.mainList, names(fill.count, fill.prefix));
        FillListBoxFromNames(reference, names(fill.count, fill.prefix));
        Step look{LB_GETCOUNT, 0, nullptr, false};
        EXPECT_EQ(Send(reference, look), Send(App.mainList, look)) << fill.prefix;
        EXPECT_EQ(::SendMessageA(reference, LB_GETTOPINDEX, 0, 0), ::SendMessageA(App.mainList, LB_GETTOPINDEX, 0, 0))
            << fill.prefix;
        EXPECT_EQ(::GetScrollPos(reference, SB_VERT), ::GetScrollPos(App.mainList, SB_VERT)) << fill.prefix;
        EXPECT_EQ(fill.count, ListBoxCount(App.mainList));
    }
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(MainListTest, TypedLettersMoveToTheNextTitleStartingWithThem)
{
    StartWithLines();
    ::SetFocus(App.mainList);
    // Each letter moves on from the caret line and wraps; the main list
    // then selects that title alone.
    for (char key : {'h', 'H', 'h', 'h', 'h', 'r', 'r', 'q', '\xe9', '\xc9', 'a', 'A', 'a', 'z'}) {
        Type(key);
        LRESULT caret = ::SendMessageA(reference, LB_GETCARETINDEX, 0, 0);
        ASSERT_EQ(caret, ::SendMessageA(App.mainList, LB_GETCARETINDEX, 0, 0)) << "typed " << key;
        EXPECT_EQ(std::vector<std::string>{ListBoxText(reference, static_cast<int>(caret))},
                  SelectedLines(App.mainList))
            << "typed " << key;
    }
    EXPECT_EQ("Zulu", ListBoxSelectedText(App.mainList));
}

TEST_F(MainListTest, LinesShowInTheSkinsColoursAndTheSelectedOnesHighlighted)
{
    StartWithLines();
    ::SendMessageA(App.mainList, LB_SETSEL, FALSE, -1);
    ::SendMessageA(App.mainList, LB_SETSEL, TRUE, 2);
    ::SetFocus(window);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WindowPicture picture(window);
    picture.Save("main-list");
    auto line = [&](int index) {
        RECT rect{};
        ::SendMessageA(App.mainList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return picture.ColoursOf(App.mainList, &rect);
    };
    const Skin& s = CurrentSkin;
    COLORREF text = RGB(s.listTextColor[0] & 0xFF, s.listTextColor[1] & 0xFF, s.listTextColor[2] & 0xFF);
    COLORREF background = RGB(s.listBackgroundColor[0] & 0xFF, s.listBackgroundColor[1] & 0xFF,
                              s.listBackgroundColor[2] & 0xFF);
    // The third line is selected: it is the highlight with the
    // highlight's text; the first two show the skin's colours.
    std::vector<std::pair<COLORREF, int>> selected = line(2);
    ASSERT_GE(selected.size(), 2u);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), selected[0].first);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHTTEXT), selected[1].first);
    for (int index : {0, 1}) {
        std::vector<std::pair<COLORREF, int>> plain = line(index);
        ASSERT_GE(plain.size(), 2u);
        EXPECT_EQ(background, plain[0].first);
        EXPECT_EQ(text, plain[1].first);
    }
    // Lines are as high as the list box's font makes them.
    TEXTMETRICA metrics{};
    {
        gdi::WindowDC dc(App.mainList);
        gdi::Selection font(dc.Get(), ::GetStockObject(SYSTEM_FONT));
        ::GetTextMetricsA(dc.Get(), &metrics);
    }
    EXPECT_EQ(metrics.tmHeight, ::SendMessageA(App.mainList, LB_GETITEMHEIGHT, 0, 0));

    // With the focus, its rectangle on the caret line; scrolled sideways,
    // the lines move with the scroll bar.
    ::SetFocus(App.mainList);
    ::SendMessageA(App.mainList, LB_SETHORIZONTALEXTENT, 600, 0);
    ::SendMessageA(App.mainList, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WindowPicture(window).Save("main-list-focused-scrolled");
}

}  // namespace
