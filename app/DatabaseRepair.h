// The database repair as portable code: the bulk medium and rating edits,
// and the duplicate-id repair that removes the films sharing a movie id
// from every list and file and queues their titles for a new import.
#pragma once

#include <string>
#include <vector>

class FileFormat;
class MovieList;
class StringList;
struct Collection;

// The four bulk edits, one of which is chosen at any time.
enum RepairEdit { kMediumFromTo, kMediumForAll, kRatingFromTo, kRatingForAll };

struct BulkEdit {
    RepairEdit edit = kMediumFromTo;
    std::string from;  // the "From" choice of the two selective edits
    std::string to;    // the "To" choice, or the "Replace all with" value
};

// The ratings the rating lists offer: "10" down to "1".
std::vector<std::string> RepairRatingChoices();

// The message that refuses an edit without its value; null when it can run.
const char* BulkEditRefusal(const BulkEdit& edit);
// Applies the edit to `main`: a typed medium is cleaned of the delimiters
// of `format` and added to `mediumNames`; ratings are "N/10". Null when
// done, else the message that refuses an empty value (nothing changed).
const char* ApplyBulkEdit(const BulkEdit& edit, MovieList& main, StringList& mediumNames, const FileFormat& format);

// The duplicate-id repair of each title, in order: the film is deleted as
// the movie lists' Delete deletes it (its film-database, history and media
// records; the gallery, trailers, cover and id once no other film shares
// that id) and its title is queued on `queue` (MassImportList) with
// location "Default" and medium "N/A".
void RemoveForReimport(const std::vector<std::string>& titles, Collection& collection, MovieList& queue);

// The message that lists the titles a repair removed but could not import
// again; they stay queued.
std::string NotReimportedText(const std::vector<std::string>& titles);

extern const char* const kMediumMissingText;  // "You must enter a medium."
extern const char* const kRatingMissingText;  // "You must enter a rating."
extern const char* const kProceedRepairText;  // "Proceed with database repair?"
