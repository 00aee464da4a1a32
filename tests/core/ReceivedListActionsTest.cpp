// What the Movie List Exchange dialog does to a received film, and how a
// typed source name is prepared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/ReceivedListActions.h"
#include "platform/ui_recorder.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/StringList.h"
#include "tests/core/ListTestFormats.h"

namespace {

using Lines = std::vector<std::string>;

// The lists and formats used here are globals, so the constructor fills them for each test and the
// destructor empties them again; a film left behind would show up in the next test that compares
// whole lists.
class ReceivedListActionsTest : public ::testing::Test {
protected:
    ReceivedListActionsTest()
    {
        for (FileFormat* format : {&UpcomingFormat, &QuarantineFormat})
            list_test::SetFormat(*format, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;"});
        for (const char* name : {"Alien", "Heat", "Ran"}) ReceivedList.AppendFileEntry(name, "Sam", "*", {});
        // Stored in capitals and from another source, so moving "Heat" meets a duplicate only
        // through a compare that ignores letter case, and the Location tells which record
        // survived.
        UpcomingList.AddSorted("HEAT", "Shop");
    }
    ~ReceivedListActionsTest() override
    {
        ReceivedList.FreeNodes();
        UpcomingList.FreeNodes();
        QuarantineList.FreeNodes();
        UpcomingLocationNames.FreeNodes();
        UpcomingFormat.FreeFieldDefs();
        QuarantineFormat.FreeFieldDefs();
    }
    ui::Recorder boxes_;
};

TEST_F(ReceivedListActionsTest, MovedFilmsLeaveTheReceivedListWhateverTheAnswer)
{
    EXPECT_EQ(ReceivedMove::kAdded, MoveReceivedToUpcoming("Alien"));
    EXPECT_EQ(0u, boxes_.Count());

    // The box opens inside the move, so its answer has to be queued before the call.
    boxes_.Answer(ui::kIdNo);
    EXPECT_EQ(ReceivedMove::kKept, MoveReceivedToUpcoming("Heat"));
    EXPECT_EQ("Movie \"Heat\" Already Exists; Replace?", boxes_.LastText());
    EXPECT_EQ((Lines{"Alien", "HEAT"}), UpcomingList.Names());
    EXPECT_EQ("Shop", UpcomingList.Items()[1]->Location);
    EXPECT_EQ(Lines{"Ran"}, ReceivedList.Names());

    // The No answer above took "Heat" off the received list too, so it is put back, this time from
    // "Kim" to tell the new record from "Shop".
    ReceivedList.AppendFileEntry("Heat", "Kim", "*", {});
    boxes_.Answer(ui::kIdYes);
    EXPECT_EQ(ReceivedMove::kReplaced, MoveReceivedToUpcoming("Heat"));
    EXPECT_EQ("Kim", UpcomingList.FindAnyCase("Heat")->Location);
    EXPECT_EQ(Lines{"Ran"}, ReceivedList.Names());
}

TEST_F(ReceivedListActionsTest, QuarantineAndRemoveTakeTheFilmOff)
{
    ReceivedList.AppendFileEntry("A|b", "Sam", "*", {});
    QuarantineReceived("A|b");
    QuarantineReceived("Ran");
    RemoveReceived("Alien");
    RemoveReceived("Not there");
    // '|' is a delimiter of the quarantine format and is stored as '0'.
    EXPECT_EQ((Lines{"A0b", "Ran"}), QuarantineList.Names());
    EXPECT_EQ(Lines{"Heat"}, ReceivedList.Names());
}

TEST(ReceivedListSearch, TheAddressHoldsTheEscapedTitle)
{
    // The trailing ", The" goes back to the front before the spaces become %20.
    EXPECT_EQ("https://db.example/M/Tsearch?The%20Big%20Sleep",
              ReceivedSearchUrl("https://db.example/", "Big Sleep, The"));
    EXPECT_EQ("https://db.example/M/Tsearch?A%26B%3F%23x", ReceivedSearchUrl("https://db.example/", "A&B?#x"));
}

TEST(ExchangeSource, TypedNamesAreCleanedNormalisedCutAndStarred)
{
    FileFormat format;
    list_test::SetFormat(format, '^', '|', '<', {"MovieName|Order=0|Default=NOTNULL;"});
    // A last argument of 1 normalises the title, 0 leaves its word order and case alone.
    EXPECT_EQ("Sam*", PrepareExchangeSource("Sam", format, 1));
    EXPECT_EQ("S0m0x*", PrepareExchangeSource("S|m^x", format, 0));
    EXPECT_EQ("Gang, The*", PrepareExchangeSource("the gang", format, 1));
    EXPECT_EQ("the gang*", PrepareExchangeSource("the gang", format, 0));
    // Normalising can make a name longer; the '*' always fits.
    EXPECT_EQ("X" + std::string(25, 'x') + ", Th*", PrepareExchangeSource("the " + std::string(26, 'x'), format, 1));
    // The name is cut to 30 characters before the '*' is added, so 40 letters give 31 characters.
    // In the case above, 30 typed characters normalise to 31 and lose the final "e" of ", The".
    EXPECT_EQ(std::string(30, 'y') + "*", PrepareExchangeSource(std::string(40, 'y'), format, 0));
}

}  // namespace
