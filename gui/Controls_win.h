// The front end's control helpers, named after the control they read or fill:
// handlers call these instead of raw SendMessage calls. Texts are read by
// their length first (WM_GETTEXTLENGTH, LB_GETTEXTLEN), never into a guessed
// size.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "store/ListNames.h"

// A dialog's control by its id.
HWND Item(HWND dialog, int id);
// Enables or disables a dialog's control.
void Enable(HWND dialog, int id, bool on);

std::string GetWindowTextString(HWND window);
std::string GetEditText(HWND dialog, int id);

// What a user typed, read for storing: each edit field or editable combo
// box is read as UTF-16 and turned into the ANSI code page that every stored
// text uses, with the used-default flag. A text holding characters that code
// page cannot hold (a Polish L with stroke, a kanji, under code page 1252) is
// refused, never stored with stand-ins: the first such field is named in a
// message, keeps its text as typed and takes the focus, and Refused() tells
// the dialog to store nothing and stay open. Every dialog that stores typed
// text reads it through this.
class TypedTexts {
public:
    explicit TypedTexts(HWND dialog) : dialog_(dialog) {}
    // The text of the control `id` of the dialog (or `control`), whose label
    // is `field`; empty once a field has been refused.
    std::string Read(int id, const char* field);
    std::string Read(HWND control, const char* field);
    bool Refused() const { return refused_; }

private:
    HWND dialog_;
    bool refused_ = false;
};
// One typed text: false (the message shown) when it is refused.
bool ReadTypedText(HWND dialog, int id, const char* field, std::string& text);
// The message that names a refused field.
std::string TypedTextRefusal(const char* field);
void SetEditText(HWND dialog, int id, const std::string& text);
// Gives a read-only text the focus with nothing selected, showing its
// start (a dialog's first edit otherwise opens with all its text selected).
void ShowFromTop(HWND edit);
bool GetCheck(HWND dialog, int id);
void SetCheck(HWND dialog, int id, bool on);

int ListBoxAdd(HWND list, const std::string& text);
int ListBoxSelection(HWND list);
std::string ListBoxText(HWND list, int index);
// The text of the selected line of a single-selection list; empty when no
// line is selected.
std::string ListBoxSelectedText(HWND list);
void ListBoxDelete(HWND list, int index);
// The selected lines of a multiple- or extended-selection list, in list
// order (ListBoxSelectedTexts: their texts).
std::vector<int> ListBoxSelectedRows(HWND list);
int ListBoxCount(HWND list);
// Every line of a list, in order.
std::vector<std::string> ListBoxItems(HWND list);
std::vector<std::string> ListBoxSelectedTexts(HWND list);
// Selects every line of a multiple- or extended-selection list.
void ListBoxSelectAll(HWND list);
int ComboBoxAdd(HWND combo, const std::string& text);
std::string ComboBoxText(HWND combo, int index);
// The text of a combo box's selected item; empty when none is selected.
std::string ComboBoxSelectedText(HWND combo);

// Refills a list box or combo box with redraw off: reset, add every name,
// widen the horizontal extent of a list box to its longest text, redraw on.
void FillListBoxFromNames(HWND list, const std::vector<std::string>& names);
// A no-data list (CreateNoDataListBox) keeps `names` as its lines.
void FillListBoxFromNames(HWND list, ListNames names);
void FillComboBoxFromNames(HWND combo, const std::vector<std::string>& names);

// The answer to a control-colour message (WM_CTLCOLORLISTBOX, ...EDIT,
// ...STATIC): text colour, background colour and a transparent background
// mode into the control's DC, and the brush to return. The background
// colour matters: list boxes and edits fill their lines with it, not with
// the brush.
INT_PTR ColourControl(HDC dc, COLORREF text, COLORREF background, HBRUSH brush);

// A line of an owner-drawn list box drawn as a string list box draws it:
// its text from the list (LB_GETTEXT) in the list's font, `text` on
// `background`, or the system's highlight when selected, clipped to the
// line, and the focus rectangle.
void DrawListBoxLine(const DRAWITEMSTRUCT& item, COLORREF text, COLORREF background);

// The height of a line in the list box's font, as a string list box makes
// its lines (WM_MEASUREITEM).
UINT ListBoxLineHeight(HWND list);
