// The movie lists: records in title order (ignoring letter case), adding,
// placing, changing and the series members. Their files are in
// MovieListFile.cpp, the look-ups that fill CurrentMovie in CurrentMovie.cpp,
// sorted views and filters in SortedView.cpp.
#include "store/MovieList.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/ui.h"
#include "store/BrokenLinkList.h"
#include "store/NameSort.h"
#include "store/SubItems.h"
#include "store/TextUtil.h"

// Keeps film records in title order where it can, and finds, renames, renumbers and removes them.
// New records pass through Place or, for the Gimme and import entries, straight to PlaceAt at the
// head or the tail; loaded batches come in through TakeLoaded. Two pieces of state must follow
// each change: sorted_, which lets Place, PositionOf and Rename use binary search, and the name
// index names_, which serves the look-ups. Names are therefore changed through Rename, and records
// leave through Erase. Removed films can hand their number to the free-number hooks.
MovieList MainMovieList;
MovieList UpcomingList;
MovieList QuarantineList;
MovieList GimmeList;
MovieList ImportedGimmeList;
MovieList MassImportList;
MovieList ExportSelection;
MovieList SortedView;
MovieList ExchangeScratchList;

MovieView SortScratchView;

const char* const kAlreadyOnGimmeListFormat = "\"%s\" Is Already On the Gimme List; Skipping to Next...";

namespace {

// The free movie numbers unless a test installs its own.
FreeNumberHooks DefaultFreeNumbers()
{
    FreeNumberHooks hooks;
    // The lambda captures nothing and reaches FreeMovieNumbers only when called, so setting up the
    // hooks at start does not depend on that object being constructed yet.
    hooks.insert = [](int32_t number) { FreeMovieNumbers.Insert(number); };
    hooks.contains = [](int32_t number) { return FreeMovieNumbers.Contains(number); };
    return hooks;
}

FreeNumberHooks freeNumbers = DefaultFreeNumbers();

}  // namespace

void SetFreeNumberHooks(FreeNumberHooks hooks)
{
    // One hook is enough to replace both: the one left out stays empty, and callers test each
    // before use. With only contains set, for example, a removed film's number goes nowhere. Two
    // empty hooks bring the default back.
    freeNumbers = hooks.insert || hooks.contains ? std::move(hooks) : DefaultFreeNumbers();
}

bool MovieList::NameLess(const RecordPtr<MovieRecord>& a, const RecordPtr<MovieRecord>& b)
{
    return CompareNoCase(a->MovieName, b->MovieName) < 0;
}

void MovieView::Clear()
{
    for (std::string* text : {&MovieName, &SubEntry, &AKA, &Genre, &Presence, &Location, &Medium, &Rating, &Barcode,
                              &FilePath, &Comments, &EntryDate, &ViewNumber, &UGN, &URL})
        text->clear();
}

MovieList::MovieList() = default;
MovieList::~MovieList() = default;

void MovieList::FreeNodes()
{
    records_.clear();
    blocks_.Clear();
    kept_.clear();
    shortText.clear();
    // An empty list is in order, whatever the old one was.
    sorted_ = true;
    names_.Invalidate();
}

bool MovieList::IsInNameOrder() const
{
    // True is taken at its word, while false only means unknown and leads to a fresh check, which
    // may turn it back to true. Clearing sorted_ needlessly therefore costs a scan, but leaving it
    // true on a list out of order would mislead the binary searches.
    if (!sorted_) sorted_ = std::is_sorted(records_.begin(), records_.end(), NameLess);
    return sorted_;
}

// ---------------------------------------------------------------------------
// Placing records

void MovieList::PlaceAt(size_t position, RecordPtr<MovieRecord> record)
{
    // Taken before the move empties `record`. The caller answers for the position and for sorted_;
    // only the index is updated here.
    MovieRecord* placed = record.get();
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(position), std::move(record));
    names_.Added(records_, placed);
}

bool MovieList::Place(RecordPtr<MovieRecord> record, Placement placement)
{
    // The view stays valid through the calls below, since moving the pointer does not move the
    // record it looks into.
    std::string_view name = record->MovieName;
    size_t count = records_.size();
    if (IsInNameOrder()) {
        // On a list in name order the walk from the head stops where a
        // binary search lands; the tail test keeps appends constant.
        size_t position;
        // An empty list counts as a tail below the name, so the record is appended. An equal tail
        // settles only kAfterEqual; with kRefuseEqual it goes on to the search that refuses it.
        int tail = count ? CompareNoCase(records_.back()->MovieName, name) : -1;
        if (tail < 0 || (tail == 0 && placement == kAfterEqual)) {
            position = count;
        } else if (placement == kAfterEqual) {
            // With A, B, B, C in the list, a new b goes to position 3, behind both equal titles.
            position = std::upper_bound(records_.begin(), records_.end(), name,
                                        [](std::string_view n, const RecordPtr<MovieRecord>& r) {
                                            return CompareNoCase(n, r->MovieName) < 0;
                                        }) -
                       records_.begin();
        } else {
            // The first title not below the new one is the only place to look for an equal one: in
            // A, B, B, C a new b lands on position 1, finds B there and is refused.
            position = std::lower_bound(records_.begin(), records_.end(), name,
                                        [](const RecordPtr<MovieRecord>& r, std::string_view n) {
                                            return CompareNoCase(r->MovieName, n) < 0;
                                        }) -
                       records_.begin();
            if (position < count && CompareNoCase(records_[position]->MovieName, name) == 0) return false;
        }
        PlaceAt(position, std::move(record));
        return true;
    }

    // A list out of order (a rename, a Gimme head insert): the walk as such.
    if (count == 0) {
        PlaceAt(0, std::move(record));
        return true;
    }
    // The head decides first: a record below it goes to the front without a look at the rest.
    int head = CompareNoCase(records_[0]->MovieName, name);
    if (head > 0) {
        PlaceAt(0, std::move(record));
        return true;
    }
    if (head == 0 && placement == kRefuseEqual) return false;
    size_t last = 0;  // the last record that the new one goes after
    while (last + 1 < count) {
        // The walk goes on over lower names, and over equal ones with kAfterEqual, and ends at the
        // first higher one. In C, A, D a new D passes all three and goes to position 3, or is
        // refused at the third record with kRefuseEqual.
        int next = CompareNoCase(records_[last + 1]->MovieName, name);
        if (next < 0 || (next == 0 && placement == kAfterEqual)) {
            ++last;
            continue;
        }
        if (next == 0) return false;
        break;
    }
    PlaceAt(last + 1, std::move(record));
    sorted_ = false;
    return true;
}

void MovieList::TakeLoaded(std::vector<RecordPtr<MovieRecord>>& batch, bool batchInOrder)
{
    if (batch.empty()) return;
    if (!IsInNameOrder()) {
        // One at a time, so each record also walks past those of the batch placed before it, and
        // PlaceAt keeps the index up to date.
        for (auto& record : batch) Place(std::move(record), kAfterEqual);
        batch.clear();
        return;
    }
    // A file saved by this program is in name order and simply appends. Any
    // other file: a stable sort of old and new records gives exactly what
    // placing each new record after every lower-or-equal one gives.
    bool appends = records_.empty() || CompareNoCase(records_.back()->MovieName, batch.front()->MovieName) <= 0;
    // The first test compares only the batch's first title with the list's last, so it proves
    // nothing about the rest unless the batch is in order itself.
    appends = appends && batchInOrder;
    for (auto& record : batch) records_.push_back(std::move(record));
    batch.clear();
    // The sort brings the list back into order, and a plain append never left it, so sorted_ can
    // stay true.
    if (!appends) StableSortByName(records_, [](const RecordPtr<MovieRecord>& r) { return r->MovieName.view(); });
    // The records were pushed without PlaceAt, so the index knows none of them.
    names_.Invalidate();
}

size_t MovieList::PositionOf(const MovieRecord* record) const
{
    size_t from = 0;
    if (IsInNameOrder()) {
        // Gives the first record with an equal title, where the search by pointer starts. In A, b,
        // B, C the record B starts at 1 and is found at 2.
        from = std::lower_bound(records_.begin(), records_.end(), record->MovieName,
                                [](const RecordPtr<MovieRecord>& r, std::string_view n) {
                                    return CompareNoCase(r->MovieName, n) < 0;
                                }) -
               records_.begin();
    }
    for (size_t i = from; i < records_.size(); ++i)
        if (records_[i].get() == record) return i;
    // Covers the part the search skipped, should the record stand before its title's place.
    for (size_t i = 0; i < from; ++i)
        if (records_[i].get() == record) return i;
    // The size means the record is not in the list, and Erase must not be given that position.
    return records_.size();
}

void MovieList::Erase(size_t position)
{
    MovieRecord* record = records_[position].get();
    // Told first, while the record still exists. Taking a record out cannot break the order, so
    // sorted_ stays as it is.
    names_.Removing(record);
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(position));
}

// ---------------------------------------------------------------------------
// Adding

int MovieList::Insert(const std::string& MovieName, const std::string& SubEntry, const std::string& Location,
                      const std::string& Genre, const std::string& Presence, const std::string& Medium,
                      const std::string& Rating, const std::string& FilePath, const std::string& Barcode,
                      const std::string& AKA, const std::string& Comments, int32_t AGN, const std::string& UGN)
{
    // The record keeps UGN before AGN.
    MovieRecord r{MovieName, SubEntry, Location, Genre,    Presence, Medium, Rating,
                  FilePath,  Barcode,  AKA,      Comments, UGN,      AGN};
    return Insert(r);
}

int MovieList::Insert(const MovieRecord& record)
{
    // The list gets its own copy. 0 means inserted; 1 means a film of that title, in any letter
    // case, was there and the copy was dropped.
    return Place(OwnRecord(new MovieRecord(record)), kRefuseEqual) ? 0 : 1;
}

int MovieList::AddSorted(const std::string& name, const std::string& location)
{
    auto r = OwnRecord(new MovieRecord());
    r->MovieName = name;
    r->Location = location;
    return Place(std::move(r), kRefuseEqual) ? 0 : 1;
}

void MovieList::AddSortedName(const std::string& name)
{
    auto r = OwnRecord(new MovieRecord());
    r->MovieName = name;
    // The result is ignored: a title already listed is silently passed over.
    Place(std::move(r), kRefuseEqual);
}

void MovieList::AddSortedNameCleaned(const std::string& name, const FileFormat& format)
{
    std::string clean = name;
    // Cleaned before the search for duplicates, so two names that differ only in a delimiter may
    // end up as one entry.
    SanitizeDelimiters(clean, format);
    AddSortedName(clean);
}

void MovieList::PrependRequest(const std::string& name, const std::string& requester)
{
    auto r = OwnRecord(new MovieRecord());
    r->MovieName = name;
    r->Location = requester;
    // Compared with the old head, so this must come before PlaceAt. An equal title keeps the
    // order; a higher one in front breaks it, as "M" before "A" does.
    if (sorted_ && !records_.empty() && CompareNoCase(name, records_.front()->MovieName) > 0) sorted_ = false;
    PlaceAt(0, std::move(r));
}

void MovieList::Append(const MovieRecord& record)
{
    // The mirror of PrependRequest: only a last title above the new one breaks the order.
    // Duplicates are let in.
    if (sorted_ && !records_.empty() && CompareNoCase(records_.back()->MovieName, record.MovieName) > 0)
        sorted_ = false;
    PlaceAt(records_.size(), OwnRecord(new MovieRecord(record)));
}

void MovieList::AppendImportEntry(const std::string& name, const std::string& location, const std::string& medium,
                                  const std::string& path)
{
    MovieRecord r;
    r.MovieName = name;
    r.Location = location;
    r.Medium = medium;
    r.FilePath = path;
    Append(r);
}

void MovieList::AddGimme(const std::string& name, const std::string& location)
{
    // This works on the global GimmeList, not on this object's records. The match is exact, so the
    // same title in other letter case is added as a further request.
    if (GimmeList.FindExact(name)) {
        std::string text = "\"" + name + "\" Is Already On the Gimme List; Skipping to Next...";
        ui::Message(nullptr, text.c_str(), "Error", ui::kIconWarning);
        return;
    }
    GimmeList.PrependRequest(name, location);
}

void MovieList::AddGimmeNames(const std::vector<std::string>& names)
{
    // Each name is put in front of the one before, so A, B ends up as B, A at the head. A name
    // already listed shows its message and the loop goes on.
    for (const std::string& name : names) AddGimme(name, std::string());
}

// ---------------------------------------------------------------------------
// Looking up

const MovieRecord* MovieList::FindExact(const std::string& name) const
{
    return names_.First(records_, name, NameIndex<MovieRecord>::kExact);
}
const MovieRecord* MovieList::FindAnyCase(const std::string& name) const
{
    return names_.First(records_, name, NameIndex<MovieRecord>::kAnyCase);
}
MovieRecord* MovieList::MutableExact(const std::string& name)
{
    // The index relies on the name, so a caller may change other fields through this pointer but
    // must leave MovieName to Rename.
    return names_.First(records_, name, NameIndex<MovieRecord>::kExact);
}

void MovieList::GetView(const std::string& name, MovieView& view) const
{
    const MovieRecord* r = FindExact(name);
    // An unknown name leaves the view as it was. For a known one EntryDate, ViewNumber and URL are
    // still not touched.
    if (!r) return;
    view.MovieName = r->MovieName;
    view.SubEntry = r->SubEntry;
    view.AKA = r->AKA;
    view.Genre = r->Genre;
    view.Presence = r->Presence;
    // The word is only for the view; the record keeps its empty location.
    view.Location = r->Location.empty() ? std::string("Indeterminate") : r->Location;
    view.Medium = r->Medium;
    view.Rating = r->Rating;
    view.Barcode = r->Barcode;
    view.FilePath = r->FilePath;
    view.Comments = r->Comments;
    view.UGN = r->UGN;
    view.AGN = r->AGN;
}

const MovieRecord* MovieList::FindByAgn(int32_t id) const
{
    // Numbers have no index, so this walks the list, and of several films sharing a number the
    // first one wins.
    for (const auto& r : records_)
        if (r->AGN == id) return r.get();
    return nullptr;
}

const MovieRecord* MovieList::FindByUgn(const std::string& text) const
{
    for (const auto& r : records_)
        if (r->UGN == text) return r.get();
    return nullptr;
}

int MovieList::Contains(const std::string& name) const { return FindAnyCase(name) ? 1 : 0; }

int MovieList::ContainsTitle(const std::string& name, int autoConvert) const
{
    std::string title = name;
    // The title goes through the same normalizing as series members in SubListItems, so both are
    // compared in one form.
    NormalizeTitle(title, autoConvert);
    return Contains(title);
}

// Asks the global main list, whichever list it is called on.
int MovieList::IsInMainList(const std::string& name) const { return MainMovieList.Contains(name); }

// ---------------------------------------------------------------------------
// Changing

void MovieList::Remove(const std::string& name, bool keepNumber)
{
    const MovieRecord* r = FindExact(name);
    if (!r) return;
    // Read before Erase, after which r no longer points to a record.
    int32_t id = r->AGN;
    Erase(PositionOf(r));
    // Offers the number for reuse. A caller that still needs it, or whose numbers do not count,
    // passes keepNumber.
    if (!keepNumber && freeNumbers.insert) freeNumbers.insert(id);
}

void MovieList::RemoveAnyCase(const std::string& name, bool keepNumber)
{
    const MovieRecord* r = FindAnyCase(name);
    if (!r) return;
    int32_t id = r->AGN;
    // Takes out one record only; a second spelling of the title stays, which is why MoveToUpcoming
    // calls this in a loop.
    Erase(PositionOf(r));
    if (!keepNumber && freeNumbers.insert) freeNumbers.insert(id);
}

void MovieList::RemoveName(const std::string& name)
{
    // Leaves the film's number out of the free ones, like Remove with keepNumber.
    if (const MovieRecord* r = FindExact(name)) Erase(PositionOf(r));
}

int MovieList::Rename(const std::string& oldName, const std::string& newName)
{
    // Renaming a film to exactly its own name also ends here with 1.
    if (FindExact(newName)) return 1;
    MovieRecord* r = MutableExact(oldName);
    if (!r) return 1;
    // Another film of that title in other letter case would be a second
    // film of one name for every look-up that ignores case.
    for (const MovieRecord* other : names_.All(records_, newName, NameIndex<MovieRecord>::kAnyCase))
        if (other != r) return 1;
    // Position, order and index entry all depend on the old name, so these three steps come before
    // it changes.
    size_t position = PositionOf(r);
    bool inOrder = IsInNameOrder();
    names_.Removing(r);
    if (!inOrder) {
        // A list kept in another order (the Gimme lists) keeps it.
        r->MovieName = newName;
        names_.Added(records_, r);
        return 0;
    }
    // A list in name order stays so: the record moves to its new place.
    RecordPtr<MovieRecord> record = std::move(records_[position]);
    // The moved-from slot must go before the search below, which would otherwise read through an
    // empty pointer.
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(position));
    record->MovieName = newName;
    // In A, C, D, renaming A to Cat leaves C, D; the search gives 1 and the list becomes C, Cat,
    // D. PlaceAt then enters the new name in the index.
    size_t to = std::upper_bound(records_.begin(), records_.end(), std::string_view(newName),
                                 [](std::string_view n, const RecordPtr<MovieRecord>& other) {
                                     return CompareNoCase(n, other->MovieName) < 0;
                                 }) -
                records_.begin();
    PlaceAt(to, std::move(record));
    return 0;
}

bool MovieList::Update(const std::string& name, const std::function<void(MovieRecord&)>& change)
{
    MovieRecord* r = MutableExact(name);
    if (!r) return false;
    // A copy, because `change` may overwrite the name it came from.
    std::string before = r->MovieName.str();
    change(*r);
    if (r->MovieName != before) {
        // A new name goes through Rename's bookkeeping.
        std::string after = r->MovieName.str();
        // The old name is put back first, since Rename looks the film up by it and the index still
        // files it there. If Rename refuses the new name, the result is false and the old name
        // stays, but the other fields keep their changes.
        r->MovieName = before;
        if (Rename(before, after) != 0) return false;
    }
    return true;
}

void MovieList::SetGenre(const std::string& name, const std::string& genre)
{
    if (MovieRecord* r = MutableExact(name)) r->Genre = genre;
}

void MovieList::SetAka(const std::string& name, const std::string& aka)
{
    if (MovieRecord* r = MutableExact(name)) r->AKA = aka;
}

void MovieList::SetPresenceAndLocation(const std::string& name, const std::string& location,
                                       const std::string& presence)
{
    // Unlike SetGenre and SetAka, this changes every record of the title, in any letter case.
    for (MovieRecord* r : names_.All(records_, name, NameIndex<MovieRecord>::kAnyCase)) {
        r->Location = location;
        r->Presence = presence;
    }
}

void MovieList::ReplaceMediumOrRating(int mode, int field, const std::string& oldValue, const std::string& newValue)
{
    // Mode 0 replaces only values equal to oldValue and mode 1 replaces all; field 0 is the medium
    // and field 1 the rating. Other numbers change nothing.
    if ((mode != 0 && mode != 1) || (field != 0 && field != 1)) return;
    for (auto& r : records_) {
        RecordText& value = field == 0 ? r->Medium : r->Rating;
        if (mode == 1 || value == oldValue) value = newValue;
    }
}

void MovieList::RenumberUgn(int mode)
{
    if (mode == 0) {
        // Mode 0 numbers the films 1, 2, 3 by their place in the list, so the result depends on
        // the current order; mode 1 copies each film's AGN.
        size_t n = 0;
        for (auto& r : records_) r->UGN = std::to_string(++n);
    } else if (mode == 1) {
        for (auto& r : records_) r->UGN = std::to_string(r->AGN);
    }
}

int MovieList::CheckNumbers(std::vector<std::string>& listed)
{
    // One sorted map of the ids (id, list position) serves both passes.
    std::vector<std::pair<int32_t, size_t>> byId;
    byId.reserve(records_.size());
    for (size_t i = 0; i < records_.size(); ++i) byId.emplace_back(records_[i]->AGN, i);
    // Pairs sort by id and then by position, so films that share an id stand side by side in list
    // order.
    std::sort(byId.begin(), byId.end());

    int32_t below = static_cast<int32_t>(std::min<size_t>(records_.size(), INT32_MAX));
    // Both n and the ids rise, so next only moves forward and one pass is enough. Ids below 1 are
    // skipped at the start.
    size_t next = 0;
    for (int32_t n = 1; n < below; ++n) {
        while (next < byId.size() && byId[next].first < n) ++next;
        // With the ids 1, 3, 7, 7 the loop tests 1 to 3: 1 and 3 are in use, and only 2 is entered
        // as free.
        if (next < byId.size() && byId[next].first == n) continue;
        if (freeNumbers.contains && freeNumbers.contains(n)) continue;
        if (freeNumbers.insert) freeNumbers.insert(n);
    }

    // A film is listed when another film of another name has its id.
    std::vector<bool> shared(records_.size(), false);
    // Each round takes one group of equal ids, from start up to end.
    for (size_t start = 0; start < byId.size();) {
        size_t end = start + 1;
        bool mixed = false;
        // Comparing with the first name is enough: if none differs from it, all are the same. Two
        // records named Heat with id 7 are not listed, but Heat and Ronin with id 7 both are.
        const RecordText& first = records_[byId[start].second]->MovieName;
        for (; end < byId.size() && byId[end].first == byId[start].first; ++end)
            if (records_[byId[end].second]->MovieName != first) mixed = true;
        if (mixed)
            for (size_t k = start; k < end; ++k) shared[byId[k].second] = true;
        start = end;
    }
    int count = 0;
    // Going by position, not by id, lists the names in list order. They are added to what `listed`
    // already holds, and count covers only this call.
    for (size_t i = 0; i < records_.size(); ++i)
        if (shared[i]) {
            listed.emplace_back(records_[i]->MovieName);
            ++count;
        }
    return count;
}

void MovieList::DeleteGalleryFolder(const std::string& name) const
{
    // The folder is found through the film's number, so this must run before the film is removed
    // from the list.
    const MovieRecord* r = FindExact(name);
    if (!r) return;
    std::string gallery = files::JoinPath(Config.dataFolder, "Gallery");
    std::string folder = files::JoinPath(gallery, std::to_string(r->AGN));
    // Doubles as the test that the folder exists; a film without one ends here.
    if (!files::SetCurrentFolder(folder)) return;
    std::vector<files::FolderEntry> entries;
    if (files::ListFolder(folder, entries))
        for (const files::FolderEntry& entry : entries)
            if (!entry.isFolder) files::Delete(files::JoinPath(folder, entry.name));
    // Steps out of the folder first, since Windows does not remove a process's current folder.
    // Subfolders were not deleted, and a folder that still holds one stays.
    files::SetCurrentFolder(gallery);
    files::RemoveFolder(folder);
}

// ---------------------------------------------------------------------------
// Series members

std::string MovieList::EncodeSubList(const std::string& text, const FileFormat& format)
{
    const char s = format.FieldSubDelimit;
    // Each item gets a delimiter on both sides. With | as delimiter, two lines A and B become
    // |A||B|, and an empty text becomes ||.
    std::string out(1, s);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF (or a lone CR or LF) closes one item and opens the next.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // A line break at the very end also opens an item, an empty one: A and a break give
            // |A|||.
            out += s;
            out += s;
        } else {
            out += c;
        }
    }
    out += s;
    return out;
}

namespace {

std::vector<std::string> SplitItems(const std::string& value, char s)
{
    std::vector<std::string> items;
    SplitSubItems(value, s, items);
    return items;
}

}  // namespace

std::vector<std::string> MovieList::SubListItems(const std::string& value, const FileFormat& format, int autoConvert)
{
    // The exact word SINGLE marks a film without members, so it must not be split as if it were a
    // title.
    if (value == "SINGLE") return {};
    std::vector<std::string> items = SplitItems(value, format.FieldSubDelimit);
    for (std::string& item : items) NormalizeTitle(item, autoConvert);
    return items;
}

bool MovieList::SubListEditText(const std::string& value, const FileFormat& format, std::string& text)
{
    // False tells the caller there is nothing to edit, and text is left as it was.
    if (value == "SINGLE") return false;
    text.clear();
    std::vector<std::string> items = SplitItems(value, format.FieldSubDelimit);
    for (size_t i = 0; i < items.size(); ++i) {
        // The break goes between items and not after the last, as EncodeSubList would turn a
        // closing one into an empty member.
        if (i) text += "\r\n";
        text += items[i];
    }
    return true;
}

std::vector<std::string> MovieList::Names() const
{
    std::vector<std::string> names;
    names.reserve(records_.size());
    for (const auto& r : records_) names.emplace_back(r->MovieName);
    return names;
}
