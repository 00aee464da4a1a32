// The export subset and the moves between the export dialog's lists.
#include "export/ExportSubset.h"

#include <algorithm>
#include <unordered_set>

#include "store/HistoryList.h"
#include "store/TextUtil.h"

namespace {

using ValueSet = std::unordered_set<std::string_view>;

ValueSet SetOf(const std::vector<std::string>& values) { return ValueSet(values.begin(), values.end()); }

std::string_view FieldOf(const MovieRecord& r, int16_t kind)
{
    switch (kind) {
    case KindMedium: return r.Medium.view();
    case KindLocation: return r.Location.view();
    case KindPresence: return r.Presence.view();
    default: return std::string_view();
    }
}

// NOT on the group that adds films takes a film when some chosen value
// differs from its field: with one value the films without it, with two or
// more nearly every film. Users know the rule this way; a later group's NOT
// filters out every film that has one of the values.
bool SomeValueDiffers(const ValueSet& values, bool fieldIsChosen)
{
    return values.size() > 1 || (values.size() == 1 && !fieldIsChosen);
}

// Whether a film passes a group. `first`: the group adds films rather than
// filtering them (the rules of AND differ).
bool Passes(const MovieRecord& r, const CriteriaGroup& group, const ValueSet& values, bool first)
{
    switch (group.kind) {
    case KindSingleGenre: {
        MultiValue genres;
        SplitMultiValue(genres, r.Genre.view());
        bool chosen = values.count(genres[0]) != 0;
        return group.combinator == CombineNot ? SomeValueDiffers(values, chosen) : chosen;
    }
    case KindMultipleGenre: {
        MultiValue genres;
        SplitMultiValue(genres, r.Genre.view());
        std::unordered_set<std::string_view> has;
        for (const std::string& g : genres)
            if (!g.empty()) has.insert(g);
        bool all = true;
        for (std::string_view v : values) all = all && has.count(v) != 0;
        return group.combinator == CombineNot ? !all : all;
    }
    default: {
        std::string_view field = FieldOf(r, group.kind);
        bool some = values.count(field) != 0;
        switch (group.combinator) {
        case CombineAnd: return first ? some : some && values.size() == 1;
        case CombineOr: return some;
        case CombineNot: return first ? SomeValueDiffers(values, some) : !some;
        default: return false;
        }
    }
    }
}

bool KnownCombinator(int16_t c) { return c == CombineAnd || c == CombineOr || c == CombineNot; }

}  // namespace

void AddExportCopy(const MovieRecord& record)
{
    if (ExportSelection.FindExact(record.MovieName.str())) return;
    MovieRecord copy;
    copy.MovieName = record.MovieName;
    copy.Location = record.Location;
    copy.Genre = record.Genre;
    copy.Presence = record.Presence;
    copy.Medium = record.Medium;
    copy.AGN = record.AGN;
    copy.UGN = record.UGN;
    ExportSelection.Append(copy);
}

void AddExportName(const std::string& name)
{
    MovieRecord record;
    record.MovieName = name;
    ExportSelection.Append(record);
}

void SelectByCriteria(const CriteriaGroup& group, int16_t firstKind)
{
    if (!KnownCombinator(group.combinator)) return;
    bool genres = group.kind == KindSingleGenre || group.kind == KindMultipleGenre;
    if (!genres && group.kind != firstKind) {
        RemoveByCriteria(group);
        return;
    }
    ValueSet values = SetOf(group.values);
    for (const auto& r : MainMovieList.Items())
        if (Passes(*r, group, values, true)) AddExportCopy(*r);
}

void RemoveByCriteria(const CriteriaGroup& group)
{
    ValueSet values = SetOf(group.values);
    // The films that stay, copied out, then put back in their order: one
    // pass, where removing them one by one would walk the list each time.
    std::vector<MovieRecord> kept;
    for (const auto& r : ExportSelection.Items())
        if (Passes(*r, group, values, false)) kept.push_back(*r);
    if (kept.size() == ExportSelection.Count()) return;
    ExportSelection.FreeNodes();
    for (const MovieRecord& r : kept) ExportSelection.Append(r);
}

std::vector<std::string> BuildSubsetTitles(const std::vector<CriteriaGroup>& groups, int sortKey, int sortOrder)
{
    ExportSelection.FreeNodes();
    int16_t firstKind = -1;
    for (const CriteriaGroup& group : groups) {
        if (group.values.empty()) continue;
        if (firstKind < 0) firstKind = group.kind;
        SelectByCriteria(group, firstKind);
    }
    std::vector<std::string> titles = ExportSelection.FillSortedListBox(sortKey, sortOrder, HistoryEntryDates());
    ExportSelection.FreeNodes();
    return titles;
}

TitleMove MoveTitles(const std::vector<std::string>& source, const std::vector<int>& selected,
                     const std::vector<std::string>& destination)
{
    TitleMove move;
    std::vector<bool> take(source.size(), false);
    for (int i : selected)
        if (i >= 0 && static_cast<size_t>(i) < source.size() && !source[i].empty()) take[i] = move.moved = true;
    if (!move.moved) {
        move.source = source;
        move.destination = destination;
        return move;
    }
    std::unordered_set<std::string_view> there(destination.begin(), destination.end());
    for (size_t i = 0; i < source.size(); ++i) {
        if (!take[i]) {
            move.source.push_back(source[i]);
        } else if (there.insert(source[i]).second) {
            move.destination.push_back(source[i]);
        }
    }
    move.destination.insert(move.destination.end(), destination.begin(), destination.end());
    return move;
}
