// The movie lists' context menu and keys: the enable table, the key moves,
// deleting a film with its side data and files, and the web search address.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/MovieListMenu.h"
#include "platform/files.h"
#include "tests/core/CollectionFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using collection_test::OwnCollection;

// Turns the array of flags into a set of items, so that one comparison covers the whole menu: an
// item enabled by mistake fails as surely as one missing. The index is cast straight to the enum,
// so the items must be numbered from 0 without gaps up to kMovieMenuItemCount.
std::set<MovieMenuItem> EnabledSet(int view, int count)
{
    MovieMenuStates states = MovieMenuEnabled(view, count);
    std::set<MovieMenuItem> on;
    for (int i = 0; i < kMovieMenuItemCount; ++i)
        if (states[i]) on.insert(static_cast<MovieMenuItem>(i));
    return on;
}

TEST(MovieMenu, ItemsFollowTheListOnShowAndTheSelection)
{
    struct Case {
        int view;
        int count;
        std::set<MovieMenuItem> enabled;
    };
    // The selection count matters as none, one or several: 2 and 10 films give the same set. With
    // several films, only the presence change (main and imported lists) and the move to the Gimme
    // list (upcoming list) stay on. An unknown view such as -1 enables nothing.
    const Case cases[] = {
        {ViewMainList,
         1,
         {kMenuChangePresence, kMenuEdit, kMenuDelete, kMenuMovieInfo, kMenuSearchWeb, kMenuPlayMovie}},
        {ViewMainList, 2, {kMenuChangePresence}},
        {ViewMainList, 10, {kMenuChangePresence}},
        {ViewUpcomingList,
         1,
         {kMenuEdit, kMenuDelete, kMenuMovieInfo, kMenuSearchWeb, kMenuMainShift, kMenuAddToGimme}},
        {ViewUpcomingList, 3, {kMenuAddToGimme}},
        {ViewGimmeList, 1, {kMenuDelete, kMenuMovieInfo, kMenuSearchWeb}},
        {ViewGimmeList, 2, {}},
        {ViewImportedGimmeList, 1, {kMenuChangePresence, kMenuDelete, kMenuMovieInfo, kMenuSearchWeb}},
        {ViewImportedGimmeList, 4, {kMenuChangePresence}},
        {ViewMainList, 0, {}},
        {ViewUpcomingList, 0, {}},
        {-1, 1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.enabled, EnabledSet(c.view, c.count)) << c.view << "/" << c.count;
}

TEST(MovieListKeys, HomeEndUpAndDownMoveTheSelection)
{
    struct Case {
        ListKey key;
        int current;
        int count;
        int target;
    };
    const Case cases[] = {
        {ListKey::kHome, 3, 5, 0},  {ListKey::kEnd, 0, 5, 4},    {ListKey::kUp, 3, 5, 2},
        {ListKey::kUp, 0, 5, -1},   {ListKey::kUp, -1, 5, -1},   {ListKey::kDown, 3, 5, 4},
        {ListKey::kDown, 4, 5, -1}, {ListKey::kDown, -1, 5, -1}, {ListKey::kHome, -1, 0, -1},
        {ListKey::kEnd, -1, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.target, KeyTargetLine(c.key, c.current, c.count)) << int(c.key) << " " << c.current;
}

// A film of the main list with everything a film can have on disk and in
// the side lists.
void AddFullFilm(OwnCollection& own, const std::string& title, int32_t id)
{
    // The record, history and media entries are kept under the title, the trailers and the files
    // under the id. The tests for shared ids rely on this split.
    own.AddFilm(title, id);
    IMDbRecord data;
    data.Title = title;
    own.imdb.Set(title, data);
    own.history.Set(title, "2020/1/1", "1");
    own.media.AddOrUpdate(title, "AVI", "1", "", "", "", "", "", "", "", "", "", "");
    own.trailers.AddMovie(id);
    own.trailers.AddPath(id, "http://example.org/t.mov");
    std::string n = std::to_string(id);
    // The parent folders come first because the numbered ones are made inside them. A second film
    // finds them there already, so the result of the call is not checked.
    for (const char* folder : {"Gallery", "Trailers", "Covers"}) files::MakeFolder(own.Path(folder));
    files::MakeFolder(own.Path("Gallery\\" + n));
    files::MakeFolder(own.Path("Trailers\\" + n));
    testing_support::WriteFile(own.Path("Gallery\\" + n + "\\a.jpg"), "x");
    testing_support::WriteFile(own.Path("Trailers\\" + n + "\\t.avi"), "x");
    testing_support::WriteFile(own.Path("Covers\\" + n + ".jpg"), "x");
}

TEST(DeleteFilm, AFilmOfTheMainListGoesWithItsDataFilesAndId)
{
    OwnCollection own;
    AddFullFilm(own, "Alien", 4);
    AddFullFilm(own, "Heat", 5);
    // Refs hands DeleteFilm the lists of this fixture, so the checks below can look at the same
    // lists directly.
    Collection c = own.Refs();
    ASSERT_TRUE(DeleteFilm(ViewMainList, "Alien", c));
    EXPECT_EQ(std::vector<std::string>{"Heat"}, own.main.Names());
    // The id of the deleted film is free for the next one.
    EXPECT_EQ(std::vector<int32_t>{4}, own.freeNumbers.Numbers());
    EXPECT_EQ(nullptr, own.imdb.Find("Alien"));
    std::string date, views;
    EXPECT_FALSE(own.history.Get("Alien", date, views));
    EXPECT_EQ(1u, own.media.Count());
    // HasMovie answers with the id itself when it is known and with 0 when it is not, which is why
    // the film that stays is checked against 5 below.
    EXPECT_EQ(0, own.trailers.HasMovie(4));
    EXPECT_FALSE(files::Exists(own.Path("Gallery\\4")));
    EXPECT_FALSE(files::Exists(own.Path("Trailers\\4")));
    EXPECT_FALSE(files::Exists(own.Path("Covers\\4.jpg")));
    // The other film keeps everything.
    EXPECT_TRUE(files::Exists(own.Path("Gallery\\5\\a.jpg")));
    EXPECT_TRUE(files::Exists(own.Path("Covers\\5.jpg")));
    EXPECT_EQ(5, own.trailers.HasMovie(5));
}

TEST(DeleteFilm, AnIdThatAnotherFilmStillCarriesIsNotGivenBack)
{
    // A damaged list where two films share id 4: the files are the other
    // film's too.
    OwnCollection own;
    AddFullFilm(own, "Alien", 4);
    // The second film gets only a list entry; the files and trailers under id 4 were made by the
    // first.
    own.AddFilm("Aliens", 4);
    Collection c = own.Refs();
    ASSERT_TRUE(DeleteFilm(ViewMainList, "Alien", c));
    EXPECT_EQ(std::vector<std::string>{"Aliens"}, own.main.Names());
    // Giving 4 back would let a new film take an id that Aliens still uses.
    EXPECT_EQ(0u, own.freeNumbers.Count());
    EXPECT_TRUE(files::Exists(own.Path("Gallery\\4\\a.jpg")));
    EXPECT_TRUE(files::Exists(own.Path("Trailers\\4\\t.avi")));
    EXPECT_TRUE(files::Exists(own.Path("Covers\\4.jpg")));
    EXPECT_EQ(4, own.trailers.HasMovie(4));
    // The deleted film's own entries go all the same.
    EXPECT_EQ(nullptr, own.imdb.Find("Alien"));
}

TEST(DeleteFilm, ANameThatIsNotThereDeletesNothing)
{
    OwnCollection own;
    AddFullFilm(own, "Alien", 4);
    own.upcoming.AddSorted("Dune", "Odeon");
    own.gimme.AddSortedName("Heat");
    Collection c = own.Refs();
    // Titles are matched in exact case, so "alien" does not find "Alien". The other lists hold
    // different titles, and 7 is no view at all.
    for (int view : {0, 1, 2, 3, 7}) EXPECT_FALSE(DeleteFilm(view, "alien", c)) << view;
    EXPECT_EQ(1u, own.main.Count());
    EXPECT_EQ(0u, own.freeNumbers.Count());
    EXPECT_TRUE(files::Exists(own.Path("Covers\\4.jpg")));
    EXPECT_NE(nullptr, own.imdb.Find("Alien"));
}

TEST(DeleteFilm, SideListsLoseOnlyTheirEntry)
{
    OwnCollection own;
    AddFullFilm(own, "Dune", 2);
    own.upcoming.AddSorted("Dune", "Odeon");
    own.gimme.AddSortedName("Dune");
    own.imported.AddSorted("Dune", "Bob");
    Collection c = own.Refs();
    // The same title stands in four lists. Deleting it from the three side lists must leave the
    // main film, its id, its data and its files alone.
    EXPECT_TRUE(DeleteFilm(ViewUpcomingList, "Dune", c));
    EXPECT_TRUE(DeleteFilm(ViewGimmeList, "Dune", c));
    EXPECT_TRUE(DeleteFilm(ViewImportedGimmeList, "Dune", c));
    EXPECT_EQ(0u, own.upcoming.Count() + own.gimme.Count() + own.imported.Count());
    EXPECT_EQ(1u, own.main.Count());
    EXPECT_EQ(0u, own.freeNumbers.Count());
    EXPECT_NE(nullptr, own.imdb.Find("Dune"));
    EXPECT_TRUE(files::Exists(own.Path("Gallery\\2\\a.jpg")));
}

TEST(WebSearch, TheAddressIsBuiltOnlyFromAWebBase)
{
    struct Case {
        const char* base;
        const char* title;
        const char* address;
    };
    // The address is the base, a slash if it lacks one, "M/Tsearch?" and the title. A trailing
    // article moves to the front ("Matrix, The" becomes "The Matrix"), and bytes such as space,
    // '&' and 0xE9 become %20, %26 and %E9. The scheme may be in any letter case, but a base that
    // is not http or https, or that has no host, gives an empty address.
    const Case cases[] = {
        {"https://www.imdb.com/", "Matrix, The", "https://www.imdb.com/M/Tsearch?The%20Matrix"},
        {"https://www.imdb.com/", "Man for All Seasons, A",
         "https://www.imdb.com/M/Tsearch?A%20Man%20for%20All%20Seasons"},
        {"http://127.0.0.1:8080", "Star Wars", "http://127.0.0.1:8080/M/Tsearch?Star%20Wars"},
        {"HTTP://films.example/", "Tom & Jerry #1; 100%",
         "HTTP://films.example/M/Tsearch?Tom%20%26%20Jerry%20%231%3B%20100%25"},
        {"https://x/", "Am\xe9lie", "https://x/M/Tsearch?Am%E9lie"},
        {"file:///C:/Windows/", "Alien", ""},
        {"C:\\Windows\\notepad.exe ", "Alien", ""},
        {"javascript:alert(1)//", "Alien", ""},
        {"https://", "Alien", ""},
        {"", "Alien", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.address, WebSearchAddress(c.base, c.title)) << c.base << " " << c.title;
}

}  // namespace
