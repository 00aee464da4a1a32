// See ControlLayout.h.
#include "tests/win/ControlLayout.h"

#include <algorithm>

#include "platform/handles_win.h"

namespace control_layout {

namespace {

std::string ClassOf(HWND control)
{
    char name[64] = {};
    ::GetClassNameA(control, name, sizeof name);
    return name;
}

std::string TextOf(HWND control)
{
    int length = ::GetWindowTextLengthA(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = ::GetWindowTextA(control, &text[0], length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

RECT RectInParent(HWND control)
{
    RECT r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// A control's own font on its own device context.
class Measure {
public:
    explicit Measure(HWND control) : dc_(control), font_(dc_.Get(), FontOf(control)) {}

    // The text's size laid out in `width` pixels with these DrawText flags.
    SIZE Text(const std::string& text, int width, UINT flags) const
    {
        RECT r = {0, 0, width, 0};
        ::DrawTextA(dc_.Get(), text.c_str(), -1, &r, flags | DT_CALCRECT);
        return {r.right, r.bottom};
    }
    int LineHeight() const
    {
        TEXTMETRICA metrics{};
        ::GetTextMetricsA(dc_.Get(), &metrics);
        return metrics.tmHeight;
    }
    int HalfDigitWidth() const
    {
        INT digit = 0;
        ::GetCharWidth32A(dc_.Get(), '0', '0', &digit);
        return digit / 2;
    }

private:
    static HGDIOBJ FontOf(HWND control)
    {
        HFONT font = reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0));
        return font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(SYSTEM_FONT);
    }
    gdi::WindowDC dc_;
    gdi::Selection font_;
};

// Room a text keeps beyond its own width. Outline fonts are smoothed and
// hinted differently from one machine to the next: a text that fills its
// control to the last pixel here ("Number/Tag:") breaks a word off, or loses
// its last line, on another ("Number/").
const int kSpare = 2;

// The check box and radio glyph, as the button control draws it at 96 dots
// per inch, and the group box label's inset from the frame's corner.
const int kGlyph = 13;
const int kGroupLabelInset = 8;

bool IsGroupBox(HWND control)
{
    return ClassOf(control) == "Button" && (::GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The part of a group box that controls may take: below its label's line,
// inside its frame.
RECT GroupInterior(HWND group)
{
    RECT r = RectInParent(group);
    Measure m(group);
    r.top += m.LineHeight();
    r.left += 2;
    r.right -= 2;
    r.bottom -= 2;
    return r;
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::vector<HWND> ChildrenOf(HWND dialog)
{
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::string Pixels(int n) { return std::to_string(n) + " px"; }

}  // namespace

std::string NameOf(HWND control)
{
    int id = ::GetDlgCtrlID(control);
    std::string text = TextOf(control);
    std::string name = "control " + std::to_string(id == 0xFFFF ? -1 : id);
    if (!text.empty() && text.size() < 40) return name + " \"" + text + "\"";
    if (!text.empty()) return name + " \"" + text.substr(0, 37) + "...\"";
    return name + " (" + ClassOf(control) + ")";
}

TextRoom RoomOf(HWND control)
{
    TextRoom room;
    std::string cls = ClassOf(control);
    std::string text = TextOf(control);
    LONG style = ::GetWindowLongA(control, GWL_STYLE);
    RECT client;
    ::GetClientRect(control, &client);
    if (text.empty()) {
        if (cls == "Edit" && !(style & ES_MULTILINE)) {
            // A line of typed text has to fit the box's height.
            Measure m(control);
            room.measured = true;
            room.needHeight = m.LineHeight();
            room.haveHeight = Height(client);
            room.haveWidth = room.needWidth = Width(client);
        }
        return room;
    }
    Measure m(control);
    if (cls == "Static") {
        LONG kind = style & SS_TYPEMASK;
        if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_SIMPLE && kind != SS_LEFTNOWORDWRAP)
            return room;
        if (style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS | SS_WORDELLIPSIS)) return room;
        UINT flags = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
        bool wraps = (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT) && !(style & SS_CENTERIMAGE);
        if (wraps) flags |= DT_WORDBREAK;
        if (style & SS_CENTERIMAGE) flags |= DT_SINGLELINE;
        room.haveWidth = Width(client);
        room.haveHeight = Height(client);
        SIZE need = m.Text(text, room.haveWidth - kSpare, flags);
        // A label of one line that breaks: what it needs is the width of its
        // one line.
        if (wraps && need.cy > room.haveHeight && room.haveHeight < 2 * m.LineHeight())
            need = m.Text(text, room.haveWidth, flags & ~UINT(DT_WORDBREAK));
        room.needWidth = need.cx + kSpare;
        room.needHeight = need.cy;
        room.measured = true;
        return room;
    }
    if (cls != "Button") return room;
    LONG kind = style & BS_TYPEMASK;
    bool multiline = (style & BS_MULTILINE) != 0;
    UINT flags = multiline ? DT_WORDBREAK : DT_SINGLELINE;
    switch (kind) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        // Inside the raised frame and the focus rectangle.
        room.haveWidth = Width(client) - 2 * (::GetSystemMetrics(SM_CXEDGE) + 1);
        room.haveHeight = Height(client) - 2 * ::GetSystemMetrics(SM_CYEDGE);
        break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        // Beside the glyph and its gap, with the focus rectangle around.
        room.haveWidth = Width(client) - kGlyph - m.HalfDigitWidth() - 1;
        room.haveHeight = Height(client);
        break;
    case BS_GROUPBOX:
        room.haveWidth = Width(client) - 2 * kGroupLabelInset;
        room.haveHeight = Height(client);
        break;
    default: return room;
    }
    SIZE need = m.Text(text, std::max(room.haveWidth - kSpare, 1), flags);
    room.needWidth = need.cx + kSpare;
    room.needHeight = need.cy;
    room.measured = true;
    return room;
}

std::vector<std::string> Faults(HWND dialog, const std::string& where, const MeantOverlap& meant)
{
    std::vector<std::string> faults;
    RECT area;
    ::GetClientRect(dialog, &area);
    std::vector<HWND> children = ChildrenOf(dialog);
    for (HWND child : children) {
        TextRoom room = RoomOf(child);
        if (!room.Fits()) {
            std::string fault = where + NameOf(child) + ": its text needs " + std::to_string(room.needWidth) + " x " +
                                std::to_string(room.needHeight) + " px, it has " + std::to_string(room.haveWidth) +
                                " x " + std::to_string(room.haveHeight) + ":";
            if (room.needWidth > room.haveWidth)
                fault += " " + Pixels(room.needWidth - room.haveWidth) + " short in width";
            if (room.needHeight > room.haveHeight)
                fault += " " + Pixels(room.needHeight - room.haveHeight) + " short in height";
            faults.push_back(fault);
        }
        RECT r = RectInParent(child);
        if (!Contains(area, r))
            faults.push_back(
                where + NameOf(child) + " reaches outside the dialog by " +
                Pixels(std::max({area.left - r.left, area.top - r.top, r.right - area.right, r.bottom - area.bottom})));
    }
    for (size_t i = 0; i < children.size(); ++i) {
        for (size_t j = i + 1; j < children.size(); ++j) {
            HWND a = children[i], b = children[j];
            RECT ra = RectInParent(a), rb = RectInParent(b), common;
            if (!::IntersectRect(&common, &ra, &rb)) continue;
            if (meant && meant(::GetDlgCtrlID(a), ::GetDlgCtrlID(b))) continue;
            // A group box holds the controls that lie within its frame.
            if (IsGroupBox(a) != IsGroupBox(b)) {
                HWND group = IsGroupBox(a) ? a : b;
                HWND inside = IsGroupBox(a) ? b : a;
                if (Contains(GroupInterior(group), RectInParent(inside))) continue;
                faults.push_back(where + NameOf(inside) + " lies across the frame or label of group box " +
                                 NameOf(group) + " (" + Pixels(Width(common)) + " x " + Pixels(Height(common)) + ")");
                continue;
            }
            faults.push_back(where + NameOf(a) + " and " + NameOf(b) + " cover each other by " + Pixels(Width(common)) +
                             " x " + Pixels(Height(common)));
        }
    }
    return faults;
}

}  // namespace control_layout
