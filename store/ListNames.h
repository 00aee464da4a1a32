// The names a list box is filled with, kept as one text: each name followed
// by a NUL. A fill of 100,000 titles then makes one string instead of one a
// title, which under Wine's heap costs as much as the sort before it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ListNames {
public:
    void Reserve(size_t names, size_t bytes)
    {
        starts_.reserve(names);
        text_.reserve(bytes);
    }
    void Add(std::string_view name)
    {
        starts_.push_back(text_.size());
        text_.append(name.data(), name.size());
        text_.push_back('\0');
    }
    size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    // Name i, ended by a NUL.
    const char* CString(size_t i) const { return text_.data() + starts_[i]; }
    std::string_view operator[](size_t i) const
    {
        size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : text_.size() - 1;
        return std::string_view(text_.data() + starts_[i], end - starts_[i]);
    }
    // The bytes of every name with its NUL.
    size_t Bytes() const { return text_.size(); }

private:
    std::string text_;
    std::vector<size_t> starts_;
};
