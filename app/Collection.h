// The lists, name lists and folders that the film commands change, by
// reference: the program's own (TheCollection) or, in tests, lists of their
// own, so that a test never leans on the program's globals.
#pragma once

#include <string>
#include <vector>

class BrokenLinkList;
class FileFormat;
class HistoryList;
class IMDbList;
class MediaList;
class MovieList;
class StringList;
class TrailerList;

struct Collection {
    MovieList& main;
    MovieList& upcoming;
    MovieList& gimme;
    MovieList& importedGimme;
    BrokenLinkList& freeNumbers;
    HistoryList& history;
    IMDbList& imdb;
    MediaList& media;
    TrailerList& trailers;
    StringList& genreNames;
    StringList& locationNames;
    StringList& mediumNames;
    StringList& upcomingLocationNames;
    // The profile folder: covers, galleries and trailer folders lie in it.
    std::string dataFolder;
    // The layout of the main list file, whose delimiters no typed text may
    // carry into a record.
    const FileFormat& mainFormat;
    // Every layout a film's title is written into (main, upcoming, history,
    // film-database and media files): a title is cleaned of all their
    // delimiters.
    std::vector<const FileFormat*> titleFormats;
};

// The program's lists, its profile folder and its current layouts.
Collection TheCollection();
