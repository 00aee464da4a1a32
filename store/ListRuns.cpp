// Loading and saving large lists in runs: how many runs, and where a text is
// cut into them.
#include "store/ListRuns.h"

#include <cstdint>
#include <cstring>

#include "platform/thread.h"

namespace listfile {

namespace {

const size_t kDefaultRunBytes = 256 * 1024;
const size_t kDefaultRunRecords = 2048;
size_t runBytes = kDefaultRunBytes;
size_t runRecords = kDefaultRunRecords;

// Runs are claimed by whichever thread is free, so a few runs a processor
// keep every thread busy even when some start late.
const size_t kRunsAProcessor = 4;

// One run a `perRun` of `amount`, at least one, no more than a few a
// processor.
size_t RunsOf(size_t amount, size_t perRun)
{
    size_t runs = amount / perRun;
    size_t processors = thread::ProcessorCount();
    if (runs > kRunsAProcessor * processors) runs = kRunsAProcessor * processors;
    return runs ? runs : 1;
}

// The bytes equal to `c` in [at, at + length), eight at a time: a byte of
// the word that equals `c` becomes zero, and each zero byte sets its high
// bit exactly (no borrow runs between bytes); the flags are summed per byte
// lane and the lanes added up before any can overflow.
size_t CountByte(const char* at, size_t length, char c)
{
    const uint64_t lows = 0x7f7f7f7f7f7f7f7full;
    const uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(c);
    size_t count = 0;
    while (length >= 8) {
        uint64_t lanes = 0;
        for (int i = 0; i < 255 && length >= 8; ++i, at += 8, length -= 8) {
            uint64_t word;
            std::memcpy(&word, at, 8);
            word ^= pattern;
            uint64_t zero = ~(((word & lows) + lows) | word | lows);
            lanes += zero >> 7;
        }
        for (int lane = 0; lane < 8; ++lane) count += (lanes >> (8 * lane)) & 0xff;
    }
    for (; length; --length, ++at) count += *at == c;
    return count;
}

}  // namespace

size_t RunBytes() { return runBytes; }
void SetRunBytes(size_t bytes) { runBytes = bytes ? bytes : kDefaultRunBytes; }
size_t RunsFor(size_t bytes) { return RunsOf(bytes, runBytes); }

size_t RunRecords() { return runRecords; }
void SetRunRecords(size_t records) { runRecords = records ? records : kDefaultRunRecords; }
size_t RunsForRecords(size_t records) { return RunsOf(records, runRecords); }

std::vector<std::string_view> SplitRuns(std::string_view text, char rowDelimit, size_t runs, bool* heldNul)
{
    std::vector<std::string_view> result;
    if (heldNul) *heldNul = false;
    if (runs == 0 || text.empty()) return result;
    if (runs == 1) {
        // The text up to a NUL; records pair their delimiters from its start.
        const void* nul = std::memchr(text.data(), '\0', text.size());
        if (heldNul) *heldNul = nul != nullptr;
        size_t end = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
        if (end) result.push_back(text.substr(0, end));
        return result;
    }
    if (runs > text.size()) runs = text.size();
    const char* begin = text.data();
    size_t chunk = text.size() / runs;

    // Each stretch of the text: where a NUL ends it, if it holds one, and
    // how many delimiters it has before that. Records pair the delimiters
    // from the start, so the count before a stretch tells whether its first
    // delimiter opens or closes a record.
    struct Stretch {
        size_t from, to;
        size_t delimiters = 0;
        bool endsText = false;
    };
    std::vector<Stretch> stretches(runs);
    for (size_t i = 0; i < runs; ++i) {
        stretches[i].from = i * chunk;
        stretches[i].to = i + 1 == runs ? text.size() : (i + 1) * chunk;
    }
    thread::RunParts(runs, [&](size_t i) {
        Stretch& s = stretches[i];
        const char* from = begin + s.from;
        size_t length = s.to - s.from;
        if (const void* nul = std::memchr(from, '\0', length)) {
            s.to = static_cast<size_t>(static_cast<const char*>(nul) - begin);
            s.endsText = true;
            length = s.to - s.from;
        }
        s.delimiters = CountByte(from, length, rowDelimit);
    });

    size_t end = text.size();
    for (const Stretch& s : stretches)
        if (s.endsText) {
            end = s.to;
            if (heldNul) *heldNul = true;
            break;
        }

    // A run starts at the first opening delimiter at or after its stretch;
    // it ends where the next run starts, which is after the closing
    // delimiter of its last record.
    std::vector<size_t> starts;
    size_t before = 0;  // delimiters before the current stretch
    for (const Stretch& s : stretches) {
        if (s.from >= end) break;
        const char* at = begin + s.from;
        const char* limit = begin + end;
        const char* open = static_cast<const char*>(std::memchr(at, rowDelimit, static_cast<size_t>(limit - at)));
        if (open && before % 2 == 1) {
            // The first delimiter here closes a record begun before.
            open = open + 1 < limit ? static_cast<const char*>(
                                          std::memchr(open + 1, rowDelimit, static_cast<size_t>(limit - open - 1)))
                                    : nullptr;
        }
        before += s.delimiters;
        if (!open) continue;
        size_t start = static_cast<size_t>(open - begin);
        if (starts.empty() || start > starts.back()) starts.push_back(start);
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        size_t to = i + 1 < starts.size() ? starts[i + 1] : end;
        result.push_back(text.substr(starts[i], to - starts[i]));
    }
    return result;
}

files::FileText SoundCopy(std::string_view text, char rowDelimit, char fieldDelimit, size_t& damaged)
{
    size_t size = 0;
    damaged = ForEachRecord(text, rowDelimit, fieldDelimit,
                            [&](std::string_view record) { size += record.size() + 4; });
    files::FileText copy;
    char* at = copy.Allocate(size);
    ForEachRecord(text, rowDelimit, fieldDelimit, [&](std::string_view record) {
        *at++ = rowDelimit;
        if (!record.empty()) std::memcpy(at, record.data(), record.size());
        at += record.size();
        *at++ = rowDelimit;
        *at++ = '\r';
        *at++ = '\n';
    });
    return copy;
}

}  // namespace listfile
