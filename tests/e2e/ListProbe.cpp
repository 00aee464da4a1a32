// Prints what the list box of the running Frameshelf window shows, one line
// per entry after a first line with the count, so that the whole-program
// tests can check a list from outside the program. With a window title as
// its argument it reads the list box of that window instead (a dialog);
// with "--texts" before the title it prints the text of each visible static
// and edit field of that window, one a line, in the order of its children.
// Exit 1 when no window or no visible list box is found.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK FindVisibleListBox(HWND child, LPARAM param)
{
    char className[32] = "";
    ::GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "ListBox") == 0 && ::IsWindowVisible(child)) {
        *reinterpret_cast<HWND*>(param) = child;
        return FALSE;
    }
    return TRUE;
}

// Across processes a text is carried as UTF-16: it is asked for so, and
// printed as ANSI.
void PrintWide(std::wstring wide)
{
    std::string text(wide.size() * 2 + 1, '\0');
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), &text[0],
                                      static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    std::printf("%s\n", text.c_str());
}

BOOL CALLBACK PrintVisibleText(HWND child, LPARAM)
{
    char className[32] = "";
    ::GetClassNameA(child, className, sizeof className);
    bool text = lstrcmpiA(className, "Edit") == 0 || lstrcmpiA(className, "Static") == 0;
    if (!text || !::IsWindowVisible(child)) return TRUE;
    LRESULT length = ::SendMessageW(child, WM_GETTEXTLENGTH, 0, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0) * 2 + 16, L'\0');
    LRESULT got = ::SendMessageW(child, WM_GETTEXT, wide.size(), reinterpret_cast<LPARAM>(&wide[0]));
    wide.resize(got > 0 ? static_cast<size_t>(got) : 0);
    PrintWide(wide);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    bool texts = argc > 2 && std::string(argv[1]) == "--texts";
    const char* title = texts ? argv[2] : argc > 1 ? argv[1] : nullptr;
    HWND window = title ? ::FindWindowA(nullptr, title) : ::FindWindowA("Frameshelf", nullptr);
    if (!window) {
        std::printf("no %s window\n", title ? title : "Frameshelf");
        return 1;
    }
    if (texts) {
        ::EnumChildWindows(window, PrintVisibleText, 0);
        return 0;
    }
    HWND list = nullptr;
    ::EnumChildWindows(window, FindVisibleListBox, reinterpret_cast<LPARAM>(&list));
    if (!list) {
        std::printf("no visible list box\n");
        return 1;
    }
    LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    std::printf("%ld\n", static_cast<long>(count));
    for (LRESULT i = 0; i < count; ++i) {
        // A buffer with room to spare.
        LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) length = 0;
        std::wstring wide(static_cast<size_t>(length) * 2 + 16, L'\0');
        LRESULT got = ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&wide[0]));
        wide.resize(got > 0 ? static_cast<size_t>(got) : 0);
        PrintWide(wide);
    }
    return 0;
}
