// The media list and its file, the received list's entries and its exchange
// file, and the move of a received film into the upcoming list.
#include "store/MediaList.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "platform/files.h"
#include "platform/thread.h"
#include "platform/ui.h"
#include "store/FieldPlan.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/ListWriter.h"
#include "store/MovieList.h"
#include "store/NameSort.h"
#include "store/StringList.h"
#include "store/TextUtil.h"

// Reads, edits and writes lists of media details, among them a received list whose entries carry
// their sender. A load parses runs of the file's text, several at once, into records that point
// into that text; PlaceLoaded then merges them into records_ by name, and BuildText turns the
// records back into file text. Single edits find their record through index_ and append a new one
// at the end, which may break the name order that a later load looks for. Whatever changes
// records_ or a name has to tell index_ as well.
MediaList MediaRecords;
MediaList ReceivedList;
MediaInfo CurrentMediaInfo;

const char* const kReplaceUpcomingFormat = "Movie \"%s\" Already Exists; Replace?";

namespace {

// The file's name table; the record keeps Width, Height before Time.
enum Slot {
    // The numbers are positions in kNames and in kTextSlots, so a new field goes into all three at
    // the same place.
    kMovieName,
    kFormat,
    kDisc,
    kTime,
    kWidth,
    kHeight,
    kFrameRate,
    kVBitRate,
    kVCodec,
    kABitRate,
    kACodec,
    kChannels,
    kFrequency
};
const listfile::NameTable kNames = {"MovieName", "Format", "Disc",     "Time",   "Width",    "Height",   "FrameRate",
                                    "VBitRate",  "VCodec", "ABitRate", "ACodec", "Channels", "Frequency"};

// The member of each slot of the name table.
RecordText MediaRecord::*const kTextSlots[] = {&MediaRecord::MovieName, &MediaRecord::Format,   &MediaRecord::Disc,
                                               &MediaRecord::Time,      &MediaRecord::Width,    &MediaRecord::Height,
                                               &MediaRecord::FrameRate, &MediaRecord::VBitRate, &MediaRecord::VCodec,
                                               &MediaRecord::ABitRate,  &MediaRecord::ACodec,   &MediaRecord::Channels,
                                               &MediaRecord::Frequency};
// Catches a missing or extra entry (13 entries against kFrequency, 12, plus one), but not two
// entries swapped.
static_assert(sizeof kTextSlots / sizeof kTextSlots[0] == kFrequency + 1, "one entry a slot");

inline RecordText& TextSlot(MediaRecord& r, int slot)
{
    // Slots 0 to 11 index the table; 12 and everything out of range, such as the writer's -1 for
    // an unknown name, give Frequency, so the index never leaves the table.
    return r.*kTextSlots[slot >= 0 && slot < kFrequency ? slot : kFrequency];
}

inline const RecordText& TextSlot(const MediaRecord& r, int slot)
{
    return r.*kTextSlots[slot >= 0 && slot < kFrequency ? slot : kFrequency];
}

// "Alien" and "alien" count as equal here, so neither is less and their order is decided by which
// came first.
bool NameLess(const RecordPtr<MediaRecord>& a, const RecordPtr<MediaRecord>& b)
{
    return CompareNoCase(a->MovieName, b->MovieName) < 0;
}

// `kept`: the text parsed stays with the list, so the record points into it.
int ParseInto(std::string_view text, const listfile::FieldPlan& plan, MediaRecord& out, bool kept)
{
    // The result follows the parse contract of ParseRun: 0 keeps the record, anything else makes a
    // load drop it and ParseRecord give 1.
    return plan.Visit(text, [&](const listfile::PlannedField& field, std::string_view value) {
        return listfile::ExtractText(TextSlot(out, field.slot), value, field, listfile::kKeepNullText, kept);
    });
}

}  // namespace

// Empties by an explicit list of members, so a text added to MediaInfo stays uncleared until it is
// named here too.
void MediaInfo::Clear()
{
    for (std::string* text : {&MovieName, &Format, &Disc, &Width, &Height, &Time, &VBitRate, &FrameRate, &VCodec,
                              &ABitRate, &ACodec, &Channels, &Frequency, &Medium})
        text->clear();
    RunningSeconds = 0;
    VideoBytes = 0;
    RunningTimeMissing = VideoBytesMissing = VariableBitRate = false;
}

// The records go first, because loaded ones lie in blocks_ and point into the texts of kept_;
// freeing those earlier would leave records with dangling texts.
void MediaList::FreeNodes()
{
    Settle();
    records_.clear();
    blocks_.Clear();
    kept_.clear();
    index_.Invalidate();
}

int MediaList::ExtractField(std::string& slot, std::string_view value, const FieldDef& def)
{
    return listfile::ExtractField(slot, value, def, listfile::kKeepNullText);
}

// Moves the batch into records_ and leaves it empty. batchInOrder must be true only for a batch
// sorted by NameLess, since the quick path appends on its word without looking again. On equal
// names the old records stay ahead of the new ones, and new ones keep their order in the batch.
void MediaList::PlaceLoaded(std::vector<RecordPtr<MediaRecord>>& batch, bool batchInOrder)
{
    if (batch.empty()) return;
    if (std::is_sorted(records_.begin(), records_.end(), NameLess)) {
        // In name order, placing each after every lower-or-equal record is a
        // stable sort of the old records followed by the new ones.
        bool appends = records_.empty() || CompareNoCase(records_.back()->MovieName, batch.front()->MovieName) <= 0;
        // Both conditions are needed to skip the sort. With A, C in the list and a batch of B, D,
        // the batch is in order but C is above B, so all four are appended and then sorted to A,
        // B, C, D.
        appends = appends && batchInOrder;
        for (auto& r : batch) records_.push_back(std::move(r));
        if (!appends)
            StableSortByName(records_, [](const RecordPtr<MediaRecord>& r) { return std::string_view(r->MovieName); });
    } else {
        // Appended records broke the order: the walk from the head as such.
        for (auto& r : batch) {
            // The new record goes before the first record from the head that is greater. In B, A,
            // D a new C passes B and A and lands at 2, giving B, A, C, D; a new name below B goes
            // to 0, even though A comes later.
            size_t position = 0;
            if (!records_.empty() && CompareNoCase(records_[0]->MovieName, r->MovieName) <= 0) {
                size_t last = 0;
                while (last + 1 < records_.size() && CompareNoCase(records_[last + 1]->MovieName, r->MovieName) <= 0)
                    ++last;
                position = last + 1;
            }
            records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(position), std::move(r));
        }
    }
    batch.clear();
    // Records may have been inserted or sorted in anywhere, so what the index knew about the old
    // sequence no longer holds.
    index_.Invalidate();
}

int MediaList::ParseRecord(std::string_view record, const FileFormat& format)
{
    Settle();
    auto built = OwnRecord(new MediaRecord());
    listfile::FieldPlan plan(format, listfile::MapReaderSlots(format, kNames, listfile::kExactNames));
    // The caller's text is not kept by the list, so the record is parsed with kept false and must
    // not point into it. A record that fails to parse is freed here and the list stays as it was.
    if (ParseInto(record, plan, *built, false) != 0) return 1;
    std::vector<RecordPtr<MediaRecord>> one;
    one.push_back(std::move(built));
    PlaceLoaded(one, true);
    return 0;
}

// Adds to what the list already holds; a caller that wants only the file's records calls FreeNodes
// first.
int MediaList::Load(const std::string& path, const FileFormat& format)
{
    Settle();
    return listfile::LoadFileKept(path, [&](files::FileText&& text, const std::string& from) {
        return LoadKept(std::move(text), format, from);
    });
}

// The records point into the copy that LoadTextKept makes, so the caller may release its own text
// afterwards.
int MediaList::LoadText(std::string_view text, const FileFormat& format)
{
    Settle();
    return listfile::LoadTextKept(text, [&](files::FileText&& copy, const std::string& from) {
        return LoadKept(std::move(copy), format, from);
    });
}

int MediaList::LoadKept(files::FileText&& file, const FileFormat& format, const std::string& path)
{
    return listfile::OrOutOfMemory([&] {
        listfile::FieldPlan plan(format, listfile::MapReaderSlots(format, kNames, listfile::kExactNames));
        // Called for several runs at once: the plan is shared and only read, and each call builds
        // a LoadedRun of its own.
        auto parseRun = [&](size_t, std::string_view run) {
            return listfile::ParseRun<MediaRecord>(
                run, format.RowDelimit,
                [&](std::string_view record, MediaRecord& out) { return ParseInto(record, plan, out, true); },
                NameLess);
        };
        std::vector<RecordPtr<MediaRecord>> batch;
        // Damaged text is parsed a second time from its sound copy. The begin step can be empty
        // because LoadInRuns drops the first attempt's records itself and parseRun carries nothing
        // over from one call to the next.
        bool inOrder = listfile::LoadInRuns(
            kept_, blocks_, std::move(file), format, [](size_t) {}, parseRun, NameLess, batch,
            [&](std::string_view original, size_t damaged) {
                // LoadText passes an empty path: there is no file to name, so damage is read past
                // in silence.
                if (!path.empty()) listfile::ReportDamage(path, original, damaged, format);
            });
        PlaceLoaded(batch, inOrder);
        return 0;
    });
}

// Joins another list's records to this one without copying their texts, and leaves `loaded` empty.
// Texts and blocks have to change owner before the closing FreeNodes, which would otherwise free
// the memory the moved records use.
void MediaList::TakeOver(MediaList& loaded)
{
    // The loaded records point into its texts and blocks, which come along.
    for (files::FileText& text : loaded.kept_) kept_.push_back(std::move(text));
    loaded.blocks_.MoveInto(blocks_);
    if (records_.empty()) {
        // A start-up's list: the loaded one as it is.
        records_.swap(loaded.records_);
        index_.Invalidate();
    } else {
        // In name order already; placed as a Load would have placed them.
        std::vector<RecordPtr<MediaRecord>> batch(std::make_move_iterator(loaded.records_.begin()),
                                                  std::make_move_iterator(loaded.records_.end()));
        PlaceLoaded(batch, true);
    }
    // Only emptied pointers and moved-from texts are left in `loaded` by now; this clears them and
    // resets its index.
    loaded.FreeNodes();
}

int MediaList::BuildText(const FileFormat& format, std::string& text) const
{
    Settle();
    // Checked before any run starts, so a slot of -1 never reaches TextSlot and `text` is
    // untouched when 1 is given. An empty list passes whatever the format names and gives an empty
    // text.
    if (!records_.empty() && !listfile::Writer(format, kNames).NamesKnown()) return 1;
    // Runs are written at the same time, so the body may only read the records. By default 10,000
    // records make 4 runs of 2,500, and their texts are joined in list order.
    text = listfile::WriteInRuns(format, kNames, records_.size(), [&](listfile::Writer& out, size_t from, size_t to) {
        for (size_t n = from; n < to; ++n) {
            const MediaRecord& r = *records_[n];
            out.BeginRecord();
            for (size_t i = 0; i < out.FieldCount(); ++i) out.FieldAsStored(TextSlot(r, out.Slot(i)), i);
            out.EndRecord();
            // True once in a run, after its 256th record. If those took 51,200 bytes, a run of
            // 2,048 records reserves 201 bytes for each, an eighth more and 4,096 on top: 467,200
            // bytes.
            if (n + 1 - from == listfile::kSizingRecords)
                out.Reserve(listfile::EstimatedSize(out.Size(), listfile::kSizingRecords, to - from));
        }
    });
    return 0;
}

int MediaList::Save(const std::string& path, const FileFormat& format) const
{
    Settle();
    return listfile::SaveText(path, [&](std::string& text) { return BuildText(format, text); });
}

// ---------------------------------------------------------------------------
// Entries

const MediaRecord* MediaList::Find(const std::string& name) const
{
    Settle();
    return index_.First(records_, name);
}

// Puts the record at the end, whatever its name, and does not look for another of that name.
// Settle() is left to the callers.
void MediaList::AppendRecord(RecordPtr<MediaRecord> record)
{
    // Taken before the move, which leaves `record` null; the index is told once the record is in
    // the list.
    MediaRecord* added = record.get();
    records_.push_back(std::move(record));
    index_.Added(records_, added);
}

// Updates the record found under `name`, or builds a new one. Medium, Source and Marker are not
// set, so an existing record keeps its own. All parameters are strings: two swapped in a call
// would still compile.
void MediaList::AddOrUpdate(const std::string& name, const std::string& Format, const std::string& Disc,
                            const std::string& Width, const std::string& Height, const std::string& Time,
                            const std::string& FrameRate, const std::string& VBitRate, const std::string& VCodec,
                            const std::string& ABitRate, const std::string& ACodec, const std::string& Channels,
                            const std::string& Frequency)
{
    Settle();
    MediaRecord* r = index_.First(records_, name);
    RecordPtr<MediaRecord> created;
    if (!r) {
        created = OwnRecord(new MediaRecord());
        created->MovieName = name;
        r = created.get();
    }
    r->Format = Format;
    r->Disc = Disc;
    r->Width = Width;
    r->Height = Height;
    r->Time = Time;
    r->FrameRate = FrameRate;
    r->VBitRate = VBitRate;
    r->VCodec = VCodec;
    r->ABitRate = ABitRate;
    r->ACodec = ACodec;
    r->Channels = Channels;
    r->Frequency = Frequency;
    // A new record joins the list only when all its fields are set, so a failure while filling it
    // leaves the list unchanged.
    if (created) AppendRecord(std::move(created));
}

// The key is `name`, not i.MovieName, and i.Medium is not stored.
void MediaList::AddOrUpdate(const std::string& name, const MediaInfo& i)
{
    Settle();
    AddOrUpdate(name, i.Format, i.Disc, i.Width, i.Height, i.Time, i.FrameRate, i.VBitRate, i.VCodec, i.ABitRate,
                i.ACodec, i.Channels, i.Frequency);
}

// An unknown name leaves `info` as it was. The running seconds, the video bytes and their flags
// are not set even for a known one, so a reused `info` needs Clear() first.
void MediaList::GetInfo(const std::string& name, MediaInfo& info) const
{
    Settle();
    const MediaRecord* r = Find(name);
    if (!r) return;
    info.MovieName = r->MovieName;
    info.Format = r->Format;
    info.Disc = r->Disc;
    info.Width = r->Width;
    info.Height = r->Height;
    info.Time = r->Time;
    info.VBitRate = r->VBitRate;
    info.FrameRate = r->FrameRate;
    info.VCodec = r->VCodec;
    info.ABitRate = r->ABitRate;
    info.ACodec = r->ACodec;
    info.Channels = r->Channels;
    info.Frequency = r->Frequency;
    info.Medium = r->Medium;
}

namespace {

// Where the values of a received list go: an exchange file's thirteen
// values (Medium first), a peer's upload fields (the title first).
RecordText MediaRecord::*const kFileEntryFields[] = {&MediaRecord::Medium,   &MediaRecord::Format,
                                                     &MediaRecord::Disc,     &MediaRecord::Width,
                                                     &MediaRecord::Height,   &MediaRecord::Time,
                                                     &MediaRecord::VBitRate, &MediaRecord::FrameRate,
                                                     &MediaRecord::VCodec,   &MediaRecord::ABitRate,
                                                     &MediaRecord::Channels, &MediaRecord::ACodec,
                                                     &MediaRecord::Frequency};
// Not the order of kFileEntryFields even after the title: here Disc comes before Format and ACodec
// before Channels. The two tables cannot stand in for each other.
RecordText MediaRecord::*const kUploadFields[] = {&MediaRecord::MovieName, &MediaRecord::Medium,
                                                  &MediaRecord::Disc,      &MediaRecord::Format,
                                                  &MediaRecord::Width,     &MediaRecord::Height,
                                                  &MediaRecord::Time,      &MediaRecord::VBitRate,
                                                  &MediaRecord::FrameRate, &MediaRecord::VCodec,
                                                  &MediaRecord::ABitRate,  &MediaRecord::ACodec,
                                                  &MediaRecord::Channels,  &MediaRecord::Frequency};

// A received record: values[i] into fields[i], with its sender and marker.
template <size_t count>
RecordPtr<MediaRecord> ReceivedRecord(RecordText MediaRecord::*const (&fields)[count],
                                      const std::array<std::string, count>& values, const std::string& source,
                                      const std::string& marker)
{
    // The count is deduced from the table and from the values alike, so a value array of another
    // length than its table does not compile.
    auto r = OwnRecord(new MediaRecord());
    for (size_t i = 0; i < count; ++i) (*r).*fields[i] = values[i];
    r->Source = source;
    r->Marker = marker;
    return r;
}

}  // namespace

void MediaList::AppendFileEntry(const std::string& name, const std::string& source, const std::string& marker,
                                const ExchangeValues& v)
{
    Settle();
    auto r = ReceivedRecord(kFileEntryFields, v, source, marker);
    // The exchange values begin with Medium, so the title arrives apart from them and is set here.
    r->MovieName = name;
    AppendRecord(std::move(r));
}

void MediaList::AppendUploadEntry(const UploadFields& f, const std::string& source, const std::string& marker)
{
    Settle();
    AppendRecord(ReceivedRecord(kUploadFields, f, source, marker));
}

// Gives 1 only when an existing upcoming entry was replaced; 0 stands for an unknown name, a plain
// addition and a refused replacement alike. The received entry itself stays in this list.
int MediaList::MoveToUpcoming(const std::string& name)
{
    Settle();
    const MediaRecord* r = Find(name);
    if (!r) return 0;
    // Title and source come from another user: they must not carry the
    // upcoming file's delimiters into it.
    std::string title = name;
    // A copy, because cleaning the delimiters must not alter the received record.
    std::string source = r->Source.str();
    SanitizeDelimiters(title, UpcomingFormat);
    SanitizeDelimiters(source, UpcomingFormat);
    // AddSorted gives 0 when the title was added; any other result leads to the question whether
    // to replace the entry already there.
    if (UpcomingList.AddSorted(title, source) == 0) {
        UpcomingLocationNames.AddUnique(source);
        return 0;
    }
    std::string question = "Movie \"" + name + "\" Already Exists; Replace?";
    if (ui::Message(nullptr, question.c_str(), "Confirmation", ui::kYesNo | ui::kDefaultNo) != ui::kIdYes) return 0;
    // The entry was found ignoring letter case; it goes the same way, and so
    // does any second spelling a hand-edited file held, or the addition
    // would be refused again.
    while (UpcomingList.Contains(title)) UpcomingList.RemoveAnyCase(title, true);
    UpcomingList.AddSorted(title, source);
    UpcomingLocationNames.AddUnique(source);
    return 1;
}

std::vector<std::string> MediaList::Names() const
{
    Settle();
    std::vector<std::string> names;
    names.reserve(records_.size());
    for (const auto& r : records_) names.emplace_back(r->MovieName);
    return names;
}

// The sender of the first record stands for the whole list. After the two heading lines each
// record takes 14, the title and then the order of kFileEntryFields, so two records give 30 lines
// and a closing "end" without a line end. The order here and in that table must change together.
std::string MediaList::ExchangeText() const
{
    Settle();
    std::string text;
    if (records_.empty()) return text;
    auto line = [&](std::string_view value) {
        text += value;
        text += "\r\n";
    };
    line(std::to_string(Config.ListExchangeProtocol));
    line(records_.front()->Source.str() + "*");
    for (const auto& r : records_) {
        for (const RecordText* value :
             {&r->MovieName, &r->Medium, &r->Format, &r->Disc, &r->Width, &r->Height, &r->Time, &r->VBitRate,
              &r->FrameRate, &r->VCodec, &r->ABitRate, &r->Channels, &r->ACodec, &r->Frequency})
            line(*value);
    }
    text += "end";
    return text;
}

// An empty list counts as done (0) without touching the path, so a file already there stays; 1
// means the write failed.
int MediaList::WriteExchangeFile(const std::string& path) const
{
    Settle();
    if (records_.empty()) return 0;
    return files::WriteWholeFile(path, ExchangeText()) ? 0 : 1;
}

void MediaList::Rename(const std::string& oldName, const std::string& newName)
{
    Settle();
    MediaRecord* r = index_.First(records_, oldName);
    if (!r) return;
    // The index is told while the record still has its old name, and again once it has the new
    // one. The record keeps its place, so the list may be out of name order afterwards, and the
    // next load then places its records one by one.
    index_.Removing(r);
    r->MovieName = newName;
    index_.Added(records_, r);
}

// Takes out one record, the one the index gives for the name; another of the same name stays.
void MediaList::Remove(const std::string& name)
{
    Settle();
    MediaRecord* r = index_.First(records_, name);
    if (!r) return;
    // Must come before the erase, which frees the record and leaves r dangling. The scan that
    // follows is needed because the index gives a pointer, not a position.
    index_.Removing(r);
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].get() == r) {
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}
