// The film-database list over the list-file engine.
#include "store/IMDbList.h"

#include <algorithm>
#include <cstring>

#include "store/FieldPlan.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/ListWriter.h"
#include "store/NameSort.h"
#include "store/TextUtil.h"

IMDbList IMDbDataList;
IMDbRecord CurrentIMDbRecord;

namespace {

// The key order of "IMDb.dat"; it differs from the record's own field order.
const listfile::NameTable kNames = {"MovieName", "AGN",     "Title",     "AKA",    "Year",   "Director",
                                    "Tagline",   "Summary", "Genre",     "Actors", "MPAA",   "Language",
                                    "Runtime",   "Rating",  "VoteCount", "URL",    "Exclude"};
enum {
    kSlotMovieName,
    kSlotAGN,
    kSlotTitle,
    kSlotAKA,
    kSlotYear,
    kSlotDirector,
    kSlotTagline,
    kSlotSummary,
    kSlotGenre,
    kSlotActors,
    kSlotMPAA,
    kSlotLanguage,
    kSlotRuntime,
    kSlotRating,
    kSlotVoteCount,
    kSlotURL,
    kSlotExclude
};

// The text slot of a key, null for MovieName and Exclude.
RecordText* TextSlot(IMDbEntry& e, int slot)
{
    IMDbRecord& d = e.data;
    switch (slot) {
    case kSlotAGN: return &d.AGN;
    case kSlotTitle: return &d.Title;
    case kSlotAKA: return &d.AKA;
    case kSlotYear: return &d.Year;
    case kSlotDirector: return &d.Director;
    case kSlotTagline: return &d.Tagline;
    case kSlotSummary: return &d.Summary;
    case kSlotGenre: return &d.Genre;
    case kSlotActors: return &d.Actors;
    case kSlotMPAA: return &d.MPAA;
    case kSlotLanguage: return &d.Language;
    case kSlotRuntime: return &d.Runtime;
    case kSlotRating: return &d.Rating;
    case kSlotVoteCount: return &d.VoteCount;
    case kSlotURL: return &d.URL;
    default: return nullptr;
    }
}

int16_t ToFlag(std::string_view text) { return static_cast<int16_t>(ParseDecimal(text)); }

// Decodes framed items where they are: the lines with their CR LF are never
// longer than the framed items, so each item moves only towards the start.
// The decoded length; a text without the sub-delimiter stays as it is.
size_t DecodeAkaInPlace(char* bytes, size_t size, char s)
{
    std::string_view text(bytes, size);
    size_t open = text.find(s);
    if (open == std::string_view::npos) return size;
    size_t out = 0;
    bool first = true;
    while (open != std::string_view::npos) {
        size_t close = text.find(s, open + 1);
        if (close == std::string_view::npos) break;
        if (!first) {
            bytes[out++] = '\r';
            bytes[out++] = '\n';
        }
        std::memmove(bytes + out, bytes + open + 1, close - open - 1);
        out += close - open - 1;
        first = false;
        open = text.find(s, close + 1);
    }
    return out;
}

// The alternative titles of a loaded entry, decoded in the file text the
// list keeps (or in the entry's own copy of a Default).
void DecodeKeptAka(RecordText& aka, char s)
{
    if (aka.find(s) == std::string::npos) return;
    aka.Shorten(DecodeAkaInPlace(const_cast<char*>(aka.data()), aka.size(), s));
}

}  // namespace

void IMDbRecord::Clear()
{
    RecordText agn = std::move(AGN);
    *this = IMDbRecord();
    AGN = std::move(agn);
}

std::string EncodeAkaList(std::string_view text, char s)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += s;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += s;
            out += s;
            ++i;
        } else {
            out += text[i];
        }
    }
    out += s;
    return out;
}

void DecodeAkaList(std::string& text, char s)
{
    if (!text.empty()) text.resize(DecodeAkaInPlace(&text[0], text.size(), s));
}

std::string EncodeAkaList(std::string_view text) { return EncodeAkaList(text, IMDbFormat.FieldSubDelimit); }
void DecodeAkaList(std::string& text) { DecodeAkaList(text, IMDbFormat.FieldSubDelimit); }

std::vector<std::string> SplitActors(std::string_view actors)
{
    std::vector<std::string> names;
    const size_t kMaxNames = 300, kMaxName = 99;
    size_t pos = 0;
    while (pos <= actors.size() && names.size() < kMaxNames && !actors.empty()) {
        size_t comma = actors.find(',', pos);
        size_t end = comma == std::string::npos ? actors.size() : comma;
        names.emplace_back(actors.substr(pos, std::min(end - pos, kMaxName)));
        if (comma == std::string::npos) break;
        pos = comma + 1;
        if (pos < actors.size() && actors[pos] == ' ') ++pos;
    }
    return names;
}

void IMDbList::Set(const std::string& movieName, const std::string& agn, const std::string& title,
                   const std::string& aka, const std::string& year, const std::string& director,
                   const std::string& tagline, const std::string& summary, const std::string& genre,
                   const std::string& actors, const std::string& mpaa, const std::string& language,
                   const std::string& runtime, const std::string& rating, const std::string& voteCount,
                   const std::string& url, int16_t exclude)
{
    Settle();
    // In the record's own order, which differs from the arguments'.
    IMDbRecord d{agn,      title,   aka,    year, director, genre,     tagline, summary,
                 language, runtime, actors, mpaa, rating,   voteCount, url,     exclude};
    Set(movieName, d);
}

void IMDbList::Set(const std::string& movieName, const IMDbRecord& data)
{
    Settle();
    if (IMDbEntry* e = FindEntry(movieName)) {
        e->data = data;
        return;
    }
    auto entry = std::make_unique<IMDbEntry>();
    entry->MovieName = movieName;
    entry->data = data;
    index_.Appended(entry.get());
    entries_.push_back(std::move(entry));
}

int IMDbList::Get(const std::string& movieName, IMDbRecord& out)
{
    Settle();
    IMDbEntry* e = FindEntry(movieName);
    if (!e) return 0;
    out = e->data;
    return 1;
}

int IMDbList::Get(const std::string& movieName) { return Get(movieName, CurrentIMDbRecord); }

const IMDbEntry* IMDbList::Find(const std::string& movieName)
{
    Settle();
    return FindEntry(movieName);
}

void IMDbList::Remove(const std::string& movieName)
{
    Settle();
    RemoveFirstOf(entries_, index_, sortedPrefix_, movieName);
}

void IMDbList::Rename(const std::string& oldName, const std::string& newName)
{
    Settle();
    RenameFirstOf(entries_, index_, sortedPrefix_, oldName, newName);
}

void IMDbList::SetExclude(const std::string& movieName, int16_t flag)
{
    Settle();
    if (IMDbEntry* e = FindEntry(movieName)) e->data.Exclude = flag;
}

std::vector<std::string> IMDbList::FindByActor(const std::string& pattern, int level) const
{
    Settle();
    std::vector<std::string> names;
    for (const auto& e : entries_) {
        for (const std::string& actor : SplitActors(e->data.Actors)) {
            if (!actor.empty() && FuzzyContains(actor, pattern, level)) {
                names.push_back(e->MovieName.str());
                break;
            }
        }
    }
    return names;
}

std::vector<std::string> IMDbList::FindByDirector(const std::string& pattern, int level) const
{
    Settle();
    std::vector<std::string> names;
    for (const auto& e : entries_)
        if (!e->data.Director.empty() && FuzzyContains(e->data.Director, pattern, level)) names.push_back(e->MovieName.str());
    return names;
}

std::vector<std::string> IMDbList::FindByYear(const std::string& year) const
{
    Settle();
    std::vector<std::string> names;
    for (const auto& e : entries_)
        if (!e->data.Year.empty() && e->data.Year == year) names.push_back(e->MovieName.str());
    return names;
}

void IMDbList::InsertSorted(std::unique_ptr<IMDbEntry> entry)
{
    // Before the first entry whose name is not less; one that equals it
    // (letter case ignored) keeps its place and the newcomer is dropped.
    std::string_view name = entry->MovieName.view();
    auto sortedEnd = entries_.begin() + static_cast<std::ptrdiff_t>(sortedPrefix_);
    auto at = std::lower_bound(entries_.begin(), sortedEnd, name,
                               [](const auto& e, std::string_view n) { return CompareNoCase(e->MovieName, n) < 0; });
    if (at == sortedEnd)
        while (at != entries_.end() && CompareNoCase((*at)->MovieName, name) < 0) ++at;
    if (at != entries_.end() && CompareNoCase((*at)->MovieName, name) == 0) return;
    size_t position = static_cast<size_t>(at - entries_.begin());
    IMDbEntry* raw = entry.get();
    entries_.insert(at, std::move(entry));
    if (position <= sortedPrefix_) ++sortedPrefix_;
    index_.Inserted(raw);
}

int IMDbList::ParseEntry(std::string_view text, const listfile::FieldPlan& plan, IMDbEntry& entry)
{
    RecordText exclude;
    int result = plan.Visit(text, [&](const listfile::PlannedField& field, std::string_view value) {
        RecordText* target = field.slot == kSlotMovieName ? &entry.MovieName
                             : field.slot == kSlotExclude ? &exclude
                                                          : TextSlot(entry, field.slot);
        return listfile::ExtractText(*target, value, field, listfile::kNullMarksEmpty, true);
    });
    // An entry without a title (a layout without the field) belongs to no
    // film and could never be looked up: dropped.
    if (result != 0 || entry.MovieName.empty()) return 1;
    entry.data.Exclude = ToFlag(exclude);
    return 0;
}

void IMDbList::TakeLoaded(std::vector<std::unique_ptr<IMDbEntry>> batch)
{
    // Inserting each entry before the first that is not less, and dropping
    // it when that one is equal, keeps the first of each name in file
    // order, and the list's own entries before any of the file's.
    MergeLoadedByName(entries_, sortedPrefix_, index_, std::move(batch), SameName::kDrop,
                      [this](std::unique_ptr<IMDbEntry> entry) { InsertSorted(std::move(entry)); });
}

int IMDbList::Load(const std::string& path, const FileFormat& format)
{
    Settle();
    // Memory running out anywhere in the load is told and the load ends.
    return listfile::LoadFileKept(path, [&](files::FileText&& text, const std::string& from) {
        return listfile::OrOutOfMemory([&] {
            LoadKept(std::move(text), format, from);
            return 0;
        });
    });
}

void IMDbList::LoadText(std::string_view text, const FileFormat& format)
{
    Settle();
    listfile::LoadTextKept(text, [&](files::FileText&& copy, const std::string& from) {
        LoadKept(std::move(copy), format, from);
        return 0;
    });
}

void IMDbList::LoadKept(files::FileText&& file, const FileFormat& format, const std::string& path)
{
    if (file.empty()) return;
    listfile::FieldPlan plan(format, listfile::MapReaderSlots(format, kNames, listfile::kExactNames));
    files::FileText copy;
    auto batch = listfile::ParseOwnedRecords<IMDbEntry>(
        file.view(), format, [&](std::string_view record, IMDbEntry& entry) { return ParseEntry(record, plan, entry); },
        [&](std::string_view original, size_t damaged) {
            if (!path.empty()) listfile::ReportDamage(path, original, damaged, format);
        },
        &copy);
    if (batch.empty()) return;  // nothing points into the text
    // A damaged file's entries point into its sound copy.
    kept_.push_back(copy.empty() ? std::move(file) : std::move(copy));
    // The items are framed by the sub-delimiter of the layout being read: an
    // older layout's during the conversion of its files.
    for (auto& entry : batch) DecodeKeptAka(entry->data.AKA, format.FieldSubDelimit);
    TakeLoaded(std::move(batch));
}

int IMDbList::BuildText(const FileFormat& format, std::string& text) const
{
    Settle();
    listfile::Writer writer(format, kNames);
    if (!entries_.empty() && !writer.NamesKnown()) return 1;
    for (const auto& e : entries_) {
        writer.BeginRecord();
        for (size_t i = 0; i < writer.FieldCount(); ++i) {
            int slot = writer.Slot(i);
            switch (slot) {
            case kSlotMovieName: writer.FieldAsStored(e->MovieName, i); break;
            case kSlotAGN: writer.FieldAsStored(e->data.AGN, i); break;
            case kSlotTitle: writer.FieldAsStored(e->data.Title, i); break;
            case kSlotAKA:
                writer.FieldWithDefault(e->data.AKA.empty() ? std::string()
                                                            : EncodeAkaList(e->data.AKA, format.FieldSubDelimit),
                                        i);
                break;
            case kSlotExclude:
                writer.FieldWithDefault(e->data.Exclude != 0 ? std::to_string(e->data.Exclude) : std::string(), i);
                break;
            default: writer.FieldWithDefault(*TextSlot(const_cast<IMDbEntry&>(*e), slot), i); break;
            }
        }
        writer.EndRecord();
    }
    text = writer.TakeText();
    return 0;
}

int IMDbList::Save(const std::string& path, const FileFormat& format) const
{
    Settle();
    return listfile::SaveText(path, [&](std::string& text) { return BuildText(format, text); });
}

void IMDbList::Clear()
{
    Settle();
    entries_.clear();
    kept_.clear();
    sortedPrefix_ = 0;
    index_.Invalidate();
}

void IMDbList::TakeOver(IMDbList& loaded)
{
    // A start-up's list is empty and takes the loaded one as it is; what was
    // placed meanwhile keeps its place, as a Load would have left it. The
    // loaded entries point into its texts, which come along.
    for (files::FileText& text : loaded.kept_) kept_.push_back(std::move(text));
    TakeOverLoadOf(entries_, index_, sortedPrefix_, loaded.entries_, loaded.sortedPrefix_,
                   [&](std::vector<std::unique_ptr<IMDbEntry>> batch) { TakeLoaded(std::move(batch)); });
    loaded.Clear();
}
