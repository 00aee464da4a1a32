// The Upcoming Locations dialog's portable half.
#include "app/UpcomingLocations.h"

#include "platform/ui.h"
#include "store/DataConfig.h"
#include "store/MovieList.h"
#include "store/TextUtil.h"

// Answers the dialog's questions about which films to show, which commands to offer and which row
// to select, and changes the Gimme list for it. It keeps no state of its own: the films live in
// the global UpcomingList and GimmeList. AddToGimmeListTelling runs AddToGimmeList and turns the
// titles it skipped into a single message box.
std::string CleanUpcomingLocation(const std::string& location)
{
    std::string clean = location;
    SanitizeDelimiters(clean, MainListFormat);
    return clean;
}

std::vector<std::string> UpcomingFilmsAt(const std::string& location, int sortKey, int sortOrder)
{
    return UpcomingList.FilterByLocation(location, sortKey, sortOrder, HistoryEntryDates());
}

UpcomingMenuState UpcomingMenuFor(int selected)
{
    UpcomingMenuState state;
    state.remove = selected == 1;
    state.edit = selected == 1;
    state.addToGimme = selected >= 1;
    return state;
}

int UpcomingKeyTarget(ListKey key, int current, int count)
{
    // An empty list or a row out of range gives -1. The ends do not wrap: of 3 rows, Down from row
    // 1 gives 2, and Down from row 2 gives -1.
    if (current < 0 || current >= count) return -1;
    if (key == ListKey::Up) return current > 0 ? current - 1 : -1;
    if (key == ListKey::Down) return current + 1 < count ? current + 1 : -1;
    return -1;
}

std::vector<std::string> AddToGimmeList(const std::vector<std::string>& titles, const std::string& location)
{
    std::vector<std::string> skipped;
    for (const std::string& title : titles) {
        if (GimmeList.FindExact(title)) {
            skipped.push_back(title);
            continue;
        }
        // Each title goes in at the head, so A followed by B leaves B above A.
        GimmeList.PrependRequest(title, location);
    }
    return skipped;
}

std::string AlreadyOnGimmeText(const std::vector<std::string>& titles)
{
    std::string text;
    for (const std::string& title : titles) {
        if (!text.empty()) text += "\n";
        text += "\"" + title + "\" Is Already On the Gimme List; Skipping to Next...";
    }
    return text;
}

void AddToGimmeListTelling(const std::vector<std::string>& titles, const std::string& location)
{
    std::vector<std::string> skipped = AddToGimmeList(titles, location);
    if (!skipped.empty()) ui::Message(nullptr, AlreadyOnGimmeText(skipped).c_str(), "Error", ui::kIconWarning);
}
