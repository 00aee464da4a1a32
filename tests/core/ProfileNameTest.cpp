// Profile names that may and may not become folder names.
#include <gtest/gtest.h>

#include "store/ProfileName.h"

// Runs the name check over one table of accepted and one of refused names, printing whichever name
// fails.
TEST(ProfileName, AcceptsPlainNamesUpToTwentyCharacters)
{
    for (const char* name : {"Anna", "a", "Film Club 2", "12345678901234567890", "Ann.a", "O'Neil"})
        EXPECT_TRUE(IsValidProfileName(name)) << name;
}

TEST(ProfileName, RefusesNamesThatWouldMisleadAPath)
{
    // The 21-digit name is one over the limit; a dot is refused at either end, though "Ann.a"
    // passes.
    for (const char* name : {"", ".", "..", "123456789012345678901", "a\\b", "a/b", "C:", "a*", "a?", "\"a\"", "<a>",
                             "a|b", " Anna", "Anna ", ".Anna", "Anna.", "a\tb"})
        EXPECT_FALSE(IsValidProfileName(name)) << name;
}
