// The history list: per film its entry date, view count and loan lines, kept
// in "History.dat" (layout HistoryFormat). Keyed by the exact title; look-ups
// reach the first record of a title in list order through an index.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/ApartLoad.h"
#include "store/DataConfig.h"
#include "store/FirstIndex.h"

struct MovieView;

struct HistoryRecord {
    std::string MovieName;
    std::string EntryDate;           // "%i/%i/%i" as written, or a date that passed IsBadDate
    std::string ViewNumber;          // decimal
    std::vector<std::string> loans;  // in the order added
};

// The modes of the entry-date filter.
enum EntryDateMode : int16_t {
    kPastWeek = 0,
    kPastMonth = 1,
    kPast3Months = 2,
    kPast6Months = 3,
    kPast9Months = 4,
    kPastYear = 5,
    kOverOneYear = 6,
    kExactDate = 7,
    kDateRange = 8,
};

// A start loads it apart (store/ApartLoad.h): each member settles a
// pending load first.
class HistoryList : public listfile::ApartGate<HistoryList> {
public:
    HistoryList() = default;
    ~HistoryList() = default;
    HistoryList(const HistoryList&) = delete;
    HistoryList& operator=(const HistoryList&) = delete;

    // Replaces date and count of the record with that name (its place and
    // loan lines stay), or appends a new record.
    void Set(const std::string& name, const std::string& entryDate, const std::string& viewNumber);
    // Appends a loan line to the record with that name; nothing when absent.
    // The line is cleaned of this file's delimiters so it stays one item.
    void AddLoan(const std::string& name, const std::string& text);
    // The record's date and count; false (nothing changed) when absent.
    bool Get(const std::string& name, std::string& entryDate, std::string& viewNumber);
    // The same into a view's EntryDate and ViewNumber (CurrentMovie, the
    // sorted view's scratch view).
    bool Get(const std::string& name, MovieView& view);
    // The entry date alone (empty when the film has none): the sorted view
    // by entry date takes this as its look-up.
    std::string EntryDateOf(const std::string& name);
    // The same without a copy: the record's date, or nullptr when absent;
    // valid until the list next changes.
    const std::string* EntryDateIn(std::string_view name);
    // EntryDateIn of every title at once, into `dates`: titles that come in
    // the list's own order (ignoring letter case, as the collection keeps
    // its films) are found in one walk beside the list's sorted run, each
    // other one through the index.
    void EntryDatesIn(const std::vector<std::string_view>& titles, std::vector<const std::string*>& dates);
    // Every loan line of every record with that name, in order (the loan list
    // box shows these).
    std::vector<std::string> FillLoanList(const std::string& name) const;
    void Remove(const std::string& name);
    void Rename(const std::string& oldName, const std::string& newName);
    // The names of the records whose entry date matches the mode, in list
    // order (the database search puts them into its list box).
    std::vector<std::string> FilterByEntryDate(int mode, const std::string& exactDate, const std::string& fromDate,
                                               const std::string& toDate) const;

    // Adds the records of `path`; 0 done (also missing, empty, unreadable),
    // 1 out of memory (message shown).
    int Load(const std::string& path, const FileFormat& format);
    // The same for a file's text already in memory.
    void LoadText(std::string_view text, const FileFormat& format);
    // Writes the list to `path` ("History.dat" of the data folder). 0 done, 1 failed
    // (message shown, the file left as it was).
    int Save(const std::string& path, const FileFormat& format) const;
    void Clear();

    // The file text Save writes (tests and the benchmark use it).
    int BuildText(const FileFormat& format, std::string& text) const;
    // Parses one record text and inserts it (1: a required field was empty).
    int ParseRecord(std::string_view record, const FileFormat& format);

    size_t Count() const
    {
        Settle();
        return records_.size();
    }
    const std::vector<std::unique_ptr<HistoryRecord>>& Records() const
    {
        Settle();
        return records_;
    }

private:
    struct NameOf {
        const std::string& operator()(const HistoryRecord& r) const { return r.MovieName; }
    };
    HistoryRecord* Find(const std::string& name) { return index_.Find(records_, name); }
    void InsertSorted(std::unique_ptr<HistoryRecord> record);
    // Places the records of a load, as InsertSorted of each in turn would.
    void TakeLoaded(std::vector<std::unique_ptr<HistoryRecord>> batch);

    friend class listfile::ApartGate<HistoryList>;
    void TakeOver(HistoryList& loaded);

    std::vector<std::unique_ptr<HistoryRecord>> records_;
    size_t sortedPrefix_ = 0;  // the leading run that is in title order
    FirstIndex<HistoryRecord, std::string, NameOf> index_;
};

// "%s: Loaned to %s" / "%s: Returned to %s" (date, borrower). The borrower is
// cleaned of the main list's delimiters and of the history file's.
std::string FormatLoanLine(const std::string& date, const std::string& borrower, bool returned);

extern HistoryList MovieHistory;
