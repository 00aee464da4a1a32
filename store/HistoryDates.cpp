// The sorted views' entry dates, taken from the history list.
#include "store/HistoryList.h"
#include "store/MovieList.h"

EntryDateLookup HistoryEntryDates()
{
    return [](std::string_view title) { return MovieHistory.EntryDateIn(title); };
}
