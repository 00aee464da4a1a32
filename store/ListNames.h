// The names a list box is filled with, kept as one text: each name followed
// by a NUL. A fill of 100,000 titles then makes one string instead of one a
// title, which under Wine's heap costs as much as the sort before it.
//
// The text may hold the names in another order than the fill's (a sorted
// view keeps them in the list's order, read from the records one after the
// other, and the order of the view beside: copying every title in sorted
// order would read the records all over memory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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
    // From now on name i is the name added as number order[i]; `order`
    // holds each number below the count of names added once.
    void SetOrder(std::vector<uint32_t> order) { order_ = std::move(order); }

    size_t size() const { return order_.empty() ? starts_.size() : order_.size(); }
    bool empty() const { return size() == 0; }
    // Name i, ended by a NUL.
    const char* CString(size_t i) const { return text_.data() + starts_[Added(i)]; }
    std::string_view operator[](size_t i) const { return Stored(Added(i)); }
    // The names in the order they were added, the text's own: what reads
    // every name in no particular order (the widest) reads them so.
    size_t StoredCount() const { return starts_.size(); }
    std::string_view Stored(size_t n) const
    {
        size_t end = n + 1 < starts_.size() ? starts_[n + 1] - 1 : text_.size() - 1;
        return std::string_view(text_.data() + starts_[n], end - starts_[n]);
    }
    // The bytes of every name with its NUL.
    size_t Bytes() const { return text_.size(); }

private:
    size_t Added(size_t i) const { return order_.empty() ? i : order_[i]; }

    std::string text_;
    std::vector<size_t> starts_;
    std::vector<uint32_t> order_;
};
