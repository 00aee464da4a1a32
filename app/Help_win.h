// The Help menu's help file: "Help.chm" of the program folder, opened at its
// credits page through HTML Help, which is loaded when first needed.
#pragma once

#include <windows.h>

#include <functional>

// Opens "Help.chm::/Credits.htm". A missing file or a system without HTML
// Help says so in a message instead.
void OpenHelpFile(HWND owner);

// What stands in for HtmlHelpA(owner, topic, HH_DISPLAY_TOPIC, 0), so that
// tests see both outcomes: the function to call, or null for "HTML Help is
// not on this system". An empty hook restores the real HTML Help.
using HtmlHelpOpener = std::function<void(HWND owner, const char* topic)>;
struct HtmlHelpHook {
    bool installed = false;
    HtmlHelpOpener open;  // empty while installed: no HTML Help
};
void SetHtmlHelpHook(HtmlHelpHook hook);
