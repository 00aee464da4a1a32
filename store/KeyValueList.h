// KeyValueList: name/comment pairs read from an older version's comments file.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class KeyValueList {
public:
    // The pair with that key (exact comparison) takes the value; a new key is
    // appended.
    void Set(const std::string& key, const std::string& value);
    // Reads two-line records (a key line of at most 109 characters, a value
    // line of at most 509) until the end of the file or an empty key line.
    void LoadPairs(const std::string& path);
    // The same on the text of a file already in memory.
    void LoadPairsText(const std::string& text);
    // The value of the key, or null when there is none.
    const std::string* Lookup(const std::string& key) const;
    size_t Count() const { return pairs_.size(); }
    void FreeNodes();

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::unordered_map<std::string, size_t> index_;
};

extern KeyValueList OldComments;
