// Storing fetched data for the film on show: the record, the title, genre
// and alternative-title corrections on in-memory lists, the upcoming-list
// question, a refused title, and the cleaning against every file's format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "retrieval/ApplyIMDbData.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/MediaList.h"
#include "store/StringList.h"
#include "tests/support/FilmRecords.h"
#include "tests/support/TestSupport.h"

using testing_support::Film;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Sets only the three delimiters and leaves the layout's field list as it was.
void SetDelimiters(FileFormat& format, char row, char field, char sub)
{
    format.RowDelimit = row;
    format.FieldDelimit = field;
    format.FieldSubDelimit = sub;
}

// Starts each test with the film "Matrix" in the main list, the history and the media list, but
// with empty upcoming, IMDb and genre lists. A test changes the options, the record or the queued
// answers first and then calls Apply(), since Apply() reads them all at that moment.
class ApplyIMDbDataTest : public ::testing::Test {
protected:
    ApplyIMDbDataTest()
    {
        // The main layout alone reserves '#', '~' and '@', and the media layout alone '$'. A
        // character replaced in a stored text therefore shows which layout's rules were applied to
        // it.
        SetDelimiters(imdbFormat, '^', '|', '<');
        SetDelimiters(mainFormat, '#', '~', '@');
        SetDelimiters(historyFormat, '^', '|', '<');
        SetDelimiters(mediaFormat, '^', '|', '$');
        // The options hold pointers to the fixture's own layouts, so they are good only as long as
        // the fixture lives.
        options.profileFolder = profile.Path();
        options.imdbFormat = &imdbFormat;
        options.mainFormat = &mainFormat;
        options.historyFormat = &historyFormat;
        options.mediaFormat = &mediaFormat;
        files::MakeFolder(profile / "Covers");
        main.Insert(Film("Matrix")
                        .SubEntry("SINGLE")
                        .Location("Shelf 1")
                        .Genre("Sci-Fi")
                        .Presence("Present")
                        .Medium("DVD")
                        .Rating("9/10")
                        .Id(5)
                        .Number("5"));
        // A second film gives the title correction something to collide with, and the sort order
        // something to show.
        main.Insert(Film("Heat")
                        .SubEntry("SINGLE")
                        .Location("Shelf 2")
                        .Genre("Crime")
                        .Presence("Present")
                        .Medium("DVD")
                        .Rating("8/10")
                        .Id(6)
                        .Number("6"));
        // History and media are keyed by the film's name, so a rename has to carry these rows
        // along.
        history.Set("Matrix", "2004/7/3", "2");
        media.AddOrUpdate("Matrix", "AVI", "1", "720", "576", "136", "25", "900", "DivX", "128", "MP3", "2", "44100");
        movie.MovieName = "Matrix";
        movie.Genre = "Sci-Fi";
        movie.Location = "Shelf 1";
        movie.AGN = 5;
        record.Title = "Matrix, The";
        record.Year = "1999";
        record.Genre = "Action, Thriller";
        // Two lines, so there is a choice to make and the alternative-title callback is expected
        // to run.
        record.AKA = "Matrix (1999) (Germany)\r\nMatrix, The (1999) (USA)";
        record.URL = "http://films.test/title/tt0000001/";
        // Apply() is expected to remove these three files whether the title is corrected or
        // refused.
        WriteFile(profile / "FirstPage.txt", "page");
        WriteFile(profile / "Summary.txt", "summary");
        WriteFile(profile / "Covers\\Temp.jpg", "stash");
    }

    // Runs the code under test on the fixture's lists. The first callback answers the
    // alternative-title question and the second counts the saves, so no dialog opens and no list
    // is written by them.
    IMDbApplyResult Apply()
    {
        return ApplyIMDbData(
            movie, record, {main, upcoming, imdb, history, media, genres}, options,
            [this](MovieView& m, const IMDbRecord& r) {
                ++akaQuestions;
                // Keeps what follows the first line break: "Matrix (1999) (Germany)\r\nMatrix, The
                // (1999) (USA)" gives "Matrix, The (1999) (USA)". It needs a text with a line
                // break in it.
                m.AKA = r.AKA.str().substr(r.AKA.view().find("\r\n") + 2);
            },
            [this] { ++saves; });
    }
    bool TemporaryFilesGone()
    {
        return !files::Exists(profile / "FirstPage.txt") && !files::Exists(profile / "Summary.txt") &&
               !files::Exists(profile / "Covers\\Temp.jpg");
    }

    TempFolder profile;
    ui::Recorder boxes;
    FileFormat imdbFormat, mainFormat, historyFormat, mediaFormat;
    MovieList main, upcoming;
    IMDbList imdb;
    HistoryList history;
    MediaList media;
    StringList genres;
    IMDbApplyOptions options;
    MovieView movie;
    IMDbRecord record;
    int akaQuestions = 0;
    int saves = 0;
};

}  // namespace

TEST_F(ApplyIMDbDataTest, WithoutCorrectionsOnlyTheRecordIsStored)
{
    // All three corrections are off, yet the record must still be stored under the film's present
    // name.
    options.titleCorrection = options.genreCorrection = options.akaCorrection = 0;
    IMDbApplyResult result = Apply();
    EXPECT_FALSE(result.titleCorrected || result.genreCorrected || result.akaCorrected);
    const IMDbEntry* entry = imdb.Find("Matrix");
    ASSERT_NE(nullptr, entry);
    // The film's number 5 from the view is stored as text beside the fetched fields.
    EXPECT_EQ("5", entry->data.AGN);
    EXPECT_EQ("Matrix, The", entry->data.Title);
    EXPECT_EQ("1999", entry->data.Year);
    const MovieRecord* film = main.FindExact("Matrix");
    ASSERT_NE(nullptr, film);
    EXPECT_EQ("Sci-Fi", film->Genre.view());
    EXPECT_EQ("", film->AKA.view());
    EXPECT_EQ(0, akaQuestions);
    EXPECT_EQ(0, saves);
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_TRUE(TemporaryFilesGone());
}

TEST_F(ApplyIMDbDataTest, AllCorrectionsRenameTheFilmEverywhereAndSetGenreAndAka)
{
    options.autoSave = 1;
    // The entry is in lower case while the fetched title is "Matrix, The": the match ignores
    // letter case, and the question shows the fetched spelling.
    upcoming.AddSorted("matrix, the", "Shop");
    // "Action, Thriller" is split into two genres. "Action" is already listed, so only "Thriller"
    // may be added.
    genres.AddUnique("Action");
    // The answer has to be queued before Apply() asks the question.
    boxes.Answer(ui::kIdYes);
    IMDbApplyResult result = Apply();
    EXPECT_TRUE(result.titleCorrected && result.genreCorrected && result.akaCorrected);
    EXPECT_EQ((std::vector<std::string>{"Remove \"Matrix, The\" From Upcoming List?"}), boxes.Texts());
    EXPECT_EQ("Confirmation", boxes.Boxes()[0].caption);
    EXPECT_EQ(0u, upcoming.Count());

    EXPECT_EQ(nullptr, main.FindExact("Matrix"));
    const MovieRecord* film = main.FindExact("Matrix, The");
    ASSERT_NE(nullptr, film);
    EXPECT_EQ(5, film->AGN);  // the film keeps its number and its other fields
    EXPECT_EQ("Shelf 1", film->Location.view());
    EXPECT_EQ("Action, Thriller", film->Genre.view());
    EXPECT_EQ("Matrix, The (1999) (USA)", film->AKA.view());
    // The renamed film must stand at its sorted place, not merely carry a new name.
    EXPECT_EQ((std::vector<std::string>{"Heat", "Matrix, The"}), main.Names());
    EXPECT_EQ(nullptr, imdb.Find("Matrix"));
    EXPECT_NE(nullptr, imdb.Find("Matrix, The"));
    std::string date, views;
    EXPECT_TRUE(history.Get("Matrix, The", date, views));
    EXPECT_EQ("2", views);
    EXPECT_NE(nullptr, media.Find("Matrix, The"));
    EXPECT_EQ("Matrix, The", movie.MovieName);
    EXPECT_EQ("Action, Thriller", movie.Genre);
    EXPECT_EQ((std::vector<std::string>{"Action", "Thriller"}), genres.Names());
    EXPECT_EQ(1, akaQuestions);
    EXPECT_EQ(1, saves);
    EXPECT_TRUE(TemporaryFilesGone());
}

// Answering No declines the removal from the upcoming list only; the rename goes on.
TEST_F(ApplyIMDbDataTest, TheUpcomingFilmStaysWhenTheAnswerIsNo)
{
    upcoming.AddSorted("Matrix, The", "Shop");
    boxes.Answer(ui::kIdNo);
    Apply();
    EXPECT_EQ(1u, upcoming.Count());
    EXPECT_NE(nullptr, main.FindExact("Matrix, The"));
}

TEST_F(ApplyIMDbDataTest, ATitleThatExistsIsRefusedAndNothingElseChanges)
{
    // Differs from the stored "Heat" in letter case alone, which is enough to count as taken.
    record.Title = "HEAT";
    IMDbApplyResult result = Apply();
    EXPECT_TRUE(result.titleRefused);
    EXPECT_EQ((std::vector<std::string>{"Movie Already Exists; Unable To Correct Title."}), boxes.Texts());
    EXPECT_FALSE(boxes.Boxes()[0].hasCaption);
    EXPECT_EQ(unsigned(ui::kIconError), boxes.Boxes()[0].flags);
    const MovieRecord* film = main.FindExact("Matrix");
    ASSERT_NE(nullptr, film);
    // A refusal that is shown to the user also stops the genre and alternative-title corrections,
    // so the genre stays and the question is never asked.
    EXPECT_EQ("Sci-Fi", film->Genre.view());
    EXPECT_EQ(5, film->AGN);
    EXPECT_EQ("HEAT", imdb.Find("Matrix")->data.Title);  // stored under the old name
    EXPECT_EQ("Matrix", movie.MovieName);
    EXPECT_EQ(0, akaQuestions);
    EXPECT_TRUE(TemporaryFilesGone());
}

TEST_F(ApplyIMDbDataTest, ACorrectionToTheFilmsOwnTitleSucceeds)
{
    // The same film in other letters. The check for a taken title must not count the film itself,
    // or a change of case could never be stored.
    record.Title = "MATRIX";
    options.genreCorrection = options.akaCorrection = 0;
    EXPECT_TRUE(Apply().titleCorrected);
    EXPECT_EQ((std::vector<std::string>{"Heat", "MATRIX"}), main.Names());
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(ApplyIMDbDataTest, FetchedTextsAreCleanedForEveryFileTheyReach)
{
    // Each reserved character becomes '0'. In "A#B|C$D" the '#' belongs to the main layout, the
    // '|' to the other three and the '$' to media, so one title must satisfy every list it is a
    // key in.
    record.Title = "A#B|C$D";
    record.Genre = "Drama~War";
    record.Director = "Ann^Bea";
    record.AKA = "X@Y";  // one line: the dialog is not asked in this test
    Apply();
    EXPECT_EQ("A0B0C0D", movie.MovieName);
    EXPECT_NE(nullptr, main.FindExact("A0B0C0D"));
    EXPECT_NE(nullptr, media.Find("A0B0C0D"));
    EXPECT_EQ("Drama0War", main.FindExact("A0B0C0D")->Genre.view());
    EXPECT_EQ("Ann0Bea", imdb.Find("A0B0C0D")->data.Director);
    // The record itself is cleaned, not just the copies put into the lists.
    EXPECT_EQ("X0Y", record.AKA);
}

// With quietTitleRefusal set, a title that is taken ("HEAT") or already the film's own ("Matrix")
// sets titleRefused without a box, and the genre correction still runs, unlike after a refusal
// that is shown.
TEST_F(ApplyIMDbDataTest, AMassRunPassesOverATakenOrUnchangedTitleInSilence)
{
    options.quietTitleRefusal = true;
    upcoming.AddSorted("Matrix", "Shop");
    for (const char* title : {"HEAT", "Matrix"}) {
        SCOPED_TRACE(title);
        record.Title = title;
        IMDbApplyResult result = Apply();
        EXPECT_TRUE(result.titleRefused);
        EXPECT_FALSE(result.titleCorrected);
        EXPECT_EQ(0u, boxes.Count()) << boxes.LastText();  // no refusal, no upcoming question
        ASSERT_NE(nullptr, main.FindExact("Matrix"));
        // The other corrections go on.
        EXPECT_EQ("Action, Thriller", main.FindExact("Matrix")->Genre.view());
        EXPECT_TRUE(TemporaryFilesGone());
        // The first pass removed the file, so it is put back for the second pass to remove again.
        WriteFile(profile / "FirstPage.txt", "page");
    }
    // The entry "Matrix" equals the second title, yet a title that was not corrected must not take
    // it off the upcoming list.
    EXPECT_EQ(1u, upcoming.Count());
}
