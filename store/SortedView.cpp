// Sorted views of a movie list and the filters that fill the list boxes.
// The views are those of a stable sort of the list by the key; the tie
// orders are those of inserting each film in turn into a sorted copy, which
// for keys 2 and 3 ascending puts a later film before equal earlier ones.
// Each film's key is made once, as numbers that a radix sort orders, and
// the entry dates of all films are looked up at once.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "store/MovieList.h"
#include "store/TextUtil.h"

namespace {

// ParseDecimal of a part of a date. Nearly every part is a few plain
// digits, read here directly: ParseDecimal's overflow checks divide 64-bit
// numbers, which the 32-bit build does in a library call per digit.
int64_t DatePart(std::string_view part)
{
    if (part.empty() || part.size() > 9) return ParseDecimal(part);
    int32_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return ParseDecimal(part);
        value = value * 10 + (c - '0');
    }
    return value;
}

int64_t DateValue(std::string_view date)
{
    size_t first = date.find('/');
    std::string_view text(date);
    int64_t year = DatePart(text.substr(0, first));
    int64_t month = 0, day = 0;
    if (first != std::string::npos) {
        size_t second = date.find('/', first + 1);
        month = DatePart(
            text.substr(first + 1, second == std::string::npos ? std::string_view::npos : second - first - 1));
        if (second != std::string::npos) day = DatePart(text.substr(second + 1));
    }
    return year * 365 + month * 30 + day;
}

using R = const MovieRecord*;

// Eight bytes read from memory as the number whose first byte is the most
// significant (both builds run on little-endian processors).
uint64_t FromBigEndian(uint64_t word) { return __builtin_bswap64(word); }

// A film in a sort: a number that orders as its sort key does (a part of
// its text, its id, its entry date), and its place in the list.
struct Keyed {
    uint64_t key;
    uint32_t film;
};

// Sorts `items` stably by key: a radix sort a byte at a time from the
// lowest, which moves each film once a byte instead of comparing it some
// seventeen times at 100,000 films; a byte that every key shares (the top
// bytes of short texts, of ids and of dates) is skipped. `scratch` holds as
// many items.
void RadixSort(Keyed* items, size_t n, Keyed* scratch)
{
    if (n < 2) return;
    uint32_t counts[8][256] = {};
    for (size_t i = 0; i < n; ++i)
        for (int b = 0; b < 8; ++b) ++counts[b][items[i].key >> (8 * b) & 0xFF];
    Keyed* from = items;
    Keyed* to = scratch;
    for (int b = 0; b < 8; ++b) {
        uint32_t* count = counts[b];
        if (count[items[0].key >> (8 * b) & 0xFF] == n) continue;
        uint32_t start = 0;
        for (int v = 0; v < 256; ++v) {
            uint32_t c = count[v];
            count[v] = start;
            start += c;
        }
        // The byte from one half of the key: the 32-bit build shifts a
        // 64-bit number by a variable count only in several steps.
        bool high = b >= 4;
        unsigned shift = 8 * (b & 3);
        for (size_t i = 0; i < n; ++i) {
            uint64_t key = from[i].key;
            uint32_t half = high ? static_cast<uint32_t>(key >> 32) : static_cast<uint32_t>(key);
            to[count[half >> shift & 0xFF]++] = from[i];
        }
        std::swap(from, to);
    }
    if (from != items) std::copy(from, from + n, items);
}

// A sort key made of a film's text: Key(text, depth) orders the texts by
// their part at `depth`, given that the parts before it are equal; GoesOn
// says whether texts with equal parts there may still differ after them;
// Less is the texts' order itself. Parts: how many parts of each text a
// sort takes at once; Deeper: whether equal first parts are sorted by the
// parts after them (or left to Less).
//
// Titles order by their bytes as unsigned chars, a text before its own
// extensions. A part is seven bytes from 7 * depth, padded with zeros, and
// below them how many of those bytes the text has, so equal parts of texts
// that end within them are equal texts. Titles often share their first
// words: the first three parts are taken in one read of each title, and the
// films of equal first parts are sorted by the others without reading their
// titles again.
struct TitleOrder {
    static constexpr size_t Parts = 3;
    static constexpr bool Deeper = true;
    static uint64_t Key(std::string_view text, size_t depth)
    {
        size_t from = 7 * depth;
        if (text.size() >= from + 8) {
            // Eight bytes are there: one load, most significant first.
            uint64_t word;
            std::memcpy(&word, text.data() + from, 8);
            return (FromBigEndian(word) & ~uint64_t(0xFF)) | 7;
        }
        size_t has = text.size() > from ? std::min<size_t>(text.size() - from, 7) : 0;
        uint64_t key = 0;
        for (size_t i = 0; i < 7; ++i) key = key << 8 | (i < has ? static_cast<unsigned char>(text[from + i]) : 0u);
        return key << 8 | has;
    }
    static bool GoesOn(std::string_view text, size_t depth) { return text.size() >= 7 * (depth + 1); }
    static bool Less(std::string_view a, std::string_view b) { return a < b; }
};

// Numbers/tags order by length first, then by their bytes as signed chars:
// the length in the top byte, the first seven bytes below it. Tags of 255
// bytes and more all take the top length; equal keys of tags longer than
// seven bytes are left to the comparison.
struct NumberOrder {
    static constexpr size_t Parts = 1;
    static constexpr bool Deeper = false;
    static uint64_t Key(std::string_view text, size_t)
    {
        if (text.size() >= 255) return uint64_t(255) << 56;
        uint64_t key = text.size();
        for (size_t i = 0; i < 7; ++i)
            key = key << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) ^ 0x80u : 0u);
        return key;
    }
    static bool GoesOn(std::string_view text, size_t) { return text.size() > 7; }
    static bool Less(std::string_view a, std::string_view b) { return MovieList::CompareUgn(a, b) == 2; }
};

// Sorts items [0, n) stably by `before`, moving each past those it goes
// before: for the few films of a run, cheaper than a radix sort's tables.
template <class Before>
void InsertionSort(Keyed* items, size_t n, Before before)
{
    for (size_t i = 1; i < n; ++i) {
        Keyed item = items[i];
        size_t at = i;
        for (; at > 0 && before(item, items[at - 1]); --at) items[at] = items[at - 1];
        items[at] = item;
    }
}

// Sorts items [0, n) stably by key. The collection is kept in title order
// ignoring letter case, and its views often come out in or against the
// order of their keys: one look at the keys sorts those, reversed where
// they run against it (equal keys keep their order).
void SortByKey(Keyed* items, size_t n, Keyed* scratch)
{
    auto keyLess = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
    if (std::is_sorted(items, items + n, keyLess)) return;
    auto keyGreater = [](const Keyed& a, const Keyed& b) { return a.key > b.key; };
    if (std::is_sorted(items, items + n, keyGreater)) {
        std::reverse(items, items + n);
        for (size_t i = 0, j; i < n; i = j) {
            for (j = i + 1; j < n && items[j].key == items[i].key;) ++j;
            std::reverse(items + i, items + j);
        }
        return;
    }
    if (n <= 32)
        InsertionSort(items, n, keyLess);
    else
        RadixSort(items, n, scratch);
}

// Sorting the films of a list by one key, as std::stable_sort of the list
// order would with that key's comparison (reversed for `descending`), the
// same films in the same order, ties included: each film once as a number,
// the numbers radix sorted, and only films with equal numbers sorted
// further, by the next part of their texts.
class KeyedSort {
public:
    explicit KeyedSort(size_t films) : items_(films), scratch_(films) {}

    // `key(i)` is film i's number; `laterFirstOnTies` puts films of equal
    // keys in reverse list order when ascending, as insertion before the
    // first greater-or-equal one does (descending keeps list order).
    template <class Key>
    void ByNumber(bool descending, bool laterFirstOnTies, Key key)
    {
        size_t n = items_.size();
        for (size_t i = 0; i < n; ++i) {
            size_t film = laterFirstOnTies && !descending ? n - 1 - i : i;
            uint64_t k = key(film);
            items_[i] = Keyed{descending ? ~k : k, static_cast<uint32_t>(film)};
        }
        SortByKey(items_.data(), n, scratch_.data());
    }

    // The same for the films' texts in `Order` (TitleOrder, NumberOrder).
    template <class Order>
    void ByText(const std::vector<std::string_view>& texts, bool descending, bool laterFirstOnTies)
    {
        texts_ = &texts;
        descending_ = descending;
        parts_.resize(texts.size() * Order::Parts);
        for (size_t film = 0; film < texts.size(); ++film)
            for (size_t depth = 0; depth < Order::Parts; ++depth)
                parts_[film * Order::Parts + depth] = Order::Key(texts[film], depth);
        ByNumber(descending, laterFirstOnTies, [&](size_t film) { return parts_[film * Order::Parts]; });
        SortTies<Order>();
    }

    // The films' places in sorted order.
    std::vector<Keyed> Take() { return std::move(items_); }

private:
    std::string_view Text(const Keyed& item) const { return (*texts_)[item.film]; }

    template <class Order>
    uint64_t KeyAt(const Keyed& item, size_t depth) const
    {
        uint64_t k = depth < Order::Parts ? parts_[item.film * Order::Parts + depth] : Order::Key(Text(item), depth);
        return descending_ ? ~k : k;
    }

    // Items [begin, end), sorted by their keys of the part at `depth`.
    struct Range {
        size_t begin, end, depth;
    };

    // Orders each run of equal keys in the items, sorted by the first
    // part, by what follows; runs of texts that go on are sorted part by
    // part, as deep as their texts are equal (from a list of the runs still
    // to look at, not by recursion: equal titles can be long).
    template <class Order>
    void SortTies()
    {
        std::vector<Range> pending{Range{0, items_.size(), 0}};
        while (!pending.empty()) {
            Range range = pending.back();
            pending.pop_back();
            for (size_t i = range.begin, j; i < range.end; i = j) {
                for (j = i + 1; j < range.end && items_[j].key == items_[i].key;) ++j;
                if (j - i > 1 && Order::GoesOn(Text(items_[i]), range.depth) && SortRun<Order>(i, j, range.depth + 1))
                    pending.push_back(Range{i, j, range.depth + 1});
            }
        }
    }

    // Orders items [begin, end), whose parts before `depth` are equal: by
    // the part at `depth` (true: their ties are still to order), or by Less.
    template <class Order>
    bool SortRun(size_t begin, size_t end, size_t depth)
    {
        Keyed* run = items_.data() + begin;
        size_t n = end - begin;
        if (!Order::Deeper) {
            auto before = [this](const Keyed& a, const Keyed& b) {
                return descending_ ? Order::Less(Text(b), Text(a)) : Order::Less(Text(a), Text(b));
            };
            if (n <= 32)
                InsertionSort(run, n, before);
            else
                std::stable_sort(run, run + n, before);
            return false;
        }
        for (size_t i = 0; i < n; ++i) run[i].key = KeyAt<Order>(run[i], depth);
        SortByKey(run, n, scratch_.data());
        return true;
    }

    std::vector<Keyed> items_;
    std::vector<Keyed> scratch_;
    const std::vector<std::string_view>* texts_ = nullptr;
    std::vector<uint64_t> parts_;  // Parts keys a film, film by film
    bool descending_ = false;
};

// The films of a list in list order, and their titles.
struct Films {
    std::vector<R> records;
    std::vector<std::string_view> titles;
};

Films FilmsOf(const MovieList::Records& list)
{
    Films films;
    films.records.reserve(list.size());
    films.titles.reserve(list.size());
    for (const auto& r : list) {
        films.records.push_back(r.get());
        films.titles.push_back(r->MovieName.view());
    }
    return films;
}

// The films' places in the view of `key` (nothing for an unknown key).
std::vector<Keyed> SortedPlaces(const Films& films, int key, bool down, const EntryDateLookup& dates)
{
    if (key < SortByName || key > SortByEntryDate) return {};
    const std::vector<R>& records = films.records;
    KeyedSort sort(records.size());
    switch (key) {
    case SortByName: sort.ByText<TitleOrder>(films.titles, down, false); break;
    case SortById:
        sort.ByNumber(down, false,
                      [&](size_t i) { return uint64_t(static_cast<uint32_t>(records[i]->AGN) ^ 0x80000000u); });
        break;
    case SortByNumber: {
        std::vector<std::string_view> numbers;
        numbers.reserve(records.size());
        for (R r : records) numbers.push_back(r->UGN.view());
        sort.ByText<NumberOrder>(numbers, down, true);
        break;
    }
    case SortByEntryDate: {
        std::vector<const std::string*> found;
        dates.DatesOf(films.titles, found);
        // A film without a history entry sorts as the date 0.
        std::vector<uint64_t> values(found.size());
        for (size_t i = 0; i < found.size(); ++i)
            values[i] = static_cast<uint64_t>(found[i] ? DateValue(*found[i]) : 0) ^ (uint64_t(1) << 63);
        sort.ByNumber(down, true, [&](size_t i) { return values[i]; });
        break;
    }
    }
    return sort.Take();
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
    Films films = FilmsOf(records_);
    std::vector<const MovieRecord*> view;
    std::vector<Keyed> places = SortedPlaces(films, key, descending != 0, dates);
    view.reserve(places.size());
    for (const Keyed& place : places) view.push_back(films.records[place.film]);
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
    bool sorted = view != ViewUpcomingList && view != ViewGimmeList && view != ViewImportedGimmeList;
    std::vector<Keyed> places;
    if (sorted) {
        places = SortedPlaces(FilmsOf(records_), key, descending != 0, dates);
        if (places.empty()) return names;
    }
    // The titles are copied in list order, and a sorted view's order kept
    // beside them: records, and the file text their titles lie in, visited
    // in sorted order lie all over memory.
    size_t bytes = 0;
    for (const auto& r : records_) bytes += r->MovieName.size() + 1;
    names.Reserve(records_.size(), bytes);
    for (const auto& r : records_) names.Add(r->MovieName);
    if (sorted) {
        std::vector<uint32_t> order;
        order.reserve(places.size());
        for (const Keyed& place : places) order.push_back(place.film);
        names.SetOrder(std::move(order));
    }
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
