// The HTML preview of the export dialog: the page "Temp_0.html" of the
// profile folder in the system's HTML dialog, or, where that dialog is
// missing or fails (Wine has only a stub), in the program's own preview
// window.
#pragma once

#include <windows.h>

#include <string>

void PreviewHtml(HWND owner);

// Which way the last preview was shown.
enum class PreviewPath { None, SystemDialog, OwnWindow };
PreviewPath LastPreviewPath();

// Tests: the HTML dialog's library is loaded from this full path instead of
// "MSHTML.DLL" in the system folder; empty restores the system's.
void SetHtmlDialogLibraryForTests(const std::string& path);
