// The database repair without its dialog: the bulk edits, and the films
// sharing a movie id removed from every list and file and imported again.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/Collection.h"
#include "app/DatabaseRepair.h"
#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/MassOperation.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/StringList.h"
#include "store/TrailerList.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/TestSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// The lists filled here are globals shared by the whole test program, so the fixture empties them
// both before and after a test. The two films it inserts are the starting point that the tests
// count on.
class DatabaseRepairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(list_test::UseLayouts(testing_support::FixturePath("layouts/caret")));
        // From here on the data folder is the temporary one, so the covers, galleries and trailers
        // the tests create stay out of a real profile.
        Config.dataFolder = profile_.Path();
        Clear();
        // AutoSave is a global setting: the value is kept for TearDown to put back, then set to 0
        // before the first film is inserted.
        saved_ = UserSettings.AutoSave;
        UserSettings.AutoSave = 0;
        // The films take ids 3 and 4. That leaves 1 and 2 free, which the end of the import test
        // relies on.
        MainMovieList.Insert("Heat", "SINGLE", "Shelf", "Crime", "Present", "DVD", "7/10", "", "", "", "", 3, "3");
        MainMovieList.Insert("Ran", "SINGLE", "Shelf", "Drama", "Present", "VHS", "10/10", "", "", "", "", 4, "4");
    }
    void TearDown() override
    {
        UserSettings.AutoSave = saved_;
        Clear();
        testing_support::ClearCurrentLayouts();
    }
    // Empties the two film lists and the records kept beside them, including the free numbers and
    // the medium names, so that no id or title carries over from one test to the next.
    static void Clear()
    {
        for (MovieList* list : {&MainMovieList, &MassImportList}) list->FreeNodes();
        IMDbDataList.Clear();
        MovieHistory.Clear();
        MediaRecords.FreeNodes();
        Trailers.Clear();
        FreeMovieNumbers.Clear();
        MediumNames.FreeNodes();
        CurrentMovie.Clear();
    }
    // The search result is dereferenced unchecked, so the film must be in the main list.
    std::string Medium(const char* name) { return MainMovieList.FindExact(name)->Medium.str(); }
    std::string Rating(const char* name) { return MainMovieList.FindExact(name)->Rating.str(); }

    TempFolder profile_;
    int16_t saved_ = 0;
};

}  // namespace

// The edits build on one another: Heat's medium goes from DVD to Blu0ray to LaserDisc, and its
// rating from 7 to 9 to 5. Moving a step changes what the later ones find.
TEST_F(DatabaseRepairTest, BulkEditsReplaceMediaAndRatings)
{
    EXPECT_EQ((std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}), RepairRatingChoices());

    // An empty value refuses the edit and changes nothing.
    EXPECT_STREQ("You must enter a medium.",
                 ApplyBulkEdit({kMediumFromTo, "DVD", ""}, MainMovieList, MediumNames, MainListFormat));
    EXPECT_STREQ("You must enter a medium.",
                 ApplyBulkEdit({kMediumForAll, "", ""}, MainMovieList, MediumNames, MainListFormat));
    EXPECT_STREQ("You must enter a rating.",
                 ApplyBulkEdit({kRatingFromTo, "7", ""}, MainMovieList, MediumNames, MainListFormat));
    EXPECT_STREQ("You must enter a rating.",
                 ApplyBulkEdit({kRatingForAll, "", ""}, MainMovieList, MediumNames, MainListFormat));
    // After the four refusals the film is as it was, and no medium name has been registered
    // either.
    EXPECT_EQ("DVD", Medium("Heat"));
    EXPECT_EQ(0u, MediumNames.Count());

    // A null result means the edit was made; otherwise the result is the message for the user.
    EXPECT_EQ(nullptr, ApplyBulkEdit({kMediumFromTo, "DVD", "Blu|ray"}, MainMovieList, MediumNames, MainListFormat));
    EXPECT_EQ("Blu0ray", Medium("Heat"));  // typed text is cleaned of the file's delimiters
    EXPECT_EQ("VHS", Medium("Ran"));
    // The name is registered in its cleaned form, the same text the film now holds.
    EXPECT_TRUE(MediumNames.Contains("Blu0ray"));

    // Replacing a rating by itself must leave the stored text whole: 10/10 stays 10/10.
    EXPECT_EQ(nullptr, ApplyBulkEdit({kRatingFromTo, "10", "10"}, MainMovieList, MediumNames, MainListFormat));
    EXPECT_EQ("10/10", Rating("Ran"));
    // The choice is the bare number and the stored text has "/10" after it, so "7" matches "7/10"
    // and "9" is written as "9/10". Ran, at 10/10, does not match.
    EXPECT_EQ(nullptr, ApplyBulkEdit({kRatingFromTo, "7", "9"}, MainMovieList, MediumNames, MainListFormat));
    EXPECT_EQ("9/10", Rating("Heat"));
    EXPECT_EQ("10/10", Rating("Ran"));

    // The edits for all films need no old value, so the empty second field is accepted here.
    EXPECT_EQ(nullptr, ApplyBulkEdit({kMediumForAll, "", "LaserDisc"}, MainMovieList, MediumNames, MainListFormat));
    EXPECT_EQ(nullptr, ApplyBulkEdit({kRatingForAll, "", "5"}, MainMovieList, MediumNames, MainListFormat));
    for (const char* name : {"Heat", "Ran"}) {
        EXPECT_EQ("LaserDisc", Medium(name));
        EXPECT_EQ("5/10", Rating(name));
    }
}

TEST_F(DatabaseRepairTest, FilmsSharingAnIdAreRemovedEverywhereAndImportedAgain)
{
    // Two films with id 12, their titles differing only in letter case.
    for (const char* name : {"Alien", "alien"})
        MainMovieList.LoadText(std::string("^|") + name +
                                   "||SINGLE||Attic||Horror||Present||DVD||9/10||NULL||NULL||NULL||NULL||12||12|^\r\n",
                               MainListFormat);
    // Two films from SetUp and two loaded from text. Stopping here keeps a line that failed to
    // load from confusing the later checks.
    ASSERT_EQ(4u, MainMovieList.Count());
    std::vector<std::string> listed;
    ASSERT_EQ(2, MainMovieList.CheckNumbers(listed));
    EXPECT_EQ((std::vector<std::string>{"Alien", "alien"}), listed);
    // Heat gets the same records as the two doubles and serves as the control: its data must
    // outlive their removal. Ran has none.
    for (const std::string& name : {std::string("Alien"), std::string("alien"), std::string("Heat")}) {
        IMDbRecord record;
        record.Title = name;
        IMDbDataList.Set(name, record);
        MovieHistory.Set(name, "2001/1/1", "3");
        MediaRecords.AddOrUpdate(name, "AVI", "1", "640", "480", "90 min.", "25", "", "", "", "", "2", "48000");
    }
    for (int32_t id : {12, 3}) {
        Trailers.AddMovie(id);
        Trailers.AddPath(id, "trailer.avi");
    }
    // Parents come before their children, so that each folder is made inside one that exists.
    for (const char* folder : {"Gallery", "Gallery\\12", "Covers", "Trailers", "Trailers\\12", "Trailers\\3"})
        ASSERT_TRUE(files::MakeFolder(profile_ / folder));
    // The folders for id 12 hold a file, so the removal has to deal with folders that are not
    // empty.
    WriteFile(profile_ / "Gallery\\12\\still.jpg", "x");
    WriteFile(profile_ / "Trailers\\12\\trailer.avi", "x");
    WriteFile(CoverPath(profile_.Path(), 12), "x");
    WriteFile(CoverPath(profile_.Path(), 3), "x");

    Collection collection = TheCollection();
    // Takes the listed titles out of the collection and queues them in the mass import list, which
    // the import below works through.
    RemoveForReimport(listed, collection, MassImportList);
    EXPECT_EQ((std::vector<std::string>{"Heat", "Ran"}), MainMovieList.Names());
    EXPECT_EQ(nullptr, IMDbDataList.Find("Alien"));
    EXPECT_EQ(nullptr, IMDbDataList.Find("alien"));
    EXPECT_NE(nullptr, IMDbDataList.Find("Heat"));
    std::string date, views;
    EXPECT_FALSE(MovieHistory.Get("Alien", date, views));
    EXPECT_FALSE(MovieHistory.Get("alien", date, views));
    EXPECT_EQ(nullptr, MediaRecords.Find("alien"));
    EXPECT_NE(nullptr, MediaRecords.Find("Heat"));
    // The answer is the id itself when the film has trailers and 0 when it has none, hence 3 for
    // id 3.
    EXPECT_EQ(0, Trailers.HasMovie(12));
    EXPECT_EQ(3, Trailers.HasMovie(3));
    EXPECT_FALSE(files::Exists(profile_ / "Gallery\\12"));
    EXPECT_FALSE(files::Exists(profile_ / "Trailers\\12"));
    EXPECT_TRUE(files::Exists(profile_ / "Trailers\\3"));
    EXPECT_FALSE(files::Exists(CoverPath(profile_.Path(), 12)));
    EXPECT_TRUE(files::Exists(CoverPath(profile_.Path(), 3)));
    // With both films gone their shared id is free again.
    EXPECT_TRUE(FreeMovieNumbers.Contains(12));
    ASSERT_EQ(2u, MassImportList.Count());
    // The queued entries carry default values, not the old ones: Attic and DVD are gone.
    for (const auto& entry : MassImportList.Items()) {
        EXPECT_EQ("Default", entry->Location);
        EXPECT_EQ("N/A", entry->Medium);
        EXPECT_EQ("", entry->FilePath);
    }

    // The import brings one back as a new film; the other
    // cannot stand beside it and is told.
    MassRunSteps steps;
    // List changes are handed to the GUI thread, and the retrieval returns an empty result, so the
    // import runs without fetching anything.
    steps.onGuiThread = [](const std::function<void()>& change) { thread::RunOnGuiThread(change); };
    steps.retrieve = [] { return MassFilmResult(); };
    ui::Recorder boxes;
    // The test thread takes the GUI role before the worker starts, so that changes handed over
    // have a thread to run them.
    thread::BecomeGuiThread();
    MassImportOutcome outcome;
    std::atomic<bool> done{false};
    // The flag is set after the outcome is stored. Meanwhile the loop below runs the changes
    // handed over; a bare join would leave them waiting.
    std::thread worker([&] {
        outcome = RunMassImport(steps);
        done = true;
    });
    while (!done) thread::PumpHandOvers(1);
    // The outcome is read after the join, when the worker can no longer write to it.
    worker.join();
    thread::LeaveGuiThread();
    EXPECT_EQ((std::vector<std::string>{"Alien"}), outcome.added);
    EXPECT_EQ((std::vector<std::string>{"alien"}), outcome.notImported);
    // The smallest free number: the check found 1 and 2 unused.
    EXPECT_EQ(1, MainMovieList.FindExact("Alien")->AGN);
    EXPECT_EQ("Default", MainMovieList.FindExact("Alien")->Location);
    EXPECT_EQ("These movies were removed for the repair but could not be imported again; they stay queued for the "
              "next mass import:\r\nalien",
              NotReimportedText(outcome.notImported));
}
