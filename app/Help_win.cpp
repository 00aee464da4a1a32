// The help file; see Help_win.h.
#include "app/Help_win.h"

#include <string>

#include "platform/files.h"
#include "platform/ui.h"
#include "store/ProgramFolder.h"

namespace {

HtmlHelpHook Hook;

// HtmlHelpA of hhctrl.ocx, loaded once and kept: the help window lives on
// after the call that opened it. Empty when HTML Help is not installed.
HtmlHelpOpener SystemHtmlHelp()
{
    using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
    const UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC
    static HMODULE library = ::LoadLibraryA("hhctrl.ocx");
    if (!library) return HtmlHelpOpener();
    // GetProcAddress answers a generic pointer; void* bridges the cast.
    void* address = reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpA"));
    auto htmlHelp = reinterpret_cast<HtmlHelpFunction>(address);
    if (!htmlHelp) return HtmlHelpOpener();
    return [htmlHelp, kDisplayTopic](HWND owner, const char* topic) { htmlHelp(owner, topic, kDisplayTopic, 0); };
}

}  // namespace

void SetHtmlHelpHook(HtmlHelpHook hook) { Hook = std::move(hook); }

void OpenHelpFile(HWND owner)
{
    std::string file = ProgramFolder() + "Help.chm";
    if (!files::Exists(file)) {
        ui::Message(owner, "The help file Help.chm was not found in the program folder.", "Frameshelf",
                    ui::kIconWarning);
        return;
    }
    HtmlHelpOpener open = Hook.installed ? Hook.open : SystemHtmlHelp();
    if (!open) {
        ui::Message(owner, "HTML Help is not available on this computer, so the help file cannot be shown.",
                    "Frameshelf", ui::kIconWarning);
        return;
    }
    std::string topic = file + "::/Credits.htm";
    open(owner, topic.c_str());
}
