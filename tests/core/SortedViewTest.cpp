// Sorted views and filters: each key's order and how it breaks ties, and
// the views against a plain model that inserts each film into a linked copy.
#include <gtest/gtest.h>

#include <algorithm>

#include <forward_list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "store/HistoryList.h"
#include "store/MovieList.h"
#include "store/TextUtil.h"

namespace {

// Each test fills list_, mostly through Add, and compares the names that a view or filter returns
// with an order written out by hand. The date key takes its dates from dates_ through the lookup
// that Dates() builds. The last two tests use random lists instead: LiteralRecords inserts the
// films one by one by the plain rule, and the list's own sort must give the same result. Ties
// depend on source order, so the order in which films are added is part of a test's data.
class SortedViewTest : public ::testing::Test {
protected:
    void SetUp() override { list_.FreeNodes(); }

    // Appends at the end, so the order of the calls is the source order that decides ties. Fields
    // without a parameter here, such as AKA and Comments, keep what a new MovieRecord holds; the
    // fuzzy filter test sets those itself.
    void Add(const std::string& name, int32_t id, const std::string& ugn, const std::string& genre = "",
             const std::string& presence = "", const std::string& rating = "")
    {
        MovieRecord r;
        r.MovieName = name;
        r.AGN = id;
        r.UGN = ugn;
        r.Genre = genre;
        r.Presence = presence;
        r.Rating = rating;
        list_.Append(r);
    }
    // The lookup keeps the fixture's address and reads dates_ when it is called, so later changes
    // to the map are seen. It returns a pointer into the map, which is good until that entry is
    // erased or the map is cleared. A title without an entry gives null, not an empty text.
    EntryDateLookup Dates() const
    {
        return [this](std::string_view title) -> const std::string* {
            auto it = dates_.find(std::string(title));
            return it == dates_.end() ? nullptr : &it->second;
        };
    }

    MovieList list_;
    std::map<std::string, std::string> dates_;
};

using Names = std::vector<std::string>;

TEST_F(SortedViewTest, TitleKeyComparesBytesWithLetterCase)
{
    // The names arrive in the order that ignoring letter case gives, and Names() must keep it. The
    // title key compares bytes instead: 'A' (0x41) is below 'a' (0x61) and 'B' (0x42) below 'b'
    // (0x62), so the ascending view is ABE, Abd, abc.
    list_.AddSortedName("abc");
    list_.AddSortedName("Abd");
    list_.AddSortedName("ABE");
    EXPECT_EQ((Names{"abc", "Abd", "ABE"}), list_.Names());
    EXPECT_EQ((Names{"ABE", "Abd", "abc"}), list_.FillSortedListBox(SortByName, SortAscending, nullptr));
    EXPECT_EQ((Names{"abc", "Abd", "ABE"}), list_.FillSortedListBox(SortByName, SortDescending, nullptr));
}

TEST_F(SortedViewTest, NumberKeyOrdersByLengthThenText)
{
    // Plain text order would give 10, 100, 9. Length is compared first here, so the one-byte "9"
    // comes before "10", and "10" before "100", without the texts being read as numbers.
    Add("a", 1, "10");
    Add("b", 2, "9");
    Add("c", 3, "100");
    EXPECT_EQ((Names{"b", "a", "c"}), list_.FillSortedListBox(SortByNumber, SortAscending, nullptr));
    EXPECT_EQ((Names{"c", "a", "b"}), list_.FillSortedListBox(SortByNumber, SortDescending, nullptr));
    // The result is 1 when the first text is not below the second, equality included, and 2 when
    // it is below. A caller that must tell equal from greater has to test for equality itself.
    EXPECT_EQ(1, MovieList::CompareUgn("10", "10"));
    EXPECT_EQ(2, MovieList::CompareUgn("A1", "a1"));
    EXPECT_EQ(2, MovieList::CompareUgn("\xe9", "z"));  // signed bytes: 0xE9 is below z
}

TEST_F(SortedViewTest, TiesFollowTheInsertionRule)
{
    // Ascending, the number key puts a new copy before the first one that is greater or equal, so
    // B lands ahead of its equal A. Descending, it goes before a smaller one only, so B stays
    // behind A.
    Add("A", 5, "7");
    Add("B", 5, "7");
    // Same number/tag: later first ascending, source order descending.
    EXPECT_EQ((Names{"B", "A"}), list_.FillSortedListBox(SortByNumber, SortAscending, nullptr));
    EXPECT_EQ((Names{"A", "B"}), list_.FillSortedListBox(SortByNumber, SortDescending, nullptr));
    // Same id: source order both ways.
    EXPECT_EQ((Names{"A", "B"}), list_.FillSortedListBox(SortById, SortAscending, nullptr));
    EXPECT_EQ((Names{"A", "B"}), list_.FillSortedListBox(SortById, SortDescending, nullptr));
    // Same entry date: as the number key.
    dates_ = {{"A", "2001/3/7"}, {"B", "2001/03/07"}};
    // The two dates differ as texts but both count as 2001 * 365 + 3 * 30 + 7 in the model's
    // formula. They tie because the key compares numbers and not strings.
    EXPECT_EQ((Names{"B", "A"}), list_.FillSortedListBox(SortByEntryDate, SortAscending, Dates()));
    EXPECT_EQ((Names{"A", "B"}), list_.FillSortedListBox(SortByEntryDate, SortDescending, Dates()));
}

TEST_F(SortedViewTest, EntryDateKeyLeavesCurrentMovieAlone)
{
    Add("Old", 1, "1");
    Add("New", 2, "2");
    Add("Unknown", 3, "3");  // no history entry: the earliest
    dates_ = {{"Old", "1999/12/31"}, {"New", "2000/1/1"}};
    // CurrentMovie is shared with code outside the fixture. Filling it with recognisable values
    // shows whether looking up dates for the sort writes to it; the Clear below keeps these values
    // from reaching other tests.
    CurrentMovie.MovieName = "Being processed";
    CurrentMovie.EntryDate = "2020/1/1";
    EXPECT_EQ((Names{"Unknown", "Old", "New"}), list_.FillSortedListBox(SortByEntryDate, SortAscending, Dates()));
    EXPECT_EQ("Being processed", CurrentMovie.MovieName);
    EXPECT_EQ("2020/1/1", CurrentMovie.EntryDate);
    CurrentMovie.Clear();
    // Equal day counts give 1, as equal texts do in CompareUgn. With every month counted as 30
    // days, the 31st of January and the 1st of February are the same day to this key.
    EXPECT_EQ(1, MovieList::CompareEntryDates("2001/2/1", "2001/1/31"));  // both 730396
    EXPECT_EQ(2, MovieList::CompareEntryDates("1999/12/31", "2000/1/1"));
}

TEST_F(SortedViewTest, EntryDatesComeFromTheHistoryList)
{
    Add("Heat", 1, "1");
    Add("Ran", 2, "2");
    // MovieHistory outlives the fixture, so it is cleared before use and again at the end. If the
    // lookup ignored letter case, the 1990 entry for "heat" could replace Heat's 2003 date and
    // move Heat ahead of Ran.
    MovieHistory.Clear();
    MovieHistory.Set("Heat", "2003/5/1", "0");
    MovieHistory.Set("Ran", "2001/5/1", "2");
    MovieHistory.Set("heat", "1990/1/1", "0");  // another title: exact names
    EXPECT_EQ((Names{"Ran", "Heat"}), list_.FillSortedListBox(SortByEntryDate, SortAscending, HistoryEntryDates()));
    MovieHistory.Clear();
}

TEST_F(SortedViewTest, UnknownKeyAndStoredOrderViews)
{
    Add("b", 1, "1");
    Add("a", 2, "2");
    EXPECT_TRUE(list_.FillSortedListBox(4, SortAscending, nullptr).empty());
    EXPECT_TRUE(list_.FillListBox(ViewMainList, -1, SortAscending, nullptr).empty());
    // These three views must ignore the key and keep source order: b was added first and stays
    // first, although SortByName would put a ahead of it, as the main list view does below.
    for (int view : {ViewUpcomingList, ViewGimmeList, ViewImportedGimmeList})
        EXPECT_EQ((Names{"b", "a"}), list_.FillListBox(view, SortByName, SortAscending, nullptr)) << view;
    EXPECT_EQ((Names{"a", "b"}), list_.FillListBox(ViewMainList, SortByName, SortAscending, nullptr));

    // SortedView is not a member of the fixture, so it is emptied at the end. The id 1 at the
    // front shows that the view's items carry the rest of the film's record and not just its
    // title.
    SortedView.BuildSortedView(list_, SortByName, SortDescending, nullptr);
    EXPECT_EQ((Names{"b", "a"}), SortedView.Names());
    EXPECT_EQ(1, SortedView.Items()[0]->AGN);
    SortedView.FreeNodes();
}

// The main window's fill takes the names as one text: the same names in the
// same order for every view, key and order, an empty name and 8-bit letters
// included, and nothing for an unknown key.
TEST_F(SortedViewTest, NamesAsOneTextAreTheFillsNames)
{
    // The four films also produce ties: two share id 2, two share the number "9", and two have no
    // date. Both fills must break those ties alike to give equal lists.
    Add("Ran", 3, "10", "", "", "");
    Add("", 1, "9");
    Add("Am\xE9lie", 2, "100");
    Add("ran", 2, "9");
    dates_ = {{"Ran", "2001/1/1"}, {"Am\xE9lie", "1999/5/5"}};
    for (int view : {ViewMainList, ViewUpcomingList, ViewGimmeList, ViewImportedGimmeList})
        for (int key = SortByName; key <= SortByEntryDate + 1; ++key)
            for (int order = SortAscending; order <= SortDescending; ++order) {
                Names expected = list_.FillListBox(view, key, order, Dates());
                ListNames names = list_.FillListBoxNames(view, key, order, Dates());
                Names got;
                size_t bytes = 0;
                for (size_t i = 0; i < names.size(); ++i) {
                    got.emplace_back(names[i]);
                    // Building a string from CString(i) stops at the first NUL, so equality shows
                    // that the stored name ends exactly where its view ends.
                    EXPECT_EQ(names[i], std::string(names.CString(i)));
                    // The extra byte is the NUL after each name. With all four films listed the
                    // sum is 3 + 0 + 6 + 3 for the names and 4 for their ends, 16 in all.
                    bytes += names[i].size() + 1;
                }
                EXPECT_EQ(expected, got) << view << "/" << key << "/" << order;
                EXPECT_EQ(bytes, names.Bytes());
                // The text holds the same names, each once, in its own order.
                Names stored;
                for (size_t n = 0; n < names.StoredCount(); ++n) stored.emplace_back(names.Stored(n));
                std::sort(stored.begin(), stored.end());
                // Sorting got destroys the view's order, so it has to come after the comparison
                // with expected. Sorting both sides leaves just the question whether the same
                // names are stored, equally often.
                std::sort(got.begin(), got.end());
                EXPECT_EQ(got, stored) << view << "/" << key << "/" << order;
            }
    EXPECT_TRUE(list_.FillListBoxNames(ViewMainList, 4, SortAscending, nullptr).empty());
}

TEST_F(SortedViewTest, FieldFiltersCompareExactlyInViewOrder)
{
    Add("Heat", 1, "2", "Crime, Drama", "Present", "8/10");
    Add("Alien", 2, "1", "Horror", "present", "10/10");
    Add("Ran", 3, "3", "Drama", "Present", "8");
    Add("Zulu", 4, "4", "", "", "");
    // "present" differs in one letter's case and must not match. Reversing the order reverses the
    // films found, so the filter walks the sorted view and not the source list.
    EXPECT_EQ((Names{"Heat", "Ran"}), list_.FilterByPresence("Present", SortByName, SortAscending, nullptr));
    EXPECT_EQ((Names{"Ran", "Heat"}), list_.FilterByPresence("Present", SortByName, SortDescending, nullptr));
    // An empty text sought finds nothing, although Zulu's presence is empty too.
    EXPECT_TRUE(list_.FilterByPresence("", SortByName, SortAscending, nullptr).empty());
    // The whole genre field is compared, so "Crime, Drama" does not match "Drama". FilterByGenres
    // is the filter that looks at single genres.
    EXPECT_EQ((Names{"Ran"}), list_.FilterByGenre("Drama", SortByName, SortAscending, nullptr));
    // A rating of 8 matches the text "8/10" but not the bare "8", so Ran is left out. Zulu's empty
    // rating likewise does not count as 0 below.
    EXPECT_EQ((Names{"Heat"}), list_.FilterByRating(8, SortByName, SortAscending, nullptr));
    EXPECT_EQ((Names{"Alien"}), list_.FilterByRating(10, SortById, SortAscending, nullptr));
    EXPECT_TRUE(list_.FilterByRating(0, SortByName, SortAscending, nullptr).empty());
}

TEST_F(SortedViewTest, GenreSetFilterNeedsEverySoughtGenre)
{
    Add("Both", 1, "1", "Action, Drama, Comedy");
    Add("One", 2, "2", "Action");
    Add("Twice", 3, "3", "Action, Action");
    // A genre equal to two sought ones, or held twice, counts each time:
    // Action, Action passes for Action and Drama.
    EXPECT_EQ((Names{"Both", "Twice"}), list_.FilterByGenres("Action", "Drama", "", ""));
    // A film with a single genre does not pass for two sought ones, even when both of those name
    // the same genre.
    EXPECT_EQ((Names{"Both"}), list_.FilterByGenres("Action", "Action", "", ""));
    // Twice is left out here: it holds the one sought genre two times, so its count is 2 where 1
    // is needed. Reaching the number is not enough.
    EXPECT_EQ((Names{"Both", "One"}), list_.FilterByGenres("Action", "", "", ""));
    EXPECT_TRUE(list_.FilterByGenres("Drama", "Comedy", "Action", "War").empty());
}

TEST_F(SortedViewTest, FuzzyFiltersSkipEmptyTexts)
{
    MovieRecord r;
    r.MovieName = "Matrix";
    r.AKA = "The Matrix";
    r.Comments = "";
    list_.Append(r);
    // The same record object is changed and appended again. The list must hold its own copy of the
    // first film, or its AKA would be empty by the time FilterByAka looks for it.
    r.MovieName = "Other";
    r.AKA = "";
    r.Comments = "matrix reloaded";
    list_.Append(r);
    EXPECT_EQ((Names{"Matrix"}), list_.FilterByAka("matrix", 5));
    EXPECT_EQ((Names{"Other"}), list_.FilterByComments("MATRIX", 5));
    EXPECT_TRUE(list_.FilterByAka("", 1).empty());
}

// ---------------------------------------------------------------------------
// The literal model: each copy inserted into a linked view in source order.

int LiteralCompareUgn(std::string_view a, std::string_view b)
{
    if (a.size() > b.size()) return 1;
    if (a.size() < b.size()) return 2;
    for (size_t i = 0; i < a.size(); ++i) {
        // Whether plain char is signed depends on the platform, so the cast fixes it: 0xE9 becomes
        // -23 and sorts below 'z' at 122.
        signed char x = static_cast<signed char>(a[i]), y = static_cast<signed char>(b[i]);
        if (x > y) return 1;
        if (x < y) return 2;
    }
    // Equal texts also give 1, which is why LiteralRecords tests for equality before it calls
    // this.
    return 1;
}

long LiteralDate(const std::string& d)
{
    long part[3] = {0, 0, 0};
    size_t p = 0;
    for (int k = 0; k < 3; ++k) {
        // atol stops at the slash, so each part can be read without cutting the text. Parts that
        // are missing stay 0; an empty date gives 0 and thus sorts before any real one.
        part[k] = std::atol(d.c_str() + p);
        size_t slash = d.find('/', p);
        if (slash == std::string::npos) break;
        p = slash + 1;
    }
    // Not a calendar count: "2001/1/31" is 730365 + 30 + 31 and "2001/2/1" is 730365 + 60 + 1,
    // both 730426. The random tests use this pair to get ties between different texts.
    return part[0] * 365 + part[1] * 30 + part[2];
}

std::string DateOf(const EntryDateLookup& dates, const MovieRecord* r)
{
    const std::string* date = dates(r->MovieName.view());
    return date ? *date : std::string();
}

// Returns pointers to the list's own records, valid while the list keeps them. Working on pointers
// lets a test tell two films with equal fields apart.
std::vector<const MovieRecord*> LiteralRecords(const MovieList& list, int key, bool descending,
                                               const EntryDateLookup& dates)
{
    if (key < 0 || key > 3) return {};
    std::forward_list<const MovieRecord*> view;
    // -1 a < b, 0 equal, 1 a > b
    auto compare = [&](const MovieRecord* a, const MovieRecord* b) {
        switch (key) {
        case 0: return a->MovieName < b->MovieName ? -1 : (a->MovieName == b->MovieName ? 0 : 1);
        case 1: return a->AGN < b->AGN ? -1 : (a->AGN == b->AGN ? 0 : 1);
        case 2: return a->UGN == b->UGN ? 0 : (LiteralCompareUgn(a->UGN, b->UGN) == 1 ? 1 : -1);
        default: {
            long x = LiteralDate(DateOf(dates, a)), y = LiteralDate(DateOf(dates, b));
            return x < y ? -1 : (x == y ? 0 : 1);
        }
        }
    };
    // The number and date keys (2 and 3) let an equal copy go in front when ascending; title and
    // id need a strictly greater one. Adding 10, 9 and a second 9 by number gives second 9, first
    // 9, 10.
    bool greaterOrEqual = key >= 2;
    // Whether the copy goes before `existing`.
    auto before = [&](const MovieRecord* copy, const MovieRecord* existing) {
        // The existing film is the first argument, so a positive result means that it is greater
        // than the copy. Swapping the two would reverse both orders.
        int c = compare(existing, copy);
        if (descending) return c < 0;
        return greaterOrEqual ? c >= 0 : c > 0;
    };
    for (const auto& r : list.Items()) {
        const MovieRecord* copy = r.get();
        if (view.empty() || before(copy, view.front())) {
            view.push_front(copy);
            continue;
        }
        // A forward_list can insert only after a node, so the front is handled above and this walk
        // looks one node ahead. It stops at the first film the copy goes before, or at the end.
        auto at = view.begin();
        while (std::next(at) != view.end() && !before(copy, *std::next(at))) ++at;
        view.insert_after(at, copy);
    }
    return std::vector<const MovieRecord*>(view.begin(), view.end());
}

Names LiteralView(const MovieList& list, int key, bool descending, const EntryDateLookup& dates)
{
    Names names;
    for (const MovieRecord* r : LiteralRecords(list, key, descending, dates)) names.emplace_back(r->MovieName);
    return names;
}

TEST_F(SortedViewTest, ViewsMatchTheLiteralInsertionOnRandomLists)
{
    // The fixed seed repeats the same lists on each run of a build, so a failing round can be
    // reproduced.
    std::mt19937 random(7);
    // Numbers/tags and titles that share their first bytes, 8-bit and NUL
    // bytes, the extreme ids: the sorts' shortcuts must order as the texts.
    const std::string ugns[] = {"1",
                                "2",
                                "9",
                                "10",
                                "09",
                                "100",
                                "a",
                                "B",
                                "\xe9",
                                "x1",
                                "12345678",
                                "12345679",
                                "1234567\xe9",
                                "1234567",
                                std::string(300, '9'),
                                std::string(255, '9') + "8",
                                std::string(260, '1')};
    const char* const prefixes[] = {"", "", "The Long ", "The Long\xe9"};
    // The length is given because a string built from the literal alone would end at the NUL.
    const std::string nul("ab\0", 3);
    const int32_t ids[] = {-1, 0, 1, 2, 3, INT32_MIN, INT32_MAX};
    const char* const days[] = {"2001/1/31", "2001/2/1", "1999/12/31", "2000/1/1", "2000/01/01", "", "2010/11/5"};
    for (int round = 0; round < 200; ++round) {
        list_.FreeNodes();
        dates_.clear();
        int count = static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) {
            // Values 0 to 3 index prefixes and 4 selects nul, which a plain char pointer in that
            // array could not carry.
            size_t prefix = random() % 5;
            std::string name = (prefix == 4 ? nul : std::string(prefixes[prefix])) +
                               std::string(1, static_cast<char>("aAbB_z"[random() % 6])) + std::to_string(i % 7);
            Add(name, ids[random() % 7], ugns[random() % 17]);
            // Dates are kept by title, so films with equal names share one, and the last one set
            // wins. About a quarter of the films set none, which must sort like the empty date in
            // days.
            if (random() % 4) dates_[name] = days[random() % 7];
        }
        // Keys -1 and 4 lie outside the known ones and must give an empty view on both sides. The
        // bool is passed on as the order, so false has to mean ascending.
        for (int key = -1; key <= 4; ++key)
            for (bool down : {false, true})
                ASSERT_EQ(LiteralView(list_, key, down, Dates()), list_.FillSortedListBox(key, down, Dates()))
                    << "round " << round << " key " << key << " descending " << down;
    }
}

// Lists long enough for runs of equal keys to be sorted part by part:
// titles that share 20 to 30 bytes and end at and around the parts' edges
// (7, 14, 21 bytes), NUL bytes, films in the order of the view, against it
// and all alike, and which of two equal films comes first, seen through
// the records themselves.
TEST_F(SortedViewTest, ViewsMatchTheLiteralInsertionOnLongRunsAndOrderedLists)
{
    std::mt19937 random(11);
    const std::string prefixes[] = {"",
                                    "abcdef",
                                    "abcdefg",
                                    std::string(13, 'x'),
                                    std::string(20, 'x'),
                                    std::string(21, 'x'),
                                    "The Long And Winding Road To",
                                    "The Long And Winding Road T\xe9"};
    const std::string letters("aAb\0\xe9", 5);
    const std::string ugns[] = {
        "7", "10", "9", "1234567", "12345678", "12345679", std::string(12, '1'), std::string(300, '2')};
    const char* const days[] = {"2001/1/31", "2001/2/1", "", "2000/01/01"};
    for (int round = 0; round < 48; ++round) {
        list_.FreeNodes();
        dates_.clear();
        int kind = round % 4;  // shuffled, ascending, descending, all alike
        // The first eight rounds cover lists of 0, 1 and 2 films; later ones hold 33 to 122.
        size_t count = round < 8 ? static_cast<size_t>(round % 3) : 33 + random() % 90;
        std::vector<MovieRecord> films(count);
        for (size_t i = 0; i < count; ++i) {
            std::string name = prefixes[random() % 8];
            // Up to three letters are added, so prefixes of 6, 13 and 20 bytes reach 7, 14 and 21
            // and go past them. letters includes a NUL, so names can differ after one.
            for (size_t n = random() % 4; n > 0; --n) name += letters[random() % letters.size()];
            if (kind == 3) name = prefixes[6];
            films[i].MovieName = name;
            films[i].AGN = kind == 3 ? 5 : static_cast<int32_t>(random() % 4);
            films[i].UGN = kind == 3 ? ugns[4] : ugns[random() % 8];
            if (kind == 3 || random() % 3) dates_[name] = kind == 3 ? days[1] : days[random() % 4];
        }
        if (kind == 1 || kind == 2)
            std::stable_sort(films.begin(), films.end(), [&](const MovieRecord& a, const MovieRecord& b) {
                // Descending swaps the operands instead of negating the test. A negated test would
                // call equal titles less than each other, which stable_sort does not allow.
                return kind == 1 ? a.MovieName < b.MovieName : b.MovieName < a.MovieName;
            });
        for (const MovieRecord& film : films) list_.Append(film);
        // The vectors hold pointers, so two equal films in the wrong order fail here although
        // their names look the same. When all films are alike, the ascending number view must be
        // the exact reverse of the source order.
        for (int key = SortByName; key <= SortByEntryDate; ++key)
            for (bool down : {false, true})
                ASSERT_EQ(LiteralRecords(list_, key, down, Dates()), list_.SortedRecords(key, down, Dates()))
                    << "round " << round << " key " << key << " descending " << down;
    }
}

}  // namespace
