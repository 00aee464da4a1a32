// The film-database list: the AKA codec, Set and the look-ups, the reader's
// NULL and Exclude rules, and the actor, director and year searches.
#include <gtest/gtest.h>

#include <random>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "store/ApartLoad.h"
#include "store/IMDbList.h"
#include "store/TextUtil.h"
#include "tests/core/ListTestFormats.h"
#include "tests/core/SideListSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

std::vector<std::string> Names(const IMDbList& list)
{
    std::vector<std::string> names;
    for (const auto& e : list.Entries()) names.push_back(e->MovieName.str());
    return names;
}

// MovieName, Director, AKA and Exclude, with the given Defaults.
void SmallFormat(FileFormat& f, const char* excludeDefault = "0")
{
    list_test::SetFormat(f, '^', '|', '<',
                         {"MovieName|Order=0|Default=NOTNULL;", "Director|Order=1|Default=NULL;",
                          "AKA|Order=2|Default=NULL;",
                          (std::string("Exclude|Order=3|Default=") + excludeDefault + ";").c_str()});
}

}  // namespace

TEST(AkaCodec, EncodesAndDecodesFramedItems)
{
    struct Case {
        std::string memory, stored;
    } cases[] = {
        {"A", "<A<"},       {"A\r\nB", "<A<<B<"},
        {"", "<<"},         {"A\rB\nC", "<A\rB\nC<"},  // only CR LF pairs separate items
        {"A\r\n", "<A<<<"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.stored, EncodeAkaList(c.memory, '<')) << c.memory;
        std::string text = c.stored;
        DecodeAkaList(text, '<');
        EXPECT_EQ(c.memory, text) << c.stored;
    }
    struct DecodeOnly {
        std::string stored, memory;
    } decodes[] = {
        {"plain title", "plain title"},  // without a sub-delimiter the text stays
        {"<A<<<", "A\r\n"},
        {"<A<<B", "A"},  // an unpaired last one and its tail are ignored
    };
    for (const DecodeOnly& d : decodes) {
        std::string text = d.stored;
        DecodeAkaList(text, '<');
        EXPECT_EQ(d.memory, text) << d.stored;
    }
}

TEST(IMDbList, SetAppendsOrReplacesEveryFieldAndGetCopies)
{
    IMDbList list;
    list.Set("Zulu", "1", "Zulu", "", "1964", "Cy Endfield", "", "", "War", "Michael Caine", "", "", "", "", "", "", 1);
    list.Set("Alien", "2", "Alien", "", "1979", "", "", "", "", "", "", "", "", "", "", "u", 0);
    EXPECT_EQ((std::vector<std::string>{"Zulu", "Alien"}), Names(list));
    list.Set("Zulu", "1", "Zulu!", "", "", "", "", "", "", "", "", "", "", "", "", "", 0);
    EXPECT_EQ((std::vector<std::string>{"Zulu", "Alien"}), Names(list));

    CurrentIMDbRecord.Clear();
    ASSERT_EQ(1, list.Get("Zulu"));
    EXPECT_EQ("Zulu!", CurrentIMDbRecord.Title);
    EXPECT_EQ("", CurrentIMDbRecord.Director);  // replaced by the empty argument
    EXPECT_EQ(0, CurrentIMDbRecord.Exclude);
    EXPECT_EQ(0, list.Get("zulu"));

    CurrentIMDbRecord.Exclude = 1;
    CurrentIMDbRecord.Clear();
    EXPECT_EQ("1", CurrentIMDbRecord.AGN);  // Clear keeps the id
    EXPECT_EQ("", CurrentIMDbRecord.Title);
    EXPECT_EQ(0, CurrentIMDbRecord.Exclude);

    list.SetExclude("Alien", 1);
    list.Rename("Alien", "Aliens");
    IMDbRecord out;
    ASSERT_EQ(1, list.Get("Aliens", out));
    EXPECT_EQ(1, out.Exclude);
    list.Remove("Zulu");
    EXPECT_EQ((std::vector<std::string>{"Aliens"}), Names(list));
}

TEST(IMDbList, ReaderDropsCaseDuplicatesAndAppliesNullAndExcludeRules)
{
    side_test::LoadLayouts(side_test::CaretFolder());  // the AKA codec uses IMDbFormat's sub-delimiter
    TempFolder folder;
    side_test::DataFolderScope scope(folder.Path());
    FileFormat f;
    SmallFormat(f);
    WriteFile(folder / "in.dat",
              "^|Brazil||null||<B1<<B2<||1|^\r\n"
              "^|alien||Nullah Smith||single||0|^\r\n"
              "^|ALIEN||dropped||x||1|^\r\n"
              "^|Cube||NULL||||NULL|^\r\n"
              "^|Dune||||||2|^\r\n"
              "^|||x||||1|^\r\n"        // no title: belongs to no film
              "^|NULL||x||||1|^\r\n");  // the film called NULL: the title is required, never the marker
    IMDbList list;
    ASSERT_EQ(0, list.Load(folder / "in.dat", f));
    EXPECT_EQ((std::vector<std::string>{"alien", "Brazil", "Cube", "Dune", "NULL"}), Names(list));
    IMDbRecord r;
    list.Get("Brazil", r);
    EXPECT_EQ("", r.Director);  // the word null in small letters marks no director
    EXPECT_EQ("B1\r\nB2", r.AKA);
    EXPECT_EQ(1, r.Exclude);
    list.Get("alien", r);
    EXPECT_EQ("Nullah Smith", r.Director);
    EXPECT_EQ("single", r.AKA);  // without any sub-delimiter: one line
    list.Get("Cube", r);
    EXPECT_EQ(0, r.Exclude);
    list.Get("Dune", r);
    EXPECT_EQ(2, r.Exclude);

    std::string text;
    ASSERT_EQ(0, list.BuildText(f, text));
    EXPECT_EQ("^|alien||Nullah Smith||<single<||0|^\r\n"
              "^|Brazil||NULL||<B1<<B2<||1|^\r\n"
              // An empty value takes the Default as text, as every reader does.
              "^|Cube||NULL||<NULL<||0|^\r\n"
              "^|Dune||NULL||<NULL<||2|^\r\n"
              "^|NULL||x||<NULL<||1|^\r\n",
              text);
}

TEST(IMDbList, EntriesKeepTheirTextsThroughEveryHandOver)
{
    // Loaded texts point into the file text the list keeps: every path that
    // hands entries on, or lets a file text go, must leave each entry's texts
    // readable (a dangling one is read under the address sanitizer).
    side_test::LoadLayouts(side_test::CaretFolder());
    TempFolder folder;
    side_test::DataFolderScope scope(folder.Path());
    FileFormat f;
    SmallFormat(f);
    auto line = [](const std::string& name, const std::string& director) {
        return "^|" + name + "||" + director + "||<" + name + " abroad<<" + name + " elsewhere<||0|^\r\n";
    };
    const std::string first = line("Alphaville Returns", "Director Number One") + line("Brazil Extended", "Terry G.");
    const std::string second = line("Casablanca Revisited", "Michael C.");
    WriteFile(folder / "first.dat", first);
    WriteFile(folder / "second.dat", second);
    auto expectFilm = [](IMDbList& list, const std::string& name, const std::string& director) {
        IMDbRecord r;
        ASSERT_EQ(1, list.Get(name, r)) << name;
        EXPECT_EQ(director, r.Director) << name;
        EXPECT_EQ(name + " abroad\r\n" + name + " elsewhere", r.AKA) << name;
    };

    IMDbList list;
    {
        std::string text = first;
        list.LoadText(text, f);
        text.assign(text.size(), 'x');  // the list keeps a text of its own
    }
    expectFilm(list, "Brazil Extended", "Terry G.");

    // Loads apart, taken over by an empty list and by one with entries; the
    // lists they were read into go with their loads.
    for (bool withEntries : {false, true}) {
        list.Clear();
        if (withEntries) list.LoadText(second, f);
        {
            auto load = std::make_shared<listfile::ApartLoad<IMDbList>>(folder / "first.dat", f);
            list.LoadApart(load);
            std::thread reader([load] { load->Run(); });
            reader.join();
        }
        ASSERT_EQ(withEntries ? 3u : 2u, list.Count());
        expectFilm(list, "Alphaville Returns", "Director Number One");
        if (withEntries) expectFilm(list, "Casablanca Revisited", "Michael C.");
    }

    // A copy owns its texts: it outlives a Clear and a fresh load.
    IMDbRecord copy;
    ASSERT_EQ(1, list.Get("Brazil Extended", copy));
    list.Clear();
    ASSERT_EQ(0, list.Load(folder / "second.dat", f));
    ASSERT_EQ(0, list.Load(folder / "first.dat", f));
    EXPECT_EQ("Terry G.", copy.Director);
    EXPECT_EQ("Brazil Extended abroad\r\nBrazil Extended elsewhere", copy.AKA);

    // Edits, a rename and a removal after the loads; the saved file holds
    // the edits and every other byte as it was read.
    IMDbRecord edited = copy;
    edited.Director = std::string(40, 'd');
    list.Set("Brazil Extended", edited);
    list.Rename("Casablanca Revisited", "Casablanca");
    list.Remove("Alphaville Returns");
    ASSERT_EQ(0, list.Save(folder / "out.dat", f));
    list.Clear();
    EXPECT_EQ(line("Brazil Extended", std::string(40, 'd')) + line("Casablanca Revisited", "Michael C.")
                  .replace(2, 20, "Casablanca"),
              ReadFile(folder / "out.dat"));
    // A saved file loads back byte for byte.
    ASSERT_EQ(0, list.Load(folder / "first.dat", f));
    ASSERT_EQ(0, list.Save(folder / "again.dat", f));
    EXPECT_EQ(first, ReadFile(folder / "again.dat"));
}

TEST(IMDbList, AFilmCalledNullKeepsItsEntryThroughSaveAndLoad)
{
    side_test::LoadLayouts(side_test::DistFolder());
    TempFolder folder;
    side_test::DataFolderScope scope(folder.Path());
    IMDbList list;
    list.Set("Null", "4", "Null", "", "1999", "NULL", "", "", "Drama", "", "", "", "", "", "", "", 0);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(0, list.Save(Config.DataFilePath(kIMDbFile), IMDbFormat));
        list.Clear();
        ASSERT_EQ(0, list.Load(Config.DataFilePath(kIMDbFile), IMDbFormat));
        ASSERT_EQ(1u, list.Count()) << round;
        IMDbRecord r;
        ASSERT_EQ(1, list.Get("Null", r));
        EXPECT_EQ("4", r.AGN);
        EXPECT_EQ("1999", r.Year);
        EXPECT_EQ("", r.Director);  // a field that is not required: the marker empties it
    }
}

TEST(IMDbList, ALoadKeepsTheFirstEntryOfEachNameInNameOrder)
{
    // Shuffled files with names in several letter cases, loaded into an
    // empty list, a list in order and one with an entry appended since.
    // Inserting each entry in turn keeps the first of a name (letter case
    // ignored), the list's own before the file's, in name order.
    side_test::LoadLayouts(side_test::CaretFolder());
    FileFormat f;
    SmallFormat(f);
    std::mt19937 random(5);
    const char* const names[] = {"Alien", "alien", "ALIEN", "Brazil", "Cube", "cube", "Dune", "Eraserhead", "Fargo"};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        std::vector<std::pair<std::string, std::string>> file;
        for (int i = static_cast<int>(random() % 40); i > 0; --i) {
            std::string name = names[random() % 9], director = "D" + std::to_string(i);
            file.emplace_back(name, director);
            text += "^|" + name + "||" + director + "||<x<||0|^\r\n";
        }
        for (int before = 0; before < 3; ++before) {
            IMDbList list;
            std::vector<std::pair<std::string, std::string>> model;  // name, director, in list order
            auto add = [&](const std::string& name, const std::string& director) {
                for (const auto& m : model)
                    if (CompareNoCase(m.first, name) == 0) return;
                auto at = model.begin();
                while (at != model.end() && CompareNoCase(at->first, name) < 0) ++at;
                model.insert(at, {name, director});
            };
            if (before >= 1) {
                list.LoadText("^|Brazil||Old||<x<||0|^\r\n^|dune||Old||<x<||0|^\r\n", f);
                add("Brazil", "Old");
                add("dune", "Old");
            }
            bool appended = before == 2;
            if (appended) list.Set("Aardvark", "", "", "", "", "Z", "", "", "", "", "", "", "", "", "", "", 0);
            list.LoadText(text, f);
            if (appended) {
                // Out of order: the walk from the head (Aardvark is at the end).
                model.push_back({"Aardvark", "Z"});
                std::vector<std::pair<std::string, std::string>> walked = model;
                for (const auto& e : file) {
                    bool known = false;
                    for (const auto& m : walked) known = known || CompareNoCase(m.first, e.first) == 0;
                    if (known) continue;
                    auto at = walked.begin();
                    while (at != walked.end() && CompareNoCase(at->first, e.first) < 0) ++at;
                    walked.insert(at, e);
                }
                model = walked;
            } else {
                for (const auto& e : file) add(e.first, e.second);
            }
            std::vector<std::string> expected;
            for (const auto& m : model) expected.push_back(m.first);
            ASSERT_EQ(expected, Names(list)) << round << " " << before;
            for (const auto& m : model) {
                IMDbRecord r;
                ASSERT_EQ(1, list.Get(m.first, r));
                ASSERT_EQ(m.second, r.Director) << m.first;
            }
        }
    }
}

TEST(IMDbList, SplitActorsKeepsFurtherBlanksAndLimits)
{
    EXPECT_EQ((std::vector<std::string>{"A", "B", " C", "D"}), SplitActors("A, B,  C,D"));
    EXPECT_EQ(std::vector<std::string>{}, SplitActors(""));
    std::string many;
    for (int i = 0; i < 310; ++i) many += (i ? ", n" : "n") + std::to_string(i);
    auto names = SplitActors(many);
    ASSERT_EQ(300u, names.size());
    EXPECT_EQ("n299", names.back());
    auto longName = SplitActors(std::string(150, 'x') + ", y");
    EXPECT_EQ(99u, longName[0].size());
    EXPECT_EQ("y", longName[1]);
}

TEST(IMDbList, SearchesListEachMatchingFilmOnce)
{
    IMDbList list;
    IMDbRecord a;
    a.Actors = "Tom Skerritt, Tom Atkins";
    a.Director = "Ridley Scott";
    a.Year = "1979";
    list.Set("Alien", a);
    IMDbRecord b;
    b.Director = "Terry Gilliam";
    b.Year = "1985";
    list.Set("Brazil", b);
    IMDbRecord c;
    c.Actors = "Someone Else";
    c.Year = "1979";
    list.Set("Cube", c);

    using V = std::vector<std::string>;
    EXPECT_EQ(V{"Alien"}, list.FindByActor("Tom", 5));
    EXPECT_EQ(V{"Brazil"}, list.FindByDirector("gilliam", 5));
    EXPECT_EQ((V{"Alien", "Cube"}), list.FindByYear("1979"));
    EXPECT_EQ(V{}, list.FindByYear("197"));
}
