// The database repair; see DatabaseRepair.h.
#include "app/DatabaseRepair.h"

#include "app/Collection.h"
#include "app/MovieListMenu.h"
#include "store/MovieList.h"
#include "store/StringList.h"
#include "store/TextUtil.h"

const char* const kMediumMissingText = "You must enter a medium.";
const char* const kRatingMissingText = "You must enter a rating.";
const char* const kProceedRepairText = "Proceed with database repair?";

std::vector<std::string> RepairRatingChoices()
{
    std::vector<std::string> ratings;
    // Counts down so that the highest rating is the first entry: "10", "9" and so on to "1".
    for (int r = 10; r >= 1; --r) ratings.push_back(std::to_string(r));
    return ratings;
}

namespace {

bool IsMediumEdit(const BulkEdit& edit) { return edit.edit == kMediumFromTo || edit.edit == kMediumForAll; }

}  // namespace

const char* BulkEditRefusal(const BulkEdit& edit)
{
    // Only the new value is checked; an empty from is normal for the two edits that replace
    // everything.
    if (!edit.to.empty()) return nullptr;
    return IsMediumEdit(edit) ? kMediumMissingText : kRatingMissingText;
}

const char* ApplyBulkEdit(const BulkEdit& edit, MovieList& main, StringList& mediumNames, const FileFormat& format)
{
    bool medium = IsMediumEdit(edit);
    bool selective = edit.edit == kMediumFromTo || edit.edit == kRatingFromTo;
    // Checked before anything is changed, so a refused edit leaves both the list and the medium
    // names as they were.
    if (const char* refusal = BulkEditRefusal(edit)) return refusal;
    if (medium) {
        // The typed medium goes into "Frameshelf.dat" as it is stored.
        std::string to = edit.to;
        // Works on a copy, as edit is const. The same cleaned text goes into the films and into
        // mediumNames, so the two cannot differ.
        SanitizeDelimiters(to, format);
        main.ReplaceMediumOrRating(selective ? 0 : 1, 0, edit.from, to);
        mediumNames.AddUnique(to);
    } else {
        // The first argument is 0 to replace only matching values and 1 for all; the second is 0
        // for the medium and 1 for the rating. Choices "7" and "8" turn films rated "7/10" into
        // "8/10".
        main.ReplaceMediumOrRating(selective ? 0 : 1, 1, edit.from + "/10", edit.to + "/10");
    }
    return nullptr;
}

// A title is queued only if DeleteFilm reports success, so a film that was not removed is not
// imported a second time.
void RemoveForReimport(const std::vector<std::string>& titles, Collection& collection, MovieList& queue)
{
    for (const std::string& title : titles)
        if (DeleteFilm(ViewMainList, title, collection))
            queue.AppendImportEntry(title, "Default", "N/A", std::string());
}

std::string NotReimportedText(const std::vector<std::string>& titles)
{
    std::string text = "These movies were removed for the repair but could not be imported again; they stay "
                       "queued for the next mass import:";
    // A long list is cut so that the box still fits on the screen.
    const size_t kShown = 30;
    // With 32 titles the first 30 are listed and the line below adds "... and 2 more"; with
    // exactly 30 no such line appears.
    for (size_t i = 0; i < titles.size() && i < kShown; ++i) text += "\r\n" + titles[i];
    if (titles.size() > kShown) text += "\r\n... and " + std::to_string(titles.size() - kShown) + " more";
    return text;
}
