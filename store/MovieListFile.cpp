// The files of the movie lists: "Frameshelf.dat", "Upcoming.dat",
// "Quarantine.dat" and "Gimme.dat" read in runs (ListRuns.h) and written
// through the save tail, and the name exchange file read into the imported
// Gimme list.
#include "store/MovieList.h"

#include <algorithm>
#include <charconv>

#include "platform/files.h"
#include "platform/ui.h"
#include "store/FieldPlan.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/ListWriter.h"
#include "store/StringList.h"
#include "store/TextUtil.h"

const char* const kCorruptSourceText = "Can Not Identify Source; File Is Corrupt.";

namespace {

// The file's name table: a name's index is its slot.
enum Slot {
    kMovieName,
    kSubEntry,
    kLocation,
    kGenre,
    kPresence,
    kMedium,
    kRating,
    kFilePath,
    kBarcode,
    kAKA,
    kComments,
    kAGN,
    kUGN
};
const listfile::NameTable kNames = {"MovieName", "SubEntry", "Location", "Genre",    "Presence", "Medium", "Rating",
                                    "FilePath",  "Barcode",  "AKA",      "Comments", "AGN",      "UGN"};
const listfile::NameTable kUpcomingNames = {"MovieName", "Location"};
const listfile::NameTable kNameOnlyNames = {"MovieName"};

// Longest lines of a name exchange file: the source with its '*', a title.
const size_t kMaxSourceLine = 31;
const size_t kMaxTitleLine = 109;

// The text member of each slot of the name table (AGN, a number, has none).
RecordText MovieRecord::*const kTextSlots[] = {&MovieRecord::MovieName, &MovieRecord::SubEntry, &MovieRecord::Location,
                                               &MovieRecord::Genre,     &MovieRecord::Presence, &MovieRecord::Medium,
                                               &MovieRecord::Rating,    &MovieRecord::FilePath, &MovieRecord::Barcode,
                                               &MovieRecord::AKA,       &MovieRecord::Comments, nullptr,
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
    // `keptText`: the text parsed stays with the list, so records point into it.
    MovieParser(const listfile::FieldPlan& fields, const FileFormat& format, RunNames& names, bool keptText)
        : plan(fields),
          kept(keptText),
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
                    out.AGN = listfile::IsNullMarker(value) ? 0 : ParseDecimal(value);
                    return 0;
                }
                if (field.required) return 1;
                out.AGN = ParseDecimal(field.def->defaultText);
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
    if (feedsNameLists) names.AddTo();  // a dropped record keeps the names read before its empty field
    if (result != 0) return 1;
    Place(std::move(built), kAfterEqual);
    return 0;
}

int MovieList::Load(const std::string& path, const FileFormat& format)
{
    return listfile::LoadFileKept(path, [&](files::FileText&& text, const std::string& from) {
        return LoadKept(std::move(text), format, from);
    });
}

int MovieList::LoadText(std::string_view text, const FileFormat& format)
{
    return listfile::LoadTextKept(text, [&](files::FileText&& copy, const std::string& from) {
        return LoadKept(std::move(copy), format, from);
    });
}

int MovieList::LoadKept(files::FileText&& file, const FileFormat& format, const std::string& path)
{
    return listfile::OrOutOfMemory([&] {
        listfile::FieldPlan plan(format, listfile::MapReaderSlots(format, kNames, listfile::kAnyCaseNames));
        std::vector<RunNames> names;
        auto parseRun = [&](size_t i, std::string_view run) {
            MovieParser parser(plan, format, names[i], true);
            return listfile::ParseRun<MovieRecord>(
                run, format.RowDelimit,
                [&](std::string_view record, MovieRecord& out) { return parser.Parse(record, out); }, NameLess);
        };
        std::vector<RecordPtr<MovieRecord>> batch;
        bool inOrder = listfile::LoadInRuns(
            kept_, blocks_, std::move(file), format,
            [&](size_t runs) {
                names.clear();  // a second reading of a damaged file starts afresh
                names.resize(runs);
            },
            parseRun, NameLess, batch,
            [&](std::string_view original, size_t damaged) {
                if (!path.empty()) listfile::ReportDamage(path, original, damaged, format);
            });
        if (feedsNameLists)
            for (const RunNames& run : names) run.AddTo();
        TakeLoaded(batch, inOrder);
        return 0;
    });
}

int MovieList::BuildText(Writer writer, const FileFormat& format, std::string& text) const
{
    const listfile::NameTable& table = writer == kMainWriter
                                           ? kNames
                                           : (writer == kUpcomingWriter ? kUpcomingNames : kNameOnlyNames);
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

int MovieList::SaveTo(Writer writer, const std::string& path, const FileFormat& format) const
{
    return listfile::SaveText(path, [&](std::string& text) { return BuildText(writer, format, text); });
}

int MovieList::Save(const std::string& path, const FileFormat& format) const
{
    return SaveTo(kMainWriter, path, format);
}
int MovieList::SaveUpcoming(const std::string& path, const FileFormat& format) const
{
    return SaveTo(kUpcomingWriter, path, format);
}
int MovieList::SaveQuarantine(const std::string& path, const FileFormat& format) const
{
    return SaveTo(kNameOnlyWriter, path, format);
}
int MovieList::SaveGimme(const std::string& path, const FileFormat& format) const
{
    return SaveTo(kNameOnlyWriter, path, format);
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
