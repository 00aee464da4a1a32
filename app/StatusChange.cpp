// The presence and loan change of the Movie Status Change dialog.
#include "app/StatusChange.h"

#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/MovieList.h"
#include "store/StringList.h"
#include "store/TextUtil.h"

std::string DateText(const clk::DateTime& date)
{
    return std::to_string(date.year) + "/" + std::to_string(date.month) + "/" + std::to_string(date.day);
}

StatusChange PlanStatusChange(const std::string& typedLocation, bool absent)
{
    StatusChange change;
    // The location is stored in the main list, so it carries none of its
    // delimiters; FormatLoanLine cleans the line for the history file too.
    change.location = typedLocation;
    SanitizeDelimiters(change.location, MainListFormat);
    if (change.location.empty()) change.location = "Default";
    change.presence = absent ? "Absent" : "Present";
    change.line = FormatLoanLine(DateText(clk::LocalNow()), change.location, !absent);
    return change;
}

StatusChange ApplyStatusChange(const std::vector<std::string>& titles, const std::string& typedLocation, bool absent)
{
    StatusChange change = PlanStatusChange(typedLocation, absent);
    for (const std::string& title : titles) {
        MainMovieList.SetPresenceAndLocation(title, change.location, change.presence);
        MovieHistory.AddLoan(title, change.line);
    }
    LocationNames.AddUnique(change.location);
    return change;
}
