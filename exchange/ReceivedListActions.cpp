// The received list's moves, removals and searches, and source names.
#include "exchange/ReceivedListActions.h"

#include "exchange/ExchangeConversations.h"
#include "retrieval/WebClient.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/TextUtil.h"

// The move and the quarantine act on the other list first and then take the film off ReceivedList
// whatever came of it, while the search address and the source name are built from text alone.
ReceivedMove MoveReceivedToUpcoming(const std::string& name)
{
    // MoveToUpcoming reports only a replacement, so the count tells the rest: 5 before and 6 after
    // is kAdded, 5 and 5 is kKept.
    size_t before = UpcomingList.Count();
    int replaced = ReceivedList.MoveToUpcoming(name);
    ReceivedList.Remove(name);
    if (replaced) return ReceivedMove::kReplaced;
    return UpcomingList.Count() > before ? ReceivedMove::kAdded : ReceivedMove::kKept;
}

void QuarantineReceived(const std::string& name)
{
    QuarantineList.AddSortedNameCleaned(name, QuarantineFormat);
    ReceivedList.Remove(name);
}

void RemoveReceived(const std::string& name) { ReceivedList.Remove(name); }

std::string ReceivedSearchUrl(const std::string& baseUrl, const std::string& title)
{
    return baseUrl + "M/Tsearch?" + EscapeTitleQuery(title);
}

std::string PrepareExchangeSource(const std::string& typed, const FileFormat& format, int autoConvert)
{
    std::string source = typed;
    SanitizeDelimiters(source, format);
    NormalizeTitle(source, autoConvert);
    // Cut before the star goes on, so a long name loses its own end.
    if (source.size() > kMaxExchangeSource - 1) source.resize(kMaxExchangeSource - 1);
    AppendStar(source);
    return source;
}
