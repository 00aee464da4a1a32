// KeyValueList: name/comment pairs, read from an older version's comments
// file as two-line records.
#include "store/KeyValueList.h"

#include "platform/files.h"

KeyValueList OldComments;

namespace {

// The next line of `text` from `pos` (without its LF or CR LF), cut at
// `limit` characters and at a NUL, since the names are C texts. Moves `pos`
// past the line end. False at the end of the text.
bool NextLine(const std::string& text, size_t& pos, size_t limit, std::string& line)
{
    if (pos >= text.size()) return false;
    size_t end = text.find('\n', pos);
    size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    if (end > pos && text[end - 1] == '\r') --end;
    size_t length = end - pos;
    size_t nul = text.find('\0', pos);
    if (nul != std::string::npos && nul < end) length = nul - pos;
    if (length > limit) length = limit;
    line.assign(text, pos, length);
    pos = next;
    return true;
}

}  // namespace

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
    // The old program kept a title in 110 bytes and a comment in 510; each
    // line is cut there as a whole, so a long line cannot spill into the
    // next record and shift every pair after it.
    const size_t kMaxKey = 109;
    const size_t kMaxValue = 509;
    std::string text;
    if (!files::ReadWholeFile(path, text)) return;
    size_t pos = 0;
    std::string key, value;
    while (NextLine(text, pos, kMaxKey, key)) {
        if (key.empty()) break;
        // A last title without its comment line still gets an (empty) one.
        if (!NextLine(text, pos, kMaxValue, value)) value.clear();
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
