// One film's retrieval in a mass run against the film-database pages of the
// fixtures: a title page, a result list to choose from or to take the first
// of, a Cancel that marks the film excluded, and a search without results.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui_recorder.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/MassOperation.h"
#include "retrieval/MassRetrieval.h"
#include "retrieval/WebClient.h"
#include "store/DataConfig.h"
#include "store/IMDbList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/FakeDownloader.h"
#include "tests/support/TestSupport.h"

using testing_support::FakeDownloader;
using testing_support::TempFolder;

namespace {

// Runs RetrieveForMass on a worker for one film at a time, with FakeDownloader answering the page
// requests from fixtures. The store step collects the records it is given, and the step that would
// ask the user notes the offered titles and returns choice_, so a test sets the site and the
// choice first and looks at the results after Retrieve.
class MassRetrievalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(list_test::UseLayouts(testing_support::SourcePath("dist")));
        Config.dataFolder = profile_.Path();
        files::MakeFolder(profile_ / "Covers");
        // The addresses built by the retrieval start with this base, so they have to agree with
        // those the tests pass to ServePage and Fail.
        UserSettings.IMDbSubdomain = FakeDownloader::kBase;
        UserSettings.IMDbSearch = kSearchByTitle;
        UserSettings.AutoConvert = 1;
        IMDbDataList.Clear();
        CurrentMovie.Clear();
        CurrentIMDbRecord.Clear();
        MassOperation.acceptFirst = 0;
        thread::BecomeGuiThread();
        steps_.onGuiThread = [](const std::function<void()>& change) { thread::RunOnGuiThread(change); };
        // Keeps a copy of each record instead of putting it into IMDbDataList, and notes whether
        // the call came in on the GUI thread.
        steps_.store = [this](IMDbRecord& record) {
            stored_.push_back(record);
            storedOnGuiThread_ = thread::OnGuiThread();
        };
        steps_.chooseResult = [this](const MassRetrievalJob& job, const IMDbResultList& results) {
            shown_ = results.Titles();
            shownFor_ = job.movieName;
            return choice_;
        };
    }
    // Gives back the GUI thread role and the default subdomain, and empties the records, so that a
    // later test does not address the fake site.
    void TearDown() override
    {
        thread::LeaveGuiThread();
        UserSettings.IMDbSubdomain = kDefaultIMDbSubdomain;
        IMDbDataList.Clear();
        CurrentMovie.Clear();
        MassOperation.acceptFirst = 0;
        testing_support::ClearCurrentLayouts();
    }

    // Sets the film on show before the worker starts, since the retrieval reads it from
    // CurrentMovie. The URL is left as the test set it. This thread serves hand-overs until the
    // worker is done, and the result is read only after the join.
    MassFilmResult Retrieve(const std::string& title, int32_t id)
    {
        CurrentMovie.MovieName = title;
        CurrentMovie.AGN = id;
        std::atomic<bool> done{false};
        MassFilmResult result;
        std::thread worker([&] {
            result = RetrieveForMass(steps_);
            done = true;
        });
        while (!done) thread::PumpHandOvers(1);
        worker.join();
        thread::RunHandOvers();
        return result;
    }
    // The downloaded pages are working files in the data folder, and a retrieval has to remove
    // both however it ends.
    bool PageFilesGone() const
    {
        return !files::Exists(FirstPagePath(profile_.Path())) && !files::Exists(SummaryPagePath(profile_.Path()));
    }

    TempFolder profile_;
    FakeDownloader site_;
    MassRetrievalSteps steps_;
    std::vector<IMDbRecord> stored_;
    bool storedOnGuiThread_ = false;
    // Stays empty as long as no result list is put to the user, which is how tests show that no
    // question was asked.
    std::vector<std::string> shown_;
    std::string shownFor_;
    // As constructed it stands for a Cancel without exclusion; a test that wants a film chosen has
    // to fill it in.
    ResultChoice choice_;
    // A member, so that it is in place during every retrieval of the test and an unexpected box is
    // recorded.
    ui::Recorder boxes_;
};

}  // namespace

TEST_F(MassRetrievalTest, ATitlePageIsScrapedAndStoredWithItsCover)
{
    // "IMDbSearch" "URL": the stored page is fetched without a search.
    UserSettings.IMDbSearch = kSearchByURL;
    CurrentMovie.URL = "http://films.test/title/tt0000001/";
    CurrentIMDbRecord.Exclude = 1;  // what the run left: kept on the stored record
    Retrieve("Matrix", 7);
    // The very first request goes to the stored address, so no search came before it.
    EXPECT_EQ("http://films.test/title/tt0000001/", site_.Urls().front());
    ASSERT_EQ(1u, stored_.size());
    EXPECT_TRUE(storedOnGuiThread_);
    EXPECT_EQ("Matrix, The", stored_[0].Title);
    EXPECT_EQ("1999", stored_[0].Year);
    // The vote count is kept as the text of the page, with its comma, not as a number.
    EXPECT_EQ("96,151", stored_[0].VoteCount);
    EXPECT_EQ(1, stored_[0].Exclude);
    EXPECT_TRUE(shown_.empty());
    // The cover is filed under the id of the film, here 7, and not under its title.
    EXPECT_TRUE(files::Exists(CoverPath(profile_.Path(), 7)));
    EXPECT_TRUE(PageFilesGone());
    EXPECT_EQ(0u, boxes_.Count()) << boxes_.LastText();

    // A search that lands on a title page straight away.
    UserSettings.IMDbSearch = kSearchByTitle;
    // The title goes into the query percent-encoded, so the space of "Kill Bill" becomes %20.
    // CurrentMovie still has the URL of the first film, which a search by title does not use.
    site_.ServePage("http://films.test/find?tt=on;mx=20;q=Kill%20Bill", "title-tt0000003.html");
    Retrieve("Kill Bill", 8);
    ASSERT_EQ(2u, stored_.size());
    EXPECT_EQ("Kill Bill: Vol. 1", stored_[1].Title);
    EXPECT_EQ("Action, Crime, Thriller", stored_[1].Genre);
}

TEST_F(MassRetrievalTest, AResultListIsShownAndTheChosenFilmFetched)
{
    site_.ServePage("http://films.test/find?tt=on;mx=20;q=Matrix", "results-matrix.html");
    choice_.chosen = true;
    choice_.text = "The Matrix (1999)";
    // Chosen and excluded at once: the film's data is stored this time, with the mark already set
    // on the record.
    choice_.exclude = true;
    Retrieve("Matrix", 5);
    EXPECT_EQ("Matrix", shownFor_);
    // The third title has the single byte E9 for its accented letter, so titles are compared in a
    // one-byte encoding and not in UTF-8.
    EXPECT_EQ((std::vector<std::string>{"The Matrix (1999)", "The Matrix Reloaded (2003)", "Am\xE9lie (2001)"}),
              shown_);
    ASSERT_EQ(1u, stored_.size());
    // Title and year come from the chosen result, the rest from its page.
    EXPECT_EQ("Matrix, The", stored_[0].Title);
    EXPECT_EQ("1999", stored_[0].Year);
    EXPECT_EQ("136 min", stored_[0].Runtime);
    EXPECT_EQ(1, stored_[0].Exclude);
    // The cover is the last thing to be fetched, after the pages.
    EXPECT_NE(std::string::npos, site_.Urls().back().find("covers/"));
    EXPECT_TRUE(PageFilesGone());
}

TEST_F(MassRetrievalTest, AcceptFirstTakesTheFirstResultWithoutAQuestion)
{
    site_.ServePage("http://films.test/find?tt=on;mx=20;q=Matrix", "results-matrix.html");
    MassOperation.acceptFirst = 1;
    Retrieve("Matrix", 5);
    // The step that asks is not called at all; the first title of the list is taken as if it had
    // been chosen.
    EXPECT_TRUE(shown_.empty());
    ASSERT_EQ(1u, stored_.size());
    EXPECT_EQ("Matrix, The", stored_[0].Title);
    EXPECT_EQ(0, stored_[0].Exclude);
}

TEST_F(MassRetrievalTest, CancelWithExcludeMarksTheFilmAndStoresNothingElse)
{
    site_.ServePage("http://films.test/find?tt=on;mx=20;q=Matrix", "results-matrix.html");
    // Only exclude is set and chosen stays as constructed, which makes this a Cancel with the
    // exclusion ticked.
    choice_.exclude = true;
    Retrieve("Matrix", 5);
    EXPECT_TRUE(stored_.empty());
    // The mark needs a record to stand on, so one is made with the title, the id as text and the
    // flag. It goes straight into IMDbDataList, not through the store step.
    const IMDbEntry* entry = IMDbDataList.Find("Matrix");
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("Matrix", entry->data.Title);
    EXPECT_EQ("5", entry->data.AGN);
    EXPECT_EQ(1, entry->data.Exclude);
    EXPECT_FALSE(files::Exists(FirstPagePath(profile_.Path())));

    // A film that has data keeps it; only its flag changes.
    IMDbRecord heat;
    heat.Title = "Heat";
    heat.Director = "Michael Mann";
    IMDbDataList.Set("Heat", heat);
    // The same result page serves here, as all that matters is that a list comes up for the user
    // to cancel.
    site_.ServePage("http://films.test/find?tt=on;mx=20;q=Heat", "results-matrix.html");
    Retrieve("Heat", 6);
    EXPECT_EQ("Michael Mann", IMDbDataList.Find("Heat")->data.Director);
    EXPECT_EQ(1, IMDbDataList.Find("Heat")->data.Exclude);
}

TEST_F(MassRetrievalTest, NoMatchAndAPageWithoutTitleStoreNothing)
{
    site_.ServePage("http://films.test/find?tt=on;mx=20;q=Nothing", "results-none.html");
    site_.ServePage("http://films.test/find?tt=on;mx=20;q=Empty", "title-tt0000005.html");
    // This search gets no page at all, unlike the two above, whose pages arrive but hold nothing
    // to store.
    site_.Fail("http://films.test/find?tt=on;mx=20;q=Offline", kHostNotResolved);
    for (const char* title : {"Nothing", "Empty", "Offline"}) {
        Retrieve(title, 9);
        EXPECT_TRUE(PageFilesGone()) << title;
    }
    EXPECT_TRUE(stored_.empty());
    EXPECT_TRUE(shown_.empty());
    // A film that fails is not marked as excluded either, so a later run will try it again.
    EXPECT_EQ(0u, IMDbDataList.Count());
    EXPECT_EQ(0u, boxes_.Count()) << boxes_.LastText();
}

TEST_F(MassRetrievalTest, EachFailureIsNamedWithItsReasonAndShowsNoBox)
{
    // Each title below gets its own answer from the site; a space in a title has to be written as
    // %20 here to match the request.
    std::string find = "http://films.test/find?tt=on;mx=20;q=";
    site_.ServePage(find + "Nothing", "results-none.html");
    site_.ServePage(find + "Empty", "title-tt0000005.html");
    site_.ServePage(find + "Broken", "results-broken.html");
    site_.Fail(find + "Offline", kHostNotResolved);
    site_.Fail(find + "Refused", kDownloadFailed);
    site_.ServePage(find + "Gone", "title-gone.html");  // no such page: 404
    site_.ServePage(find + "Broken%20Cover", "title-tt0000007.html");
    site_.ServePage(find + "Amelie", "title-tt0000002.html");
    // The title page of this film loads and only its plot summary fails, so the result is a
    // failure although the record is stored.
    site_.Fail("http://films.test/title/tt0000002/plotsummary", kDownloadFailed);
    site_.ServePage(find + "Kill%20Bill", "title-tt0000003.html");
    struct Case {
        const char* title;
        MassFilmResult::Status status;
        const char* reason;
    } cases[] = {
        {"Nothing", MassFilmResult::kFailed, "no match found"},
        {"Empty", MassFilmResult::kFailed, "the page has no title"},
        {"Broken", MassFilmResult::kFailed, "the result list could not be read"},
        {"Offline", MassFilmResult::kFailed, "host name not resolved"},
        {"Refused", MassFilmResult::kFailed, "Connect Error: 12029"},
        {"Gone", MassFilmResult::kFailed, "HTTP Status: 404"},
        // The page's data is stored all the same.
        {"Broken Cover", MassFilmResult::kFailed, "stored without its cover: HTTP Status: 404"},
        {"Amelie", MassFilmResult::kFailed, "stored without its plot summary: Connect Error: 12029"},
        {"Kill Bill", MassFilmResult::kStored, ""},
    };
    for (const Case& c : cases) {
        MassFilmResult result = Retrieve(c.title, 9);
        EXPECT_EQ(c.status, result.status) << c.title;
        EXPECT_EQ(c.reason, result.reason) << c.title;
        EXPECT_TRUE(PageFilesGone()) << c.title;
    }
    // Broken Cover, Amelie and Kill Bill: a missing cover or summary does not keep the rest of the
    // data from being stored.
    EXPECT_EQ(3u, stored_.size());
    // Checked before the direct FetchPage call below, which does show a box.
    EXPECT_EQ(0u, boxes_.Count()) << boxes_.LastText();

    // A film the user chooses no result for is passed over, not failed.
    site_.ServePage(find + "Matrix", "results-matrix.html");
    // choice_ is untouched in this test, so the three titles are offered and the answer is a
    // Cancel.
    MassFilmResult result = Retrieve("Matrix", 10);
    EXPECT_EQ(MassFilmResult::kPassedOver, result.status);
    EXPECT_EQ(3u, shown_.size());

    // The single-film retrieval's downloads still say why they failed.
    std::string page;
    // Called directly, FetchPage returns false and shows the reason in a box, where the mass run
    // hands the same "Connect Error: 12029" back in its result.
    EXPECT_FALSE(FetchPage(FirstPagePath(profile_.Path()), find + "Refused", page));
    EXPECT_EQ("Unable To Process Internet Request; Connect Error: 12029", boxes_.LastText());
}
