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

// The order in which the records of a generated file come: as this program
// saves them (title order), as a collection grows (nine tenths in order,
// then the films added since, in no order), or in none at all.
enum class FileOrder { kTitleOrder, kTenthAppended, kShuffled };

class ProfileGenerator {
public:
    // `films` titles, all distinct, made from `seed`. Realistic data has
    // 8-bit ANSI letters in its titles, very short and very long titles, and
    // comments of several lines; plain data is ASCII, titles of three words.
    ProfileGenerator(size_t films, unsigned seed = 1, bool realistic = false, FileOrder order = FileOrder::kTitleOrder);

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
    // The same for one record a film, in the generator's file order.
    std::string BuildFilmFile(const FileFormat& format,
                              const std::function<std::string(size_t, const std::string&)>& valueOf) const;

    // The text of "IMDb.dat" for every film, in the generator's order.
    std::string IMDbFile() const;

    // Writes "Frameshelf.dat", "Upcoming.dat" (a tenth of the films),
    // "Gimme.dat" and "Quarantine.dat" (a twentieth each), "Media.dat" and
    // "History.dat" into `folder` with the current set of layouts.
    void WriteProfile(const std::string& folder) const;

    // Titles of the side lists: film titles with a suffix, still in order.
    std::string SideTitle(size_t i, const char* suffix) const { return titles_[i] + suffix; }

    // Film i's place in the order of the files.
    size_t FileIndex(size_t k) const { return order_.empty() ? k : order_[k]; }
    static const char* OrderName(FileOrder order);

private:
    std::vector<std::string> titles_;
    std::vector<size_t> order_;  // empty: title order
    unsigned seed_;
    bool realistic_;
};

}  // namespace bench
