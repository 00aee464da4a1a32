// Title/comment pairs and the old comments file they are read from.
#include <gtest/gtest.h>

#include "store/KeyValueList.h"
#include "tests/support/TestSupport.h"

#include <string>

namespace {

using testing_support::TempFolder;
using testing_support::WriteFile;

std::string ValueOf(const KeyValueList& list, const std::string& key)
{
    const std::string* value = list.Lookup(key);
    return value ? *value : std::string("<none>");
}

TEST(KeyValueList, SetReplacesAndLookupIsExact)
{
    KeyValueList list;
    list.Set("Alien", "first");
    list.Set("Brazil", "second");
    list.Set("Alien", "changed");
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(ValueOf(list, "Alien"), "changed");
    EXPECT_EQ(ValueOf(list, "Brazil"), "second");
    // Keys differ by case: "alien" doesn't find "Alien".
    EXPECT_EQ(list.Lookup("alien"), nullptr);
    EXPECT_EQ(list.Lookup("Heat"), nullptr);
    list.FreeNodes();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Lookup("Alien"), nullptr);
}

TEST(KeyValueList, LoadPairsReadsCrLfAndLfLines)
{
    TempFolder folder;
    WriteFile(folder / "crlf.txt", "Alien\r\nIn space.\r\nBrazil\r\nPaperwork.\r\n");
    WriteFile(folder / "lf.txt", "Heat\nA bank job.\nRan\nNo line end");
    KeyValueList list;
    list.LoadPairs(folder / "crlf.txt");
    list.LoadPairs(folder / "lf.txt");
    EXPECT_EQ(list.Count(), 4u);
    EXPECT_EQ(ValueOf(list, "Alien"), "In space.");
    EXPECT_EQ(ValueOf(list, "Brazil"), "Paperwork.");
    EXPECT_EQ(ValueOf(list, "Heat"), "A bank job.");
    EXPECT_EQ(ValueOf(list, "Ran"), "No line end");
}

TEST(KeyValueList, LongLinesAreCutWithoutShiftingTheNextPairs)
{
    // The key has 109 + 91 = 200 characters and the value 509 + 300 = 809. The change from upper
    // to lower case marks where the cut must fall.
    const std::string longKey = std::string(109, 'K') + std::string(91, 'k');
    const std::string longValue = std::string(509, 'V') + std::string(300, 'v');
    TempFolder folder;
    // The cut-off rest of a line must be read and dropped. If the 91 'k' were left for the next
    // read, they would become the value, and "short" would become the next key.
    WriteFile(folder / "comments.txt", longKey + "\r\nshort\r\nAlien\r\n" + longValue + "\r\nBrazil\r\nPaperwork.\r\n");
    KeyValueList list;
    list.LoadPairs(folder / "comments.txt");
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(ValueOf(list, std::string(109, 'K')), "short");
    EXPECT_EQ(ValueOf(list, "Alien"), std::string(509, 'V'));
    EXPECT_EQ(ValueOf(list, "Brazil"), "Paperwork.");
}

TEST(KeyValueList, StopsAtAnEmptyKeyLineOrAMissingFile)
{
    TempFolder folder;
    // The blank line stands where a key is due, so reading ends there and the sound Brazil pair
    // behind it isn't added.
    WriteFile(folder / "comments.txt", "Alien\r\nIn space.\r\n\r\nBrazil\r\nPaperwork.\r\n");
    WriteFile(folder / "lastkey.txt", "Heat\r\n");
    KeyValueList list;
    list.LoadPairs(folder / "comments.txt");
    list.LoadPairs(folder / "missing.txt");
    // Pairs add up over several loads, and the missing file before this one leaves them alone. A
    // last key without a value line is kept with an empty value.
    list.LoadPairs(folder / "lastkey.txt");
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(ValueOf(list, "Alien"), "In space.");
    EXPECT_EQ(list.Lookup("Brazil"), nullptr);
    EXPECT_EQ(ValueOf(list, "Heat"), "");
}

}  // namespace
