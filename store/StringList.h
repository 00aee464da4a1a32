// StringList: the distinct names that feed the choice lists, in insertion
// order. Duplicates are found through a hash set, so filling it from a large
// collection stays linear.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class StringList {
public:
    // Appends a copy when no equal text (exact comparison) is there yet.
    void AddUnique(const std::string& text);
    // The names in list order, for a list-box or combo-box fill.
    const std::vector<std::string>& Names() const { return names_; }
    bool Contains(const std::string& text) const { return index_.count(text) != 0; }
    size_t Count() const { return names_.size(); }
    // Empties the list.
    void FreeNodes();

private:
    std::vector<std::string> names_;
    std::unordered_set<std::string> index_;
};

extern StringList LocationNames;
extern StringList UpcomingLocationNames;
extern StringList GenreNames;
extern StringList MediumNames;
