// "Preview" in the results list of the Title Search dialog, in both its
// forms: the list's right-button menu and the chosen result's cover shown in
// the dialog's cover control. The cover is fetched into a scratch file of its
// own and painted from a picture of its own: the film's cover file and the
// shared cover picture are never touched, and the scratch file is deleted
// when the dialog ends.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include "platform/handles_win.h"
#include "retrieval/PageScrapers.h"

class IMDbResultList;

// The preview of one open dialog; it must outlive the dialog's windows.
struct ResultPreview {
    const ScrapeContext* context = nullptr;  // the profile folder and the site
    const IMDbResultList* results = nullptr;
    IPicture* picture = nullptr;  // the previewed cover, never the film's own
    win::Menu menuResource;
    HMENU menu = nullptr;
    HWND control = nullptr;  // the dialog's cover control
    WNDPROC listBaseProc = nullptr;
};

// Subclasses the results list and the cover control of `dialog` and loads
// the Preview menu. `preview`, `context` and `results` outlive the dialog.
void AttachResultPreview(HWND dialog, ResultPreview& preview, const ScrapeContext& context,
                         const IMDbResultList& results);
// When the dialog ends: the picture released, the scratch file deleted and
// the menu destroyed.
void EndResultPreview(ResultPreview& preview);
// Releases the picture alone (the dialog's last message).
void ReleaseResultPreview(ResultPreview& preview);

LRESULT CALLBACK IMDbResultsSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
