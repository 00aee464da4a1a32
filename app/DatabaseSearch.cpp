// The database search, portable half; see DatabaseSearch.h.
#include "app/DatabaseSearch.h"

#include <algorithm>
#include <unordered_set>

#include "store/HistoryList.h"
#include "store/IMDbList.h"

// Runs one search kind over the collection and reports the titles found, a bad date, or nothing to
// search with. RunSearchKind notes the kind in the options it is given, then hands the input to a
// filter of the source lists, to TitleSearch, or to a short scan of the main list. LastSearch is
// the state that outlives a search: its kind decides what a re-run repeats, and its terms refill
// the term box. The remaining functions are lookups by kind that must agree with the SearchKind
// numbers.
SearchOptions LastSearch;

const char* const kBadDateText = "Date format must be entered as: YYYY/MM/DD.";

namespace {

bool IsFuzzyKind(int kind)
{
    return kind == kSearchAka || kind == kSearchDirectors || kind == kSearchActors || kind == kSearchComments;
}

// The kinds whose term goes into the history before the search runs.
bool RecordsTermFirst(int kind)
{
    return kind == kSearchAka || kind == kSearchIds || kind == kSearchDirectors || kind == kSearchActors ||
           kind == kSearchNumbers || kind == kSearchComments || kind == kSearchYear;
}

SearchOutcome Found(std::vector<std::string> titles)
{
    SearchOutcome outcome;
    outcome.status = SearchOutcome::kResults;
    outcome.titles = std::move(titles);
    return outcome;
}

SearchOutcome BadDate(SearchOutcome::DateField field)
{
    SearchOutcome outcome;
    outcome.status = SearchOutcome::kBadDate;
    outcome.badDate = field;
    return outcome;
}

// The position in PeriodChoices is itself the mode handed to FilterByEntryDate, so the two must
// keep the same order: "Past 3 Months" is entry 2 and gives mode 2. A text not in the list, the
// empty one included, falls back to kPastWeek.
int PeriodMode(const std::string& period)
{
    const std::vector<std::string>& periods = PeriodChoices();
    for (size_t i = 0; i < periods.size(); ++i)
        if (periods[i] == period) return static_cast<int>(i);
    return kPastWeek;
}

}  // namespace

void SearchOptions::AddTerm(const std::string& text)
{
    if (text.empty()) return;
    // A repeated term is not moved to the head: typing "ALIEN" after "alien" keeps the older
    // spelling in its older place.
    for (const std::string& term : terms_)
        if (EqualsNoCase(term, text)) return;
    terms_.push_front(text);
}

void SearchOptions::FreeTerms()
{
    terms_.clear();
    kind = 0;
    sensitivity = 5;
}

unsigned SearchInputsOf(int kind)
{
    switch (kind) {
    case kSearchAka:
    case kSearchDirectors:
    case kSearchActors:
    case kSearchComments: return kInputSlider;
    case kSearchGeneral: return kInputPeriod;
    case kSearchExactDate: return kInputExactDate;
    case kSearchFromTo: return kInputDateRange;
    case kSearchRating: return kInputRating;
    case kSearchMedium: return kInputMedium;
    case kSearchLocation: return kInputLocation;
    case kSearchPresence: return kInputPresence;
    case kSearchSingleGenre: return kInputFirstGenre;
    // Two flags, because the first genre list also serves the single-genre kind and has a flag of
    // its own.
    case kSearchMultipleGenres: return kInputFirstGenre | kInputAllGenres;
    default: return kInputNone;
    }
}

const std::vector<std::string>& PeriodChoices()
{
    // Built on the first call and kept for the run, so the returned reference stays valid.
    // PeriodMode relies on this order.
    static const std::vector<std::string> periods = {"Past Week",     "Past Month", "Past 3 Months", "Past 6 Months",
                                                     "Past 9 Months", "Past Year",  "Over 1 Year"};
    return periods;
}

bool IsRerunKind(int kind)
{
    return kind >= 1 && kind < kSearchKindCount && kind != kSearchIds && kind != kSearchNumbers;
}

bool ParseMovieId(const std::string& term, int32_t& id)
{
    // The number ParseDecimal64 reads, when the term has digits where it
    // reads them and the value is a 32-bit id.
    size_t i = term.find_first_not_of(" \t\n\v\f\r");
    if (i != std::string::npos && (term[i] == '+' || term[i] == '-')) ++i;
    // Refuses a term with no digit at the reading position, such as "abc" or a lone "-"; "12abc"
    // passes. On every false return `id` keeps its old value.
    if (i == std::string::npos || i >= term.size() || term[i] < '0' || term[i] > '9') return false;
    int64_t value = ParseDecimal64(term);
    // Tested before the cast, since narrowing could turn a large number into another film's id:
    // 4294967297 would become 1.
    if (value > INT32_MAX || value < INT32_MIN) return false;
    id = static_cast<int32_t>(value);
    return true;
}

std::vector<std::string> TitleSearch(const std::vector<std::string>& rows, const std::string& term)
{
    std::vector<std::string> found;
    std::unordered_set<std::string> seen;
    // The prefix test comes first, so only matching rows enter `seen`. Row order is kept, and
    // titles that differ only in letter case count as different.
    for (const std::string& row : rows)
        if (StartsWithNoCase(row, term) && seen.insert(row).second) found.push_back(row);
    return found;
}

SearchOutcome RunSearchKind(int kind, const SearchInput& in, SearchOptions& options, const SearchSources& src)
{
    if (kind < 0 || kind >= kSearchKindCount) return SearchOutcome{};
    // Stored before any input is checked, so a search that ends in kBadDate or kUnchanged still
    // becomes the last kind.
    options.kind = static_cast<uint16_t>(kind);
    if (RecordsTermFirst(kind)) options.AddTerm(in.term);
    // Brought into 1 to 5, so 0 becomes 1 and 9 becomes 5. Only the fuzzy kinds store the level;
    // the others leave the last one used in place.
    int level = std::min(5, std::max(1, in.sensitivity));
    if (IsFuzzyKind(kind)) options.sensitivity = static_cast<uint16_t>(level);

    switch (kind) {
    case kSearchTitles: {
        SearchOutcome outcome = Found(TitleSearch(in.shownTitles, in.term));
        options.AddTerm(in.term);
        return outcome;
    }
    case kSearchAka: return Found(src.main.FilterByAka(in.term, level));
    case kSearchIds: {
        int32_t id = 0;
        std::vector<std::string> titles;
        // A term that is no number, or one too large, names no film.
        if (ParseMovieId(in.term, id))
            for (const auto& r : src.main.Items())
                if (r->AGN == id) {
                    titles.push_back(r->MovieName.str());
                    // Stops at the first film with the id, so an id shared by several films yields
                    // one title.
                    break;
                }
        // No match is still kResults with no titles, which empties the results list; kUnchanged
        // would leave it standing.
        return Found(std::move(titles));
    }
    case kSearchGeneral:
        return Found(src.history.FilterByEntryDate(PeriodMode(in.period), std::string(), std::string(), std::string()));
    case kSearchDirectors: return Found(src.imdb.FindByDirector(in.term, level));
    case kSearchActors: return Found(src.imdb.FindByActor(in.term, level));
    case kSearchExactDate:
        if (IsBadDate(in.exactDate)) return BadDate(SearchOutcome::kExactDateField);
        return Found(src.history.FilterByEntryDate(kExactDate, in.exactDate, std::string(), std::string()));
    case kSearchFromTo:
        // Checked before the other end of the range, so when both dates are bad the from date is
        // the one reported.
        if (IsBadDate(in.fromDate)) return BadDate(SearchOutcome::kFromDateField);
        if (IsBadDate(in.toDate)) return BadDate(SearchOutcome::kToDateField);
        return Found(src.history.FilterByEntryDate(kDateRange, std::string(), in.fromDate, in.toDate));
    case kSearchRating:
        return Found(src.main.FilterByRating(ParseDecimal(in.rating), in.sortKey, in.sortOrder, src.dates));
    case kSearchNumbers: {
        std::vector<std::string> titles;
        for (const auto& r : src.main.Items())
            if (r->UGN == in.term) {
                titles.push_back(r->MovieName.str());
                break;
            }
        return Found(std::move(titles));
    }
    case kSearchComments: return Found(src.main.FilterByComments(in.term, level));
    case kSearchMedium:
        // No selection is different from a chosen empty entry: without a selection the old results
        // stay, and the filter is not called.
        if (!in.medium) return SearchOutcome{};
        return Found(src.main.FilterByMedium(*in.medium, in.sortKey, in.sortOrder, src.dates));
    case kSearchLocation:
        if (!in.location) return SearchOutcome{};
        return Found(src.main.FilterByLocation(*in.location, in.sortKey, in.sortOrder, src.dates));
    case kSearchPresence:
        if (!in.presence) return SearchOutcome{};
        return Found(src.main.FilterByPresence(*in.presence, in.sortKey, in.sortOrder, src.dates));
    case kSearchSingleGenre:
        if (!in.firstGenre) return SearchOutcome{};
        return Found(src.main.FilterByGenre(*in.firstGenre, in.sortKey, in.sortOrder, src.dates));
    case kSearchMultipleGenres:
        // Needs no selection test, as unchosen lists arrive here as empty strings.
        return Found(src.main.FilterByGenres(in.genres[0], in.genres[1], in.genres[2], in.genres[3]));
    case kSearchYear: return Found(src.imdb.FindByYear(in.term));
    }
    return SearchOutcome{};
}
