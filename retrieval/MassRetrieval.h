// The film-database retrieval of one film for the mass operations: no
// window of its own, no cover put aside, and no message for a failure,
// which the run names at its end instead. A title page is scraped at once;
// a result list is shown for the user to choose from (or its first film
// taken, when the import says so).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "retrieval/MassOperation.h"
#include "retrieval/PageScrapers.h"
#include "retrieval/SearchPage.h"

struct MassRetrievalJob {
    SearchRequest request;
    ScrapeContext context;
    std::string movieName;  // CurrentMovie's
    int16_t exclude = 0;    // the flag the stored record keeps
    bool acceptFirst = false;
};

// On the GUI thread: the search request and scrape context of one film's
// retrieval, from the profile's film-database settings. Both the window's
// retrieval and the mass runs start from it.
void PrepareRetrieval(SearchRequest& request, ScrapeContext& context, const std::string& title,
                      const std::string& storedUrl, const std::string& profileFolder, int32_t movieId);

// What the user made of a result list.
struct ResultChoice {
    bool chosen = false;   // OK on a result; false: Cancel, or nothing to choose
    std::string text;      // the chosen result as the list shows it
    bool exclude = false;  // "Exclude from Mass Updates"
};

struct MassRetrievalSteps {
    // Runs `change` on the GUI thread and returns once it has run.
    std::function<void(const std::function<void()>& change)> onGuiThread;
    // Shows the results (the Title Search dialog in its mass form); on the
    // worker.
    std::function<ResultChoice(const MassRetrievalJob& job, const IMDbResultList& results)> chooseResult;
    // On the GUI thread: the scraped record stored for CurrentMovie, with the
    // corrections the settings ask for.
    std::function<void(IMDbRecord& record)> store;
};

// On the GUI thread: what the retrieval of CurrentMovie needs, copied from
// it, the settings, the profile and MassOperation.
MassRetrievalJob MassRetrievalJobOfCurrentMovie();

// The retrieval of CurrentMovie, on the worker. Stored: the page's data
// is stored with everything it names; failed: nothing could be stored, or
// the data was stored without its cover or plot summary (the reason says
// which); passed over: the user chose no result.
MassFilmResult RetrieveForMass(const MassRetrievalSteps& steps);

// Why a film failed, besides the failed download itself.
extern const char* const kNoMatchReason;        // "no match found"
extern const char* const kBrokenResultsReason;  // "the result list could not be read"
extern const char* const kNoTitleReason;        // "the page has no title"
extern const char* const kNoCoverFormat;        // "stored without its cover: %s"
extern const char* const kNoPlotFormat;         // "stored without its plot summary: %s"

// On the GUI thread: a film marked "Exclude from Mass Updates" by the title
// search's Cancel. A film without film-database data gets an entry of its
// name alone; one with data keeps it.
void ExcludeFromMassUpdates(const std::string& movieName, int32_t movieId);
