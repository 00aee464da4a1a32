// The collection the export tests write: 25 films in the main list with
// film-database, media, history and trailer data for some of them, and the
// cover files of every second film in a profile folder. Filled into the
// store's lists in memory, so it holds no delimiter of any layout.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/StringList.h"
#include "store/TrailerList.h"
#include "tests/support/TestSupport.h"

namespace export_fixture {

// In name order, as the main list keeps them.
inline const std::vector<std::string>& Titles()
{
    static const std::vector<std::string> titles = {
        "Alien Nights",  "Blue Harbour",    "City of Glass", "Dark Water",    "Echo Park",
        "Fallen Leaves", "Golden Hour",     "Hidden Valley", "Iron Bridge",   "Jade Moon",
        "Kings Road",    "Last Train",      "Midnight Run",  "North Star",    "Open Sea",
        "Paper Moon",    "Quiet Storm",     "Red Desert",    "Silver Lake",   "Tom & Jerry <\"Uncut\">",
        "Under Fire",    "Vanishing Point", "Winter Light",  "Xanadu Dreams", "Yellow Sky",
    };
    return titles;
}

// The movie id of film i (0-based): a permutation of 1..25.
inline int32_t MovieId(size_t i) { return static_cast<int32_t>((i * 7) % 25 + 1); }
// Every second film has a cover file.
inline bool HasCover(size_t i) { return i % 2 == 1; }

inline std::string Text(const char* format, int value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Empties every list the export reads.
inline void Clear()
{
    MainMovieList.FreeNodes();
    IMDbDataList.Clear();
    MediaRecords.FreeNodes();
    MovieHistory.Clear();
    Trailers.Clear();
    ExportSelection.FreeNodes();
    GenreNames.FreeNodes();
    MediumNames.FreeNodes();
    LocationNames.FreeNodes();
}

// Fills the lists with the 25 films.
inline void Fill()
{
    Clear();
    static const char* const kGenres[] = {"Drama", "Action, Drama", "Comedy", "Drama, Action", "Western"};
    static const char* const kMedia[] = {"DVD", "VHS", "Blu-ray"};
    const auto& titles = Titles();
    for (size_t i = 0; i < titles.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        const std::string& name = titles[i];
        std::string aka = i == 19 ? "Tom and Jerry\r\nT&J" : std::string();
        MainMovieList.Insert(name, "SINGLE", i % 4 == 3 ? "Shelf B" : "Shelf A", kGenres[i % 5],
                             i % 6 == 5 ? "Absent" : "Present", kMedia[i % 3], Text("%d/10", n % 10 + 1),
                             Text("D:\\Films\\%d.avi", n), std::string(), aka, Text("Comment %d", n), MovieId(i),
                             Text("%03d", n));
        if (i != 4 && i != 17) {
            IMDbRecord r;
            r.AGN = std::to_string(MovieId(i));
            r.Title = name;
            r.Year = std::to_string(1950 + n);
            r.Director = Text("Director %d", n);
            r.Summary = i == 19 ? "A cat \"chases\" a mouse,\r\nagain & again." : Text("Summary of film %d.", n);
            r.Rating = Text("%d.5", n % 9);
            r.URL = Text("http://films.example.test/title/tt%07d/", n);
            IMDbDataList.Set(name, r);
        }
        if (i % 3 == 0) {
            MediaInfo m;
            m.Disc = i % 2 ? "2" : "1";
            m.Width = "720";
            m.Height = "576";
            m.Time = "01:40:00";
            MediaRecords.AddOrUpdate(name, m);
        }
        MovieHistory.Set(name, Text("2020/1/%d", n), std::to_string(n % 4));
    }
    for (const char* genre : {"Drama", "Action", "Comedy", "Western"}) GenreNames.AddUnique(genre);
    for (const char* medium : kMedia) MediumNames.AddUnique(medium);
    for (const char* location : {"Shelf A", "Shelf B"}) LocationNames.AddUnique(location);
    Trailers.AddMovie(MovieId(2));
    Trailers.AddPath(MovieId(2), "http://films.example.test/trailers/3.mov");
    Trailers.AddMovie(MovieId(12));
    Trailers.AddPath(MovieId(12), "http://films.example.test/trailers/13a.mov");
    Trailers.AddPath(MovieId(12), "http://films.example.test/trailers/13b.mov");
}

// The profile's "Covers" folder with "<id>.jpg" of every film that has one.
inline void WriteCovers(const std::string& profileFolder)
{
    std::string covers = files::JoinPath(profileFolder, "Covers");
    files::MakeFolder(covers);
    for (size_t i = 0; i < Titles().size(); ++i)
        if (HasCover(i))
            testing_support::WriteFile(files::JoinPath(covers, std::to_string(MovieId(i)) + ".jpg"),
                                       "cover " + std::to_string(MovieId(i)));
}

// Every film of the main list into ExportSelection, in list order.
inline void SelectAll()
{
    ExportSelection.FreeNodes();
    for (const std::string& title : Titles()) ExportSelection.AddSortedName(title);
}

// The folder holding the test templates (a group folder) and the golden pages.
inline std::string TemplatesFolder() { return testing_support::FixturePath("export\\templates"); }
inline std::string GoldenFolder() { return testing_support::FixturePath("export\\golden"); }

}  // namespace export_fixture
