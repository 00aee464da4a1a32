// The movie lists: records in title order (ignoring letter case), their
// files, look-ups and edits. Sorted views and filters are in SortedView.cpp.
#include "store/MovieList.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "store/BrokenLinkList.h"
#include "store/KeyValueList.h"
#include "store/ListFile.h"
#include "store/StringList.h"
#include "store/SubItems.h"
#include "store/TextUtil.h"

MovieList MainMovieList;
MovieList UpcomingList;
MovieList QuarantineList;
MovieList GimmeList;
MovieList ImportedGimmeList;
MovieList MassImportList;
MovieList ExportSelection;
MovieList SortedView;
MovieList ExchangeScratchList;

MovieView CurrentMovie;
MovieView SortScratchView;

const char* const kAlreadyOnGimmeListFormat = "\"%s\" Is Already On the Gimme List; Skipping to Next...";
const char* const kCorruptSourceText = "Can Not Identify Source; File Is Corrupt.";

namespace {

// The file's name table: a name's index is its slot.
enum Slot {
    kMovieName, kSubEntry, kLocation, kGenre, kPresence, kMedium, kRating, kFilePath, kBarcode, kAKA, kComments,
    kAGN, kUGN
};
const listfile::NameTable kNames = {"MovieName", "SubEntry", "Location", "Genre",    "Presence", "Medium", "Rating",
                                    "FilePath",  "Barcode",  "AKA",      "Comments", "AGN",      "UGN"};
const listfile::NameTable kUpcomingNames = {"MovieName", "Location"};
const listfile::NameTable kNameOnlyNames = {"MovieName"};

// Longest lines of a name exchange file: the source with its '*', a title.
const size_t kMaxSourceLine = 31;
const size_t kMaxTitleLine = 109;

// The free movie numbers unless a test installs its own.
FreeNumberHooks DefaultFreeNumbers()
{
    FreeNumberHooks hooks;
    hooks.insert = [](int32_t number) { FreeMovieNumbers.Insert(number); };
    hooks.contains = [](int32_t number) { return FreeMovieNumbers.Contains(number); };
    return hooks;
}

FreeNumberHooks freeNumbers = DefaultFreeNumbers();

bool NameLess(const RecordPtr<MovieRecord>& a, const RecordPtr<MovieRecord>& b)
{
    return listfile::CompareNamesNoCase(a->MovieName, b->MovieName) < 0;
}

// The text member of each slot of the name table (AGN, a number, has none).
RecordText MovieRecord::* const kTextSlots[] = {
    &MovieRecord::MovieName, &MovieRecord::SubEntry, &MovieRecord::Location, &MovieRecord::Genre,
    &MovieRecord::Presence,  &MovieRecord::Medium,   &MovieRecord::Rating,   &MovieRecord::FilePath,
    &MovieRecord::Barcode,   &MovieRecord::AKA,      &MovieRecord::Comments, nullptr,
    &MovieRecord::UGN};
static_assert(sizeof kTextSlots / sizeof kTextSlots[0] == kUGN + 1, "one entry a slot");

inline RecordText* TextSlot(MovieRecord& r, int slot)
{
    if (slot < 0 || slot > kUGN || slot == kAGN) return nullptr;
    return &(r.*kTextSlots[slot]);
}

inline const RecordText* TextSlot(const MovieRecord& r, int slot)
{
    if (slot < 0 || slot > kUGN || slot == kAGN) return nullptr;
    return &(r.*kTextSlots[slot]);
}

}  // namespace

void SetFreeNumberHooks(FreeNumberHooks hooks)
{
    freeNumbers = hooks.insert || hooks.contains ? std::move(hooks) : DefaultFreeNumbers();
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
    sorted_ = true;
    exact_.Invalidate();
    anyCase_.Invalidate();
}

bool MovieList::IsInNameOrder() const
{
    if (!sorted_) sorted_ = std::is_sorted(records_.begin(), records_.end(), NameLess);
    return sorted_;
}

// ---------------------------------------------------------------------------
// Placing records

void MovieList::PlaceAt(size_t position, RecordPtr<MovieRecord> record)
{
    MovieRecord* placed = record.get();
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(position), std::move(record));
    exact_.Added(records_, placed);
    anyCase_.Added(records_, placed);
}

bool MovieList::Place(RecordPtr<MovieRecord> record, Placement placement)
{
    std::string_view name = record->MovieName;
    size_t count = records_.size();
    if (IsInNameOrder()) {
        // On a list in name order the walk from the head stops where a
        // binary search lands; the tail test keeps appends constant.
        size_t position;
        int tail = count ? CompareNoCase(records_.back()->MovieName, name) : -1;
        if (tail < 0 || (tail == 0 && placement == kAfterEqual)) {
            position = count;
        } else if (placement == kAfterEqual) {
            position = std::upper_bound(records_.begin(), records_.end(), name,
                                        [](std::string_view n, const RecordPtr<MovieRecord>& r) {
                                            return CompareNoCase(n, r->MovieName) < 0;
                                        }) -
                       records_.begin();
        } else {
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
    int head = CompareNoCase(records_[0]->MovieName, name);
    if (head > 0) {
        PlaceAt(0, std::move(record));
        return true;
    }
    if (head == 0 && placement == kRefuseEqual) return false;
    size_t last = 0;  // the last record that the new one goes after
    while (last + 1 < count) {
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
        for (auto& record : batch) Place(std::move(record), kAfterEqual);
        batch.clear();
        return;
    }
    // A file saved by this program is in name order and simply appends. Any
    // other file: a stable sort of old and new records gives exactly what
    // placing each new record after every lower-or-equal one gives.
    bool appends = records_.empty() || CompareNoCase(records_.back()->MovieName, batch.front()->MovieName) <= 0;
    appends = appends && batchInOrder;
    for (auto& record : batch) records_.push_back(std::move(record));
    batch.clear();
    if (!appends) std::stable_sort(records_.begin(), records_.end(), NameLess);
    exact_.Invalidate();
    anyCase_.Invalidate();
}

size_t MovieList::PositionOf(const MovieRecord* record) const
{
    size_t from = 0;
    if (IsInNameOrder()) {
        from = std::lower_bound(records_.begin(), records_.end(), record->MovieName,
                                [](const RecordPtr<MovieRecord>& r, std::string_view n) {
                                    return CompareNoCase(r->MovieName, n) < 0;
                                }) -
               records_.begin();
    }
    for (size_t i = from; i < records_.size(); ++i)
        if (records_[i].get() == record) return i;
    for (size_t i = 0; i < from; ++i)
        if (records_[i].get() == record) return i;
    return records_.size();
}

void MovieList::Erase(size_t position)
{
    MovieRecord* record = records_[position].get();
    exact_.Removing(record);
    anyCase_.Removing(record);
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(position));
}

// ---------------------------------------------------------------------------
// Files

int MovieList::ExtractField(std::string& slot, std::string_view value, const FieldDef& def)
{
    return listfile::ExtractField(slot, value, def, listfile::kNullMarksEmpty);
}

namespace {

// The names a run of a load gives to the name lists, in the order it met
// them; the load adds them run by run, so the lists get the order one pass
// over the file gives.
struct RunNames {
    std::vector<std::pair<StringList*, std::string>> names;

    void AddTo() const
    {
        for (const auto& entry : names) entry.first->AddUnique(entry.second);
    }
};

// The distinct values a run has already given to a name list. Adding a name
// twice changes nothing, so a value seen before is not kept again; the few
// values a collection repeats (locations, media, genres) stay in the cache,
// others are kept and meet the list's own test when they are added.
class SeenNames {
public:
    SeenNames(StringList& list, RunNames& run) : list_(list), run_(run) {}

    // `value` is never empty: an empty text is no name.
    void Add(std::string_view value)
    {
        for (size_t i = 0; i < count_; ++i)
            if (Same(seen_[i], value)) return;
        std::string name(value);
        run_.names.emplace_back(&list_, name);
        if (count_ < kSize) {
            seen_[count_++] = std::move(name);
        } else {
            seen_[next_] = std::move(name);
            next_ = (next_ + 1) % kSize;
        }
    }

private:
    static bool Same(const std::string& seen, std::string_view value)
    {
        size_t n = value.size();
        if (seen.size() != n || seen[0] != value[0] || seen[n - 1] != value[n - 1]) return false;
        for (size_t i = 1; i + 1 < n; ++i)
            if (seen[i] != value[i]) return false;
        return true;
    }

    static const size_t kSize = 16;
    StringList& list_;
    RunNames& run_;
    std::string seen_[kSize];
    size_t count_ = 0;
    size_t next_ = 0;
};

// What a run of a load keeps from record to record: the planned fields and
// the name caches.
struct MovieParser {
    // `kept`: the text parsed stays with the list, so records point into it.
    MovieParser(const listfile::FieldPlan& plan, const FileFormat& format, RunNames& names, bool kept)
        : plan(plan),
          kept(kept),
          // The upcoming list's file is the one with two fields; its
          // locations feed their own name list.
          locations(format.FieldNumber == 2 ? UpcomingLocationNames : LocationNames, names),
          media(MediumNames, names),
          genres(GenreNames, names)
    {
    }

    // 1 when a required field is empty (the names of the fields before it
    // are kept, as the record was read that far).
    int Parse(std::string_view text, MovieRecord& out)
    {
        return plan.Visit(text, [&](const listfile::PlannedField& field, std::string_view value) {
            if (field.slot == kAGN) {
                // The value rule on the number's text, without a copy of it.
                if (!value.empty()) {
                    out.AGN = listfile::IsNullMarker(value) ? 0 : listfile::ParseDecimal(value);
                    return 0;
                }
                if (field.required) return 1;
                out.AGN = listfile::ParseDecimal(field.def->defaultText);
                return 0;
            }
            RecordText& target = *TextSlot(out, field.slot);
            if (listfile::ExtractText(target, value, field, listfile::kNullMarksEmpty, kept) != 0) return 1;
            if (target.empty()) return 0;
            if (field.slot == kLocation) {
                locations.Add(target);
            } else if (field.slot == kMedium) {
                media.Add(target);
            } else if (field.slot == kGenre) {
                AddGenres(target);
            }
            return 0;
        });
    }

    // SplitMultiValue's four values, as views: each up to its comma and cut
    // at 99 characters, the blank after a comma skipped.
    void AddGenres(std::string_view text)
    {
        const size_t kMaxValue = 99;
        size_t pos = 0;
        for (int k = 0; k < 4 && pos < text.size(); ++k) {
            size_t comma = text.find(',', pos);
            size_t end = comma == std::string_view::npos ? text.size() : comma;
            std::string_view genre = text.substr(pos, std::min(end - pos, kMaxValue));
            if (!genre.empty()) genres.Add(genre);
            pos = comma == std::string_view::npos ? text.size() : comma + 2;
        }
    }

    const listfile::FieldPlan& plan;
    bool kept;
    SeenNames locations, media, genres;
};

}  // namespace

int MovieList::ParseRecord(std::string_view record, const FileFormat& format)
{
    auto built = OwnRecord(new MovieRecord());
    listfile::FieldPlan plan(format, listfile::MapReaderSlots(format, kNames, listfile::kAnyCaseNames));
    RunNames names;
    MovieParser parser(plan, format, names, false);
    int result = parser.Parse(record, *built);
    names.AddTo();  // a dropped record keeps the names read before its empty field
    if (result != 0) return 1;
    Place(std::move(built), kAfterEqual);
    return 0;
}

int MovieList::Load(const std::string& path, const FileFormat& format)
{
    std::string text;
    int read = listfile::ReadListText(path, text);
    if (read != 0) return read == 1 ? 1 : 0;  // missing or unreadable: nothing parsed
    return LoadKept(std::move(text), format);
}

int MovieList::LoadText(std::string_view text, const FileFormat& format)
{
    try {
        return LoadKept(std::string(text), format);
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
        return 1;
    }
}

int MovieList::LoadKept(std::string&& file, const FileFormat& format)
{
    try {
        kept_.push_back(std::make_unique<std::string>(std::move(file)));
        std::string_view text = *kept_.back();
        listfile::FieldPlan plan(format, listfile::MapReaderSlots(format, kNames, listfile::kAnyCaseNames));
        std::vector<std::string_view> runs =
            listfile::SplitRuns(text, format.RowDelimit, listfile::RunsFor(text.size()));
        std::vector<listfile::LoadedRun<MovieRecord>> loaded(runs.size());
        std::vector<RunNames> names(runs.size());
        thread::RunParts(runs.size(), [&](size_t i) {
            RunNames found;
            MovieParser parser(plan, format, found, true);
            loaded[i] = listfile::ParseRun<MovieRecord>(
                runs[i], format.RowDelimit,
                [&](std::string_view record, MovieRecord& out) { return parser.Parse(record, out); }, NameLess);
            names[i] = std::move(found);
        });
        for (const RunNames& run : names) run.AddTo();
        std::vector<RecordPtr<MovieRecord>> batch;
        bool inOrder = listfile::JoinRuns(loaded, blocks_, batch, NameLess);
        if (batch.empty()) kept_.pop_back();  // nothing points into it
        TakeLoaded(batch, inOrder);
        return 0;
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
        return 1;
    }
}

int MovieList::BuildText(Writer writer, const FileFormat& format, std::string& text) const
{
    const listfile::NameTable& table =
        writer == kMainWriter ? kNames : (writer == kUpcomingWriter ? kUpcomingNames : kNameOnlyNames);
    if (!records_.empty() && !listfile::Writer(format, table).NamesKnown()) return 1;
    text = listfile::WriteInRuns(format, table, records_.size(), [&](listfile::Writer& out, size_t from, size_t to) {
        for (size_t n = from; n < to; ++n) {
            const MovieRecord* r = records_[n].get();
            if (n - from == listfile::kSizingRecords)
                out.Reserve(listfile::EstimatedSize(out.Size(), listfile::kSizingRecords, to - from));
            out.BeginRecord();
            for (size_t i = 0; i < out.FieldCount(); ++i) {
                int slot = out.Slot(i);
                if (writer != kMainWriter) {
                    // The upcoming table is MovieName, Location; the name-only one MovieName.
                    out.FieldAsStored(slot == 0 ? r->MovieName : r->Location, i);
                    continue;
                }
                switch (slot) {
                case kAGN: {
                    char digits[16];
                    char* end = std::to_chars(digits, digits + sizeof digits, r->AGN).ptr;
                    out.Field(std::string_view(digits, static_cast<size_t>(end - digits)));
                    break;
                }
                case kMovieName:
                case kSubEntry:
                case kPresence:
                case kRating:
                case kUGN: out.FieldAsStored(*TextSlot(*r, slot), i); break;
                default: out.FieldWithDefault(*TextSlot(*r, slot), i); break;
                }
            }
            out.EndRecord();
        }
    });
    return 0;
}

int MovieList::SaveTo(Writer writer, const FileFormat& format, int fileIndex) const
{
    std::string text;
    try {
        if (BuildText(writer, format, text) != 0) return listfile::FailUnknownFieldName();
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
        return 1;
    }
    return listfile::Commit(Config.DataFilePath(fileIndex), text);
}

int MovieList::Save(const FileFormat& format) const { return SaveTo(kMainWriter, format, kMainListFile); }
int MovieList::SaveUpcoming(const FileFormat& format) const { return SaveTo(kUpcomingWriter, format, kUpcomingFile); }
int MovieList::SaveQuarantine(const FileFormat& format) const
{
    return SaveTo(kNameOnlyWriter, format, kQuarantineFile);
}
int MovieList::SaveGimme(const FileFormat& format) const { return SaveTo(kNameOnlyWriter, format, kGimmeFile); }

// ---------------------------------------------------------------------------
// Adding

int MovieList::Insert(const std::string& MovieName, const std::string& SubEntry, const std::string& Location,
                      const std::string& Genre, const std::string& Presence, const std::string& Medium,
                      const std::string& Rating, const std::string& FilePath, const std::string& Barcode,
                      const std::string& AKA, const std::string& Comments, int32_t AGN, const std::string& UGN)
{
    MovieRecord r;
    r.MovieName = MovieName;
    r.SubEntry = SubEntry;
    r.Location = Location;
    r.Genre = Genre;
    r.Presence = Presence;
    r.Medium = Medium;
    r.Rating = Rating;
    r.FilePath = FilePath;
    r.Barcode = Barcode;
    r.AKA = AKA;
    r.Comments = Comments;
    r.AGN = AGN;
    r.UGN = UGN;
    return Insert(r);
}

int MovieList::Insert(const MovieRecord& record)
{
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
    Place(std::move(r), kRefuseEqual);
}

void MovieList::AddSortedNameCleaned(const std::string& name, const FileFormat& format)
{
    std::string clean = name;
    SanitizeDelimiters(clean, format);
    AddSortedName(clean);
}

void MovieList::PrependRequest(const std::string& name, const std::string& requester)
{
    auto r = OwnRecord(new MovieRecord());
    r->MovieName = name;
    r->Location = requester;
    if (sorted_ && !records_.empty() && CompareNoCase(name, records_.front()->MovieName) > 0) sorted_ = false;
    PlaceAt(0, std::move(r));
}

void MovieList::Append(const MovieRecord& record)
{
    if (sorted_ && !records_.empty() && CompareNoCase(records_.back()->MovieName, record.MovieName) > 0)
        sorted_ = false;
    PlaceAt(records_.size(), OwnRecord(new MovieRecord(record)));
}

void MovieList::AddGimme(const std::string& name, const std::string& location)
{
    if (GimmeList.FindExact(name)) {
        std::string text = "\"" + name + "\" Is Already On the Gimme List; Skipping to Next...";
        ui::Message(nullptr, text.c_str(), "Error", ui::kIconWarning);
        return;
    }
    GimmeList.PrependRequest(name, location);
}

void MovieList::AddGimmeNames(const std::vector<std::string>& names)
{
    for (const std::string& name : names) AddGimme(name, std::string());
}

int MovieList::LoadRequestFile(const std::string& path)
{
    std::string text;
    if (!files::ReadWholeFile(path, text)) return 0;
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }

    auto corrupt = [] {
        ui::Message(nullptr, kCorruptSourceText, "Error", ui::kIconError);
        return 0;
    };
    if (lines.empty() || lines[0].size() > kMaxSourceLine || lines[0].empty() || lines[0].back() != '*')
        return corrupt();
    // A title line too long for the program's title buffer marks a file that
    // was not written by it: nothing of it is taken.
    size_t last = 1;
    for (; last < lines.size() && lines[last] != "end"; ++last)
        if (lines[last].size() > kMaxTitleLine) return corrupt();

    std::string requester(lines[0].substr(0, lines[0].size() - 1));
    for (size_t i = 1; i < last; ++i)
        if (!lines[i].empty()) ImportedGimmeList.AddSorted(std::string(lines[i]), requester);
    return last < lines.size() ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Looking up

const MovieRecord* MovieList::FindExact(const std::string& name) const { return exact_.First(records_, name); }
const MovieRecord* MovieList::FindAnyCase(const std::string& name) const { return anyCase_.First(records_, name); }
MovieRecord* MovieList::MutableExact(const std::string& name) { return exact_.First(records_, name); }

void MovieList::GetView(const std::string& name, MovieView& view) const
{
    const MovieRecord* r = FindExact(name);
    if (!r) return;
    view.MovieName = r->MovieName;
    view.SubEntry = r->SubEntry;
    view.AKA = r->AKA;
    view.Genre = r->Genre;
    view.Presence = r->Presence;
    view.Location = r->Location.empty() ? std::string("Indeterminate") : r->Location;
    view.Medium = r->Medium;
    view.Rating = r->Rating;
    view.Barcode = r->Barcode;
    view.FilePath = r->FilePath;
    view.Comments = r->Comments;
    view.UGN = r->UGN;
    view.AGN = r->AGN;
}

int MovieList::FindNameByAgn(int32_t id) const
{
    for (const auto& r : records_)
        if (r->AGN == id) {
            CurrentMovie.MovieName = r->MovieName;
            return 1;
        }
    return 0;
}

int MovieList::FindNameByUgn(const std::string& text) const
{
    for (const auto& r : records_)
        if (r->UGN == text) {
            CurrentMovie.MovieName = r->MovieName;
            return 1;
        }
    return 0;
}

int MovieList::Contains(const std::string& name) const { return FindAnyCase(name) ? 1 : 0; }

int MovieList::IsInMainList(const std::string& name) const { return MainMovieList.Contains(name); }

void MovieList::GetNameAndLocation(const std::string& name) const
{
    if (const MovieRecord* r = FindAnyCase(name)) {
        CurrentMovie.MovieName = r->MovieName;
        CurrentMovie.Location = r->Location;
    }
}

void MovieList::GetSideView(const std::string& name) const
{
    if (const MovieRecord* r = FindExact(name)) {
        CurrentMovie.MovieName = r->MovieName;
        CurrentMovie.Location = r->Location;
        CurrentMovie.Genre.clear();
        CurrentMovie.Presence.clear();
    }
}

void MovieList::GetMainListView(const std::string& name) const
{
    if (const MovieRecord* r = MainMovieList.FindAnyCase(name)) {
        CurrentMovie.MovieName = r->MovieName;
        CurrentMovie.Genre = r->Genre;
        CurrentMovie.Presence = r->Presence;
        CurrentMovie.Location = r->Location;
        CurrentMovie.Medium = r->Medium;
        if (const std::string* comment = OldComments.Lookup(name)) CurrentMovie.Comments = *comment;
        CurrentMovie.AGN = r->AGN;
        return;
    }
    CurrentMovie.MovieName = name;
    CurrentMovie.Genre = "Unknown";
    CurrentMovie.Presence = "Unknown";
    CurrentMovie.Location = "Unknown";
    CurrentMovie.Medium = "Unknown";
    CurrentMovie.AGN = 0;
}

void MovieList::GetUpcomingView(const std::string& name) const
{
    if (const MovieRecord* r = UpcomingList.FindAnyCase(name)) {
        CurrentMovie.MovieName = r->MovieName;
        CurrentMovie.Location = r->Location;
        return;
    }
    CurrentMovie.MovieName = name;
    CurrentMovie.Location = "Unknown";
}

// ---------------------------------------------------------------------------
// Changing

void MovieList::Remove(const std::string& name, bool keepNumber)
{
    const MovieRecord* r = FindExact(name);
    if (!r) return;
    int32_t id = r->AGN;
    Erase(PositionOf(r));
    if (!keepNumber && freeNumbers.insert) freeNumbers.insert(id);
}

void MovieList::RemoveAnyCase(const std::string& name, bool keepNumber)
{
    const MovieRecord* r = FindAnyCase(name);
    if (!r) return;
    int32_t id = r->AGN;
    Erase(PositionOf(r));
    if (!keepNumber && freeNumbers.insert) freeNumbers.insert(id);
}

void MovieList::RemoveName(const std::string& name)
{
    if (const MovieRecord* r = FindExact(name)) Erase(PositionOf(r));
}

int MovieList::Rename(const std::string& oldName, const std::string& newName)
{
    if (FindExact(newName)) return 1;
    MovieRecord* r = MutableExact(oldName);
    if (!r) return 1;
    size_t position = PositionOf(r);
    exact_.Removing(r);
    anyCase_.Removing(r);
    r->MovieName = newName;
    exact_.Added(records_, r);
    anyCase_.Added(records_, r);
    // The record stays where it was, which may break the name order.
    if (sorted_) {
        bool afterPrevious = position == 0 || CompareNoCase(records_[position - 1]->MovieName, newName) <= 0;
        bool beforeNext =
            position + 1 >= records_.size() || CompareNoCase(newName, records_[position + 1]->MovieName) <= 0;
        sorted_ = afterPrevious && beforeNext;
    }
    return 0;
}

bool MovieList::Update(const std::string& name, const std::function<void(MovieRecord&)>& change)
{
    MovieRecord* r = MutableExact(name);
    if (!r) return false;
    std::string before = r->MovieName.str();
    change(*r);
    if (r->MovieName != before) {
        // A new name goes through Rename's bookkeeping.
        std::string after = r->MovieName.str();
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
    const std::vector<MovieRecord*>* all = anyCase_.All(records_, name);
    if (!all) return;
    for (MovieRecord* r : *all) {
        r->Location = location;
        r->Presence = presence;
    }
}

void MovieList::ReplaceMediumOrRating(int mode, int field, const std::string& oldValue, const std::string& newValue)
{
    if ((mode != 0 && mode != 1) || (field != 0 && field != 1)) return;
    for (auto& r : records_) {
        RecordText& value = field == 0 ? r->Medium : r->Rating;
        if (mode == 1 || value == oldValue) value = newValue;
    }
}

void MovieList::RenumberUgn(int mode)
{
    if (mode == 0) {
        size_t n = 0;
        for (auto& r : records_) r->UGN = std::to_string(++n);
    } else if (mode == 1) {
        for (auto& r : records_) r->UGN = std::to_string(r->AGN);
    }
}

int MovieList::CheckNumbers(std::vector<std::string>& listed)
{
    std::unordered_set<int32_t> used;
    used.reserve(records_.size());
    for (const auto& r : records_) used.insert(r->AGN);
    int32_t below = records_.size() > 0 ? static_cast<int32_t>(std::min<size_t>(records_.size(), INT32_MAX)) : 0;
    for (int32_t n = 1; n < below; ++n) {
        if (used.count(n)) continue;
        if (freeNumbers.contains && freeNumbers.contains(n)) continue;
        if (freeNumbers.insert) freeNumbers.insert(n);
    }

    // A film is listed when another film of another name has its id.
    struct Group {
        const RecordText* firstName;
        bool mixed;
    };
    std::unordered_map<int32_t, Group> groups;
    groups.reserve(records_.size());
    for (const auto& r : records_) {
        auto inserted = groups.emplace(r->AGN, Group{&r->MovieName, false});
        if (!inserted.second && *inserted.first->second.firstName != r->MovieName) inserted.first->second.mixed = true;
    }
    int count = 0;
    for (const auto& r : records_)
        if (groups[r->AGN].mixed) {
            listed.emplace_back(r->MovieName);
            ++count;
        }
    return count;
}

void MovieList::DeleteGalleryFolder(const std::string& name) const
{
    const MovieRecord* r = FindExact(name);
    if (!r) return;
    std::string gallery = files::JoinPath(Config.dataFolder, "Gallery");
    std::string folder = files::JoinPath(gallery, std::to_string(r->AGN));
    if (!files::SetCurrentFolder(folder)) return;
    std::vector<files::FolderEntry> entries;
    if (files::ListFolder(folder, entries))
        for (const files::FolderEntry& entry : entries)
            if (!entry.isFolder) files::Delete(files::JoinPath(folder, entry.name));
    files::SetCurrentFolder(gallery);
    files::RemoveFolder(folder);
}

// ---------------------------------------------------------------------------
// Series members

std::string MovieList::EncodeSubList(const std::string& text, const FileFormat& format)
{
    const char s = format.FieldSubDelimit;
    std::string out(1, s);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF (or a lone CR or LF) closes one item and opens the next.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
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
    if (value == "SINGLE") return {};
    std::vector<std::string> items = SplitItems(value, format.FieldSubDelimit);
    for (std::string& item : items) NormalizeTitle(item, autoConvert);
    return items;
}

bool MovieList::SubListEditText(const std::string& value, const FileFormat& format, std::string& text)
{
    if (value == "SINGLE") return false;
    text.clear();
    std::vector<std::string> items = SplitItems(value, format.FieldSubDelimit);
    for (size_t i = 0; i < items.size(); ++i) {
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
