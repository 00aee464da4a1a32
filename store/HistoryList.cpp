// The history list over the list-file engine.
#include "store/HistoryList.h"

#include <algorithm>
#include <iterator>

#include "store/FieldPlan.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/ListWriter.h"
#include "store/MovieList.h"
#include "store/NameSort.h"
#include "store/SubItems.h"
#include "store/TextUtil.h"

HistoryList MovieHistory;

namespace {

const listfile::NameTable kNames = {"MovieName", "EntryDate", "ViewNumber", "LoanHistory"};
enum { kSlotName, kSlotDate, kSlotViews, kSlotLoans };

}  // namespace

void HistoryList::Set(const std::string& name, const std::string& entryDate, const std::string& viewNumber)
{
    Settle();
    if (HistoryRecord* r = Find(name)) {
        r->EntryDate = entryDate;
        r->ViewNumber = viewNumber;
        return;
    }
    auto record = std::make_unique<HistoryRecord>();
    record->MovieName = name;
    record->EntryDate = entryDate;
    record->ViewNumber = viewNumber;
    index_.Appended(record.get());
    records_.push_back(std::move(record));
}

void HistoryList::AddLoan(const std::string& name, const std::string& text)
{
    Settle();
    HistoryRecord* r = Find(name);
    if (!r) return;
    std::string line = text;
    SanitizeDelimiters(line, HistoryFormat);
    r->loans.push_back(line);
}

bool HistoryList::Get(const std::string& name, std::string& entryDate, std::string& viewNumber)
{
    Settle();
    HistoryRecord* r = Find(name);
    if (!r) return false;
    entryDate = r->EntryDate;
    viewNumber = r->ViewNumber;
    return true;
}

bool HistoryList::Get(const std::string& name, MovieView& view) { return Get(name, view.EntryDate, view.ViewNumber); }

std::string HistoryList::EntryDateOf(const std::string& name)
{
    Settle();
    HistoryRecord* r = Find(name);
    return r ? r->EntryDate : std::string();
}

const std::string* HistoryList::EntryDateIn(std::string_view name)
{
    Settle();
    const HistoryRecord* r = index_.Find(records_, name);
    return r ? &r->EntryDate : nullptr;
}

namespace {

// The first record named `name` among records [0, end), which are in name
// order ignoring letter case, walking on from `at`: `at` is left at the
// first record not below the name. Equal names there keep list order, so
// the first found is the first of the list's leading run.
const HistoryRecord* FirstInOrder(const std::vector<std::unique_ptr<HistoryRecord>>& records, size_t end,
                                  std::string_view name, size_t& at)
{
    int order = -1;
    while (at < end && (order = CompareNoCase(records[at]->MovieName, name)) < 0) ++at;
    for (size_t i = at; i < end && order == 0;) {
        if (records[i]->MovieName == name) return records[i].get();
        if (++i < end) order = CompareNoCase(records[i]->MovieName, name);
    }
    return nullptr;
}

}  // namespace

void HistoryList::EntryDatesIn(const std::vector<std::string_view>& titles, std::vector<const std::string*>& dates)
{
    Settle();
    dates.assign(titles.size(), nullptr);
    // Titles in name order are met by one walk through the sorted run; a
    // record of a title found there comes before any of the records after
    // the run. Any other title is looked up through the index: one out of
    // order, or one the run does not hold while records follow the run.
    bool runIsAll = sortedPrefix_ == records_.size();
    size_t at = 0;
    std::string_view last;
    for (size_t i = 0; i < titles.size(); ++i) {
        std::string_view title = titles[i];
        const HistoryRecord* found = nullptr;
        bool inOrder = i == 0 || CompareNoCase(last, title) <= 0;
        if (inOrder) {
            last = title;
            found = FirstInOrder(records_, sortedPrefix_, title, at);
        }
        if (found)
            dates[i] = &found->EntryDate;
        else if (!inOrder || !runIsAll)
            dates[i] = EntryDateIn(title);
    }
}

std::vector<std::string> HistoryList::FillLoanList(const std::string& name) const
{
    Settle();
    std::vector<std::string> lines;
    for (const auto& r : records_)
        if (r->MovieName == name) lines.insert(lines.end(), r->loans.begin(), r->loans.end());
    return lines;
}

void HistoryList::Remove(const std::string& name)
{
    Settle();
    RemoveFirstOf(records_, index_, sortedPrefix_, name);
}

void HistoryList::Rename(const std::string& oldName, const std::string& newName)
{
    Settle();
    RenameFirstOf(records_, index_, sortedPrefix_, oldName, newName);
}

std::vector<std::string> HistoryList::FilterByEntryDate(int mode, const std::string& exactDate,
                                                        const std::string& fromDate, const std::string& toDate) const
{
    Settle();
    std::vector<std::string> names;
    if (mode < kPastWeek || mode > kDateRange) return names;
    static const int32_t kDays[] = {7, 30, 90, 180, 270, 365};
    int32_t exact = 0, from = 0, to = 0, today = 0, unused = 0;
    DayNumberAndToday(std::string(), unused, today);
    if (mode == kExactDate) DayNumberOf(exactDate, exact);
    if (mode == kDateRange) GetTwoDayNumbers(fromDate, toDate, from, to);
    for (const auto& r : records_) {
        int32_t d = 0;
        DayNumberOf(r->EntryDate, d);
        bool listed = false;
        if (mode <= kPastYear)
            listed = d >= today - kDays[mode];
        else if (mode == kOverOneYear)
            listed = d <= today - 366;
        else if (mode == kExactDate)
            listed = d == exact;
        else
            listed = from <= d && d <= to;
        if (listed) names.push_back(r->MovieName);
    }
    return names;
}

void HistoryList::InsertSorted(std::unique_ptr<HistoryRecord> record)
{
    // After the last of the leading run of records whose names are less than
    // or equal (letter case ignored), so equal names keep the file's order.
    const std::string& name = record->MovieName;
    auto sortedEnd = records_.begin() + static_cast<std::ptrdiff_t>(sortedPrefix_);
    auto at = std::upper_bound(records_.begin(), sortedEnd, name,
                               [](const std::string& n, const auto& r) { return CompareNoCase(n, r->MovieName) < 0; });
    if (at == sortedEnd)
        while (at != records_.end() && CompareNoCase((*at)->MovieName, name) <= 0) ++at;
    size_t position = static_cast<size_t>(at - records_.begin());
    HistoryRecord* raw = record.get();
    records_.insert(at, std::move(record));
    if (position <= sortedPrefix_) ++sortedPrefix_;
    index_.Inserted(raw);
}

namespace {

int ParseHistoryRecord(std::string_view text, const FileFormat& format, const listfile::FieldPlan& plan,
                       HistoryRecord& record)
{
    return plan.Visit(text, [&](const listfile::PlannedField& field, std::string_view value) {
        switch (field.slot) {
        case kSlotName: return listfile::ExtractPlanned(record.MovieName, value, field, listfile::kKeepNullText);
        case kSlotDate: return listfile::ExtractPlanned(record.EntryDate, value, field, listfile::kKeepNullText);
        case kSlotViews: return listfile::ExtractPlanned(record.ViewNumber, value, field, listfile::kKeepNullText);
        default:
            // The loan field never takes its Default.
            SplitSubItems(value, format.FieldSubDelimit, record.loans);
            return 0;
        }
    });
}

}  // namespace

int HistoryList::ParseRecord(std::string_view text, const FileFormat& format)
{
    Settle();
    listfile::FieldPlan plan(format, listfile::MapReaderSlots(format, kNames, listfile::kExactNames));
    auto record = std::make_unique<HistoryRecord>();
    if (ParseHistoryRecord(text, format, plan, *record) != 0) return 1;
    if (record->MovieName.empty()) return 1;  // belongs to no film
    InsertSorted(std::move(record));
    return 0;
}

void HistoryList::TakeLoaded(std::vector<std::unique_ptr<HistoryRecord>> batch)
{
    // Placing each record after every lower or equal one keeps films of one
    // name in file order, after those the list has.
    MergeLoadedByName(records_, sortedPrefix_, index_, std::move(batch), SameName::kKeep,
                      [this](std::unique_ptr<HistoryRecord> record) { InsertSorted(std::move(record)); });
}

int HistoryList::Load(const std::string& path, const FileFormat& format)
{
    Settle();
    // Memory running out anywhere in the load is told and the load ends.
    return listfile::OrOutOfMemory([&] {
        listfile::FieldPlan plan(format, listfile::MapReaderSlots(format, kNames, listfile::kExactNames));
        return listfile::LoadOwnedFile<HistoryRecord>(
            path, format,
            // A record without a title (a layout without the field, an empty
            // Default) belongs to no film: dropped.
            [&](std::string_view text, HistoryRecord& record) {
                return ParseHistoryRecord(text, format, plan, record) == 0 && !record.MovieName.empty() ? 0 : 1;
            },
            [&](std::vector<std::unique_ptr<HistoryRecord>> batch) { TakeLoaded(std::move(batch)); });
    });
}

void HistoryList::LoadText(std::string_view text, const FileFormat& format)
{
    Settle();
    listfile::FieldPlan plan(format, listfile::MapReaderSlots(format, kNames, listfile::kExactNames));
    TakeLoaded(listfile::ParseOwnedRecords<HistoryRecord>(
        text, format,
        [&](std::string_view record, HistoryRecord& r) {
            return ParseHistoryRecord(record, format, plan, r) == 0 && !r.MovieName.empty() ? 0 : 1;
        },
        [](std::string_view, size_t) {}));
}

int HistoryList::BuildText(const FileFormat& format, std::string& text) const
{
    Settle();
    listfile::Writer writer(format, kNames);
    if (!records_.empty() && !writer.NamesKnown()) return 1;
    for (const auto& r : records_) {
        writer.BeginRecord();
        for (size_t i = 0; i < writer.FieldCount(); ++i) {
            switch (writer.Slot(i)) {
            case kSlotName: writer.Field(r->MovieName); break;
            case kSlotDate: writer.Field(r->EntryDate); break;
            case kSlotViews: writer.Field(r->ViewNumber); break;
            default: writer.FieldItems(r->loans); break;
            }
        }
        writer.EndRecord();
    }
    text = writer.TakeText();
    return 0;
}

int HistoryList::Save(const std::string& path, const FileFormat& format) const
{
    Settle();
    return listfile::SaveText(path, [&](std::string& text) { return BuildText(format, text); });
}

void HistoryList::Clear()
{
    Settle();
    records_.clear();
    sortedPrefix_ = 0;
    index_.Invalidate();
}

std::string FormatLoanLine(const std::string& date, const std::string& borrower, bool returned)
{
    std::string who = borrower;
    SanitizeDelimiters(who, MainListFormat);
    SanitizeDelimiters(who, HistoryFormat);
    return date + (returned ? ": Returned to " : ": Loaned to ") + who;
}

void HistoryList::TakeOver(HistoryList& loaded)
{
    // A start-up's list is empty and takes the loaded one as it is; what was
    // placed meanwhile keeps its place, as a Load would have left it.
    TakeOverLoadOf(records_, index_, sortedPrefix_, loaded.records_, loaded.sortedPrefix_,
                   [&](std::vector<std::unique_ptr<HistoryRecord>> batch) { TakeLoaded(std::move(batch)); });
    loaded.Clear();
}
