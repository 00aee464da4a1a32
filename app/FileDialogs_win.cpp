// The prepared open and save requests and the functions that show them.
#include "app/FileDialogs_win.h"

#include <commdlg.h>
#include <shlobj.h>

#include <cstring>

#include "platform/ui.h"

namespace {

// The record without the extension fields of later platform versions, so
// that the older dialog layout is used everywhere.
constexpr DWORD kRequestSize = 76;
constexpr int kBufferSize = 260;

OPENFILENAMEA FileDialog;
OPENFILENAMEA VideoFileDialog;
OPENFILENAMEA GalleryFileDialog;
FileChoice LastChoice;

void Prepare(OPENFILENAMEA& request, HWND owner, const char* filter)
{
    std::memset(&request, 0, sizeof request);
    request.lStructSize = kRequestSize;
    request.hwndOwner = owner;
    request.hInstance = nullptr;
    request.lpstrFilter = filter;
    request.lpstrCustomFilter = nullptr;
    request.nFilterIndex = 0;
    request.nMaxFile = kBufferSize;
    request.nMaxFileTitle = kBufferSize;
    request.lpstrInitialDir = nullptr;
    request.lpstrTitle = nullptr;
    request.lpstrDefExt = "txt";
}

// Runs one request with buffers of its own for this call; the request keeps
// no pointer to them afterwards.
FileChoice Ask(OPENFILENAMEA& request, HWND owner, const std::string& initialName, bool save)
{
    char file[kBufferSize] = {};
    char title[kBufferSize] = {};
    std::strncpy(file, initialName.c_str(), kBufferSize - 1);
    request.hwndOwner = static_cast<HWND>(ui::OwnerFor(owner));
    request.lpstrFile = file;
    request.lpstrFileTitle = title;
    request.nMaxFile = kBufferSize;
    request.nMaxFileTitle = kBufferSize;
    request.Flags = save ? OFN_OVERWRITEPROMPT : (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    // A request never prepared (its window not yet made) has no filter.
    if (request.lStructSize == 0) Prepare(request, owner, "All Files (*.*)\0*.*\0");
    BOOL ok = save ? ::GetSaveFileNameA(&request) : ::GetOpenFileNameA(&request);
    request.lpstrFile = nullptr;
    request.lpstrFileTitle = nullptr;
    FileChoice choice;
    if (ok) {
        choice.chosen = true;
        choice.path = file;
        choice.title = title;
    }
    return choice;
}

}  // namespace

void InitFileDialog(HWND owner) { Prepare(FileDialog, owner, "All Files (*.*)\0*.*\0"); }
void InitVideoFileDialog(HWND owner)
{
    Prepare(VideoFileDialog, owner, "Avi/Divx/(S)VCD\0*.avi;*.divx;*.mpg;*.mpeg\0");
}
void InitGalleryFileDialog(HWND owner) { Prepare(GalleryFileDialog, owner, "Gallery Files\0*.jpg;*.gif;*.bmp\0"); }

FileChoice AskOpenFile(HWND owner, const std::string& initialName)
{
    LastChoice = Ask(FileDialog, owner, initialName, false);
    return LastChoice;
}

FileChoice AskSaveFile(HWND owner, const std::string& initialName)
{
    LastChoice = Ask(FileDialog, owner, initialName, true);
    return LastChoice;
}

FileChoice AskOpenVideoFile(HWND owner, const std::string& initialName)
{
    return Ask(VideoFileDialog, owner, initialName, false);
}

FileChoice AskOpenGalleryFile(HWND owner, const std::string& initialName)
{
    return Ask(GalleryFileDialog, owner, initialName, false);
}

const FileChoice& LastFileDialogChoice() { return LastChoice; }

// The folder the user picks in the system's folder browser; empty when the
// browser is cancelled.
std::string BrowseForFolder(HWND owner)
{
    static char displayName[MAX_PATH];
    static BROWSEINFOA request = [] {
        BROWSEINFOA r{};
        r.pszDisplayName = displayName;
        return r;
    }();
    request.hwndOwner = static_cast<HWND>(ui::OwnerFor(owner));
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderA(&request);
    if (!chosen) return std::string();
    char path[MAX_PATH] = "";
    BOOL ok = ::SHGetPathFromIDListA(chosen, path);
    ::CoTaskMemFree(chosen);
    return ok ? std::string(path) : std::string();
}
