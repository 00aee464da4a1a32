// The free movie numbers: numbers that no film uses, kept in ascending order
// without duplicates in "BrokenLink.dat" (layout BrokenLinkFormat). A new
// film takes the smallest, so freed numbers are used again first.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "store/DataConfig.h"

class BrokenLinkList {
public:
    // Nothing when the number is already there.
    void Insert(int32_t number);
    // Removes and returns the smallest number; 0 when there is none.
    int32_t PopSmallest();

    int Load(const std::string& path, const FileFormat& format);
    // The same on the text of a file already in memory.
    int LoadText(std::string_view text, const FileFormat& format);
    // Writes the list to `path` ("BrokenLink.dat" of the data folder). 0 done, 1 failed
    // (message shown, the file left as it was).
    int Save(const std::string& path, const FileFormat& format) const;
    int BuildText(const FileFormat& format, std::string& text) const;
    void Clear() { numbers_.clear(); }
    bool Contains(int32_t number) const { return numbers_.count(number) != 0; }

    size_t Count() const { return numbers_.size(); }
    std::vector<int32_t> Numbers() const { return std::vector<int32_t>(numbers_.begin(), numbers_.end()); }

private:
    void ParseRecord(std::string_view text, const FileFormat& format, const std::vector<int>& slots);

    std::set<int32_t> numbers_;
};

extern BrokenLinkList FreeMovieNumbers;

// Makes the movie lists give the ids of removed films back to
// FreeMovieNumbers and consult it when checking numbers. Start-up calls it
// once before the first load; the profile switch calls it too.
void ConnectFreeNumbersToMovieLists();
