// Sorted views of a movie list and the filters that fill the list boxes.
// The views are built with a stable sort over pointers to the records; the
// tie orders are those of inserting each film in turn into a sorted copy,
// which for keys 2 and 3 ascending puts a later film before equal earlier
// ones. Entry dates are looked up once per film.
#include <algorithm>
#include <cstdint>

#include "store/MovieList.h"
#include "store/TextUtil.h"

namespace {

int64_t DateValue(std::string_view date)
{
    size_t first = date.find('/');
    std::string_view text(date);
    int64_t year = ParseDecimal(text.substr(0, first));
    int64_t month = 0, day = 0;
    if (first != std::string::npos) {
        size_t second = date.find('/', first + 1);
        month = ParseDecimal(
            text.substr(first + 1, second == std::string::npos ? std::string_view::npos : second - first - 1));
        if (second != std::string::npos) day = ParseDecimal(text.substr(second + 1));
    }
    return year * 365 + month * 30 + day;
}

bool UgnLess(std::string_view a, std::string_view b) { return MovieList::CompareUgn(a, b) == 2; }

// Sorts `items` by `less`; `laterFirstOnTies` puts equal items in reverse
// source order, as insertion before the first greater-or-equal one does.
template <class T, class Less>
void SortAs(std::vector<T>& items, bool descending, bool laterFirstOnTies, Less less)
{
    if (descending) {
        std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return less(b, a); });
        return;
    }
    if (laterFirstOnTies) std::reverse(items.begin(), items.end());
    std::stable_sort(items.begin(), items.end(), less);
}

// The first eight bytes of a text as one number that orders as the texts'
// bytes do (as unsigned chars), shorter texts padded with zeros: equal
// numbers leave the order to the texts themselves.
uint64_t NameKey(std::string_view text)
{
    uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i) key = key << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return key;
}

// The same for a number/tag, whose order is by length first, then by its
// bytes as signed chars: the length in the top byte, the first seven bytes
// below it. Tags of 255 bytes and more all take the top length.
uint64_t UgnKey(std::string_view text)
{
    if (text.size() >= 255) return uint64_t(255) << 56;
    uint64_t key = text.size();
    for (size_t i = 0; i < 7; ++i)
        key = key << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) ^ 0x80u : 0u);
    return key;
}

using R = const MovieRecord*;

// A record in a keyed sort: its number, the text the number was made from,
// the record.
struct Keyed {
    uint64_t key;
    std::string_view text;
    R record;
};

// Sorts `view` as SortAs does by `less` on the texts `text` gives, through
// a number per record (`key` of its text) that orders as `less` does
// wherever the numbers differ: most comparisons then read one array in
// order instead of two records and their texts scattered through memory,
// which at 100,000 films is most of the cost of a sort, and the others
// read only the texts.
template <class Text, class Key, class Less>
void SortKeyed(std::vector<R>& view, bool descending, bool laterFirstOnTies, Text text, Key key, Less less)
{
    std::vector<Keyed> keyed;
    keyed.reserve(view.size());
    for (R r : view) {
        std::string_view t = text(r);
        keyed.push_back(Keyed{key(t), t, r});
    }
    SortAs(keyed, descending, laterFirstOnTies,
           [&](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : less(a.text, b.text); });
    for (size_t i = 0; i < keyed.size(); ++i) view[i] = keyed[i].record;
}

}  // namespace

int MovieList::CompareUgn(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return a.size() > b.size() ? 1 : 2;
    for (size_t i = 0; i < a.size(); ++i) {
        signed char x = static_cast<signed char>(a[i]);
        signed char y = static_cast<signed char>(b[i]);
        if (x != y) return x > y ? 1 : 2;
    }
    return 1;
}

int MovieList::CompareEntryDates(const std::string& a, const std::string& b)
{
    return DateValue(a) >= DateValue(b) ? 1 : 2;
}

std::vector<const MovieRecord*> MovieList::SortedRecords(int key, int descending, const EntryDateLookup& dates) const
{
    std::vector<const MovieRecord*> view;
    if (key < SortByName || key > SortByEntryDate) return view;
    view.reserve(records_.size());
    for (const auto& r : records_) view.push_back(r.get());
    bool down = descending != 0;
    switch (key) {
    case SortByName:
        SortKeyed(
            view, down, false, [](R r) { return r->MovieName.view(); }, NameKey,
            [](std::string_view a, std::string_view b) { return a < b; });
        break;
    case SortById: SortAs(view, down, false, [](R a, R b) { return a->AGN < b->AGN; }); break;
    case SortByNumber:
        SortKeyed(
            view, down, true, [](R r) { return r->UGN.view(); }, UgnKey, UgnLess);
        break;
    case SortByEntryDate: {
        std::vector<std::pair<int64_t, R>> dated;
        dated.reserve(view.size());
        for (R r : view) {
            const std::string* date = dates ? dates(r->MovieName.view()) : nullptr;
            dated.emplace_back(date ? DateValue(*date) : 0, r);
        }
        using D = std::pair<int64_t, R>;
        SortAs(dated, down, true, [](const D& a, const D& b) { return a.first < b.first; });
        for (size_t i = 0; i < dated.size(); ++i) view[i] = dated[i].second;
        break;
    }
    }
    return view;
}

void MovieList::BuildSortedView(const MovieList& source, int key, int descending, const EntryDateLookup& dates)
{
    FreeNodes();
    for (const MovieRecord* r : source.SortedRecords(key, descending, dates)) {
        MovieRecord copy;
        copy.MovieName = r->MovieName;
        copy.Genre = r->Genre;
        copy.Medium = r->Medium;
        copy.Location = r->Location;
        copy.Presence = r->Presence;
        copy.UGN = r->UGN;
        copy.Rating = r->Rating;
        copy.AGN = r->AGN;
        Append(copy);
    }
}

std::vector<std::string> MovieList::FillSortedListBox(int key, int descending, const EntryDateLookup& dates) const
{
    return FilterSorted(key, descending, dates, nullptr);
}

std::vector<std::string> MovieList::FillListBox(int view, int key, int descending, const EntryDateLookup& dates) const
{
    if (view == ViewUpcomingList || view == ViewGimmeList || view == ViewImportedGimmeList) return Names();
    return FillSortedListBox(key, descending, dates);
}

ListNames MovieList::FillListBoxNames(int view, int key, int descending, const EntryDateLookup& dates) const
{
    ListNames names;
    auto take = [&](const auto& records) {
        size_t bytes = 0;
        for (const auto& r : records) bytes += r->MovieName.size() + 1;
        names.Reserve(records.size(), bytes);
        for (const auto& r : records) names.Add(r->MovieName);
    };
    if (view == ViewUpcomingList || view == ViewGimmeList || view == ViewImportedGimmeList)
        take(records_);
    else
        take(SortedRecords(key, descending, dates));
    return names;
}

std::vector<std::string> MovieList::FilterSorted(int key, int descending, const EntryDateLookup& dates,
                                                 const std::function<bool(const MovieRecord&)>& keep) const
{
    std::vector<std::string> names;
    for (const MovieRecord* r : SortedRecords(key, descending, dates))
        if (!keep || keep(*r)) names.emplace_back(r->MovieName);
    return names;
}

// An empty field never equals the text sought.
std::vector<std::string> MovieList::FilterByPresence(const std::string& presence, int key, int descending,
                                                     const EntryDateLookup& dates) const
{
    return FilterSorted(key, descending, dates,
                        [&](const MovieRecord& r) { return !r.Presence.empty() && r.Presence == presence; });
}

std::vector<std::string> MovieList::FilterByLocation(const std::string& location, int key, int descending,
                                                     const EntryDateLookup& dates) const
{
    return FilterSorted(key, descending, dates,
                        [&](const MovieRecord& r) { return !r.Location.empty() && r.Location == location; });
}

std::vector<std::string> MovieList::FilterByMedium(const std::string& medium, int key, int descending,
                                                   const EntryDateLookup& dates) const
{
    return FilterSorted(key, descending, dates,
                        [&](const MovieRecord& r) { return !r.Medium.empty() && r.Medium == medium; });
}

std::vector<std::string> MovieList::FilterByGenre(const std::string& genre, int key, int descending,
                                                  const EntryDateLookup& dates) const
{
    return FilterSorted(key, descending, dates, [&](const MovieRecord& r) {
        if (r.Genre.empty()) return false;
        MultiValue values;
        SplitMultiValue(values, r.Genre);
        return !values[0].empty() && values[0] == genre;
    });
}

std::vector<std::string> MovieList::FilterByRating(int rating, int key, int descending,
                                                   const EntryDateLookup& dates) const
{
    return FilterSorted(key, descending, dates, [&](const MovieRecord& r) {
        // Only "N/10" carries a rating number; the dialogs always write it so.
        size_t slash = r.Rating.find('/');
        if (slash == std::string::npos || slash == 0) return false;
        std::string_view number(r.Rating.data(), slash);
        if (number.find_first_of("0123456789") == std::string_view::npos) return false;
        return ParseDecimal(number) == rating;
    });
}

std::vector<std::string> MovieList::FilterByGenres(const std::string& first, const std::string& second,
                                                   const std::string& third, const std::string& fourth) const
{
    const std::string* sought[4] = {&first, &second, &third, &fourth};
    int g = 4;
    for (const std::string* s : sought)
        if (s->empty()) --g;
    std::vector<std::string> names;
    MultiValue values;
    for (const auto& r : records_) {
        SplitMultiValue(values, r->Genre);
        int n = 4;
        for (const std::string& v : values)
            if (v.empty()) --n;
        if (n < g) continue;
        int count = 0;
        for (int i = 0; i < g; ++i)
            for (int j = 0; j < n; ++j)
                if (!values[j].empty() && values[j] == *sought[i]) ++count;
        if (count == g) names.emplace_back(r->MovieName);
    }
    return names;
}

std::vector<std::string> MovieList::FilterByAka(const std::string& pattern, int level) const
{
    std::vector<std::string> names;
    for (const auto& r : records_)
        if (!r->AKA.empty() && FuzzyContains(r->AKA, pattern, level) == 1) names.emplace_back(r->MovieName);
    return names;
}

std::vector<std::string> MovieList::FilterByComments(const std::string& pattern, int level) const
{
    std::vector<std::string> names;
    for (const auto& r : records_)
        if (!r->Comments.empty() && FuzzyContains(r->Comments, pattern, level) == 1) names.emplace_back(r->MovieName);
    return names;
}
