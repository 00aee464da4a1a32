// How the controls of a dialog sit as a user sees them: whether each text
// fits its control in the control's own font, whether each control lies
// inside the dialog, and whether two controls cover each other. The layout
// test measures every template with it; the tests of single windows measure
// the real dialog where the user meets it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace control_layout {

// What a control's text needs, with the room it keeps to spare, and the
// room the control gives it; not measured for controls without a text to
// place (pictures, frames, lists, empty statics).
struct TextRoom {
    bool measured = false;
    int needWidth = 0, needHeight = 0;
    int haveWidth = 0, haveHeight = 0;
    bool Fits() const { return !measured || (needWidth <= haveWidth && needHeight <= haveHeight); }
};
TextRoom RoomOf(HWND control);

// How a report names a control: its id and its text or kind.
std::string NameOf(HWND control);

// True for two controls (by id) that are meant to lie over each other.
using MeantOverlap = std::function<bool(int first, int second)>;

// Every fault of the dialog's child controls, one line each, each starting
// with `where`: a text its control cuts, a control outside the dialog, two
// controls over each other (a group box holds those inside its frame).
std::vector<std::string> Faults(HWND dialog, const std::string& where, const MeantOverlap& meant = nullptr);

}  // namespace control_layout
