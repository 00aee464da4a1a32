// The Upcoming Locations dialog's portable half: the films of the upcoming
// list stored at one location, which context-menu commands a selection
// offers, the keys of its list, and putting films on the Gimme list with
// duplicates told once.
#pragma once

#include <string>
#include <vector>

// A typed or chosen location as the upcoming list stores it: without the
// main list's delimiters.
std::string CleanUpcomingLocation(const std::string& location);

// The titles of UpcomingList whose Location equals `location` (exact), in
// the order of the sort key and order.
std::vector<std::string> UpcomingFilmsAt(const std::string& location, int sortKey, int sortOrder);

// Which commands of the list's context menu are offered for `selected`
// rows: Delete and Edit need exactly one, Add to Gimme List at least one,
// Add All always.
struct UpcomingMenuState {
    bool remove = false;
    bool edit = false;
    bool addToGimme = false;
    bool addAll = true;
};
UpcomingMenuState UpcomingMenuFor(int selected);

// The list's keys: Up and Down move a single selection one row; the row to
// select, or -1 when the key changes nothing (every other key too).
enum class ListKey { Up, Down, Other };
int UpcomingKeyTarget(ListKey key, int current, int count);

// Puts each title on GimmeList (at its head, with `location`) unless a
// record of that name is there already (exact). Returns the titles left
// out, in order.
std::vector<std::string> AddToGimmeList(const std::vector<std::string>& titles, const std::string& location);
// The one message that tells every title left out: the line
// "\"%s\" Is Already On the Gimme List; Skipping to Next..." per title.
std::string AlreadyOnGimmeText(const std::vector<std::string>& titles);
// AddToGimmeList, then that message (caption "Error", exclamation icon)
// when titles were left out.
void AddToGimmeListTelling(const std::vector<std::string>& titles, const std::string& location);
