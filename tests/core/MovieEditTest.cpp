// The add/edit form: what it shows, the checks of a Save, new movie ids and
// their return on a refusal, renames that take the side lists along, the
// rating and series fields, the numbering modes, the upcoming list and the
// question about it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MovieEdit.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/Settings.h"
#include "tests/core/CollectionFixture.h"

namespace {

using collection_test::OwnCollection;

// Builds what SaveMovieForm needs to know besides the form and the collection. Numbering by id is
// the default, and title conversion and the movie info window are off, so a test that wants one of
// them switches it on itself. The original name matters for edits and shifts, where it tells which
// entry the form was opened on.
MovieEditContext Context(int mode, int view, const std::string& original = std::string(), int assign = 1)
{
    MovieEditContext context;
    context.editMode = mode;
    context.view = view;
    context.originalName = original;
    context.settings.assignMovieNumber = assign;
    context.settings.autoConvert = 0;
    context.settings.autoIMDb = 0;
    return context;
}

// Presence and rating are set to what FillMovieForm gives for a new film, so a test changes just
// the fields it is about.
MovieForm Form(const std::string& title)
{
    MovieForm form;
    form.title = title;
    form.presence = "Present";
    form.rating = "10";
    return form;
}

// The form as the dialog would read it back after showing `view`.
MovieForm Reopened(const MovieView& view, const FileFormat& format)
{
    // The round trip through the view lets an edit test change one field and send the others back
    // as the dialog would have shown them.
    return FillMovieForm(kEditModeEdit, ViewMainList, view, format).form;
}

// Free numbers are tried from the lowest. One that a film already has is discarded, and when none
// is left the count plus one is the first candidate, moved up while it is taken. With films 1, 2,
// 4 the candidate 4 is taken, so the new id is 5.
TEST(MovieIds, ANewFilmTakesAnIdThatNoFilmUses)
{
    struct Case {
        std::vector<int32_t> ids;
        std::vector<int32_t> free;
        int32_t expected;
        // Covers both kinds of removal: with films 1, 2, 3, 5 and free numbers 2 and 4, the 2 is
        // discarded, the 4 is handed out and nothing remains.
        std::vector<int32_t> freeAfter;
    };
    const Case cases[] = {
        {{}, {}, 1, {}},
        {{1, 2, 3}, {}, 4, {}},
        {{1, 3}, {2, 7}, 2, {7}},
        // "BrokenLink.dat" lost: the count plus one is taken already.
        {{1, 2, 4}, {}, 5, {}},
        // A stale free number that a film uses is dropped, never handed out.
        {{1, 2, 3}, {3}, 4, {}},
        {{1, 2, 3, 5}, {2, 4}, 4, {}},
    };
    for (const Case& c : cases) {
        OwnCollection own;
        int n = 0;
        for (int32_t id : c.ids) own.AddFilm("Film " + std::to_string(++n), id);
        for (int32_t id : c.free) own.freeNumbers.Insert(id);
        EXPECT_EQ(c.expected, TakeMovieId(own.main, own.freeNumbers)) << c.expected;
        EXPECT_EQ(c.freeAfter, own.freeNumbers.Numbers()) << c.expected;
    }
}

// A single Save touches the main list, the history, the name lists and the disk. They are checked
// together because a film missing from one of them would still look right in the main list.
TEST(MovieEditSave, AnAddStoresTheFilmWithItsHistoryNamesAndFolders)
{
    OwnCollection own;
    ui::Recorder boxes;
    own.AddFilm("Alien", 1);
    own.AddFilm("Brazil", 2);
    own.AddFilm("Heat", 3);
    Collection c = own.Refs();
    MovieForm form = Form("Jaws");
    form.aka = "Der weisse Hai";
    // The gaps are part of the test: the record keeps all four slots as joined by JoinMultiValue,
    // while only the two filled ones reach the genre names.
    form.genres = {"Thriller", "", "Horror", ""};
    // An empty location is stored as "Default", and that name joins the known locations.
    form.location = "";
    form.medium = "DVD";
    form.rating = "7";
    form.filePath = "C:\\Films\\jaws.avi";
    form.barcode = "123";
    form.comments = "Shark";
    MovieSaveResult result = SaveMovieForm(form, Context(kEditModeAdd, ViewMainList), c);

    EXPECT_EQ(MovieSaveResult::kStored, result.outcome);
    EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();
    EXPECT_EQ(4, result.movieId);
    EXPECT_EQ(ViewMainList, result.viewAfter);
    EXPECT_EQ("Jaws", result.selectName);
    EXPECT_FALSE(result.openMovieInfo);
    const MovieRecord* r = own.main.FindExact("Jaws");
    ASSERT_NE(nullptr, r);
    EXPECT_EQ("SINGLE", r->SubEntry);
    EXPECT_EQ("Default", r->Location);
    EXPECT_EQ(JoinMultiValue(form.genres), r->Genre);
    EXPECT_EQ("Present", r->Presence);
    EXPECT_EQ("DVD", r->Medium);
    // The form holds the bare figure; the record gets it with "/10" behind it.
    EXPECT_EQ("7/10", r->Rating);
    EXPECT_EQ("C:\\Films\\jaws.avi", r->FilePath);
    EXPECT_EQ("123", r->Barcode);
    EXPECT_EQ("Der weisse Hai", r->AKA);
    EXPECT_EQ("Shark", r->Comments);
    EXPECT_EQ(4, r->AGN);
    EXPECT_EQ("4", r->UGN);  // numbered by id

    std::string date, views;
    ASSERT_TRUE(own.history.Get("Jaws", date, views));
    // Month and day carry no leading zeros, and a new film starts with "0" views.
    EXPECT_EQ("2024/3/9", date);
    EXPECT_EQ("0", views);
    EXPECT_EQ((std::vector<std::string>{"Thriller", "Horror"}), own.genres.Names());
    EXPECT_EQ(std::vector<std::string>{"Default"}, own.locations.Names());
    EXPECT_EQ(std::vector<std::string>{"DVD"}, own.mediums.Names());
    // The folders are named by id, not by title, so a later rename does not need to move them.
    EXPECT_TRUE(files::IsFolder(own.Path("Gallery\\4")));
    EXPECT_TRUE(files::IsFolder(own.Path("Trailers\\4")));
}

// A refusal must show exactly one box and leave the list, the free numbers, the history and the
// disk alone. The checks therefore have to come before anything is stored, and an id already taken
// must be given back.
TEST(MovieEditSave, RefusalsLeaveEverythingAsItWas)
{
    struct Case {
        const char* what;
        MovieForm form;
        int view;
        int assign;
        const char* message;  // null: stored
    };
    MovieForm noTitle = Form("");
    MovieForm noNumber = Form("Jaws");
    MovieForm noMembers = Form("Box");
    noMembers.series = true;
    // Line breaks alone give no member, so this counts as an empty series just like no text at
    // all.
    MovieForm onlyBreaks = noMembers;
    onlyBreaks.members = "\r\n\r\n";
    // With numbering mode 2 the number is required in the main list, but the upcoming list has no
    // numbers and accepts the same form. "ALIEN" collides with "Alien" because titles are compared
    // ignoring case.
    const Case cases[] = {
        {"title", noTitle, ViewMainList, 1, kNoTitleText},
        {"number", noNumber, ViewMainList, 2, kNoNumberText},
        {"number upcoming", noNumber, ViewUpcomingList, 2, nullptr},
        {"members", noMembers, ViewMainList, 1, kNoMembersText},
        {"empty lines", onlyBreaks, ViewMainList, 1, kNoMembersText},
        {"exists", Form("ALIEN"), ViewMainList, 1, kMovieExistsText},
    };
    for (const Case& c : cases) {
        OwnCollection own;
        ui::Recorder boxes;
        own.AddFilm("Alien", 1);
        // The title is upcoming as well, so a question about removing it, if it came before the
        // check for an existing film, would show up as a second box.
        own.upcoming.AddSorted("Alien", "Cinema");
        own.freeNumbers.Insert(5);
        Collection refs = own.Refs();
        MovieEditContext context = Context(kEditModeAdd, c.view, std::string(), c.assign);
        context.owner = reinterpret_cast<ui::Window>(0x1234);
        MovieSaveResult result = SaveMovieForm(c.form, context, refs);
        if (!c.message) {
            EXPECT_EQ(MovieSaveResult::kStored, result.outcome) << c.what;
            continue;
        }
        EXPECT_EQ(MovieSaveResult::kRefused, result.outcome) << c.what;
        ASSERT_EQ(1u, boxes.Count()) << c.what;
        ui::RecordedBox box = boxes.Boxes()[0];
        EXPECT_EQ(c.message, box.text) << c.what;
        // The error boxes are shown without a caption of their own, unlike the questions, which
        // carry "Confirmation".
        EXPECT_FALSE(box.hasCaption) << c.what;
        EXPECT_EQ(ui::kIconError, box.flags) << c.what;
        EXPECT_EQ(context.owner, box.owner) << c.what;
        EXPECT_EQ(1u, own.main.Count()) << c.what;
        EXPECT_EQ(std::vector<int32_t>{5}, own.freeNumbers.Numbers()) << c.what;
        EXPECT_EQ(0u, own.history.Count()) << c.what;
        EXPECT_FALSE(files::Exists(own.Path("Gallery"))) << c.what;
    }
}

// Without the return, each refused attempt would use up a number and leave a gap in the ids.
TEST(MovieEditSave, ARefusedAddGivesItsIdBack)
{
    // An id taken from the free numbers goes back; one that was the count
    // plus one joins them.
    OwnCollection own;
    ui::Recorder boxes;
    own.AddFilm("Alien", 1);
    own.AddFilm("Heat", 3);
    own.freeNumbers.Insert(2);
    own.freeNumbers.Insert(7);
    Collection c = own.Refs();
    // The id 2 is taken first as the lowest free number and comes back in its old place before 7.
    EXPECT_EQ(MovieSaveResult::kRefused, SaveMovieForm(Form("heat"), Context(kEditModeAdd, ViewMainList), c).outcome);
    EXPECT_EQ((std::vector<int32_t>{2, 7}), own.freeNumbers.Numbers());

    OwnCollection full;
    full.AddFilm("Alien", 1);
    full.AddFilm("Brazil", 2);
    full.AddFilm("Heat", 3);
    Collection f = full.Refs();
    EXPECT_EQ(MovieSaveResult::kRefused, SaveMovieForm(Form("Alien"), Context(kEditModeAdd, ViewMainList), f).outcome);
    // With three films the id was 4, which had not been in the free numbers before.
    EXPECT_EQ(std::vector<int32_t>{4}, full.freeNumbers.Numbers());
    EXPECT_EQ((std::vector<std::string>{kMovieExistsText, kMovieExistsText}), boxes.Texts());
}

// A film with film-database, history and media entries, to be edited.
void AddFilmWithSideData(OwnCollection& own, const std::string& title, int32_t id)
{
    // All the side entries use the film's title as their key, so a rename has to change each of
    // them or they are lost to the film.
    own.AddFilm(title, id, "Drama", "8/10");
    IMDbRecord data;
    data.Title = title;
    data.Year = "1982";
    own.imdb.Set(title, data);
    own.history.Set(title, "2001/2/3", "4");
    own.media.AddOrUpdate(title, "AVI", "1", "640", "480", "90", "25", "900", "XviD", "128", "MP3", "2", "44100");
}

// Side lists are keyed by title and the folders by id. A rename therefore moves the entries and
// keeps the id, which the folders depend on.
TEST(MovieEditSave, AnEditKeepsTheIdAndTakesTheSideEntriesToTheNewTitle)
{
    OwnCollection own;
    ui::Recorder boxes;
    AddFilmWithSideData(own, "Blade Runner", 7);
    own.AddFilm("Heat", 3);
    // An edit must not draw an id, so this number has to be there still at the end.
    own.freeNumbers.Insert(2);
    // Left by a film deleted long ago: it must not shadow the renamed film's.
    own.history.Set("Blade Runner 2", "1990/1/1", "99");
    Collection c = own.Refs();
    MovieView view;
    own.main.GetView("Blade Runner", view);
    MovieForm form = Reopened(view, own.format);
    form.title = "Blade Runner 2";
    // The old title comes from the context, since the form now holds just the new one.
    MovieSaveResult result = SaveMovieForm(form, Context(kEditModeEdit, ViewMainList, "Blade Runner"), c);

    ASSERT_EQ(MovieSaveResult::kStored, result.outcome) << boxes.LastText();
    EXPECT_EQ(7, result.movieId);
    EXPECT_EQ(nullptr, own.main.FindExact("Blade Runner"));
    const MovieRecord* r = own.main.FindExact("Blade Runner 2");
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(7, r->AGN);
    EXPECT_EQ("8/10", r->Rating);
    EXPECT_EQ("Drama", r->Genre);
    EXPECT_EQ(std::vector<int32_t>{2}, own.freeNumbers.Numbers());
    EXPECT_EQ(nullptr, own.imdb.Find("Blade Runner"));
    ASSERT_NE(nullptr, own.imdb.Find("Blade Runner 2"));
    EXPECT_EQ("1982", own.imdb.Find("Blade Runner 2")->data.Year);
    std::string date, views;
    ASSERT_TRUE(own.history.Get("Blade Runner 2", date, views));
    EXPECT_EQ("2001/2/3", date);
    EXPECT_EQ("4", views);
    // One entry remains, so the stale one was replaced by the renamed film's rather than kept next
    // to it.
    EXPECT_EQ(1u, own.history.Count());
    MediaInfo info;
    own.media.GetInfo("Blade Runner 2", info);
    EXPECT_EQ("XviD", info.VCodec);
    // An edit makes no folders and asks nothing.
    EXPECT_FALSE(files::Exists(own.Path("Gallery")));
    EXPECT_EQ(0u, boxes.Count());
}

// The check for an existing title has to leave out the film being edited. Otherwise a change from
// "alien" to "Alien" would collide with its own record, as the comparison ignores case.
TEST(MovieEditSave, ARenameToAnotherFilmsTitleIsRefusedButACaseChangeIsNot)
{
    OwnCollection own;
    ui::Recorder boxes;
    AddFilmWithSideData(own, "alien", 1);
    own.AddFilm("Heat", 3);
    Collection c = own.Refs();
    MovieView view;
    own.main.GetView("alien", view);
    MovieForm form = Reopened(view, own.format);
    form.title = "HEAT";
    // Changed together with the title to show that a refusal stores nothing at all; the second
    // attempt then stores this same rating.
    form.rating = "2";
    EXPECT_EQ(MovieSaveResult::kRefused, SaveMovieForm(form, Context(kEditModeEdit, ViewMainList, "alien"), c).outcome);
    EXPECT_EQ(kMovieExistsText, boxes.LastText());
    ASSERT_NE(nullptr, own.main.FindExact("alien"));
    EXPECT_EQ("8/10", own.main.FindExact("alien")->Rating);
    ASSERT_NE(nullptr, own.main.FindExact("Heat"));
    EXPECT_NE(nullptr, own.imdb.Find("alien"));

    form.title = "Alien";
    ASSERT_EQ(MovieSaveResult::kStored, SaveMovieForm(form, Context(kEditModeEdit, ViewMainList, "alien"), c).outcome);
    ASSERT_NE(nullptr, own.main.FindExact("Alien"));
    EXPECT_EQ(1, own.main.FindExact("Alien")->AGN);
    EXPECT_EQ("2/10", own.main.FindExact("Alien")->Rating);
    EXPECT_EQ(2u, own.main.Count());
    EXPECT_NE(nullptr, own.imdb.Find("Alien"));
    // The count and the name together show that the entry was renamed in place and not added a
    // second time under the new spelling.
    ASSERT_EQ(1u, own.media.Count());
    EXPECT_EQ("Alien", own.media.Items()[0]->MovieName);
}

// Opening a film and saving it untouched goes through two conversions, from "7/10" to "7" and
// back.
TEST(MovieEditForm, RatingsOpenAsStoredAndSurviveAnUnchangedSave)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    // "1/10" and "10/10" begin alike and must not be mixed up. A stored "7" without "/10" is not
    // recognised, opens blank and is saved as an empty rating.
    const Case cases[] = {{"1/10", "1"}, {"10/10", "10"}, {"7/10", "7"}, {"7", ""}, {"", ""}};
    for (const Case& k : cases) {
        OwnCollection own;
        ui::Recorder boxes;
        own.AddFilm("Alien", 1, "", k.stored);
        Collection c = own.Refs();
        MovieView view;
        own.main.GetView("Alien", view);
        MovieForm form = Reopened(view, own.format);
        EXPECT_EQ(k.shown, form.rating) << k.stored;
        ASSERT_EQ(MovieSaveResult::kStored,
                  SaveMovieForm(form, Context(kEditModeEdit, ViewMainList, "Alien"), c).outcome);
        // A rating the list cannot show is not turned into "/10".
        std::string expected = std::string(k.shown).empty() ? std::string() : std::string(k.shown) + "/10";
        EXPECT_EQ(expected, own.main.FindExact("Alien")->Rating) << k.stored;
    }
}

// The list stores the members in one field, each enclosed in '<', and the form shows one to a
// line.
TEST(MovieEditForm, SeriesMembersAreEncodedAndShownAgain)
{
    OwnCollection own;
    ui::Recorder boxes;
    Collection c = own.Refs();
    MovieForm box = Form("Trilogy");
    box.series = true;
    // The line break at the end makes no third member, and it does not come back when the form is
    // shown again.
    box.members = "A\r\nB\r\n";
    ASSERT_EQ(MovieSaveResult::kStored, SaveMovieForm(box, Context(kEditModeAdd, ViewMainList), c).outcome);
    EXPECT_EQ("<A<<B<", own.main.FindExact("Trilogy")->SubEntry);
    MovieView view;
    own.main.GetView("Trilogy", view);
    MovieForm shown = Reopened(view, own.format);
    EXPECT_TRUE(shown.series);
    EXPECT_EQ("A\r\nB", shown.members);

    MovieForm single = Form("Solo");
    // With the series flag off the text is ignored, and the field gets "SINGLE", which is read
    // back as no series.
    single.members = "ignored";
    ASSERT_EQ(MovieSaveResult::kStored, SaveMovieForm(single, Context(kEditModeAdd, ViewMainList), c).outcome);
    EXPECT_EQ("SINGLE", own.main.FindExact("Solo")->SubEntry);
    own.main.GetView("Solo", view);
    EXPECT_FALSE(Reopened(view, own.format).series);
}

// A delimiter left in a text would break up the record when the file is read again, so each
// becomes a '0'.
TEST(MovieEditSave, TypedTextsCannotCarryTheFilesDelimiters)
{
    OwnCollection own;
    ui::Recorder boxes;
    Collection c = own.Refs();
    MovieForm form = Form("A|B^C<D");
    form.comments = "x|y";
    form.series = true;
    // The members have to be cleaned before they are joined: done afterwards, the '<' characters
    // that enclose them would be replaced too.
    form.members = "M<1\r\nM|2";
    ASSERT_EQ(MovieSaveResult::kStored, SaveMovieForm(form, Context(kEditModeAdd, ViewMainList), c).outcome);
    const MovieRecord* r = own.main.FindExact("A0B0C0D");
    ASSERT_NE(nullptr, r);
    EXPECT_EQ("x0y", r->Comments);
    EXPECT_EQ("<M01<<M02<", r->SubEntry);
}

TEST(MovieEditSave, NumberingModes)
{
    // 0 numbers the whole list alphabetically, 1 by id, 2 keeps what was typed.
    for (int mode : {0, 1, 2}) {
        OwnCollection own;
        ui::Recorder boxes;
        // Both films start with a number that no mode would assign, so an entry left alone can be
        // told from one renumbered.
        own.AddFilm("Zulu", 1, "", "", "old");
        own.AddFilm("Heat", 2, "", "", "old");
        Collection c = own.Refs();
        MovieForm form = Form("Alien");
        // Modes 0 and 1 ignore what was typed here.
        form.number = "A-17";
        ASSERT_EQ(MovieSaveResult::kStored,
                  SaveMovieForm(form, Context(kEditModeAdd, ViewMainList, std::string(), mode), c).outcome)
            << mode;
        std::vector<std::string> numbers;
        for (const auto& r : own.main.Items()) numbers.push_back(r->UGN.str());  // Alien, Heat, Zulu
        // Indexed by mode. In mode 1 the new film has id 3, which gives 3, 2, 1 in title order,
        // and the older films are renumbered too. In mode 2 they keep "old".
        const std::vector<std::string> expected[] = {{"1", "2", "3"}, {"3", "2", "1"}, {"A-17", "old", "old"}};
        EXPECT_EQ(expected[mode], numbers) << mode;
    }
}

// An upcoming film has no id, number or history, so the Save takes a shorter way that must not
// draw on the main list's resources.
TEST(MovieEditSave, TheUpcomingListKeepsTitlesAndLocationsOnly)
{
    OwnCollection own;
    ui::Recorder boxes;
    own.upcoming.AddSorted("Dune", "Odeon");
    own.freeNumbers.Insert(3);
    Collection c = own.Refs();
    MovieForm form;
    form.title = "Arrival";
    // The form has no number although mode 2 is set, which the main list would refuse.
    MovieSaveResult added = SaveMovieForm(form, Context(kEditModeAdd, ViewUpcomingList, std::string(), 2), c);
    ASSERT_EQ(MovieSaveResult::kStored, added.outcome) << boxes.LastText();
    EXPECT_EQ(ViewUpcomingList, added.viewAfter);
    EXPECT_EQ("Arrival", added.selectName);
    ASSERT_NE(nullptr, own.upcoming.FindExact("Arrival"));
    EXPECT_EQ("Default", own.upcoming.FindExact("Arrival")->Location);
    // Upcoming locations have a name list of their own, separate from the one for the main list.
    EXPECT_EQ(std::vector<std::string>{"Default"}, own.upcomingLocations.Names());

    // The existing title check works on this list as well and also ignores case.
    form.title = "dune";
    EXPECT_EQ(MovieSaveResult::kRefused, SaveMovieForm(form, Context(kEditModeAdd, ViewUpcomingList), c).outcome);
    EXPECT_EQ(kMovieExistsText, boxes.LastText());

    // An edit replaces the entry it was opened on.
    form.title = "Dune: Part Two";
    form.location = "Imax";
    ASSERT_EQ(MovieSaveResult::kStored,
              SaveMovieForm(form, Context(kEditModeEdit, ViewUpcomingList, "Dune"), c).outcome);
    // "Dune" is gone, so the edit did not leave the old title next to the new one.
    EXPECT_EQ((std::vector<std::string>{"Arrival", "Dune: Part Two"}), own.upcoming.Names());
    EXPECT_EQ("Imax", own.upcoming.FindExact("Dune: Part Two")->Location);
    EXPECT_EQ(0u, own.main.Count());
    // The free number is still there: upcoming films never take a movie id.
    EXPECT_EQ(std::vector<int32_t>{3}, own.freeNumbers.Numbers());
}

// The window is only asked for in the result and opened by the caller, so the question must
// already be answered when SaveMovieForm returns.
TEST(MovieEditSave, TheUpcomingQuestionComesBeforeTheMovieInfoWindow)
{
    for (int answer : {ui::kIdYes, ui::kIdNo}) {
        OwnCollection own;
        ui::Recorder boxes;
        boxes.Answer(answer);
        // The spelling differs from the typed title: the entry is found ignoring case, while the
        // question shows the title as typed.
        own.upcoming.AddSorted("Arrival", "Odeon");
        Collection c = own.Refs();
        MovieEditContext context = Context(kEditModeAdd, ViewMainList);
        context.settings.autoIMDb = 1;
        MovieSaveResult result = SaveMovieForm(Form("ARRIVAL"), context, c);
        ASSERT_EQ(MovieSaveResult::kStored, result.outcome);
        EXPECT_TRUE(result.openMovieInfo);
        ASSERT_EQ(1u, boxes.Count());
        ui::RecordedBox box = boxes.Boxes()[0];
        EXPECT_EQ("Remove \"ARRIVAL\" From Upcoming List?", box.text);
        EXPECT_EQ("Confirmation", box.caption);
        EXPECT_EQ(ui::kYesNo | ui::kIconQuestion, box.flags);
        // The answer affects the upcoming entry alone; the film is stored in both cases.
        EXPECT_EQ(answer == ui::kIdYes ? 0u : 1u, own.upcoming.Count());
    }
}

// A shift adds a film to the main list from an upcoming entry. It gets an id like an added film,
// but the user returns to the upcoming list with no title selected there.
TEST(MovieEditSave, AShiftMovesTheUpcomingFilmAndReturnsToTheUpcomingList)
{
    OwnCollection own;
    ui::Recorder boxes;
    own.upcoming.AddSorted("The Matrix", "Odeon");
    own.upcoming.AddSorted("Dune", "Odeon");
    Collection c = own.Refs();
    MovieView current;
    current.MovieName = "The Matrix";
    MovieFormFill fill = FillMovieForm(kEditModeShift, ViewMainList, current, own.format);
    EXPECT_EQ("The Matrix", fill.form.title);
    // The entry to remove is known by this original name. A search by the stored title would miss
    // it once the title has been converted.
    MovieEditContext context = Context(kEditModeShift, ViewMainList, "The Matrix");
    // The title normaliser stores it as "Matrix, The"; the entry the user
    // shifted is still the one offered for removal.
    context.settings.autoConvert = 1;
    MovieSaveResult result = SaveMovieForm(fill.form, context, c);
    ASSERT_EQ(MovieSaveResult::kStored, result.outcome) << boxes.LastText();
    EXPECT_EQ("Matrix, The", result.title);
    EXPECT_EQ(ViewUpcomingList, result.viewAfter);
    EXPECT_EQ("", result.selectName);
    EXPECT_NE(nullptr, own.main.FindExact("Matrix, The"));
    EXPECT_EQ(1, own.main.FindExact("Matrix, The")->AGN);
    EXPECT_EQ(std::vector<std::string>{"Remove \"The Matrix\" From Upcoming List?"}, boxes.Texts());
    // The other upcoming film is untouched.
    EXPECT_EQ(std::vector<std::string>{"Dune"}, own.upcoming.Names());
}

// These two views have nothing to save from this form, so it reports a separate outcome instead of
// a refusal and shows no error.
TEST(MovieEditSave, GimmeViewsStoreNothing)
{
    for (int view : {ViewGimmeList, ViewImportedGimmeList}) {
        OwnCollection own;
        ui::Recorder boxes;
        Collection c = own.Refs();
        EXPECT_EQ(MovieSaveResult::kNothingStored,
                  SaveMovieForm(Form("Alien"), Context(kEditModeAdd, view), c).outcome);
        // The counts are unsigned, so a sum of 0 means that all four lists are empty.
        EXPECT_EQ(0u, own.main.Count() + own.upcoming.Count() + own.gimme.Count() + own.imported.Count());
    }
}

// One current film is shown in several views and modes, so the differences come from the mode and
// view alone.
TEST(MovieEditForm, WhatTheFormShowsInEachViewAndMode)
{
    OwnCollection own;
    MovieView current;
    current.MovieName = "Alien";
    current.FilePath = "C:\\a.avi";
    current.Genre = "Horror, Sci-Fi";
    current.Presence = "Absent";
    current.Medium = "VHS";
    current.Location = "Box 3";
    current.UGN = "12";
    current.SubEntry = "SINGLE";
    // Adding starts from a blank title and the default values, but the file path is taken over
    // from the current film.
    MovieFormFill add = FillMovieForm(kEditModeAdd, ViewMainList, current, own.format);
    EXPECT_TRUE(add.showValues);
    EXPECT_TRUE(add.firstGenreAndMedium);
    EXPECT_EQ("", add.form.title);
    EXPECT_EQ("Present", add.form.presence);
    EXPECT_EQ("10", add.form.rating);
    EXPECT_EQ("C:\\a.avi", add.form.filePath);
    EXPECT_FALSE(add.form.series);

    MovieFormFill edit = FillMovieForm(kEditModeEdit, ViewMainList, current, own.format);
    // Only an add preselects the first genre and medium; in an edit that would overwrite the
    // film's own.
    EXPECT_FALSE(edit.firstGenreAndMedium);
    EXPECT_EQ("Alien", edit.form.title);
    // The stored text is split at the comma and filled up with empty entries to the four fields of
    // the form.
    EXPECT_EQ((MultiValue{"Horror", "Sci-Fi", "", ""}), edit.form.genres);
    EXPECT_EQ("Absent", edit.form.presence);
    EXPECT_EQ("VHS", edit.form.medium);
    EXPECT_EQ("Box 3", edit.form.location);
    EXPECT_EQ("12", edit.form.number);

    // The upcoming view reduces the form to two fields, and the stored location is still filled in
    // for an edit.
    MovieFormFill upcoming = FillMovieForm(kEditModeEdit, ViewUpcomingList, current, own.format);
    EXPECT_EQ(MovieFormFill::kTitleAndLocation, upcoming.controls);
    EXPECT_FALSE(upcoming.showValues);
    EXPECT_EQ("Alien", upcoming.form.title);
    EXPECT_EQ("Box 3", upcoming.form.location);
    EXPECT_EQ("", FillMovieForm(kEditModeAdd, ViewUpcomingList, current, own.format).form.title);
    MovieFormFill gimme = FillMovieForm(kEditModeAdd, ViewGimmeList, current, own.format);
    EXPECT_EQ(MovieFormFill::kAllControls, gimme.controls);
    EXPECT_FALSE(gimme.showValues);
}

}  // namespace
