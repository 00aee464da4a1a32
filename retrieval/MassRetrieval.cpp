// The per-film retrieval of the mass operations; see MassRetrieval.h.
#include "retrieval/MassRetrieval.h"

#include "platform/files.h"
#include "retrieval/MassOperation.h"
#include "retrieval/WebClient.h"
#include "store/DataConfig.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "store/Settings.h"

// Carries one film through its lookup on the worker: the inputs are copied into a job on the GUI
// thread, the search runs on that copy, and its answer is either a title page, scraped directly,
// or a result list, from which one film is picked and fetched. Both routes meet in ScrapeAndStore,
// which hands the record back. CurrentMovie, the lists and the settings are touched only inside
// onGuiThread steps, and since these block until done, their lambdas can capture locals by
// reference.
void PrepareRetrieval(SearchRequest& request, ScrapeContext& context, const std::string& title,
                      const std::string& storedUrl, const std::string& profileFolder, int32_t movieId)
{
    request.title = title;
    request.storedUrl = storedUrl;
    request.searchMode = UserSettings.IMDbSearch;
    request.baseUrl = UserSettings.SubdomainOrDefault();
    request.profileFolder = profileFolder;
    context.baseUrl = request.baseUrl;
    context.profileFolder = profileFolder;
    context.movieId = movieId;
    context.autoConvert = UserSettings.AutoConvert;
}

MassRetrievalJob MassRetrievalJobOfCurrentMovie()
{
    MassRetrievalJob job;
    job.movieName = CurrentMovie.MovieName;
    PrepareRetrieval(job.request, job.context, CurrentMovie.MovieName, CurrentMovie.URL, Config.dataFolder,
                     CurrentMovie.AGN);
    // A scraped record starts blank, so the flag is taken along here and put back before the new
    // record is stored.
    job.exclude = CurrentIMDbRecord.Exclude;
    job.acceptFirst = MassOperation.acceptFirst == 1;
    return job;
}

void ExcludeFromMassUpdates(const std::string& movieName, int32_t movieId)
{
    // Set is given empty texts for everything but the id and name, so it is kept for films without
    // an entry; an existing entry only has its flag changed.
    if (!IMDbDataList.Find(movieName)) {
        IMDbDataList.Set(movieName, std::to_string(movieId), movieName, "", "", "", "", "", "", "", "", "", "", "", "",
                         "", 1);
    } else {
        IMDbDataList.SetExclude(movieName, 1);
    }
}

namespace {

void DeletePageFiles(const MassRetrievalJob& job)
{
    files::Delete(FirstPagePath(job.context.profileFolder));
    files::Delete(SummaryPagePath(job.context.profileFolder));
}

// Scrapes the rest of a title page whose title is known, and stores it.
void ScrapeAndStore(const MassRetrievalSteps& steps, const MassRetrievalJob& job, std::string_view page,
                    IMDbRecord& record)
{
    // The scraped texts are cleaned of the delimiters of "IMDb.dat".
    FileFormat format;
    // The delimiters are copied first so that the scrape itself can stay on the worker without
    // reading IMDbFormat there.
    steps.onGuiThread([&] {
        format.RowDelimit = IMDbFormat.RowDelimit;
        format.FieldDelimit = IMDbFormat.FieldDelimit;
        format.FieldSubDelimit = IMDbFormat.FieldSubDelimit;
    });
    ScrapeFilmForMass(page, job.context, format, record);
    DeletePageFiles(job);
    steps.onGuiThread([&] { steps.store(record); });
}

// The chosen result's title page, fetched and stored.
void FetchChosen(const MassRetrievalSteps& steps, const MassRetrievalJob& job, const IMDbResultList& results,
                 const ResultChoice& choice)
{
    // The choice carries only the displayed text, so the id is looked up from it; "NA" ends the
    // retrieval with nothing stored.
    std::string id = results.FindId(choice.text);
    if (id == "NA") return;
    IMDbRecord record;
    record.Exclude = choice.exclude ? 1 : 0;
    SplitTitleYear(choice.text, record, job.context.autoConvert);
    std::string page;
    // The empty title is tested first, so no page is requested for a result that could not be
    // stored.
    if (record.Title.empty() ||
        !FetchPage(FirstPagePath(job.context.profileFolder), TitleUrl(job.context.baseUrl, id), page)) {
        DeletePageFiles(job);
        return;
    }
    ScrapeAndStore(steps, job, page, record);
}

}  // namespace

void RetrieveForMass(const MassRetrievalSteps& steps)
{
    MassRetrievalJob job;
    steps.onGuiThread([&] { job = MassRetrievalJobOfCurrentMovie(); });
    if (job.movieName.empty()) return;
    IMDbResultList results;
    std::string page;
    int found = SearchIMDbTitle(job.request, results, page);
    if (found == kFoundTitlePage) {
        IMDbRecord record;
        record.Exclude = job.exclude;
        ScrapeTitleTag(page, record, job.context.autoConvert);
        if (record.Title.empty()) {
            DeletePageFiles(job);
            return;
        }
        ScrapeAndStore(steps, job, page, record);
        return;
    }
    if (found == kFoundResults) {
        ResultChoice choice;
        // With three results and acceptFirst set, the first is taken; with none, front() would be
        // invalid, so the empty list goes to chooseResult instead.
        if (job.acceptFirst && !results.Empty()) {
            // "Accept First IMDb result": the first film, no question.
            choice.chosen = true;
            choice.text = results.Titles().front();
        } else if (steps.chooseResult) {
            choice = steps.chooseResult(job, results);
        }
        if (choice.chosen) {
            FetchChosen(steps, job, results, choice);
            return;
        }
        if (choice.exclude) steps.onGuiThread([&] { ExcludeFromMassUpdates(job.movieName, job.context.movieId); });
    }
    // Reached when the search found nothing usable or no result was chosen; no scrape has run by
    // then, so only the first page is removed.
    files::Delete(FirstPagePath(job.context.profileFolder));
}
