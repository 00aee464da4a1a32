// The three prepared file requests: any file, movie files, gallery pictures.
// Each Ask function returns the choice to its caller as a value.
#pragma once

#include <windows.h>

#include <string>

struct FileChoice {
    bool chosen = false;
    std::string path;   // the full path
    std::string title;  // the file name without its folder
};

void InitFileDialog(HWND owner);
void InitVideoFileDialog(HWND owner);
void InitGalleryFileDialog(HWND owner);

// `initialName` is put into the dialog's name field ("" for none).
FileChoice AskOpenFile(HWND owner, const std::string& initialName = std::string());
FileChoice AskSaveFile(HWND owner, const std::string& initialName = std::string());
FileChoice AskOpenVideoFile(HWND owner, const std::string& initialName = std::string());
FileChoice AskOpenGalleryFile(HWND owner, const std::string& initialName = std::string());

// The folder the user picks in the system's folder browser (owned by
// `owner`, no root, no title); empty when the browser is cancelled.
std::string BrowseForFolder(HWND owner);

// The last choice made through FileDialog, for the list-exchange dialogs
// that read it after the call.
const FileChoice& LastFileDialogChoice();
