// The films the export dialog offers: the subset of the main list chosen by
// genre, medium, location and presence, the scratch list ExportSelection it
// is built in, and the moves of titles between the dialog's two lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/MovieList.h"

// What a criteria group compares with a film's field.
enum CriteriaKind : int16_t {
    KindSingleGenre = 0,    // the first of the film's genres
    KindMultipleGenre = 1,  // all the film's genres
    KindMedium = 2,
    KindLocation = 3,
    KindPresence = 4,
};

// How the chosen values of a group combine: the position in the dialog's
// drop-down lists.
enum Combinator : int16_t { CombineAnd = 0, CombineOr = 1, CombineNot = 2 };

// One group of the subset: the values chosen in one criteria list.
struct CriteriaGroup {
    std::vector<std::string> values;
    int16_t kind = KindSingleGenre;
    int16_t combinator = CombineAnd;
};

// On ExportSelection: appends a copy of the record's MovieName, Location,
// Genre, Presence, Medium, AGN and UGN unless a record of that name is there.
void AddExportCopy(const MovieRecord& record);
// On ExportSelection: appends a record holding only the name.
void AddExportName(const std::string& name);

// The first group adds the films of MainMovieList that pass it to
// ExportSelection; a later group (kind differing from firstKind) keeps only
// the films of ExportSelection that pass it. Comparisons are exact.
//   single genre: AND, OR: the film's first genre is one of the values;
//     NOT: it is none of them.
//   multiple genre: AND, OR: the film has every chosen genre; NOT: it
//     lacks at least one.
//   medium, location, presence: first group AND, OR: the field is one of
//     the values; later group AND: it equals every value, OR: it is one of
//     them; NOT (first or later): it is none of them.
void SelectByCriteria(const CriteriaGroup& group, int16_t firstKind);
void RemoveByCriteria(const CriteriaGroup& group);

// The whole subset: the groups that have values, in the fixed order
// genres, media, locations, presence; the titles in the sort key and order
// given. ExportSelection is empty again afterwards.
std::vector<std::string> BuildSubsetTitles(const std::vector<CriteriaGroup>& groups, int sortKey, int sortOrder);

// The two lists of the dialog after moving the selected titles of `source`
// (indices in any order) to the top of `destination`, in their former order.
// A title the destination holds already is not added a second time; empty
// titles stay where they are.
struct TitleMove {
    std::vector<std::string> source, destination;
    bool moved = false;  // false when nothing was selected
};
TitleMove MoveTitles(const std::vector<std::string>& source, const std::vector<int>& selected,
                     const std::vector<std::string>& destination);
