// The line files of older versions, read a line at a time: the comments
// file and the version 3.2 data files, whose lines the old program kept in
// fixed C buffers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line without its line end (a line feed; a carriage return
    // just before it is dropped too, and no other character), cut at a NUL,
    // since the old lines were C texts, and at `limit` characters: the rest
    // of a longer line is passed over, so it cannot spill into the next
    // value and shift every value after it. False at the end of the text.
    bool Next(std::string& line, size_t limit = std::string::npos)
    {
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        size_t next = end == std::string_view::npos ? text_.size() : end + 1;
        if (end == std::string_view::npos) end = text_.size();
        if (end > pos_ && text_[end - 1] == '\r') --end;
        size_t length = end - pos_;
        size_t nul = text_.find('\0', pos_);
        if (nul != std::string_view::npos && nul < end) length = nul - pos_;
        if (length > limit) length = limit;
        line.assign(text_.data() + pos_, length);
        pos_ = next;
        return true;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Passes over `count` characters (fewer at the end of the text).
    void Skip(size_t count) { pos_ = count < text_.size() - pos_ ? pos_ + count : text_.size(); }
    // Moves to the next occurrence of `marker`; false (at the end) when none follows.
    bool SeekTo(std::string_view marker)
    {
        size_t at = text_.find(marker, pos_);
        pos_ = at == std::string_view::npos ? text_.size() : at;
        return at != std::string_view::npos;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};
