// Record texts: a loaded text points into its file text, every other is a
// copy of its own, whatever its length, and copies never depend on the text
// they came from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "store/RecordText.h"

TEST(RecordText, CopiesAndAssignmentsHoldTheirOwnBytesAtEveryLength)
{
    for (size_t length : {0u, 1u, 7u, 8u, 9u, 12u, 13u, 40u}) {
        std::string source(length, 'x');
        for (size_t i = 0; i < length; ++i) source[i] = static_cast<char>('a' + i % 26);
        RecordText text(source);
        EXPECT_EQ(source, text) << length;
        EXPECT_EQ(length, text.size());
        EXPECT_EQ(length == 0, text.empty());
        if (length) {
            EXPECT_NE(source.data(), text.data());
        }

        RecordText copy(text);
        RecordText assigned;
        assigned = text;
        RecordText moved(std::move(copy));
        EXPECT_TRUE(copy.empty());  // a moved-from text is empty
        for (const RecordText* t : {&text, &assigned, &moved}) EXPECT_EQ(source, t->str()) << length;

        // Assigning a piece of its own bytes keeps the right bytes.
        RecordText self(source);
        self = self.view().substr(length / 2);
        EXPECT_EQ(source.substr(length / 2), self.str()) << length;
        RecordText& alias = self;
        self = alias;
        EXPECT_EQ(source.substr(length / 2), self.str()) << length;
    }
}

TEST(RecordText, AKeptTextPointsIntoItsFileAndACopyOfItDoesNot)
{
    auto file = std::make_unique<std::string>("^|Heat (1995)||Shelf A|^");
    std::string_view title = std::string_view(*file).substr(2, 11);
    RecordText kept = RecordText::Kept(title);
    EXPECT_EQ(title.data(), kept.data());
    EXPECT_EQ("Heat (1995)", kept);

    RecordText copy(kept);
    RecordText assigned;
    assigned = kept;
    RecordText moved(RecordText::Kept(title));
    EXPECT_EQ(title.data(), moved.data());  // moving keeps the pointer
    file.reset();                           // the list let its file text go
    EXPECT_EQ("Heat (1995)", copy);
    EXPECT_EQ("Heat (1995)", assigned);

    // Replaced, the text no longer needs the file.
    moved = std::string("Ran");
    EXPECT_EQ("Ran", moved);
}

TEST(RecordText, ComparesWithEveryKindOfText)
{
    RecordText text("Alien");
    std::string same = "Alien";
    EXPECT_TRUE(text == "Alien" && "Alien" == text);
    EXPECT_TRUE(text == same && same == text);
    EXPECT_TRUE(text == std::string_view("Alien"));
    EXPECT_TRUE(text != "alien" && std::string("Aliens") != text);
    EXPECT_TRUE(RecordText("Alien") < RecordText("Aliens"));
    EXPECT_TRUE(RecordText("B") < RecordText("a"));  // bytes, letter case counts
}
