// The mass runs on Win32: the one worker a mass import or update runs on,
// the steps its loop takes through the GUI thread, and the per-film
// film-database retrieval with its questions owned by a progress dialog.
#pragma once

#include <windows.h>

#include <functional>

#include "retrieval/MassOperation.h"

// Starts `work` on the mass-operation worker unless one runs already; once
// `work` has returned, `ended` runs on the GUI thread. False when a worker
// runs or none could be started. GUI thread only.
bool StartMassWorker(std::function<void()> work, std::function<void()> ended);
// True from StartMassWorker until its `ended` has run. GUI thread only.
bool MassWorkerRunning();

// The steps of a mass run whose progress dialog is `owner`: hand-overs to
// the GUI thread, and the retrieval of CurrentMovie with its dialogs owned
// by `owner`. The caller adds the progress display.
MassRunSteps MassRunStepsFor(HWND owner);
