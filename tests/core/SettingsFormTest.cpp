// The Settings dialog's form: what it shows, what "Apply" stores, when it
// asks before renumbering, and which base addresses it takes.
#include <gtest/gtest.h>

#include "app/SettingsForm.h"
#include "store/DataConfig.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "tests/core/ListTestFormats.h"

namespace {

// Feeds a hand-set Settings record and a three-film global list through the form: FormFromSettings
// fills it, RenumberRequested compares it with the record, and ApplySettingsForm writes it back
// and may renumber the films. The base address is judged apart from this, by IsUsableSubdomain and
// SubdomainRefusalText, against the delimiters of a format. MainMovieList is global, so the
// fixture refills it before each test and empties it afterwards. This helper reads the UGNs in
// list order, so one comparison checks the numbers and the order of the films together.
std::vector<std::string> Ugns(const MovieList& list)
{
    std::vector<std::string> ugns;
    for (const auto& r : list.Items()) ugns.push_back(r->UGN.str());
    return ugns;
}

class SettingsFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list_test::SetFormat(format_, '^', '|', '<', {"AutoSave|Order=0|Default=1;"});
        MainMovieList.FreeNodes();
        // The films go in unsorted, but title, number and UGN agree on one order: Alien 10 a,
        // Brazil 20 b, Casino 30 c.
        MainMovieList.Insert("Casino", "", "", "", "", "", "", "", "", "", "", 30, "c");
        MainMovieList.Insert("Alien", "", "", "", "", "", "", "", "", "", "", 10, "a");
        MainMovieList.Insert("Brazil", "", "", "", "", "", "", "", "", "", "", 20, "b");
    }
    void TearDown() override { MainMovieList.FreeNodes(); }
    FileFormat format_;
};

}  // namespace

TEST_F(SettingsFormTest, TheFormShowsEachFlagCheckedOnlyAtOne)
{
    Settings s;
    s.AssignMovieNumber = kNumberManually;
    s.AutoConvert = 1;
    s.AutoSave = 2;  // any other value is off
    s.AutoIMDb = 0;
    s.IMDbTitleCorrection = 1;
    s.IMDbGenreCorrection = 0;
    s.IMDbAKACorrection = 1;
    s.IMDbSearch = kSearchByTitle;
    s.IMDbSubdomain = "http://films.example/";
    SettingsForm form = FormFromSettings(s);
    EXPECT_EQ(kNumberManually, form.numbering);
    // The stored 1, 2, 0, 1, 0, 1 must come out in this order; a plain test for non-zero would
    // check autoSave.
    EXPECT_EQ((std::vector<bool>{true, false, false, true, false, true}),
              (std::vector<bool>{form.autoConvert, form.autoSave, form.autoIMDb, form.titleCorrection,
                                 form.genreCorrection, form.akaCorrection}));
    EXPECT_EQ(kSearchByTitle, form.search);
    EXPECT_EQ("http://films.example/", form.subdomain);
}

TEST_F(SettingsFormTest, OnlyAChangedNumberingAsksFirst)
{
    struct Case {
        int16_t stored, checked;
        // The numbering to ask about, or -1 when the checked one is already stored and no question
        // is needed.
        int expected;
    } cases[] = {
        {kNumberById, kNumberById, -1},
        {kNumberById, kNumberByAlphabet, kNumberByAlphabet},
        {kNumberByAlphabet, kNumberManually, kNumberManually},
        {kNumberManually, kNumberById, kNumberById},
    };
    for (const Case& c : cases) {
        Settings s;
        s.AssignMovieNumber = c.stored;
        SettingsForm form = FormFromSettings(s);
        form.numbering = c.checked;
        EXPECT_EQ(c.expected, RenumberRequested(form, s)) << c.stored << " -> " << c.checked;
    }
}

TEST_F(SettingsFormTest, ApplyRenumbersOnlyWhenTheQuestionWasAnsweredYes)
{
    Settings s;
    s.AssignMovieNumber = kNumberById;
    s.UnusedFlag = 1;
    SettingsForm form = FormFromSettings(s);
    form.numbering = kNumberByAlphabet;
    form.autoSave = false;
    form.search = kSearchByTitle;
    form.subdomain = "https://films.example/";

    ApplySettingsForm(form, false, s, MainMovieList);  // answered No
    // A No leaves both the stored numbering and the UGNs alone, so the record still matches the
    // list.
    EXPECT_EQ(kNumberById, s.AssignMovieNumber);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Ugns(MainMovieList));
    EXPECT_EQ(0, s.AutoSave);  // the rest of Apply goes on
    // The test sets no form field for this flag; Apply clears the stored 1 by itself.
    EXPECT_EQ(0, s.UnusedFlag);
    EXPECT_EQ(kSearchByTitle, s.IMDbSearch);
    EXPECT_EQ("https://films.example/", s.IMDbSubdomain);

    ApplySettingsForm(form, true, s, MainMovieList);  // Yes: 1, 2, 3 in title order
    EXPECT_EQ(kNumberByAlphabet, s.AssignMovieNumber);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), Ugns(MainMovieList));
    // Numbering by id goes back to the numbers the films were inserted with, whatever the alphabet
    // numbering gave them.
    form.numbering = kNumberById;
    ApplySettingsForm(form, true, s, MainMovieList);
    EXPECT_EQ((std::vector<std::string>{"10", "20", "30"}), Ugns(MainMovieList));
    // Manual numbering changes the stored mode only; the UGNs stay as the last renumbering left
    // them.
    form.numbering = kNumberManually;
    ApplySettingsForm(form, true, s, MainMovieList);
    EXPECT_EQ((std::vector<std::string>{"10", "20", "30"}), Ugns(MainMovieList));
    EXPECT_EQ(kNumberManually, s.AssignMovieNumber);
}

TEST_F(SettingsFormTest, TheBaseAddressIsAWebAddressEndingInASlash)
{
    for (const char* good : {"http://127.0.0.1:8080/", "https://www.imdb.com/", "HTTPS://films.example/site/"})
        EXPECT_TRUE(IsUsableSubdomain(good, format_)) << good;
    for (const char* bad : {"", "www.imdb.com/", "https://www.imdb.com", "ftp://films.example/", "http://", "http:///",
                            "file:///C:/films/", "https://films.example/a|b/", "http://x^y/", "http://x</"})
        EXPECT_FALSE(IsUsableSubdomain(bad, format_)) << bad;
    EXPECT_EQ("The IMDb Subdomain must be a web address that begins with \"http://\" or \"https://\" and ends in "
              "\"/\", without the character \"^\", the character \"|\" or the character \"<\".",
              SubdomainRefusalText(format_));
    // Delimiters no message box can show are named.
    struct Case {
        // Row, field and sub-field delimiter, in the order the text names them. A printable one
        // like "~" is quoted, a control character gets its name and number, and \xe9 is both
        // quoted and numbered.
        char delimiters[3];
        const char* named;
    } cases[] = {
        {{'\x1e', '\x1f', '\x1d'},
         "the record separator (character 30), the unit separator (character 31) or the group separator (character "
         "29)"},
        {{'\x01', '\x7f', '~'},
         "the start of heading (character 1), the delete (character 127) or the character \"~\""},
        {{'\xe9', '\xa0', '\x1c'},
         "the character \"\xe9\" (character 233), the no-break space (character 160) or the file separator "
         "(character 28)"},
    };
    for (const Case& c : cases) {
        FileFormat format;
        format.RowDelimit = c.delimiters[0];
        format.FieldDelimit = c.delimiters[1];
        format.FieldSubDelimit = c.delimiters[2];
        std::string text = SubdomainRefusalText(format);
        EXPECT_EQ(std::string(", without ") + c.named + ".", text.substr(text.find(", without"))) << c.named;
    }
}
