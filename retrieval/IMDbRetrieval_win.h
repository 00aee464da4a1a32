// The film-database retrieval of one film: a worker that searches, lets the
// user choose among the results and scrapes. It reports each outcome to the
// window that started it through the callbacks of its job, on the GUI
// thread; every other change to the lists and the current records is handed
// to the GUI thread (thread::RunOnGuiThread) and waited for. While it runs
// the window that started it takes no input.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "retrieval/PageScrapers.h"
#include "retrieval/SearchPage.h"

// What the worker tells the window that started it, each on the GUI thread.
struct IMDbRetrievalReport {
    // A record was scraped (its cover fetched): show it and store it.
    std::function<void(const IMDbRecord& record)> fetched;
    // Nothing was fetched: the cover put aside before the search comes back.
    std::function<void()> coverBack;
    // The title search was cancelled: the list on show is refreshed.
    std::function<void()> cancelled;
};

// What a worker of this retrieval works on: copies made on the GUI thread.
struct RetrievalJob {
    SearchRequest request;
    ScrapeContext context;
    HWND movieInfo = nullptr;  // owns the worker's boxes; disabled while it runs
    HWND imdbPage = nullptr;   // repainted when a chosen title fails
    IMDbRetrievalReport report;
};

// Starts the worker for `job`. Refused while one runs.
void StartIMDbRetrieval(const RetrievalJob& job);
// True from Start until the worker has handed over its end.
bool IMDbRetrievalRunning();

extern const char* const kUnableToRetrieveText;  // "Unable To Retrieve Information."
extern const char* const kCorruptDataText;       // "Error retrieving IMDb information; data is corrupt."
extern const char* const kNoTitlesMatchedText;   // "Sorry, No Titles Matched Your Search."
extern const char* const kSelectAMovieText;      // "Please Select A Movie Or Press Cancel."
