// StringList: distinct names in insertion order, and the four name lists the
// choice controls are filled from.
#include "store/StringList.h"

StringList LocationNames;
StringList UpcomingLocationNames;
StringList GenreNames;
StringList MediumNames;

void StringList::AddUnique(const std::string& text)
{
    // An empty text is no name: the choice lists never show a blank entry.
    if (text.empty()) return;
    if (!index_.insert(text).second) return;
    names_.push_back(text);
}

void StringList::FreeNodes()
{
    names_.clear();
    names_.shrink_to_fit();
    index_.clear();
}
