// The sorted views' entry dates, taken from the history list.
#include "store/HistoryList.h"
#include "store/MovieList.h"

EntryDateLookup HistoryEntryDates()
{
    return EntryDateLookup([](std::string_view title) { return MovieHistory.EntryDateIn(title); },
                           [](const std::vector<std::string_view>& titles, std::vector<const std::string*>& dates) {
                               MovieHistory.EntryDatesIn(titles, dates);
                           });
}
