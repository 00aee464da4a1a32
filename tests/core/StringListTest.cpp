// The distinct-name lists behind the choice controls.
#include <gtest/gtest.h>

#include "store/StringList.h"

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(StringList, KeepsInsertionOrderAndExactCaseUniqueness)
{
    StringList list;
    // Eight adds leave five names: the second "VHS" and "DVD" are dropped as duplicates and the
    // empty text is not stored, while "dvd" and "DVD " with its trailing blank count as new names.
    for (const char* name : {"VHS", "DVD", "VHS", "Blu-ray", "DVD", "dvd", "", "DVD "}) list.AddUnique(name);
    EXPECT_EQ(list.Names(), (Names{"VHS", "DVD", "Blu-ray", "dvd", "DVD "}));
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_TRUE(list.Contains("dvd"));
    EXPECT_FALSE(list.Contains("Dvd"));
}

TEST(StringList, FreeNodesEmptiesForTheNextProfile)
{
    StringList list;
    list.AddUnique("Shelf 1");
    list.AddUnique("Shelf 2");
    list.FreeNodes();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(list.Contains("Shelf 1"));
    // Added in the reverse order, so a name or a position left over from before FreeNodes would
    // show in the list.
    list.AddUnique("Shelf 2");
    list.AddUnique("Shelf 1");
    EXPECT_EQ(list.Names(), (Names{"Shelf 2", "Shelf 1"}));
}

TEST(StringList, ManyNamesStayDistinct)
{
    StringList list;
    // 15000 adds of 5000 names: the second and third rounds must neither add a name nor move one.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 5000; ++i) list.AddUnique("Box " + std::to_string(i));
    ASSERT_EQ(list.Count(), 5000u);
    EXPECT_EQ(list.Names().front(), "Box 0");
    EXPECT_EQ(list.Names().back(), "Box 4999");
}

}  // namespace
