// The program's own HTML preview window (IDD_HTML_PREVIEW): a page's text,
// read-only, in a modal window of the HTML dialog's size.
#pragma once

#include <windows.h>

#include <string>

// Shows `text` modally over `owner` until the user closes the window.
void ShowHtmlPreviewWindow(HWND owner, const std::string& text);

INT_PTR CALLBACK HtmlPreviewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
