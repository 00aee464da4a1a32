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

// Stores a fetched record in the film-database list, then carries title, genre and AKA over to the
// film as the options ask. The record is cleaned first, so that the later steps copy cleaned text.
// The title comes before the other two because they look the film up by movie.MovieName, which a
// rename changes. Saving and the deletion of the retrieval files come last.
const char* const kTitleExistsText = "Movie Already Exists; Unable To Correct Title.";
const char* const kRemoveFromUpcomingFormat = "Remove \"%s\" From Upcoming List?";

namespace {

// A std::string or a RecordText.
template <class Text>
void Clean(Text& text, const FileFormat* format)
{
    // A null format means that there is nothing to clean for that file.
    if (format) SanitizeDelimiters(text, *format);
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
    // A film missing from the main list can still be renamed elsewhere, provided that the new name
    // is free there in any case; nothing is inserted.
    if (!found) return main.FindAnyCase(newName) == nullptr;
    // Copied before Remove, after which `found` must not be used. With the old entry out, a title
    // differing only in case cannot clash with the film itself.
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
    // Only the stored copy gets the film's AGN; the caller's record is cleaned but keeps its own.
    // The copy goes in under the old name, and a title correction moves it later.
    IMDbRecord stored = record;
    stored.AGN = std::to_string(movie.AGN);
    lists.imdb.Set(movie.MovieName, stored);

    if (options.titleCorrection == 1 && !record.Title.empty()) {
        std::string oldName = movie.MovieName;
        const std::string title = record.Title.str();
        // With quietTitleRefusal, an identical title counts as refused without touching the lists,
        // and genre and AKA are still handled. Without it, an identical title goes through the
        // remove and insert like any other.
        bool unchanged = options.quietTitleRefusal && title == oldName;
        if (unchanged || !RenameInMainList(lists.main, oldName, title)) {
            result.titleRefused = true;
            if (!options.quietTitleRefusal) {
                ui::Message(nullptr, kTitleExistsText, nullptr, ui::kIconError);
                // This early return skips the other corrections and saveAll, but the record set
                // above stays in the list.
                DeleteRetrievalFiles(options.profileFolder);
                return result;
            }
        } else {
            lists.imdb.Rename(oldName, title);
            if (lists.upcoming.FindAnyCase(title)) {
                std::string question = kRemoveFromUpcomingFormat;
                // Replacing the placeholder by hand keeps a percent sign in the title as plain
                // text.
                question.replace(question.find("%s"), 2, title);
                if (ui::Message(nullptr, question.c_str(), "Confirmation", ui::kYesNo | ui::kIconQuestion) ==
                    ui::kIdYes)
                    lists.upcoming.RemoveAnyCase(title, true);
            }
            lists.history.Rename(oldName, title);
            lists.media.Rename(oldName, title);
            // Set only once the lists have been renamed, and before the genre and AKA steps, which
            // search by it.
            movie.MovieName = title;
            result.titleCorrected = true;
        }
    }

    if (options.genreCorrection == 1 && !record.Genre.empty()) {
        const std::string genre = record.Genre.str();
        lists.main.SetGenre(movie.MovieName, genre);
        MultiValue genres;
        SplitMultiValue(genres, genre);
        // The film keeps the whole genre text, while the genre list gets its parts one by one,
        // without the empty ones.
        for (const std::string& one : genres)
            if (!one.empty()) lists.genres.AddUnique(one);
        movie.Genre = genre;
        result.genreCorrected = true;
    }

    if (options.akaCorrection == 1 && !record.AKA.empty()) {
        if (chooseAka) chooseAka(movie, record);
        // Cleaned again because the chooser may have put new text into movie.AKA. Without a
        // chooser, the film's present AKA is what gets stored.
        Clean(movie.AKA, options.mainFormat);
        lists.main.SetAka(movie.MovieName, movie.AKA);
        result.akaCorrected = true;
    }

    if (options.autoSave == 1 && saveAll) saveAll();
    DeleteRetrievalFiles(options.profileFolder);
    return result;
}
