// A collection of its own for the film-command tests: every list the
// commands change, an empty profile folder, the main list's layout and a
// fixed clock, handed to the code under test as a Collection.
#pragma once

#include <string>
#include <vector>

#include "app/Collection.h"
#include "platform/clock.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/StringList.h"
#include "store/TrailerList.h"
#include "tests/core/ListTestFormats.h"
#include "tests/support/TestSupport.h"

namespace collection_test {

// Holds its lists by value, so each test works on films of its own. The clock, however, belongs to
// the whole program: two such objects alive at once would share it, and the first to go would take
// it from the other.
class OwnCollection {
public:
    OwnCollection()
    {
        // The Orders run from 0 to 12 without a gap, and MovieName is the one field that must not
        // be empty.
        list_test::SetFormat(format, '^', '|', '<',
                             {"MovieName|Order=0|Default=NOTNULL;", "SubEntry|Order=1|Default=SINGLE;",
                              "Location|Order=2|Default=NULL;", "Genre|Order=3|Default=NULL;",
                              "Presence|Order=4|Default=NULL;", "Medium|Order=5|Default=NULL;",
                              "Rating|Order=6|Default=NULL;", "FilePath|Order=7|Default=NULL;",
                              "Barcode|Order=8|Default=NULL;", "AKA|Order=9|Default=NULL;",
                              "Comments|Order=10|Default=NULL;", "AGN|Order=11|Default=0;",
                              "UGN|Order=12|Default=NULL;"});
        // Answers 9 March 2024 whatever the flag asks for, so dates written by a command can be
        // compared as fixed texts.
        clk::SetClockForTests([](bool) {
            clk::DateTime t;
            t.year = 2024;
            t.month = 3;
            t.day = 9;
            return t;
        });
    }
    // Takes the fixed clock out again before another test can see it.
    ~OwnCollection() { clk::SetClockForTests(nullptr); }
    // A copy's destructor would end the fixed clock while the original still needs it.
    OwnCollection(const OwnCollection&) = delete;
    OwnCollection& operator=(const OwnCollection&) = delete;

    Collection Refs()
    {
        // The arguments go by position. The four MovieLists share one type, as do the four
        // StringLists, so two swapped by mistake would still compile.
        return Collection{main,     upcoming, gimme,     imported, freeNumbers,       history,       imdb,   media,
                          trailers, genres,   locations, mediums,  upcomingLocations, folder.Path(), format, {&format}};
    }

    // A film of the main list with a few fields set.
    void AddFilm(const std::string& title, int32_t id, const std::string& genre = std::string(),
                 const std::string& rating = std::string(), const std::string& ugn = std::string())
    {
        // Medium, FilePath, Barcode, AKA and Comments are not set and stay as a new record has
        // them.
        MovieRecord r;
        r.MovieName = title;
        r.SubEntry = "SINGLE";
        r.Location = "Shelf";
        r.Genre = genre;
        r.Presence = "Present";
        r.Rating = rating;
        r.AGN = id;
        r.UGN = ugn;
        main.Insert(r);
    }

    // The numbers in the list's own order, so one comparison checks both which films are there and
    // how they are sorted.
    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (const auto& r : main.Items()) ids.push_back(r->AGN);
        return ids;
    }

    std::string Path(const std::string& relative) const { return folder / relative; }

    MovieList main, upcoming, gimme, imported;
    BrokenLinkList freeNumbers;
    HistoryList history;
    IMDbList imdb;
    MediaList media;
    TrailerList trailers;
    StringList genres, locations, mediums, upcomingLocations;
    // Refs() hands out the address of this layout, so a Collection made by it must not outlive
    // this object.
    FileFormat format;
    testing_support::TempFolder folder;
};

}  // namespace collection_test
