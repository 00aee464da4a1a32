// The per-film retrieval of the mass operations; see MassRetrieval.h.
#include "retrieval/MassRetrieval.h"

#include "platform/files.h"
#include "retrieval/MassOperation.h"
#include "retrieval/WebClient.h"
#include "store/DataConfig.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "store/Settings.h"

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
    // Filled in one go while the GUI thread holds still, so the worker later reads this copy and
    // never CurrentMovie itself.
    MassRetrievalJob job;
    job.movieName = CurrentMovie.MovieName;
    PrepareRetrieval(job.request, job.context, CurrentMovie.MovieName, CurrentMovie.URL, Config.dataFolder,
                     CurrentMovie.AGN);
    // Used when the search lands straight on a title page; a film picked from a list takes its
    // flag from the ResultChoice instead.
    job.exclude = CurrentIMDbRecord.Exclude;
    job.acceptFirst = MassOperation.acceptFirst == 1;
    return job;
}

void ExcludeFromMassUpdates(const std::string& movieName, int32_t movieId)
{
    // The film number goes only into a new entry; an existing one has nothing but its exclude flag
    // changed.
    if (!IMDbDataList.Find(movieName)) {
        IMDbDataList.Set(movieName, std::to_string(movieId), movieName, "", "", "", "", "", "", "", "", "", "", "", "",
                         "", 1);
    } else {
        IMDbDataList.SetExclude(movieName, 1);
    }
}

const char* const kNoMatchReason = "no match found";
const char* const kBrokenResultsReason = "the result list could not be read";
const char* const kNoTitleReason = "the page has no title";
const char* const kNoCoverFormat = "stored without its cover: %s";
const char* const kNoPlotFormat = "stored without its plot summary: %s";

namespace {

void DeletePageFiles(const MassRetrievalJob& job)
{
    files::Delete(FirstPagePath(job.context.profileFolder));
    files::Delete(SummaryPagePath(job.context.profileFolder));
}

MassFilmResult Failed(const std::string& reason) { return {MassFilmResult::kFailed, reason}; }

// Puts `reason` in place of the first "%s": kNoPlotFormat with "timed out" gives "stored without
// its plot summary: timed out". The format must contain "%s", otherwise find returns npos and
// replace throws. A percent sign inside the reason is kept as plain text.
std::string WithReason(const char* format, const std::string& reason)
{
    std::string text = format;
    return text.replace(text.find("%s"), 2, reason);
}

// Scrapes the rest of a title page whose title is known, and stores it. A
// cover or plot summary that cannot be downloaded leaves the rest stored
// and the film failed.
MassFilmResult ScrapeAndStore(const MassRetrievalSteps& steps, const MassRetrievalJob& job, std::string_view page,
                              IMDbRecord& record)
{
    // The scraped texts are cleaned of the delimiters of "IMDb.dat".
    FileFormat format;
    // The delimiters are read on the GUI thread and copied, so the scrape below works from
    // `format` alone. onGuiThread returns only after the step has run, which keeps the captured
    // references valid.
    steps.onGuiThread([&] {
        format.RowDelimit = IMDbFormat.RowDelimit;
        format.FieldDelimit = IMDbFormat.FieldDelimit;
        format.FieldSubDelimit = IMDbFormat.FieldSubDelimit;
    });
    MassFilmResult result{MassFilmResult::kStored, ""};
    {
        QuietDownloads quiet;
        ScrapeFilmForMass(page, job.context, format, record);
        // The plot summary is the page downloaded, the cover the picture.
        for (const QuietDownloads::Failure& failure : quiet.Failures()) {
            // A missing cover outranks a missing plot summary: with failures in the order plot,
            // cover, the second pass overwrites the first reason; with cover, plot, the break
            // stops before the plot is looked at.
            result = Failed(
                WithReason(failure.binary ? kNoCoverFormat : kNoPlotFormat, QuietDownloads::Reason(failure)));
            if (failure.binary) break;
        }
    }
    DeletePageFiles(job);
    // Runs whatever `result` says, since a failed cover or plot still leaves a record worth
    // keeping.
    steps.onGuiThread([&] { steps.store(record); });
    return result;
}

// The chosen result's title page, fetched and stored.
MassFilmResult FetchChosen(const MassRetrievalSteps& steps, const MassRetrievalJob& job, const IMDbResultList& results,
                           const ResultChoice& choice)
{
    // The list text is the key to the film's id, so it must come back from the dialog unchanged;
    // "NA" means no id was found for it.
    std::string id = results.FindId(choice.text);
    if (id == "NA") return Failed(kNoMatchReason);
    IMDbRecord record;
    record.Exclude = choice.exclude ? 1 : 0;
    // Title and year come from the list text, not from the page, so an entry without a title is
    // turned down before anything is downloaded.
    SplitTitleYear(choice.text, record, job.context.autoConvert);
    if (record.Title.empty()) {
        DeletePageFiles(job);
        return Failed(kNoTitleReason);
    }
    std::string page;
    std::string failure;
    {
        QuietDownloads quiet;
        // An empty `failure` means the page arrived. When the fetch fails without a recorded
        // download failure, the missing title is given as the reason; otherwise the first recorded
        // failure is.
        if (!FetchPage(FirstPagePath(job.context.profileFolder), TitleUrl(job.context.baseUrl, id), page))
            failure = quiet.Failures().empty() ? std::string(kNoTitleReason)
                                               : QuietDownloads::Reason(quiet.Failures()[0]);
    }
    if (!failure.empty()) {
        DeletePageFiles(job);
        return Failed(failure);
    }
    return ScrapeAndStore(steps, job, page, record);
}

}  // namespace

MassFilmResult RetrieveForMass(const MassRetrievalSteps& steps)
{
    MassRetrievalJob job;
    steps.onGuiThread([&] { job = MassRetrievalJobOfCurrentMovie(); });
    // No current film gives the same empty result as a list from which nothing was chosen, so it
    // is not counted as a failure.
    if (job.movieName.empty()) return {};
    IMDbResultList results;
    std::string page;
    int found = 0;
    std::string downloadFailure;
    {
        QuietDownloads quiet;
        found = SearchIMDbTitle(job.request, results, page);
        // Only noted here, because a title page or a usable result list still counts even if some
        // download failed; the text is used at the end, when neither was found.
        if (!quiet.Failures().empty()) downloadFailure = QuietDownloads::Reason(quiet.Failures()[0]);
    }
    if (found == kFoundTitlePage) {
        IMDbRecord record;
        record.Exclude = job.exclude;
        // ScrapeAndStore expects the title to be in the record already, so it is read and checked
        // first.
        ScrapeTitleTag(page, record, job.context.autoConvert);
        if (record.Title.empty()) {
            DeletePageFiles(job);
            return Failed(kNoTitleReason);
        }
        return ScrapeAndStore(steps, job, page, record);
    }
    // An empty list falls through to the failures at the end and is reported as no match, unless a
    // download failed.
    if (found == kFoundResults && !results.Empty()) {
        ResultChoice choice;
        if (job.acceptFirst) {
            // "Accept First IMDb result": the first film, no question.
            choice.chosen = true;
            // front() relies on the Empty() test above.
            choice.text = results.Titles().front();
        } else if (steps.chooseResult) {
            // Without a chooseResult step the choice keeps its defaults, and the film is passed
            // over as if the user had cancelled.
            choice = steps.chooseResult(job, results);
        }
        if (choice.chosen) return FetchChosen(steps, job, results, choice);
        // Reached only when nothing was chosen. With a chosen film the tick travels in `choice`
        // and FetchChosen writes it into the new record.
        if (choice.exclude) steps.onGuiThread([&] { ExcludeFromMassUpdates(job.movieName, job.context.movieId); });
        files::Delete(FirstPagePath(job.context.profileFolder));
        return {};
    }
    files::Delete(FirstPagePath(job.context.profileFolder));
    // A failed download is the more exact cause, so it is named ahead of an unreadable or empty
    // result list.
    if (!downloadFailure.empty()) return Failed(downloadFailure);
    return Failed(found == kBrokenResults ? kBrokenResultsReason : kNoMatchReason);
}
