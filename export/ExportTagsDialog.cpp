// The Available Export Tags dialog (IDD_EXPORT_TAGS): the tag reference, a
// program resource of type "TEXT", in a read-only edit.
#include "export/ExportTagsDialog.h"

#include <string>

#include "app/AppState_win.h"
#include "gui/Controls_win.h"
#include "platform/guard.h"
#include "resources/resource.h"

namespace {

// The reference text of the resource; empty when it cannot be had.
std::string ReferenceText()
{
    HRSRC found = ::FindResourceA(AppInstance, MAKEINTRESOURCEA(IDR_EXPORT_TAGS_TEXT), "TEXT");
    HGLOBAL loaded = found ? ::LoadResource(AppInstance, found) : nullptr;
    const char* text = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
    return text ? std::string(text, ::SizeofResource(AppInstance, found)) : std::string();
}

INT_PTR OnInitDialog(HWND dialog)
{
    SetEditText(dialog, IDC_EXPORT_TAGS_TEXT, ReferenceText());
    ShowFromTop(::GetDlgItem(dialog, IDC_EXPORT_TAGS_TEXT));
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK ExportTagsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return guard::Call("the Available Export Tags dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CLOSE: ::EndDialog(dialog, 0); return TRUE;
        case WM_CTLCOLORSTATIC: return ValueControlColours(reinterpret_cast<HDC>(wParam));
        }
        return FALSE;
    });
}
