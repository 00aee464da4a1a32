// The media retrieval of one film on the Win32 side: a worker that asks for
// each CD's video file, probes it and stores the film's media record
// (RunMediaRetrieval). The file dialogs, the wait box, the question for the
// next CD and the values shown run on the GUI thread; the worker only reads
// the files. While it runs the window that started it takes no input.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "store/MediaList.h"

// What the worker needs from the page that starts it.
struct MediaRetrievalRequest {
    HWND page = nullptr;       // owns the file dialogs, the wait box and the questions
    HWND movieInfo = nullptr;  // disabled while the worker runs
    std::string discs;         // the number of CDs typed
    std::string title;         // the film the record is stored under
    // Shows the values read, on the GUI thread, while the page is open.
    std::function<void(const MediaInfo& info)> show;
};

// Starts the worker. Refused while one runs.
void StartMediaRetrieval(const MediaRetrievalRequest& request);
// True from Start until the worker has handed over its end.
bool MediaRetrievalRunning();
