// KeyValueList: name/comment pairs, read from an older version's comments
// file as two-line records.
#include "store/KeyValueList.h"

#include "platform/files.h"
#include "store/LineReader.h"

KeyValueList OldComments;

void KeyValueList::Set(const std::string& key, const std::string& value)
{
    auto found = index_.find(key);
    if (found != index_.end()) {
        pairs_[found->second].second = value;
        return;
    }
    index_.emplace(key, pairs_.size());
    pairs_.emplace_back(key, value);
}

void KeyValueList::LoadPairs(const std::string& path)
{
    std::string text;
    if (files::ReadWholeFile(path, text)) LoadPairsText(text);
}

void KeyValueList::LoadPairsText(const std::string& text)
{
    // The old program kept a title in 110 bytes and a comment in 510; each
    // line is cut there as a whole, so a long line cannot spill into the
    // next record and shift every pair after it.
    const size_t kMaxKey = 109;
    const size_t kMaxValue = 509;
    LineReader lines(text);
    std::string key, value;
    while (lines.Next(key, kMaxKey)) {
        if (key.empty()) break;
        // A last title without its comment line still gets an (empty) one.
        if (!lines.Next(value, kMaxValue)) value.clear();
        Set(key, value);
    }
}

const std::string* KeyValueList::Lookup(const std::string& key) const
{
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &pairs_[found->second].second;
}

void KeyValueList::FreeNodes()
{
    pairs_.clear();
    pairs_.shrink_to_fit();
    index_.clear();
}
