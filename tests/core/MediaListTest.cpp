// The media list: its reading rules, the entry operations, the exchange file
// byte for byte and the move of received films into the upcoming list.
#include <gtest/gtest.h>

#include <cstdint>
#include <forward_list>
#include <random>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/ApartLoad.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/StringList.h"
#include "store/TextUtil.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

using Names = std::vector<std::string>;

// The lists, the upcoming format and Config are globals, so SetUp and TearDown both empty the
// lists to keep records from passing between tests. In between, a test fills a list by a load or
// an entry call and compares it through Names, Items or the text written back. Files go into a
// temporary folder that also serves as the data folder, which TearDown sets back to its old value.
class MediaListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Config.dataFolder;
        Config.dataFolder = dir_.Path();
        MediaRecords.FreeNodes();
        ReceivedList.FreeNodes();
        UpcomingList.FreeNodes();
        UpcomingLocationNames.FreeNodes();
        // MoveToUpcoming takes no format argument, so the delimiters it cleans out of titles and
        // sources must stand in this global before a test moves anything.
        list_test::SetFormat(UpcomingFormat, '^', '|', '<',
                             {"MovieName|Order=0|Default=NOTNULL;", "Location|Order=1|Default=NULL;"});
    }
    void TearDown() override
    {
        MediaRecords.FreeNodes();
        ReceivedList.FreeNodes();
        UpcomingList.FreeNodes();
        UpcomingLocationNames.FreeNodes();
        UpcomingFormat.FreeFieldDefs();
        Config.dataFolder = saved_;
    }
    TempFolder dir_;
    std::string saved_;
};

// Follows one file through Load and BuildText, so that the difference between how the reader and
// the writer match field names shows in a single text.
TEST_F(MediaListTest, ReadingComparesNamesExactlyAndKeepsNullText)
{
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<',
                         {"MovieName|Order=0|Default=NOTNULL;", "Time|Order=1|Default=;", "width|Order=2|Default=;",
                          "Disc|Order=3|Default=1;"});
    // The second record leaves Disc empty and so gets the default "1". The third has an empty
    // MovieName, which is NOTNULL, and is dropped.
    WriteFile(dir_ / "Media.dat", "^|b||NULL||640||2|^\r\n^|A||1:00||720|||^\r\n^|||x|^");
    ASSERT_EQ(0, MediaRecords.Load(dir_ / "Media.dat", format));
    // The file holds b before A; the load puts them in order.
    EXPECT_EQ((Names{"A", "b"}), MediaRecords.Names());
    const MediaRecord& b = *MediaRecords.Items()[1];
    EXPECT_EQ("NULL", b.Time);
    EXPECT_EQ("", b.Width);  // "width" is no name of the reader's
    EXPECT_EQ("2", b.Disc);
    EXPECT_EQ("1", MediaRecords.Items()[0]->Disc);
    // The writer matches "width" ignoring case and writes values as stored.
    std::string text;
    ASSERT_EQ(0, MediaRecords.BuildText(format, text));
    // The widths 640 and 720 were never read into the records, so that column comes out empty
    // although the writer does know the field.
    EXPECT_EQ("^|A||1:00||||1|^\r\n^|b||NULL||||2|^\r\n", text);
}

// An update must not move a record, and a new one is not sorted in. The list may therefore be out
// of order when the next load walks it, which the last step checks.
TEST_F(MediaListTest, AddOrUpdateReplacesInPlaceOrAppends)
{
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;", "Format|Order=1|Default=;"});
    WriteFile(dir_ / "Media.dat", "^|B||AVI|^^|D||MPEG|^");
    MediaRecords.Load(dir_ / "Media.dat", format);
    // No record is named "A", so it goes to the end, behind D, without regard to order.
    MediaRecords.AddOrUpdate("A", "MKV", "1", "", "", "", "", "", "", "", "", "", "");
    // D is found and all its values are replaced: the empty Format wipes out the loaded "MPEG"
    // instead of leaving it.
    MediaRecords.AddOrUpdate("D", "", "2", "720", "576", "1:30", "25", "900", "XviD", "128", "MP3", "2", "44100");
    EXPECT_EQ((Names{"B", "D", "A"}), MediaRecords.Names());
    const MediaRecord& d = *MediaRecords.Items()[1];
    EXPECT_EQ("", d.Format);
    EXPECT_EQ("25", d.FrameRate);
    EXPECT_EQ("900", d.VBitRate);
    // A later load places its records among these by the walk from the head.
    WriteFile(dir_ / "More.dat", "^|C||x|^^|a||y|^");
    MediaRecords.Load(dir_ / "More.dat", format);
    // From B, D, A the walk for C passes B and stops at D, so C lands between them and the
    // unsorted A at the end is never reached. For a the head B is already greater, so it becomes
    // the new head.
    EXPECT_EQ((Names{"a", "B", "C", "D", "A"}), MediaRecords.Names());
}

// The values are all different, so two fields swapped between AddOrUpdate and GetInfo would show.
// Here the frame rate is passed before the video bit rate, and the audio codec before the
// channels.
TEST_F(MediaListTest, GetInfoKeepsEachValueInItsOwnField)
{
    MediaRecords.AddOrUpdate("Heat", "AVI", "2", "720", "576", "2:50", "25", "1500", "XviD", "192", "MP3", "6",
                             "48000");
    MediaInfo info;
    // GetInfo does not touch the running seconds, so this value has to survive the successful call
    // below; Clear resets it to 0.
    info.RunningSeconds = 99;
    MediaRecords.GetInfo("heat", info);  // exact: nothing
    EXPECT_EQ("", info.Format);
    MediaRecords.GetInfo("Heat", info);
    EXPECT_EQ("1500", info.VBitRate);
    EXPECT_EQ("25", info.FrameRate);
    EXPECT_EQ("6", info.Channels);
    EXPECT_EQ("MP3", info.ACodec);
    EXPECT_EQ(99, info.RunningSeconds);
    info.Clear();
    EXPECT_EQ("", info.VBitRate);
    EXPECT_EQ(0, info.RunningSeconds);

    MediaRecords.Rename("Heat", "Heat (1995)");
    EXPECT_EQ(nullptr, MediaRecords.Find("Heat"));
    ASSERT_NE(nullptr, MediaRecords.Find("Heat (1995)"));
    // Remove compares letter case too, so this call finds nothing and the record stays.
    MediaRecords.Remove("heat (1995)");
    EXPECT_EQ(1u, MediaRecords.Count());
    MediaRecords.Remove("Heat (1995)");
    EXPECT_EQ(0u, MediaRecords.Count());
}

// The two ways of adding a received record take their values in different orders, while the file
// has a single order. The placeholder values such as CH2 and MP2 show where each one ends up.
TEST_F(MediaListTest, ExchangeFileKeepsTheFileOrderOfValues)
{
    // The number becomes the first line of the exchange file.
    Config.ListExchangeProtocol = 2;
    ReceivedList.AppendFileEntry("Heat", "Sam", "*",
                                 {"DVD", "AVI", "1", "720", "576", "2:50", "VBR", "FPS", "XviD", "ABR", "CH", "AC",
                                  "HZ"});
    // Here the disc comes before the format and the audio codec before the channels. The file has
    // both pairs the other way round: "MPEG", "2" and "CH2", "MP2".
    UploadFields upload = {"Ran",  "VHS",  "2",      "MPEG", "352", "288", "2:40",
                           "VBR2", "FPS2", "MPEG-1", "ABR2", "MP2", "CH2", "HZ2"};
    ReceivedList.AppendUploadEntry(upload, "Kim", "*");
    const MediaRecord& ran = *ReceivedList.Items()[1];
    EXPECT_EQ("MP2", ran.ACodec);
    EXPECT_EQ("CH2", ran.Channels);
    EXPECT_EQ("Kim", ran.Source);
    ASSERT_EQ(0, ReceivedList.WriteExchangeFile(dir_ / "list.txt"));
    // The second line joins the source and the mark of the first record; Kim, the source of the
    // second, is not written. No line break follows "end".
    EXPECT_EQ("2\r\nSam*\r\n"
              "Heat\r\nDVD\r\nAVI\r\n1\r\n720\r\n576\r\n2:50\r\nVBR\r\nFPS\r\nXviD\r\nABR\r\nCH\r\nAC\r\nHZ\r\n"
              "Ran\r\nVHS\r\nMPEG\r\n2\r\n352\r\n288\r\n2:40\r\nVBR2\r\nFPS2\r\nMPEG-1\r\nABR2\r\nCH2\r\nMP2\r\nHZ2\r\n"
              "end",
              ReadFile(dir_ / "list.txt"));
    ReceivedList.FreeNodes();
    // An empty list is no error: the call returns 0 and leaves no file behind.
    EXPECT_EQ(0, ReceivedList.WriteExchangeFile(dir_ / "none.txt"));
    EXPECT_FALSE(files::Exists(dir_ / "none.txt"));
    Config.ListExchangeProtocol = 0;
}

// The return value is 1 only where an existing entry was replaced. A title not received, a plain
// addition and a refused question all give 0, so the tests look at the list as well.
TEST_F(MediaListTest, MoveToUpcomingAddsOrAsksToReplace)
{
    ExchangeValues values;
    ReceivedList.AppendFileEntry("Heat", "Sam", "*", values);
    // Both the title's letter case and the source matter: the title meets "ran" below, and the
    // source carries two delimiters to be cleaned.
    ReceivedList.AppendFileEntry("RAN", "Kim|^", "*", values);
    ReceivedList.AppendFileEntry("Bad|Title^", "Lee", "*", values);
    UpcomingList.AddSorted("ran", "Store");

    ui::Recorder recorder;
    EXPECT_EQ(0, ReceivedList.MoveToUpcoming("Absent"));
    EXPECT_EQ(0, ReceivedList.MoveToUpcoming("Heat"));
    EXPECT_EQ("Sam", UpcomingList.FindExact("Heat")->Location);
    EXPECT_EQ(0u, recorder.Count());

    // Already upcoming in other letter case: the question, No keeps it.
    recorder.Answer(ui::kIdNo);
    EXPECT_EQ(0, ReceivedList.MoveToUpcoming("RAN"));
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_EQ("Movie \"RAN\" Already Exists; Replace?", recorder.Boxes()[0].text);
    EXPECT_EQ("Confirmation", recorder.Boxes()[0].caption);
    EXPECT_EQ(static_cast<unsigned>(ui::kYesNo | ui::kDefaultNo), recorder.Boxes()[0].flags);  // Yes replaces
    EXPECT_EQ("Store", UpcomingList.FindAnyCase("ran")->Location);

    // Yes replaces the entry found, with the received title and source,
    // cleaned of the upcoming file's delimiters.
    recorder.Answer(ui::kIdYes);
    EXPECT_EQ(1, ReceivedList.MoveToUpcoming("RAN"));
    EXPECT_EQ(nullptr, UpcomingList.FindExact("ran"));
    ASSERT_NE(nullptr, UpcomingList.FindExact("RAN"));
    // Each delimiter becomes one '0', so "Kim|^" turns into "Kim00" and keeps its length.
    EXPECT_EQ("Kim00", UpcomingList.FindExact("RAN")->Location);
    EXPECT_EQ(0, ReceivedList.MoveToUpcoming("Bad|Title^"));
    EXPECT_NE(nullptr, UpcomingList.FindExact("Bad0Title0"));
    // The sources enter the location names cleaned and in the order of the moves. "Store" is
    // missing because AddSorted on the list does not register a location.
    EXPECT_EQ((Names{"Sam", "Kim00", "Lee"}), UpcomingLocationNames.Names());
    EXPECT_EQ(3u, ReceivedList.Count());  // received records stay

    UpcomingList.SaveUpcoming(Config.DataFilePath(kUpcomingFile), UpcomingFormat);
    // The file is in title order, not in the order of the moves.
    EXPECT_EQ("^|Bad0Title0||Lee|^\r\n^|Heat||Sam|^\r\n^|RAN||Kim00|^\r\n", ReadFile(dir_ / "Upcoming.dat"));

    // A file that holds the title in two spellings: Yes still leaves the
    // film upcoming once, from the new source.
    UpcomingList.FreeNodes();
    WriteFile(dir_ / "Two.dat", "^|heat||A|^^|HEAT||B|^");
    ASSERT_EQ(0, UpcomingList.Load(dir_ / "Two.dat", UpcomingFormat));
    // Load keeps spellings that differ in case as separate records, so the replacement has two
    // entries to remove, not just the first one found.
    ASSERT_EQ(2u, UpcomingList.Count());
    recorder.Answer(ui::kIdYes);
    EXPECT_EQ(1, ReceivedList.MoveToUpcoming("Heat"));
    ASSERT_EQ(1u, UpcomingList.Count());
    EXPECT_EQ("Heat", UpcomingList.Items()[0]->MovieName);
    EXPECT_EQ("Sam", UpcomingList.Items()[0]->Location);
}

// Compares the list after random steps with a plain model that is slow but easy to check by eye.
// Both the order and the values must agree, also where names are equal or differ only in case.
TEST_F(MediaListTest, LoadsAndAppendsMatchTheLiteralWalk)
{
    // A singly linked model: loads walk from the head past every record
    // that compares lower or equal ignoring case; AddOrUpdate changes the
    // first exact match or appends. A load apart, read on a thread of its
    // own and taken over at the next use (the next step's or the next
    // round's, at times), is a load.
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;", "Format|Order=1|Default=;"});
    // The fixed seed repeats the same steps in every run, so a failing round and step can be
    // reproduced.
    std::mt19937 random(3);
    // "_" lies between the upper and lower case letters in ASCII, so its place depends on which
    // way the comparison folds case.
    const char* const stems[] = {"a", "A", "b", "B", "_", "ab", "Ab"};
    // A failing ASSERT_EQ returns from the test at once, and destroying a std::thread that is
    // still joinable ends the program. Joining in the destructor covers that way out too.
    struct Readers {
        std::vector<std::thread> threads;
        ~Readers()
        {
            for (std::thread& t : threads) t.join();
        }
    } readers;
    for (int round = 0; round < 100; ++round) {
        // A load left pending by the last step of the previous round must not add records after
        // this, since the model starts empty again.
        MediaRecords.FreeNodes();
        std::forward_list<std::pair<std::string, std::string>> model;
        // A name equal to existing ones goes behind them: with a, B in the list, "A" gives a, A,
        // B. The walk stops at the first greater record even if smaller ones follow, which happens
        // once AddOrUpdate has appended.
        auto loadInsert = [&](const std::string& name, const std::string& tag) {
            if (model.empty() || CompareNoCase(model.front().first, name) > 0) {
                model.emplace_front(name, tag);
                return;
            }
            auto at = model.begin();
            while (std::next(at) != model.end() && CompareNoCase(std::next(at)->first, name) <= 0) ++at;
            model.emplace_after(at, name, tag);
        };
        int tag = 0;
        for (int step = 0; step < 6; ++step) {
            // 0 is an AddOrUpdate, 1 a load from text and 2 a load apart from a file.
            int kind = static_cast<int>(random() % 3);
            if (kind != 0) {
                std::string text;
                // Zero records is a possible draw, so empty texts and empty files are loaded as
                // well.
                for (int i = static_cast<int>(random() % 6); i > 0; --i) {
                    std::string name = stems[random() % 7];
                    // The running number makes records of the same name distinguishable, so a
                    // wrong order among them is noticed.
                    std::string t = std::to_string(++tag);
                    text += "^|" + name + "||" + t + "|^";
                    loadInsert(name, t);
                }
                if (kind == 1) {
                    MediaRecords.LoadText(text, format);
                } else {
                    // Threads are never removed from the vector during the test, so its size gives
                    // a new file name each time. An earlier thread may still be reading its own
                    // file.
                    std::string path = dir_ / ("Media" + std::to_string(readers.threads.size()) + ".dat");
                    WriteFile(path, text);
                    auto load = std::make_shared<listfile::ApartLoad<MediaList>>(path, format);
                    MediaRecords.LoadApart(load);
                    // The lambda holds its own shared pointer, so the load outlives this block for
                    // as long as the thread runs.
                    readers.threads.emplace_back([load] { load->Run(); });
                    // Skipping the comparison leaves the load pending for the next step; otherwise
                    // Items() below takes it over immediately.
                    if (random() % 2) continue;  // the next member called takes it over
                }
            } else {
                std::string name = stems[random() % 7];
                std::string t = std::to_string(++tag);
                auto it = model.begin();
                while (it != model.end() && it->first != name) ++it;
                if (it != model.end()) {
                    it->second = t;
                } else {
                    // Starting before the first element lets the same insertion serve an empty
                    // model, where the new record becomes the head.
                    auto last = model.before_begin();
                    for (auto n = model.begin(); n != model.end(); ++n) last = n;
                    model.emplace_after(last, name, t);
                }
                MediaRecords.AddOrUpdate(name, t, "", "", "", "", "", "", "", "", "", "", "");
            }
            std::vector<std::pair<std::string, std::string>> expected(model.begin(), model.end()), got;
            for (const auto& r : MediaRecords.Items()) got.emplace_back(r->MovieName, r->Format);
            ASSERT_EQ(expected, got) << "round " << round << " step " << step;
        }
    }
}

// Cutting the work into runs must not change the result, wherever the cuts fall. The same text is
// loaded and saved once with unlimited runs and once with tiny ones, and records and saved text
// are compared.
TEST_F(MediaListTest, LoadsAndSavesInRunsGiveWhatOnePassGives)
{
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<',
                         {"MovieName|Order=0|Default=NOTNULL;", "Format|Order=1|Default=;", "Disc|Order=2|Default=1;"});
    std::mt19937 random(5);
    // The empty name makes records that the NOTNULL rule drops, so some runs can hold fewer
    // records than their text suggests.
    const char* const stems[] = {"a", "A", "b", "B", "_", "ab", "Ab", ""};
    auto state = [&](const std::string& text) {
        MediaRecords.FreeNodes();
        MediaRecords.LoadText(text, format);
        // The second load meets a filled list, and its text may begin in the middle of a record.
        MediaRecords.LoadText(text.substr(text.size() / 3), format);
        std::vector<std::vector<std::string>> records;
        for (const auto& r : MediaRecords.Items())
            records.push_back({r->MovieName.str(), r->Format.str(), r->Disc.str()});
        std::string saved;
        MediaRecords.BuildText(format, saved);
        return std::make_pair(records, saved);
    };
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int i = static_cast<int>(random() % 300); i > 0; --i)
            text += "^|" + std::string(stems[random() % 8]) + "||" + std::to_string(random() % 9) + "||" +
                    (random() % 3 ? "2" : "") + "|^" + (random() % 5 ? "\r\n" : "");
        listfile::SetRunBytes(SIZE_MAX);  // one run, on 32-bit builds too
        listfile::SetRunRecords(SIZE_MAX);
        auto onePass = state(text);
        // A record such as "^|ab||5||2|^" with its line break takes 14 bytes, so limits of 1 to
        // 100 bytes can cut inside a record as well as between records.
        listfile::SetRunBytes(1 + random() % 100);
        listfile::SetRunRecords(1 + random() % 10);
        auto inRuns = state(text);
        // Reset before the assertion, because a failure leaves the test there and this round's
        // tiny limits would stay on for later tests.
        listfile::SetRunBytes(0);
        listfile::SetRunRecords(0);
        ASSERT_EQ(onePass, inRuns) << "round " << round;
    }
}

TEST_F(MediaListTest, QuarantineTitlesFromOutsideAreCleaned)
{
    FileFormat quarantine;
    list_test::SetFormat(quarantine, '!', ':', '$', {"MovieName|Order=0|Default=NOTNULL;"});
    // The fixture does not empty this list, so the test does it before and after.
    QuarantineList.FreeNodes();
    // The title holds each of the three delimiters of this format once. They differ from those of
    // the upcoming format, so the format passed in must decide what is cleaned.
    QuarantineList.AddSortedNameCleaned("a:b!c$d", quarantine);
    EXPECT_EQ((Names{"a0b0c0d"}), QuarantineList.Names());
    QuarantineList.FreeNodes();
}

}  // namespace
