// The "Title Search..." dialog (IDD_TITLE_SEARCH) in the mass runs: the
// results of one film's search, a preview of a result's cover as in the
// single-film form, the one the user picks, and "Exclude from Mass Updates".
// The worker of the run shows it modally and fetches what was chosen.
#pragma once

#include <windows.h>

#include "retrieval/MassRetrieval.h"

// Shows the results for the film of `job` modally on the calling worker,
// owned by `owner` (the run's progress dialog); what the user chose.
ResultChoice ChooseMassResult(HWND owner, const MassRetrievalJob& job, const IMDbResultList& results);

INT_PTR CALLBACK MassTitleSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
