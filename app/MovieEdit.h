// The add/edit form of a film: what the form shows when it opens, and what
// a Save does with what the user typed (checks, the new or changed record,
// the movie id, the side lists, the film's folders, the number/tags and the
// upcoming-list question). Portable: the dialog reads its controls into a
// MovieForm, calls SaveMovieForm and refreshes the list as the result says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Collection.h"
#include "platform/ui.h"
#include "store/TextUtil.h"

struct MovieView;

// The values of the form's fields, as typed or as shown.
struct MovieForm {
    std::string title;
    std::string aka;
    MultiValue genres;
    std::string presence;
    std::string location;
    std::string medium;
    std::string rating;  // the rating box: "10" down to "0", or empty
    std::string filePath;
    std::string barcode;
    std::string comments;
    bool series = false;  // "Series/Box Set" rather than "Single"
    std::string members;  // the series members, one per line
    std::string number;   // Number/Tag
};

// The mode the dialog is opened in (App.editMode).
enum MovieEditMode : int { kEditModeAdd = 1, kEditModeEdit = 2, kEditModeShift = 3 };

// The entries of the Presence and Rating lists, in list order.
const std::vector<std::string>& PresenceChoices();  // "Present", "Absent"
const std::vector<std::string>& RatingChoices();    // "10", "9", ... "0"

// What the form shows when it opens.
struct MovieFormFill {
    enum Controls {
        kAllControls,  // every control in use
        // The upcoming list: all but Title and Location disabled; those two
        // show the form's title and location (an entry being edited).
        kTitleAndLocation,
    };
    Controls controls = kAllControls;
    // Presence and Rating receive their entries, and the form's values are
    // shown; false on the upcoming and Gimme views, where nothing is shown.
    bool showValues = false;
    // Genre 1 and Medium select their first entry (add and shift).
    bool firstGenreAndMedium = false;
    // The texts to show; an empty choice selects nothing.
    MovieForm form;
};

// `current` is the film being edited (CurrentMovie), or for a shift the
// upcoming title in its MovieName.
MovieFormFill FillMovieForm(int editMode, int view, const MovieView& current, const FileFormat& mainFormat);

// The settings a Save reads.
struct MovieEditSettings {
    int assignMovieNumber = 1;  // 0 alphabetical, 1 by id, 2 typed
    int autoConvert = 1;
    int autoIMDb = 0;
};

struct MovieEditContext {
    int editMode = kEditModeAdd;
    int view = 0;
    // The title of the film or upcoming entry being edited (CurrentMovie's
    // MovieName); for a shift the upcoming title.
    std::string originalName;
    MovieEditSettings settings;
    // The owner of the messages and of the upcoming-list question.
    ui::Window owner = nullptr;
};

// The texts of the refusals.
extern const char* const kNoTitleText;           // "You must supply a movie name."
extern const char* const kNoNumberText;          // "You must assign this movie a number/tag."
extern const char* const kNoMembersText;         // "You must enter at least one member of the series."
extern const char* const kMovieExistsText;       // "Movie Already Exists."
extern const char* const kRemoveUpcomingFormat;  // "Remove \"%s\" From Upcoming List?"

struct MovieSaveResult {
    enum Outcome {
        kRefused,        // a message was shown; the form stays open as typed
        kStored,         // the film was stored; the form closes
        kNothingStored,  // a Gimme view: the form closes, nothing changed
    };
    Outcome outcome = kRefused;
    std::string title;  // the title as stored
    int32_t movieId = 0;
    // "AutoIMDb": the Movie Info window opens next on the new film, before
    // the list is refreshed.
    bool openMovieInfo = false;
    // The list to show afterwards: the main list (view 0) or the upcoming
    // list (view 1, after a shift or an upcoming entry), and the title to
    // select in it (empty: none).
    int viewAfter = 0;
    std::string selectName;
};

// Checks the form, stores the film and keeps the side lists in step, as
// Save does. The messages and the question go through the ui seam.
MovieSaveResult SaveMovieForm(const MovieForm& typed, const MovieEditContext& context, Collection& collection);

// The id a new film takes: the smallest free number that no film uses (free
// numbers that a film uses are dropped), else the count plus one when that
// is unused, else the largest id in use plus one. The number is taken off
// the free numbers.
int32_t TakeMovieId(const MovieList& main, BrokenLinkList& freeNumbers);

// Today's date as the program writes it, "%i/%i/%i", of the local clock.
std::string TodayText();
