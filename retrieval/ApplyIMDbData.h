// Storing fetched film-database data for the film on show: the record goes
// into the film-database list, then the title, genre and alternative-title
// corrections that the settings ask for change the film itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "store/IMDbList.h"
#include "store/MovieList.h"

class FileFormat;
class HistoryList;
class MediaList;
class StringList;

// The lists the data goes into; the program passes its globals.
struct IMDbApplyLists {
    MovieList& main;
    MovieList& upcoming;
    IMDbList& imdb;
    HistoryList& history;
    MediaList& media;
    StringList& genres;
};

// The settings and files of the profile, copied on the GUI thread.
struct IMDbApplyOptions {
    int16_t titleCorrection = 1;  // "IMDbTitleCorrection"
    int16_t genreCorrection = 1;  // "IMDbGenreCorrection"
    int16_t akaCorrection = 1;    // "IMDbAKACorrection"
    int16_t autoSave = 0;         // "AutoSave"
    // The mass runs: a title another film has, or the film's own, is passed
    // over without a word and the other corrections go on.
    bool quietTitleRefusal = false;
    std::string profileFolder;
    // Every file a fetched value is stored in: the film-database file, and
    // the main list, history and media files that the title (and the genre
    // and AKA of the main list) also reach.
    const FileFormat* imdbFormat = nullptr;
    const FileFormat* mainFormat = nullptr;
    const FileFormat* historyFormat = nullptr;
    const FileFormat* mediaFormat = nullptr;
};

// What changed in the film, for the window to show.
struct IMDbApplyResult {
    bool titleCorrected = false;
    bool genreCorrected = false;
    bool akaCorrected = false;
    bool titleRefused = false;  // a film of the fetched title exists
};

// Asks which alternative title becomes the film's AKA (the AKA Title
// Selection dialog): sets movie.AKA from the record's lines.
using ChooseAka = std::function<void(MovieView& movie, const IMDbRecord& record)>;
// Writes every list file ("AutoSave").
using SaveAll = std::function<void()>;

// The record's texts are cleaned of the delimiters of every file they reach,
// stored under the film's name and movie id, and the corrections applied;
// the temporary files of the retrieval are deleted at the end, also when a
// title correction was refused.
IMDbApplyResult ApplyIMDbData(MovieView& movie, IMDbRecord& record, const IMDbApplyLists& lists,
                              const IMDbApplyOptions& options, const ChooseAka& chooseAka, const SaveAll& saveAll);

// The three files of a retrieval: "FirstPage.txt", "Summary.txt" and the
// stashed cover "Covers\Temp.jpg".
void DeleteRetrievalFiles(const std::string& profileFolder);

extern const char* const kTitleExistsText;           // "Movie Already Exists; Unable To Correct Title."
extern const char* const kRemoveFromUpcomingFormat;  // "Remove \"%s\" From Upcoming List?"
