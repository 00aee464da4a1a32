// Small helpers for reading and filling Win32 controls, named after the
// control: texts are read by their length first, never into a guessed size.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

std::string GetWindowTextString(HWND window);
std::string GetEditText(HWND dialog, int id);
void SetEditText(HWND dialog, int id, const std::string& text);
bool GetCheck(HWND dialog, int id);
void SetCheck(HWND dialog, int id, bool on);

int ListBoxAdd(HWND list, const std::string& text);
int ListBoxSelection(HWND list);
std::string ListBoxText(HWND list, int index);
int ListBoxCount(HWND list);
int ComboBoxAdd(HWND combo, const std::string& text);
std::string ComboBoxText(HWND combo, int index);

// Refills a list box or combo box with redraw off: reset, add every name,
// widen the horizontal extent of a list box to its longest text, redraw on.
void FillListBoxFromNames(HWND list, const std::vector<std::string>& names);
void FillComboBoxFromNames(HWND combo, const std::vector<std::string>& names);
