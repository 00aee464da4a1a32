// A stand-in for the system's HTML dialog, for the tests of the preview's
// first path: it exports ShowHTMLDialog, notes what it was given (the page
// address of the moniker, the options, whether it had an owner and whether
// the page was there while it was "shown") and answers S_OK, or E_NOTIMPL
// as Wine's stub does when FS_FAKE_HTML_DIALOG_RESULT is "notimpl".
#include <windows.h>
#include <objbase.h>

#include <string>

namespace {

std::string Record;

std::string Narrow(const wchar_t* text)
{
    if (!text) return std::string();
    int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string narrow(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], length, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(length) - 1);
    return narrow;
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI
    ShowHTMLDialog(HWND owner, IMoniker* page, VARIANT*, WCHAR* options, VARIANT*)
{
    std::string url;
    IBindCtx* context = nullptr;
    if (page && SUCCEEDED(::CreateBindCtx(0, &context))) {
        LPOLESTR name = nullptr;
        if (SUCCEEDED(page->GetDisplayName(context, nullptr, &name))) {
            url = Narrow(name);
            ::CoTaskMemFree(name);
        }
        context->Release();
    }
    std::string file = url.compare(0, 7, "file://") == 0 ? url.substr(7) : url;
    bool present = ::GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES;
    Record = "url=" + url + ";options=" + Narrow(options) + ";owner=" + (owner ? "1" : "0") +
             ";page=" + (present ? "1" : "0");
    char result[16] = "";
    ::GetEnvironmentVariableA("FS_FAKE_HTML_DIALOG_RESULT", result, sizeof result);
    return std::string(result) == "notimpl" ? E_NOTIMPL : S_OK;
}

extern "C" __declspec(dllexport) const char* FakeHtmlDialogRecord() { return Record.c_str(); }
