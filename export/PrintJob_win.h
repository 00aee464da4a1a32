// The print engine's Win32 half: the printer dialog, measuring in the
// printer's device context, and the pages sent to the printer.
#pragma once

#include <windows.h>

#include <string>

#include "store/MovieList.h"

// Prints the films of `list` through the print template into
// CurrentPrintJob and onto the printer the user picks in the printer dialog,
// owned by `owner` (the dialog that prints). Failures are told by message
// box; a cancelled printer dialog prints nothing, silently.
void PrintWithTemplate(const MovieList& list, HWND owner, const std::string& templateName,
                       const std::string& templateFolder);

// Tests: the document goes into this file (StartDoc's output) instead of
// the printer's port; empty restores the port.
void SetPrintOutputForTests(const std::string& path);

extern const char* const kPrintFailedText;  // a printer call failed and the job was cancelled
