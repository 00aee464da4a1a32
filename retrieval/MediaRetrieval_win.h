// The media retrieval of the Movie Info window's technical page: Update
// starts a worker that asks for each CD's video file, probes it and stores
// the film's media record (RunMediaRetrieval). The file dialogs, the wait
// box, the question for the next CD and the page's values run on the GUI
// thread; the worker only reads the files. While it runs the Movie Info
// window takes no input and refuses to close.
#pragma once

#include <windows.h>

// Update of the technical page, once CurrentMediaInfo holds the number of
// CDs typed: starts the worker for the film on show. Refused while a
// retrieval runs.
void StartMediaRetrieval(HWND mediaPage);
// True from Start until the worker has handed over its end.
bool MediaRetrievalRunning();
