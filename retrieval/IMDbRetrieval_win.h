// The film-database retrieval of the Movie Info window: the film-database
// page's Update starts a worker that searches, lets the user choose among the results and
// scrapes; every change to the lists, the current film and the windows is
// handed to the GUI thread (thread::RunOnGuiThread) and waited for. While it runs the Movie Info window takes no
// input and refuses to close.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "retrieval/PageScrapers.h"
#include "retrieval/SearchPage.h"

// Update in IMDb mode: puts the film's data and cover aside and starts the
// worker. Refused while one runs.
void StartIMDbRetrieval(HWND imdbPage);
// Update in Internal mode: the typed fields stored with the corrections.
void ApplyIMDbPage(HWND imdbPage);
// True from Start until the worker has handed over its end.
bool IMDbRetrievalRunning();

// What a worker of this retrieval works on: copies made on the GUI thread.
struct RetrievalJob {
    SearchRequest request;
    ScrapeContext context;
    HWND movieInfo = nullptr;
    HWND imdbPage = nullptr;
    int16_t editMode = 0;
};

// On the GUI thread: a fetched record shown, its cover loaded and fitted,
// the data stored with the corrections and the main list refreshed.
void StoreFetchedRecord(const RetrievalJob& job, const IMDbRecord& record);
// On the GUI thread: the main list shown again after a retrieval (the
// upcoming list while a film moves from it).
void RefreshAfterRetrieval(int16_t editMode);
// On the GUI thread: the cover put aside before the retrieval back in place
// and shown again.
void BringBackCover(const RetrievalJob& job);

extern const char* const kUnableToRetrieveText;  // "Unable To Retrieve Information."
extern const char* const kCorruptDataText;       // "Error retrieving IMDb information; data is corrupt."
extern const char* const kNoTitlesMatchedText;   // "Sorry, No Titles Matched Your Search."
extern const char* const kSelectAMovieText;      // "Please Select A Movie Or Press Cancel."
