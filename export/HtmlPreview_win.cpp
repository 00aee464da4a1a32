// The HTML preview: the system's HTML dialog, loaded at run time from the
// system folder by its full path, else the program's own window.
#include "export/HtmlPreview_win.h"

#include <objbase.h>
#include <oleauto.h>
#include <urlmon.h>

#include <cstdio>
#include <string>

#include "export/HtmlPreviewDialog.h"
#include "export/HtmlText.h"
#include "platform/files.h"
#include "platform/handles_win.h"
#include "platform/ui.h"
#include "store/DataConfig.h"

namespace {

// ShowHTMLDialog of the system's HTML renderer: owner, page moniker, input
// arguments, options, output.
using ShowHtmlDialogFunction = HRESULT(WINAPI*)(HWND, IMoniker*, VARIANT*, WCHAR*, VARIANT*);

std::string LibraryOverride;
PreviewPath LastPath = PreviewPath::None;

std::string LibraryPath()
{
    if (!LibraryOverride.empty()) return LibraryOverride;
    // By its full path, so that no DLL of that name in the current folder or
    // beside the program is taken for the system's.
    char folder[MAX_PATH] = "";
    UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    return std::string(folder) + "\\MSHTML.DLL";
}

std::wstring Widen(const std::string& text, bool& ok)
{
    int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    ok = length > 0;
    if (!ok) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ok = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length) > 0;
    wide.resize(static_cast<size_t>(length) - 1);
    return wide;
}

// The system's HTML dialog; false when it is missing or could not show the
// page, so that the program's own window shows it instead.
bool ShowInSystemDialog(HWND owner, const std::string& page)
{
    std::string path = LibraryPath();
    if (path.empty()) return false;
    win::Library library(::LoadLibraryA(path.c_str()));
    if (!library) return false;
    auto show = reinterpret_cast<ShowHtmlDialogFunction>(
        reinterpret_cast<void (*)()>(::GetProcAddress(library.Get(), "ShowHTMLDialog")));
    if (!show) return false;
    bool converted = false;
    std::wstring url = Widen("file://" + page, converted);
    if (!converted) {
        char text[64];
        std::snprintf(text, sizeof text, "Error converting URL: %i", static_cast<int>(::GetLastError()));
        ui::Message(owner, text, nullptr, ui::kOk);
        return true;
    }
    com::Ptr<IMoniker> moniker;
    if (FAILED(::CreateURLMoniker(nullptr, url.c_str(), moniker.Out())) || !moniker) return false;
    BSTR options = ::SysAllocString(L"dialogHeight:30;dialogWidth:45;resizable:yes");
    HRESULT shown = show(owner, moniker.Get(), nullptr, options, nullptr);
    ::SysFreeString(options);
    return SUCCEEDED(shown);
}

}  // namespace

void PreviewHtml(HWND owner)
{
    std::string page = files::JoinPath(Config.dataFolder, "Temp_0.html");
    if (ShowInSystemDialog(owner, page)) {
        LastPath = PreviewPath::SystemDialog;
        return;
    }
    std::string html;
    if (!files::ReadWholeFile(page, html)) {
        LastPath = PreviewPath::None;
        return;
    }
    LastPath = PreviewPath::OwnWindow;
    ShowHtmlPreviewWindow(owner, HtmlToText(html));
}

PreviewPath LastPreviewPath() { return LastPath; }

void SetHtmlDialogLibraryForTests(const std::string& path) { LibraryOverride = path; }
