// The items of a multi-valued field value (loan lines, template folders,
// trailer paths): each pair of FieldSubDelimit characters encloses one item;
// a last unpaired one and whatever follows it are ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline void SplitSubItems(std::string_view value, char subDelimit, std::vector<std::string>& items)
{
    size_t open = value.find(subDelimit);
    while (open != std::string_view::npos) {
        size_t close = value.find(subDelimit, open + 1);
        if (close == std::string_view::npos) return;
        items.emplace_back(value.substr(open + 1, close - open - 1));
        open = value.find(subDelimit, close + 1);
    }
}
