// The exchange files: both writers byte for byte against golden files, the
// media file read back and written again, and what the reader refuses,
// skips and cuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/ExchangeFiles.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/TestSupport.h"

using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

using Lines = std::vector<std::string>;

class ExchangeFilesTest : public ::testing::Test {
protected:
    ExchangeFilesTest()
    {
        list_test::SetFormat(format_, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;"});
        // Config, ReceivedList and ImportedGimmeList are global. The destructor resets them, or
        // the protocol and films of one test would show up in the next.
        Config.ListExchangeProtocol = 2;
    }
    ~ExchangeFilesTest() override
    {
        Config.ListExchangeProtocol = 0;
        ReceivedList.FreeNodes();
        ImportedGimmeList.FreeNodes();
    }

    void FillSendingList()
    {
        MovieRecord alien;
        alien.MovieName = "Alien";
        alien.Medium = "VHS";
        sending_.Insert(alien);
        sending_.AddSortedName("Heat");
        media_.AddOrUpdate("Alien", "AVI", "1", "640", "272", "1:57", "25", "900", "DivX", "128", "MP3", "2", "44100");
    }
    // The received list is a parameter because the round trip needs the global ReceivedList, while
    // the other tests use the fixture's own.
    ReceivingLists Lists(MediaList& received)
    {
        return ReceivingLists{main_, quarantine_, received, imported_, format_, 1, nullptr};
    }
    ImportResult Import(const std::string& text)
    {
        // Each call overwrites in.txt but leaves received_ as it is, so films from several imports
        // would add up.
        WriteFile(dir_ / "in.txt", text);
        return ImportExchangeFile(dir_ / "in.txt", Lists(received_));
    }
    // A file with the given films, each a title and 13 values named after it.
    static std::string File(const std::vector<std::string>& titles, const std::string& head = "2\r\nSam*\r\n")
    {
        std::string text = head;
        for (const std::string& t : titles) {
            text += t + "\r\n";
            // The values are the title's first letter and an index: Alien gives A0 to A12, which
            // lets a test tell which line went into which field. An empty title gives plain
            // numbers.
            for (int i = 0; i < 13; ++i) text += t.substr(0, 1) + std::to_string(i) + "\r\n";
        }
        return text + "end";
    }

    TempFolder dir_;
    FileFormat format_;
    MovieList sending_, main_, quarantine_, imported_;
    MediaList media_, received_;
    ui::Recorder boxes_;
};

TEST_F(ExchangeFilesTest, TheMainListIsWrittenAsTheGoldenMediaFile)
{
    FillSendingList();
    std::string golden = ReadFile(FixturePath("exchange/main-list.txt"));
    EXPECT_EQ(golden, MediaExchangeText(sending_, "Sam*", media_, 2));
    // The text function and the file writer are held to the same golden bytes, so a difference
    // between them, such as in line ends, would show.
    ASSERT_EQ(0, WriteExchangeFile(sending_, dir_ / "out.txt", "Sam*", media_, 2));
    EXPECT_EQ(golden, ReadFile(dir_ / "out.txt"));
}

TEST_F(ExchangeFilesTest, AnImportedMediaFileIsWrittenBackTheSame)
{
    std::string golden = ReadFile(FixturePath("exchange/main-list.txt"));
    ASSERT_EQ(ImportResult::kImported, ImportExchangeFile(FixturePath("exchange/main-list.txt"), Lists(ReceivedList)));
    ASSERT_EQ((Lines{"Alien", "Heat"}), ReceivedList.Names());
    const MediaRecord& alien = *ReceivedList.Items()[0];
    EXPECT_EQ("VHS", alien.Medium);
    EXPECT_EQ("900", alien.VBitRate);
    EXPECT_EQ("25", alien.FrameRate);
    EXPECT_EQ("2", alien.Channels);
    EXPECT_EQ("MP3", alien.ACodec);
    EXPECT_EQ("Sam", alien.Source);
    // Heat has no media data. The file carries "N/A" for its frequency but an empty medium, and
    // both must survive the import for the rewritten file to match.
    EXPECT_EQ("N/A", ReceivedList.Items()[1]->Frequency);
    EXPECT_TRUE(ReceivedList.Items()[1]->Medium.empty());

    ASSERT_EQ(0, ReceivedList.WriteExchangeFile(dir_ / "again.txt"));
    EXPECT_EQ(golden, ReadFile(dir_ / "again.txt"));
}

TEST_F(ExchangeFilesTest, NameFilesAreWrittenAsTheGoldenFilesAndReadBack)
{
    MovieList gimme;
    // Requests go in at the front, so adding Ran before Alien gives the order Alien, Ran.
    gimme.PrependRequest("Ran", "");
    gimme.PrependRequest("Alien", "");
    std::string golden = ReadFile(FixturePath("exchange/gimme-list.txt"));
    EXPECT_EQ(golden, NameExchangeText(gimme, "Kim*"));
    ASSERT_EQ(0, WriteNameExchangeFile(gimme, dir_ / "names.txt", "Kim*"));
    EXPECT_EQ(golden, ReadFile(dir_ / "names.txt"));
    EXPECT_EQ(ReadFile(FixturePath("exchange/empty-gimme-list.txt")), NameExchangeText(MovieList(), "Kim*"));

    // Success is 1 here, while the writers return 0. The titles keep the file's order, whereas a
    // Gimme list received over a connection ends up reversed.
    ASSERT_EQ(1, MovieList::LoadRequestFile(dir_ / "names.txt"));
    EXPECT_EQ((Lines{"Alien", "Ran"}), ImportedGimmeList.Names());
    EXPECT_EQ("Kim", ImportedGimmeList.Items()[0]->Location);
}

TEST_F(ExchangeFilesTest, FilesThatCannotBeWrittenOrReadAreReported)
{
    FillSendingList();
    std::string folder = dir_ / "no such folder";
    EXPECT_EQ(1, WriteExchangeFile(sending_, folder + "\\out.txt", "Sam*", media_, 2));
    EXPECT_EQ(1, WriteNameExchangeFile(sending_, folder + "\\out.txt", "Sam*"));
    // The writers must not create the missing folder.
    EXPECT_FALSE(files::Exists(folder));

    EXPECT_EQ(ImportResult::kUnreadable, ImportExchangeFile(folder + "\\in.txt", Lists(received_)));
    // One box for the whole test: the failed import shows it, and the two failed writes report
    // through their return value alone.
    EXPECT_EQ(Lines{"Unable to Open File; Import Failed."}, boxes_.Texts());
}

TEST_F(ExchangeFilesTest, TheReaderRefusesOtherVersionsAndFilesWithoutSource)
{
    // An entry is placed first so that the check after the loop can prove that a refused file
    // neither adds films nor clears the list.
    received_.AppendFileEntry("Kept", "Lee", "*", ExchangeValues());
    struct Case {
        const char* what;
        std::string text;
        ImportResult result;
        std::string box;
    };
    const std::string kVersion = "Program Version Is Not Compatible With Imported Movie List.";
    const std::string kSource = "Can Not Identify Source; File Is Corrupt.";
    // The version is checked before the source, so an empty file counts as incompatible. The last
    // source is 31 letters plus '*', 32 characters in all.
    const Case cases[] = {
        {"protocol 3", File({"Alien"}, "3\r\nSam*\r\n"), ImportResult::kIncompatible, kVersion},
        {"an empty file", "", ImportResult::kIncompatible, kVersion},
        {"a source without '*'", File({"Alien"}, "2\r\nSam\r\n"), ImportResult::kNoSource, kSource},
        {"no source line", "2", ImportResult::kNoSource, kSource},
        {"a source longer than 31", File({"Alien"}, "2\r\n" + std::string(31, 's') + "*\r\n"), ImportResult::kNoSource,
         kSource},
    };
    for (const Case& c : cases) {
        boxes_.Clear();
        EXPECT_EQ(c.result, Import(c.text)) << c.what;
        ASSERT_EQ(1u, boxes_.Count()) << c.what;
        EXPECT_EQ(c.box, boxes_.LastText()) << c.what;
        EXPECT_FALSE(boxes_.Boxes()[0].hasCaption) << c.what;
        EXPECT_EQ(ui::kIconError, boxes_.Boxes()[0].flags) << c.what;
    }
    EXPECT_EQ(Lines{"Kept"}, received_.Names());
}

TEST_F(ExchangeFilesTest, TheReaderSkipsKnownFilmsAndCutsLongValues)
{
    main_.AddSortedName("Matrix, The");
    quarantine_.AddSortedName("Cats");
    // "the matrix" and "CATS" are known and skipped, and the empty title is dropped. Alien stays
    // twice, since films are compared with the main and quarantine lists and not with those just
    // read.
    std::string text = File({"the matrix", "CATS", "Alien", "Alien", "A|b^c", std::string(120, 'T'), ""}, "2\nS|m*\n");
    // LF without CR is read too, and a value past 49 characters is cut.
    text.replace(text.find("A1\r\n"), 4, std::string(60, 'v') + "\n");
    // Reading stops at the "end" line, so the text added after it must have no effect.
    ASSERT_EQ(ImportResult::kImported, Import(text + "\r\nignored"));
    EXPECT_EQ((Lines{"Alien", "Alien", "A0b0c", std::string(109, 'T')}), received_.Names());
    // The first "A1" line belongs to the first Alien. As the second value it is the format; in the
    // file the format follows the medium directly, whereas in a record on the connection the disc
    // comes between them.
    EXPECT_EQ(std::string(49, 'v'), received_.Items()[0]->Format);
    EXPECT_EQ("A0", received_.Items()[0]->Medium);
    EXPECT_EQ("A12", received_.Items()[0]->Frequency);
    EXPECT_EQ("S0m", received_.Items()[0]->Source);
    EXPECT_EQ(0u, boxes_.Count());
}

TEST_F(ExchangeFilesTest, AFilmCutShortByTheEndIsDropped)
{
    std::string text = File({"Alien", "Ran"});
    // The cut removes Ran's sixth value and everything after it, the "end" line included. Ran is
    // left with a title and five values, too few for a film, yet the import still succeeds with
    // Alien.
    text = text.substr(0, text.rfind("R5\r\n"));
    ASSERT_EQ(ImportResult::kImported, Import(text));
    EXPECT_EQ(Lines{"Alien"}, received_.Names());
}

}  // namespace
