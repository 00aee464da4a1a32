// The free movie numbers: an ascending set without duplicates.
#include <gtest/gtest.h>

#include <vector>

#include "store/BrokenLinkList.h"
#include "tests/core/SideListSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(BrokenLinkList, InsertKeepsAnAscendingSetAndPopTakesTheSmallest)
{
    BrokenLinkList set;
    for (int n : {5, 2, 9, 2}) set.Insert(n);
    EXPECT_EQ((std::vector<int32_t>{2, 5, 9}), set.Numbers());
    EXPECT_EQ(2, set.PopSmallest());
    EXPECT_EQ(5, set.PopSmallest());
    EXPECT_EQ(9, set.PopSmallest());
    EXPECT_EQ(0, set.PopSmallest());
}

TEST(BrokenLinkList, LoadDropsRepeatsAndReadsNonNumbersAsZero)
{
    side_test::LoadLayouts(side_test::CaretFolder());
    TempFolder folder;
    WriteFile(folder / "a.dat", "^|7|^\r\n^|3|^\r\n^|7|^\r\n");
    BrokenLinkList set;
    set.Load(folder / "a.dat", BrokenLinkFormat);
    EXPECT_EQ((std::vector<int32_t>{3, 7}), set.Numbers());

    WriteFile(folder / "b.dat", "^|NULL|^\r\n^||^\r\n^|12abc|^\r\n");
    BrokenLinkList odd;
    odd.Load(folder / "b.dat", BrokenLinkFormat);  // the empty one is required: dropped
    EXPECT_EQ((std::vector<int32_t>{0, 12}), odd.Numbers());
    // A 0 is taken first; the caller then numbers the film as if the set were empty.
    EXPECT_EQ(0, odd.PopSmallest());
}
