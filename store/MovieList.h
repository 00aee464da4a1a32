// The movie lists: the collection, the upcoming, Gimme and quarantine lists
// and the working lists, with their look-ups, edits, files, sorted views and
// filters. MovieView is the flat copy of one film that dialogs and exports use.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/files.h"
#include "store/DataConfig.h"
#include "store/ListNames.h"
#include "store/NameIndex.h"
#include "store/RecordBlocks.h"
#include "store/RecordText.h"

struct MovieRecord {
    RecordText MovieName;
    RecordText SubEntry;  // "SINGLE", or the series members framed by FieldSubDelimit
    RecordText Location;
    RecordText Genre;     // up to four genres joined by ", "
    RecordText Presence;  // "Present" or "Absent"
    RecordText Medium;
    RecordText Rating;  // a number and "/10"
    RecordText FilePath;
    RecordText Barcode;
    RecordText AKA;
    RecordText Comments;
    RecordText UGN;   // the number/tag shown to the user
    int32_t AGN = 0;  // the movie id
};

struct MovieView {
    std::string MovieName, SubEntry, AKA, Genre, Presence, Location, Medium, Rating, Barcode, FilePath, Comments,
        EntryDate, ViewNumber, UGN, URL;
    int32_t AGN = 0;

    // Empties the fifteen texts; AGN stays.
    void Clear();
};

// Sort keys and orders of the main list (App.sortKey, App.sortOrder).
enum SortKey { SortByName = 0, SortById = 1, SortByNumber = 2, SortByEntryDate = 3 };
enum SortOrder { SortAscending = 0, SortDescending = 1 };
// The lists the main window shows (App.view).
enum ListView { ViewMainList = 0, ViewUpcomingList = 1, ViewGimmeList = 2, ViewImportedGimmeList = 3 };

// The entry date of a film of the collection, from the history list; nullptr
// when it has none (such a film sorts as the earliest date). The date is
// read at once, before the list it lives in can change; a sort looks up
// every film this way without copying a title or a date. Made of a function
// of one title, or of that and one of every title at once (`all`, which the
// sorts use: the history list answers a whole list in one walk).
class EntryDateLookup {
public:
    using One = std::function<const std::string*(std::string_view title)>;
    using All =
        std::function<void(const std::vector<std::string_view>& titles, std::vector<const std::string*>& dates)>;

    EntryDateLookup() = default;
    EntryDateLookup(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, EntryDateLookup> &&
                                                std::is_invocable_r_v<const std::string*, F&, std::string_view>>>
    EntryDateLookup(F one) : one_(std::move(one))
    {
    }
    EntryDateLookup(One one, All all) : one_(std::move(one)), all_(std::move(all)) {}

    explicit operator bool() const { return static_cast<bool>(one_); }
    const std::string* operator()(std::string_view title) const { return one_(title); }
    // The dates of `titles` in turn (all nullptr without a look-up).
    void DatesOf(const std::vector<std::string_view>& titles, std::vector<const std::string*>& dates) const
    {
        if (all_) return all_(titles, dates);
        dates.assign(titles.size(), nullptr);
        if (one_)
            for (size_t i = 0; i < titles.size(); ++i) dates[i] = one_(titles[i]);
    }

private:
    One one_;
    All all_;
};
// The entry dates of MovieHistory, for the views of the collection.
EntryDateLookup HistoryEntryDates();

// Where the ids of removed films go back to and what CheckNumbers consults:
// FreeMovieNumbers unless other hooks are installed (tests); empty hooks
// restore FreeMovieNumbers.
struct FreeNumberHooks {
    std::function<void(int32_t)> insert;
    std::function<bool(int32_t)> contains;
};
void SetFreeNumberHooks(FreeNumberHooks hooks);

class MovieList {
public:
    using Records = std::deque<RecordPtr<MovieRecord>>;

    MovieList();
    ~MovieList();
    MovieList(const MovieList&) = delete;
    MovieList& operator=(const MovieList&) = delete;

    // Building and freeing --------------------------------------------------
    // Frees every record and empties shortText.
    void FreeNodes();
    size_t Count() const { return records_.size(); }
    const Records& Items() const { return records_; }
    std::string shortText = "default";
    // Whether a load gives the locations, genres and media it reads to the
    // name lists (LocationNames and the others, which belong to the GUI
    // thread): the data conversion's own lists, loaded on its thread, do not.
    bool feedsNameLists = true;

    // Files ---------------------------------------------------------------
    // Adds the records of `path` in name order (any case; equal names after
    // those already there, in file order). 0 done (also a missing, empty or
    // unreadable file), 1 out of memory (message shown).
    int Load(const std::string& path, const FileFormat& format);
    // The same on the text of a file already in memory.
    int LoadText(std::string_view text, const FileFormat& format);
    // Builds one record from its text and inserts it. 1 when a required field
    // was empty (the record is dropped).
    int ParseRecord(std::string_view record, const FileFormat& format);
    // The value rule of the movie lists (the NULL marker counts).
    static int ExtractField(std::string& slot, std::string_view value, const FieldDef& def);

    // The four writers, each to `path` (the file of the data folder named
    // beside it). 0 done, 1 failed (message shown, the file left as it was).
    int Save(const std::string& path, const FileFormat& format) const;            // "Frameshelf.dat"
    int SaveUpcoming(const std::string& path, const FileFormat& format) const;    // "Upcoming.dat"
    int SaveQuarantine(const std::string& path, const FileFormat& format) const;  // "Quarantine.dat"
    int SaveGimme(const std::string& path, const FileFormat& format) const;       // "Gimme.dat"

    enum Writer { kMainWriter, kUpcomingWriter, kNameOnlyWriter };
    // The text a writer produces; 1 when the format names a field the writer
    // does not know and the list is not empty.
    int BuildText(Writer writer, const FileFormat& format, std::string& text) const;

    // Adding ----------------------------------------------------------------
    // In name order (any case); 1 when a record of that name exists (any case).
    int Insert(const std::string& MovieName, const std::string& SubEntry, const std::string& Location,
               const std::string& Genre, const std::string& Presence, const std::string& Medium,
               const std::string& Rating, const std::string& FilePath, const std::string& Barcode,
               const std::string& AKA, const std::string& Comments, int32_t AGN, const std::string& UGN);
    int Insert(const MovieRecord& record);
    int AddSorted(const std::string& name, const std::string& location);
    void AddSortedName(const std::string& name);
    // A title from outside (an exchange file, a peer): cleaned of the
    // delimiters of the file it will be stored in, then AddSortedName.
    void AddSortedNameCleaned(const std::string& name, const FileFormat& format);
    // Gimme list: each name not yet on GimmeList (exact) is put at its head;
    // one message per name already there.
    static void AddGimmeNames(const std::vector<std::string>& names);
    static void AddGimme(const std::string& name, const std::string& location);
    // At the head of this list, no test.
    void PrependRequest(const std::string& name, const std::string& requester);
    // Appends at the tail, no test (the export selection).
    void Append(const MovieRecord& record);
    // Appends a film to import (MassImportList): its name, location, medium
    // and, from a folder scan, its file path.
    void AppendImportEntry(const std::string& name, const std::string& location, const std::string& medium,
                           const std::string& path);
    // Reads a name exchange file into ImportedGimmeList. 1 when its closing
    // "end" line was read, else 0.
    static int LoadRequestFile(const std::string& path);

    // Looking up --------------------------------------------------------------
    // The first record of that name (exact / any case), or null.
    const MovieRecord* FindExact(const std::string& name) const;
    const MovieRecord* FindAnyCase(const std::string& name) const;
    void GetView(const std::string& name, MovieView& view) const;
    // The first record with that id / that number text (exact), or null.
    const MovieRecord* FindByAgn(int32_t id) const;
    const MovieRecord* FindByUgn(const std::string& text) const;
    int Contains(const std::string& name) const;
    // Contains for a title from another user's list, in the form NormalizeTitle
    // gives it (autoConvert as the setting); the caller's text stays as it is.
    int ContainsTitle(const std::string& name, int autoConvert) const;
    int IsInMainList(const std::string& name) const;
    // The look-ups that copy a film into CurrentMovie are CurrentMovie.h's.

    // Changing ----------------------------------------------------------------
    void Remove(const std::string& name, bool keepNumber);
    void RemoveName(const std::string& name);
    // Removes the first record whose name matches ignoring letter case.
    void RemoveAnyCase(const std::string& name, bool keepNumber);
    // 1 when no film is named old (exact), or another film has the new
    // title (in any letter case); else renamed, and a list in name order
    // keeps it by moving the film to its new place.
    int Rename(const std::string& oldName, const std::string& newName);
    void SetGenre(const std::string& name, const std::string& genre);
    void SetAka(const std::string& name, const std::string& aka);
    void SetPresenceAndLocation(const std::string& name, const std::string& location, const std::string& presence);
    void ReplaceMediumOrRating(int mode, int field, const std::string& oldValue, const std::string& newValue);
    void RenumberUgn(int mode);
    // The films that share their id with a film of another name go to
    // `listed`; the result is their number. Unused ids below the count are
    // given to the free numbers first.
    int CheckNumbers(std::vector<std::string>& listed);
    // Deletes "<data folder>\Gallery\<id>" of that film with its files.
    void DeleteGalleryFolder(const std::string& name) const;
    // Sets any field of the first record of that name (exact); false when absent.
    bool Update(const std::string& name, const std::function<void(MovieRecord&)>& change);

    // Series members -----------------------------------------------------------
    static std::string EncodeSubList(const std::string& text, const FileFormat& format);
    // The items of a SubEntry value, each normalised (autoConvert as the
    // setting); none for "SINGLE".
    static std::vector<std::string> SubListItems(const std::string& value, const FileFormat& format, int autoConvert);
    // The edit text of a SubEntry value (items joined by CR LF); false for
    // "SINGLE", when the control keeps its text.
    static bool SubListEditText(const std::string& value, const FileFormat& format, std::string& text);

    // List-box fills: the names in order; the front end puts them into the
    // control (FillListBoxFromNames: redraw off, reset, add, extent, redraw on)
    // ---------------------------------------------------------------------------
    // Every title in list order: FillListBoxInOrder and FillNameListBox (the
    // latter adds to the box without emptying it first).
    std::vector<std::string> Names() const;
    // The stored order for views 1 to 3, else the sorted view's order.
    std::vector<std::string> FillListBox(int view, int key, int descending, const EntryDateLookup& dates) const;
    std::vector<std::string> FillSortedListBox(int key, int descending, const EntryDateLookup& dates) const;
    // The names of FillListBox as one text, for the main window's list box.
    ListNames FillListBoxNames(int view, int key, int descending, const EntryDateLookup& dates) const;
    // The records in the sorted view's order (empty for an unknown key).
    std::vector<const MovieRecord*> SortedRecords(int key, int descending, const EntryDateLookup& dates) const;
    // Fills SortedView with copies of the source's records in key order.
    void BuildSortedView(const MovieList& source, int key, int descending, const EntryDateLookup& dates);

    static int CompareUgn(std::string_view a, std::string_view b);
    static int CompareEntryDates(const std::string& a, const std::string& b);

    // Filters: in the sorted view's order, or (genres, AKA, comments) in
    // stored order.
    std::vector<std::string> FilterByPresence(const std::string& presence, int key, int descending,
                                              const EntryDateLookup& dates) const;
    std::vector<std::string> FilterByLocation(const std::string& location, int key, int descending,
                                              const EntryDateLookup& dates) const;
    std::vector<std::string> FilterByMedium(const std::string& medium, int key, int descending,
                                            const EntryDateLookup& dates) const;
    std::vector<std::string> FilterByGenre(const std::string& genre, int key, int descending,
                                           const EntryDateLookup& dates) const;
    std::vector<std::string> FilterByRating(int rating, int key, int descending, const EntryDateLookup& dates) const;
    std::vector<std::string> FilterByGenres(const std::string& first, const std::string& second,
                                            const std::string& third, const std::string& fourth) const;
    std::vector<std::string> FilterByAka(const std::string& pattern, int level) const;
    std::vector<std::string> FilterByComments(const std::string& pattern, int level) const;

    // True while the records are in name order (any case).
    bool IsInNameOrder() const;

private:
    enum Placement { kRefuseEqual, kAfterEqual };
    // Places a record by the name-order rule; false (record discarded) when
    // kRefuseEqual meets an equal name.
    bool Place(RecordPtr<MovieRecord> record, Placement placement);
    void PlaceAt(size_t position, RecordPtr<MovieRecord> record);
    // Takes the records of a load; batchInOrder tells that the batch itself
    // is in name order.
    void TakeLoaded(std::vector<RecordPtr<MovieRecord>>& batch, bool batchInOrder);
    // Keeps the text of a file and loads its records, which point into it;
    // `path` names the file for the message of a damaged one (empty: none).
    int LoadKept(files::FileText&& text, const FileFormat& format, const std::string& path);
    void Erase(size_t position);
    size_t PositionOf(const MovieRecord* record) const;
    MovieRecord* MutableExact(const std::string& name);
    std::vector<std::string> FilterSorted(int key, int descending, const EntryDateLookup& dates,
                                          const std::function<bool(const MovieRecord&)>& keep) const;
    int SaveTo(Writer writer, const std::string& path, const FileFormat& format) const;
    static bool NameLess(const RecordPtr<MovieRecord>& a, const RecordPtr<MovieRecord>& b);

    // The texts of the files loaded since the last FreeNodes, which loaded
    // records point into, and the blocks those records are in; both are
    // declared before the records so that they outlive them.
    std::vector<files::FileText> kept_;
    RecordBlocks<MovieRecord> blocks_;
    Records records_;
    // Whether records_ is known to be in name order: the sorted inserts then
    // find their place by binary search, which lands where the walk from the
    // head would.
    mutable bool sorted_ = true;
    // One index serves the exact and the any-case look-ups.
    mutable NameIndex<MovieRecord> names_{NameIndex<MovieRecord>::kAnyCase};
};

extern MovieList MainMovieList;
extern MovieList UpcomingList;
extern MovieList QuarantineList;
extern MovieList GimmeList;
extern MovieList ImportedGimmeList;
extern MovieList MassImportList;
extern MovieList ExportSelection;
extern MovieList SortedView;
extern MovieList ExchangeScratchList;

extern MovieView CurrentMovie;
extern MovieView SortScratchView;

// The messages of the Gimme operations and of a corrupt name file.
extern const char* const kAlreadyOnGimmeListFormat;  // "\"%s\" Is Already On the Gimme List; Skipping to Next..."
extern const char* const kCorruptSourceText;         // "Can Not Identify Source; File Is Corrupt."
