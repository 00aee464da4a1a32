// The sorted views' entry dates, taken from the history list.
#include "store/HistoryList.h"
#include "store/MovieList.h"

EntryDateLookup HistoryEntryDates()
{
    return [](const std::string& title) {
        std::string date, views;
        MovieHistory.Get(title, date, views);
        return date;
    };
}
