// Loading and saving large lists in runs of records on several threads.
//
// A load cuts the file's text into runs of whole records, parses each run on
// a thread of its own into record blocks of its own, and joins the runs in
// file order; a save writes runs of records with a Writer each and joins
// the texts. The result is exactly what one pass over the file gives (the
// list fuzzers compare the two on every input).
//
// What it gains (bench/ListsBench, 15 processors): a collection of 100,000
// films, a "Frameshelf.dat" of 16 MB, loads in 8 ms instead of 40 ms on one
// thread, its "Media.dat" of 9.7 MB in 4.5 ms instead of 20 ms. Files under
// one run (256 KiB) load on the calling thread as before: threads would cost
// more than they gain there.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/thread.h"
#include "store/ListFile.h"
#include "store/ListWriter.h"
#include "store/RecordBlocks.h"

namespace listfile {

// Large files are parsed in runs of whole records, several at once. A run
// is text that ForEachRecord splits into exactly the records it would give
// for that stretch of the whole text: taken in order, the runs of a text give
// its records in file order, and no run holds a NUL byte.
//
// How many runs a load of `bytes` of text is cut into: one a RunBytes()
// (at least one), no more than four a processor.
size_t RunsFor(size_t bytes);
// The bytes of text a run is given at least (256 KiB unless set; 0 sets it
// back), so that tests reach runs with small files.
size_t RunBytes();
void SetRunBytes(size_t bytes);
// Cuts `text` into at most `runs` runs (none when it holds no record start).
// A NUL ends the text here; `heldNul` tells whether there was one.
std::vector<std::string_view> SplitRuns(std::string_view text, char rowDelimit, size_t runs, bool* heldNul = nullptr);

// The records one run of a load gave, in file order, in blocks of their own.
template <class Record>
struct LoadedRun {
    std::vector<RecordPtr<Record>> records;
    RecordBlocks<Record> blocks;
    bool inOrder = true;  // the records are in name order
    bool sound = true;    // nothing but line ends outside its records
};

// Parses the records of `run`: parse(text, record) fills a fresh record and
// gives 0 to keep it; `less` is the name order of two record pointers. The
// run builds its records apart and hands them over at its end: runs filled
// side by side in memory would share cache lines on every record added.
template <class Record, class Parse, class Less>
LoadedRun<Record> ParseRun(std::string_view run, char rowDelimit, Parse&& parse, Less&& less)
{
    LoadedRun<Record> out;
    out.sound = ForEachRecordOfRun(run, rowDelimit, [&](std::string_view record) {
        if (parse(record, out.blocks.Next()) != 0) {
            out.blocks.Spare();  // dropped: its leftovers go
            return;
        }
        RecordPtr<Record> built = out.blocks.Take();
        // The order is told while the record is still in the cache.
        if (out.inOrder && !out.records.empty() && less(built, out.records.back())) out.inOrder = false;
        out.records.push_back(std::move(built));
    });
    return out;
}

// Joins the runs in file order into `batch` and their blocks into `keep`;
// true when the batch is in name order.
template <class Record, class Less>
bool JoinRuns(std::vector<LoadedRun<Record>>& runs, RecordBlocks<Record>& keep, std::vector<RecordPtr<Record>>& batch,
              Less&& less)
{
    size_t count = 0;
    for (const LoadedRun<Record>& run : runs) count += run.records.size();
    batch.reserve(batch.size() + count);
    bool inOrder = true;
    for (LoadedRun<Record>& run : runs) {
        run.blocks.MoveInto(keep);
        if (run.records.empty()) continue;
        inOrder = inOrder && run.inOrder && (batch.empty() || !less(run.records.front(), batch.back()));
        for (auto& record : run.records) batch.push_back(std::move(record));
    }
    return inOrder;
}

// The texts of the files a list has loaded, which its loaded records point
// into; the list keeps them until it is emptied.
using KeptTexts = std::vector<files::FileText>;

// A text that ForEachRecord reads as `text` does, with nothing damaged: each
// record it reads, framed anew, with a line end after it. Records keep every
// byte; what could not be read is left out.
files::FileText SoundCopy(std::string_view text, char rowDelimit, char fieldDelimit, size_t& damaged);

// The load of a list that keeps its file texts: keeps `file` in `kept`, cuts
// it into runs, calls begin(runs) (which starts afresh), then parseRun(i,
// run) for each run (several at a time: each may touch only what is its
// run's own), and joins the runs' records in file order into `batch` and
// their blocks into `blocks`. `less` is the name order of two record
// pointers. True when the batch is in name order. A file that gave no
// record is not kept.
// A text that is not sound (ForEachRecord's damage) is read again from its
// sound copy, after onDamage(original text, damaged places) has told it:
// the records are then what ForEachRecord reads, and the list keeps the copy.
template <class Record, class Begin, class ParseRunAt, class Less, class OnDamage>
bool LoadInRuns(KeptTexts& kept, RecordBlocks<Record>& blocks, files::FileText&& file, const FileFormat& format,
                Begin&& begin, ParseRunAt&& parseRun, Less&& less, std::vector<RecordPtr<Record>>& batch,
                OnDamage&& onDamage)
{
    const char row = format.RowDelimit;
    auto attempt = [&](std::string_view text, std::vector<LoadedRun<Record>>& loaded) {
        bool heldNul = false;
        std::vector<std::string_view> runs = SplitRuns(text, row, RunsFor(text.size()), &heldNul);
        // Before the first record there may be line ends only.
        const char* first = runs.empty() ? text.data() + text.size() : runs.front().data();
        bool sound = !heldNul && OnlyLineEnds(text.data(), first);
        begin(runs.size());
        loaded.clear();
        loaded.resize(runs.size());
        thread::RunParts(runs.size(), [&](size_t i) { loaded[i] = parseRun(i, runs[i]); });
        for (const LoadedRun<Record>& run : loaded) sound = sound && run.sound;
        return sound;
    };
    std::vector<LoadedRun<Record>> loaded;
    if (!attempt(file.view(), loaded)) {
        size_t damaged = 0;
        files::FileText copy = SoundCopy(file.view(), row, format.FieldDelimit, damaged);
        onDamage(file.view(), damaged);
        file = std::move(copy);
        attempt(file.view(), loaded);
    }
    kept.push_back(std::move(file));
    bool inOrder = JoinRuns(loaded, blocks, batch, less);
    if (batch.empty()) kept.pop_back();  // nothing points into it
    return inOrder;
}

// Load(path) of a list that keeps its file texts: the file's text goes to
// loadKept(files::FileText&&, path); a missing file loads nothing (0), an
// unreadable one nothing either, after its message.
template <class LoadKept>
int LoadFileKept(const std::string& path, LoadKept&& loadKept)
{
    files::FileText text;
    int read = OrOutOfMemory([&] { return ReadListText(path, text); });
    if (read != 0) return read == 1 ? 1 : 0;
    return loadKept(std::move(text), path);
}

// The same for a file's text already in memory, which is copied; damage is
// read past as in a file, without a message (there is no file to copy).
template <class LoadKept>
int LoadTextKept(std::string_view text, LoadKept&& loadKept)
{
    return OrOutOfMemory([&] { return loadKept(files::FileText(text), std::string()); });
}

// The records of a file's text in file order, for lists whose records own
// their texts (the history and film-database lists): cut into runs as
// LoadInRuns cuts, each run parsed on a thread of its own with
// parse(record text, Record&), which gives 0 to keep the record. A text that
// is not sound is read from its sound copy after onDamage(text, places);
// records that point into the text they were read from (a list that keeps
// its file texts) need that copy, which goes to `keepCopy` (if given).
template <class Record, class Parse, class OnDamage>
std::vector<std::unique_ptr<Record>> ParseOwnedRecords(std::string_view text, const FileFormat& format, Parse&& parse,
                                                       OnDamage&& onDamage, files::FileText* keepCopy = nullptr)
{
    struct Run {
        std::vector<std::unique_ptr<Record>> records;
        bool sound = true;
    };
    const char row = format.RowDelimit;
    auto attempt = [&](std::string_view source, std::vector<Run>& out) {
        bool heldNul = false;
        std::vector<std::string_view> runs = SplitRuns(source, row, RunsFor(source.size()), &heldNul);
        const char* first = runs.empty() ? source.data() + source.size() : runs.front().data();
        bool sound = !heldNul && OnlyLineEnds(source.data(), first);
        out.clear();
        out.resize(runs.size());
        // Each record and each of its texts is an allocation of its own.
        thread::RunAllocatingParts(runs.size(), [&](size_t i) {
            Run& run = out[i];
            run.sound = ForEachRecordOfRun(runs[i], row, [&](std::string_view record) {
                auto built = std::make_unique<Record>();
                if (parse(record, *built) == 0) run.records.push_back(std::move(built));
            });
        });
        for (const Run& run : out) sound = sound && run.sound;
        return sound;
    };
    std::vector<Run> runs;
    if (!attempt(text, runs)) {
        size_t damaged = 0;
        files::FileText copy = SoundCopy(text, row, format.FieldDelimit, damaged);
        onDamage(text, damaged);
        attempt(copy.view(), runs);
        if (keepCopy) *keepCopy = std::move(copy);  // else the records own their texts: the copy may go
    }
    std::vector<std::unique_ptr<Record>> records;
    size_t count = 0;
    for (const Run& run : runs) count += run.records.size();
    records.reserve(count);
    for (Run& run : runs)
        for (auto& record : run.records) records.push_back(std::move(record));
    return records;
}

// Load(path) of such a list: the records of the file in file order go to
// take(records); a damaged file is told, a missing one gives nothing, an
// unreadable one nothing after its message. 0 done; 1 out of memory
// (message shown; what take placed stays).
template <class Record, class Parse, class Take>
int LoadOwnedFile(const std::string& path, const FileFormat& format, Parse&& parse, Take&& take)
{
    return OrOutOfMemory([&] {
        files::FileText text;
        int read = ReadListText(path, text);
        if (read == 1) return 1;
        if (read != 0 || text.empty()) return 0;
        take(ParseOwnedRecords<Record>(text.view(), format, parse, [&](std::string_view original, size_t damaged) {
            ReportDamage(path, original, damaged, format);
        }));
        return 0;
    });
}

// Large lists are written in runs of records too, several at once, each by
// a Writer of its own; the texts of the runs are then joined in order.
// How many runs a list of `records` is written in: one a RunRecords() (at
// least one), no more than four a processor.
size_t RunsForRecords(size_t records);
// The records a run is given at least (2048 unless set; 0 sets it back).
size_t RunRecords();
void SetRunRecords(size_t records);

// The text of `records` records: writeRun(writer, from, to) writes records
// [from, to) with `writer`, a Writer of `format` and `table` made for that
// run. The runs must only read what they write from.
template <class WriteRun>
std::string WriteInRuns(const FileFormat& format, const NameTable& table, size_t records, WriteRun&& writeRun)
{
    size_t runs = RunsForRecords(records);
    std::vector<std::string> texts(runs);
    thread::RunParts(runs, [&](size_t run) {
        Writer writer(format, table);
        writeRun(writer, records * run / runs, records * (run + 1) / runs);
        texts[run] = writer.TakeText();
    });
    if (runs == 1) return std::move(texts[0]);
    size_t size = 0;
    for (const std::string& text : texts) size += text.size();
    std::string joined;
    joined.reserve(size);
    for (const std::string& text : texts) joined += text;
    return joined;
}

}  // namespace listfile
