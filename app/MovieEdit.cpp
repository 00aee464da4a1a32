// The add/edit form of a film; see MovieEdit.h.
#include "app/MovieEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/clock.h"
#include "platform/files.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/StringList.h"

const char* const kNoTitleText = "You must supply a movie name.";
const char* const kNoNumberText = "You must assign this movie a number/tag.";
const char* const kNoMembersText = "You must enter at least one member of the series.";
const char* const kMovieExistsText = "Movie Already Exists.";
const char* const kRemoveUpcomingFormat = "Remove \"%s\" From Upcoming List?";

namespace {

// Field limits of the form's texts.
constexpr size_t kGenreLimit = 99;
constexpr size_t kPresenceLimit = 9;
constexpr size_t kRatingLimit = 4;

std::string Cut(const std::string& text, size_t limit) { return text.size() > limit ? text.substr(0, limit) : text; }

// A typed text, cleaned of the delimiters of every layout given.
std::string Clean(std::string text, const std::vector<const FileFormat*>& formats)
{
    for (const FileFormat* format : formats)
        if (format) SanitizeDelimiters(text, *format);
    return text;
}

// The member box without its empty lines, lines joined by CR LF: a line
// break typed after the last member gives no empty member.
std::string MemberLines(const std::string& text)
{
    std::string out, line;
    auto flush = [&] {
        if (line.empty()) return;
        if (!out.empty()) out += "\r\n";
        out += line;
        line.clear();
    };
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            flush();
        } else {
            line += c;
        }
    }
    flush();
    return out;
}

void Refuse(const MovieEditContext& context, const char* text)
{
    ui::Message(context.owner, text, nullptr, ui::kIconError);
}

// Another record than `self` whose title equals `title` ignoring case.
bool OtherHasTitle(const MovieList& list, const std::string& title, const MovieRecord* self)
{
    const MovieRecord* found = list.FindAnyCase(title);
    if (!found) return false;
    if (found != self) return true;
    // Records of equal titles that a loaded file kept: any other counts.
    for (const auto& r : list.Items())
        if (r.get() != self && EqualsNoCase(r->MovieName.view(), title)) return true;
    return false;
}

// The record a save writes, from the cleaned form.
struct Cleaned {
    std::string title, aka, genre, presence, location, medium, rating, filePath, barcode, comments, subEntry, number;
    MultiValue genres;
};

Cleaned CleanForm(const MovieForm& typed, const Collection& c)
{
    const std::vector<const FileFormat*> main = {&c.mainFormat};
    Cleaned out;
    out.title = Clean(typed.title, c.titleFormats.empty() ? main : c.titleFormats);
    out.aka = Clean(typed.aka, main);
    for (size_t i = 0; i < out.genres.size(); ++i) out.genres[i] = Clean(Cut(typed.genres[i], kGenreLimit), main);
    out.genre = JoinMultiValue(out.genres);
    out.presence = Clean(Cut(typed.presence, kPresenceLimit), main);
    out.location = Clean(typed.location, c.titleFormats.empty() ? main : c.titleFormats);
    if (out.location.empty()) out.location = "Default";
    out.medium = Clean(typed.medium, main);
    // No rating chosen leaves the field empty rather than storing "/10".
    std::string rating = Cut(typed.rating, kRatingLimit);
    out.rating = rating.empty() ? std::string() : rating + "/10";
    out.filePath = Clean(typed.filePath, main);
    out.barcode = Clean(typed.barcode, main);
    out.comments = Clean(typed.comments, main);
    out.number = Clean(typed.number, main);
    return out;
}

void AskToRemoveUpcoming(const std::string& title, const std::string& shiftedName, const MovieEditContext& context,
                         Collection& c)
{
    std::string name;
    if (c.upcoming.Contains(title)) {
        name = title;
    } else if (context.editMode == kEditModeShift && !shiftedName.empty() && c.upcoming.Contains(shiftedName)) {
        // The shifted title may have been reshaped by the title normaliser
        // ("The Matrix" stored as "Matrix, The"): its upcoming entry is
        // still the one the user moved.
        name = shiftedName;
    } else {
        return;
    }
    std::string question(std::strlen(kRemoveUpcomingFormat) + name.size(), '\0');
    question.resize(
        static_cast<size_t>(std::snprintf(&question[0], question.size() + 1, kRemoveUpcomingFormat, name.c_str())));
    if (ui::Message(context.owner, question.c_str(), "Confirmation", ui::kYesNo | ui::kIconQuestion) == ui::kIdYes)
        c.upcoming.RemoveAnyCase(name, true);
}

// Makes `folder` and its parent; a folder that exists already is fine.
void MakeFilmFolder(const std::string& parent, int32_t movieId)
{
    if (!files::IsFolder(parent)) files::MakeFolder(parent);
    std::string folder = files::JoinPath(parent, std::to_string(movieId));
    if (!files::IsFolder(folder)) files::MakeFolder(folder);
}

// Moves a side list's entry to the new title; an entry left under the new
// title by a film that no longer exists would hide the renamed film's own.
template <typename List>
void RenameSideEntry(List& list, const std::string& oldName, const std::string& newName)
{
    if (oldName == newName) return;
    list.Remove(newName);
    list.Rename(oldName, newName);
}

MovieSaveResult SaveToMainList(const Cleaned& v, const MovieEditContext& context, Collection& c)
{
    MovieSaveResult result;
    const MovieEditSettings& s = context.settings;
    std::string title = v.title;
    std::string location = v.location;
    NormalizeTitle(title, s.autoConvert);
    NormalizeTitle(location, s.autoConvert);
    std::string number = s.assignMovieNumber == kNumberManually ? v.number : std::string();

    const MovieRecord* old = context.editMode == kEditModeEdit ? c.main.FindExact(context.originalName) : nullptr;
    bool editing = old != nullptr;
    int32_t movieId = 0;
    if (editing) {
        // The conflict is checked before the old record goes, so that a
        // refused rename leaves the film as it was.
        if (OtherHasTitle(c.main, title, old)) {
            Refuse(context, kMovieExistsText);
            return result;
        }
        MovieRecord kept = *old;
        movieId = old->AGN;
        c.main.Remove(context.originalName, true);
        if (c.main.Insert(title, v.subEntry, location, v.genre, v.presence, v.medium, v.rating, v.filePath, v.barcode,
                          v.aka, v.comments, movieId, number) != 0) {
            c.main.Insert(kept);
            Refuse(context, kMovieExistsText);
            return result;
        }
    } else {
        // An add, a shift, or an edit of a film that is no longer in the
        // list: a new film with an id of its own.
        movieId = TakeMovieId(c.main, c.freeNumbers);
        if (c.main.Insert(title, v.subEntry, location, v.genre, v.presence, v.medium, v.rating, v.filePath, v.barcode,
                          v.aka, v.comments, movieId, number) != 0) {
            c.freeNumbers.Insert(movieId);
            Refuse(context, kMovieExistsText);
            return result;
        }
    }
    for (const std::string& genre : v.genres)
        if (!genre.empty()) c.genreNames.AddUnique(genre);

    if (editing) {
        RenameSideEntry(c.imdb, context.originalName, title);
        RenameSideEntry(c.history, context.originalName, title);
        RenameSideEntry(c.media, context.originalName, title);
    } else {
        c.history.Set(title, TodayText(), "0");
    }
    c.locationNames.AddUnique(location);
    if (!v.medium.empty()) c.mediumNames.AddUnique(v.medium);
    if (!editing) {
        MakeFilmFolder(files::JoinPath(c.dataFolder, "Gallery"), movieId);
        MakeFilmFolder(files::JoinPath(c.dataFolder, "Trailers"), movieId);
    }
    c.main.RenumberUgn(s.assignMovieNumber);

    // The question comes before the Movie Info window that "AutoIMDb" opens.
    AskToRemoveUpcoming(title, context.originalName, context, c);

    result.outcome = MovieSaveResult::kStored;
    result.title = title;
    result.movieId = movieId;
    result.openMovieInfo = !editing && s.autoIMDb == 1;
    if (context.editMode == kEditModeShift) {
        result.viewAfter = ViewUpcomingList;
    } else {
        result.viewAfter = ViewMainList;
        result.selectName = title;
    }
    return result;
}

MovieSaveResult SaveToUpcomingList(const Cleaned& v, const MovieEditContext& context, Collection& c)
{
    MovieSaveResult result;
    std::string title = v.title;
    std::string location = v.location;
    NormalizeTitle(title, context.settings.autoConvert);
    NormalizeTitle(location, context.settings.autoConvert);
    const MovieRecord* old = context.editMode == kEditModeEdit ? c.upcoming.FindExact(context.originalName) : nullptr;
    if (OtherHasTitle(c.upcoming, title, old)) {
        Refuse(context, kMovieExistsText);
        return result;
    }
    if (old) c.upcoming.RemoveName(context.originalName);
    c.upcoming.AddSorted(title, location);
    c.upcomingLocationNames.AddUnique(location);
    result.outcome = MovieSaveResult::kStored;
    result.title = title;
    result.viewAfter = ViewUpcomingList;
    result.selectName = title;
    return result;
}

}  // namespace

const std::vector<std::string>& PresenceChoices()
{
    static const std::vector<std::string> choices = {"Present", "Absent"};
    return choices;
}

const std::vector<std::string>& RatingChoices()
{
    static const std::vector<std::string> choices = {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
    return choices;
}

MovieFormFill FillMovieForm(int editMode, int view, const MovieView& current, const FileFormat& mainFormat)
{
    MovieFormFill fill;
    if (view == ViewUpcomingList) {
        fill.controls = MovieFormFill::kTitleAndLocation;
        // An entry being edited shows what it holds, as a user expects.
        if (editMode == kEditModeEdit) {
            fill.form.title = current.MovieName;
            fill.form.location = current.Location;
        }
        return fill;
    }
    if (view != ViewMainList) return fill;
    fill.showValues = true;
    MovieForm& f = fill.form;
    if (editMode != kEditModeEdit) {
        fill.firstGenreAndMedium = true;
        f.presence = "Present";
        f.rating = "10";
        f.filePath = current.FilePath;
        if (editMode == kEditModeShift) f.title = current.MovieName;
        return fill;
    }
    f.title = current.MovieName;
    f.aka = current.AKA;
    f.filePath = current.FilePath;
    f.barcode = current.Barcode;
    f.location = current.Location;
    f.comments = current.Comments;
    f.number = current.UGN;
    SplitMultiValue(f.genres, current.Genre);
    f.presence = current.Presence;
    f.medium = current.Medium;
    // "7/10" selects 7; a text too short to hold "/10" selects nothing.
    if (current.Rating.size() >= 4) f.rating = current.Rating.substr(0, current.Rating.size() - 3);
    f.series = MovieList::SubListEditText(current.SubEntry, mainFormat, f.members);
    return fill;
}

MovieSaveResult SaveMovieForm(const MovieForm& typed, const MovieEditContext& context, Collection& c)
{
    MovieSaveResult refused;
    if (typed.title.empty()) {
        Refuse(context, kNoTitleText);
        return refused;
    }
    if (typed.number.empty() && context.settings.assignMovieNumber == kNumberManually &&
        context.view != ViewUpcomingList) {
        Refuse(context, kNoNumberText);
        return refused;
    }
    Cleaned v = CleanForm(typed, c);
    if (typed.series) {
        std::string members = MemberLines(Clean(typed.members, {&c.mainFormat}));
        if (members.empty()) {
            Refuse(context, kNoMembersText);
            return refused;
        }
        v.subEntry = MovieList::EncodeSubList(members, c.mainFormat);
    } else {
        v.subEntry = "SINGLE";
    }
    switch (context.view) {
    case ViewMainList: return SaveToMainList(v, context, c);
    case ViewUpcomingList: return SaveToUpcomingList(v, context, c);
    default: {
        MovieSaveResult nothing;
        nothing.outcome = MovieSaveResult::kNothingStored;
        nothing.viewAfter = context.view;
        return nothing;
    }
    }
}

int32_t TakeMovieId(const MovieList& main, BrokenLinkList& freeNumbers)
{
    std::unordered_set<int32_t> used;
    used.reserve(main.Count());
    int32_t largest = 0;
    for (const auto& r : main.Items()) {
        used.insert(r->AGN);
        largest = std::max(largest, r->AGN);
    }
    while (freeNumbers.Count() > 0) {
        int32_t number = freeNumbers.PopSmallest();
        if (number > 0 && !used.count(number)) return number;
    }
    int64_t next = static_cast<int64_t>(main.Count()) + 1;
    if (next <= INT32_MAX && !used.count(static_cast<int32_t>(next))) return static_cast<int32_t>(next);
    return largest < INT32_MAX ? largest + 1 : 0;
}

std::string TodayText()
{
    clk::DateTime now = clk::LocalNow();
    return std::to_string(now.year) + "/" + std::to_string(now.month) + "/" + std::to_string(now.day);
}
