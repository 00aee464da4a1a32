// The database search, portable half: the search-term history and the last
// kind and sensitivity (LastSearch, kept for the run and never saved), and
// the seventeen search kinds run over the collection. The search dialog
// (SearchDialog.cpp) reads its controls into a SearchInput and shows the
// titles found.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "store/MovieList.h"
#include "store/TextUtil.h"

class HistoryList;
class IMDbList;

class SearchOptions {
public:
    SearchOptions() = default;
    ~SearchOptions() { FreeTerms(); }
    SearchOptions(const SearchOptions&) = delete;
    SearchOptions& operator=(const SearchOptions&) = delete;

    // Records a typed term at the head of the history; an empty text, or
    // one equal to a recorded term ignoring letter case, changes nothing.
    void AddTerm(const std::string& text);
    // The history, newest first.
    const std::deque<std::string>& Terms() const { return terms_; }
    // Empties the history; kind and sensitivity return to 0 and 5.
    void FreeTerms();

    uint16_t kind = 0;         // the kind of the last search started
    uint16_t sensitivity = 5;  // the level last used by a fuzzy kind

private:
    std::deque<std::string> terms_;
};

extern SearchOptions LastSearch;

// The kinds, numbered as LastSearch.kind stores them.
enum SearchKind : int {
    kSearchTitles = 0,
    kSearchAka = 1,
    kSearchIds = 2,
    kSearchGeneral = 3,
    kSearchDirectors = 4,
    kSearchActors = 5,
    kSearchExactDate = 6,
    kSearchFromTo = 7,
    kSearchRating = 8,
    kSearchNumbers = 9,
    kSearchComments = 10,
    kSearchMedium = 11,
    kSearchLocation = 12,
    kSearchPresence = 13,
    kSearchSingleGenre = 14,
    kSearchMultipleGenres = 15,
    kSearchYear = 16,
    kSearchKindCount = 17
};

// The inputs each kind uses (SearchInputsOf).
enum SearchInputs : unsigned {
    kInputNone = 0,
    kInputSlider = 1 << 0,
    kInputPeriod = 1 << 1,
    kInputExactDate = 1 << 2,
    kInputDateRange = 1 << 3,
    kInputRating = 1 << 4,
    kInputMedium = 1 << 5,
    kInputLocation = 1 << 6,
    kInputPresence = 1 << 7,
    kInputFirstGenre = 1 << 8,
    kInputAllGenres = 1 << 9,
};
unsigned SearchInputsOf(int kind);

// The entries of the period list, in list order ("Past Week" ... "Over 1
// Year"), and of the presence list.
const std::vector<std::string>& PeriodChoices();

extern const char* const kBadDateText;  // "Date format must be entered as: YYYY/MM/DD."

// What the dialog's controls hold when a search runs.
struct SearchInput {
    std::string term;  // the term box, whole
    int sensitivity = 5;
    std::string period;  // the chosen period text
    std::string rating;  // the chosen rating text
    // The chosen entries of these lists; none when a list has no selection.
    std::optional<std::string> medium, location, presence, firstGenre;
    MultiValue genres;  // the four genre lists, an unchosen one empty
    std::string exactDate, fromDate, toDate;
    // The rows of the main window's list box, for the title search.
    std::vector<std::string> shownTitles;
    // The main list's sort key and order, for the filters that follow it.
    int sortKey = SortByName;
    int sortOrder = SortAscending;
};

struct SearchOutcome {
    enum Status {
        kResults,    // `titles` replace the results list
        kUnchanged,  // nothing to search with: results and count stay
        kBadDate,    // kBadDateText; the date edit `badDate` is emptied and focused
    };
    enum DateField { kExactDateField, kFromDateField, kToDateField };
    Status status = kUnchanged;
    std::vector<std::string> titles;
    DateField badDate = kExactDateField;
};

struct SearchSources {
    const MovieList& main;
    const IMDbList& imdb;
    const HistoryList& history;
    EntryDateLookup dates;
};

// Runs one kind, records its term, kind and sensitivity in `options` as the
// kind does.
SearchOutcome RunSearchKind(int kind, const SearchInput& input, SearchOptions& options, const SearchSources& sources);

// A re-run after a change follows the results of every kind but the title,
// id and number searches.
bool IsRerunKind(int kind);

// The term read as a movie id the way atol reads it: blanks, a sign, the
// leading digits. False when there are no digits or the number does not fit.
bool ParseMovieId(const std::string& term, int32_t& id);

// The rows that begin with the term, letter case ignored (an empty term
// matches every row); each title once.
std::vector<std::string> TitleSearch(const std::vector<std::string>& rows, const std::string& term);
