// The record into the film-database list and the three corrections.
#include "retrieval/ApplyIMDbData.h"

#include "platform/files.h"
#include "platform/ui.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/WebClient.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/MediaList.h"
#include "store/StringList.h"
#include "store/TextUtil.h"

const char* const kTitleExistsText = "Movie Already Exists; Unable To Correct Title.";
const char* const kRemoveFromUpcomingFormat = "Remove \"%s\" From Upcoming List?";

namespace {

void Clean(std::string& text, const FileFormat* format)
{
    if (format) SanitizeDelimiters(text, *format);
}

void Clean(RecordText& text, const FileFormat* format)
{
    if (format) EditText(text, [&](std::string& bytes) { SanitizeDelimiters(bytes, *format); });
}

void CleanRecord(IMDbRecord& r, const IMDbApplyOptions& o)
{
    for (RecordText* field : {&r.Title, &r.AKA, &r.Year, &r.Director, &r.Tagline, &r.Summary, &r.Genre, &r.Actors,
                               &r.MPAA, &r.Language, &r.Runtime, &r.Rating, &r.VoteCount, &r.URL})
        Clean(*field, o.imdbFormat);
    // The title becomes the film's name in every file; genre and AKA go
    // into the main list too.
    for (const FileFormat* format : {o.mainFormat, o.historyFormat, o.mediaFormat}) Clean(r.Title, format);
    Clean(r.Genre, o.mainFormat);
    Clean(r.AKA, o.mainFormat);
}

// Removes the film (keeping its number) and inserts it under `newName`.
// False, with the film back under its old name, when a film of that name
// exists.
bool RenameInMainList(MovieList& main, const std::string& oldName, const std::string& newName)
{
    const MovieRecord* found = main.FindExact(oldName);
    if (!found) return main.FindAnyCase(newName) == nullptr;
    MovieRecord film = *found;
    main.Remove(oldName, true);
    MovieRecord renamed = film;
    renamed.MovieName = newName;
    if (main.Insert(renamed) == 0) return true;
    main.Insert(film);
    return false;
}

}  // namespace

void DeleteRetrievalFiles(const std::string& profileFolder)
{
    files::Delete(StashedCoverPath(profileFolder));
    files::Delete(FirstPagePath(profileFolder));
    files::Delete(SummaryPagePath(profileFolder));
}

IMDbApplyResult ApplyIMDbData(MovieView& movie, IMDbRecord& record, const IMDbApplyLists& lists,
                              const IMDbApplyOptions& options, const ChooseAka& chooseAka, const SaveAll& saveAll)
{
    IMDbApplyResult result;
    CleanRecord(record, options);
    IMDbRecord stored = record;
    stored.AGN = std::to_string(movie.AGN);
    lists.imdb.Set(movie.MovieName, stored);

    if (options.titleCorrection == 1 && !record.Title.empty()) {
        std::string oldName = movie.MovieName;
        bool unchanged = options.quietTitleRefusal && record.Title == oldName;
        if (unchanged || !RenameInMainList(lists.main, oldName, record.Title.str())) {
            result.titleRefused = true;
            if (!options.quietTitleRefusal) {
                ui::Message(nullptr, kTitleExistsText, nullptr, ui::kIconError);
                DeleteRetrievalFiles(options.profileFolder);
                return result;
            }
        } else {
            lists.imdb.Rename(oldName, record.Title.str());
            if (lists.upcoming.FindAnyCase(record.Title.str())) {
                std::string question = kRemoveFromUpcomingFormat;
                question.replace(question.find("%s"), 2, record.Title.str());
                if (ui::Message(nullptr, question.c_str(), "Confirmation", ui::kYesNo | ui::kIconQuestion) ==
                    ui::kIdYes)
                    lists.upcoming.RemoveAnyCase(record.Title.str(), true);
            }
            lists.history.Rename(oldName, record.Title.str());
            lists.media.Rename(oldName, record.Title.str());
            movie.MovieName = record.Title.str();
            result.titleCorrected = true;
        }
    }

    if (options.genreCorrection == 1 && !record.Genre.empty()) {
        lists.main.SetGenre(movie.MovieName, record.Genre.str());
        MultiValue genres;
        SplitMultiValue(genres, record.Genre.str());
        for (const std::string& genre : genres)
            if (!genre.empty()) lists.genres.AddUnique(genre);
        movie.Genre = record.Genre.str();
        result.genreCorrected = true;
    }

    if (options.akaCorrection == 1 && !record.AKA.empty()) {
        if (chooseAka) chooseAka(movie, record);
        Clean(movie.AKA, options.mainFormat);
        lists.main.SetAka(movie.MovieName, movie.AKA);
        result.akaCorrected = true;
    }

    if (options.autoSave == 1 && saveAll) saveAll();
    DeleteRetrievalFiles(options.profileFolder);
    return result;
}
