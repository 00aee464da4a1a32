// Generates the data files of a profile with any number of films, for the
// benchmarks: the main list with all 13 fields, the upcoming, Gimme and
// quarantine lists, the media list and the history, each in the layout
// given and in title order (as the program saves them). Other lists can be
// added with WriteFile and a value function.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "store/DataConfig.h"

namespace bench {

class ProfileGenerator {
public:
    // `films` titles, all distinct, made from `seed`.
    ProfileGenerator(size_t films, unsigned seed = 1);

    size_t Films() const { return titles_.size(); }
    // Title i in title order (ignoring letter case).
    const std::string& Title(size_t i) const { return titles_[i]; }

    // The value of field `name` of the main list for film i.
    std::string MainValue(size_t i, const std::string& name) const;
    // The value of field `name` of the media list for film i.
    std::string MediaValue(size_t i, const std::string& name) const;
    // The entry date of film i, "%i/%i/%i".
    std::string EntryDate(size_t i) const;

    // The text of a file of `count` records in `format`, the value of each
    // field given by valueOf(record, field name).
    static std::string BuildFile(const FileFormat& format, size_t count,
                                 const std::function<std::string(size_t, const std::string&)>& valueOf);

    // Writes "Frameshelf.dat", "Upcoming.dat" (a tenth of the films),
    // "Gimme.dat" and "Quarantine.dat" (a twentieth each), "Media.dat" and
    // "History.dat" into `folder` with the current set of layouts.
    void WriteProfile(const std::string& folder) const;

    // Titles of the side lists: film titles with a suffix, still in order.
    std::string SideTitle(size_t i, const char* suffix) const { return titles_[i] + suffix; }

private:
    std::vector<std::string> titles_;
    unsigned seed_;
};

}  // namespace bench
