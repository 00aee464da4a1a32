// Readers of the version 3.2 line files and of the older line format of
// "Settings.dat"; see OlderFiles.h. The old program read each value into a
// C buffer of a fixed size: the limits below are those buffers, and a longer
// value is cut there.
#include "store/OlderFiles.h"

#include <string>
#include <vector>

#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/KeyValueList.h"
#include "store/LineReader.h"
#include "store/ListFile.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/TextUtil.h"

const char* const kV32MainHeader = "Frameshelf v3.2";

namespace {

const size_t kNameLimit = 109;

std::string Cleaned(std::string text, const FileFormat& format)
{
    SanitizeDelimiters(text, format);
    return text;
}

// The first `count` - 1 fields of a line up to their '|', the last one up to
// the line end; fields the line lacks are empty.
std::vector<std::string> SplitBars(const std::string& line, size_t count)
{
    std::vector<std::string> fields;
    size_t pos = 0;
    while (fields.size() + 1 < count && pos <= line.size()) {
        size_t bar = line.find('|', pos);
        if (bar == std::string::npos) break;
        fields.push_back(line.substr(pos, bar - pos));
        pos = bar + 1;
    }
    fields.push_back(pos <= line.size() ? line.substr(pos) : std::string());
    fields.resize(count);
    return fields;
}

std::string Cut(const std::string& text, size_t limit) { return text.size() > limit ? text.substr(0, limit) : text; }

// The line that ends the films or the upcoming films: "end", '|' and a text
// with no further '|' (a film or an upcoming film called "end" has all its
// fields, so more bars).
bool IsSectionEnd(const std::string& line, std::string& rest)
{
    if (line.compare(0, 4, "end|") != 0 || line.find('|', 4) != std::string::npos) return false;
    rest = line.substr(4);
    return true;
}

}  // namespace

int ReadV32MainFile(std::string_view text, const KeyValueList& comments, MovieList& main, MovieList& upcoming,
                    BrokenLinkList& freeNumbers, const FileFormat& mainFormat, const FileFormat& upcomingFormat)
{
    LineReader lines(text);
    std::string line, rest;
    if (!lines.Next(line, kNameLimit) || line != kV32MainHeader) return 1;

    // Films: Name|Location|Genre|Presence|Medium|Rating|Id.
    const size_t kFilmLimits[] = {kNameLimit, 30, 99, 9, 30, 9, 9};
    while (lines.Next(line)) {
        if (IsSectionEnd(line, rest)) {
            main.shortText = Cleaned(Cut(rest, 9), mainFormat);
            break;
        }
        if (line.empty()) continue;
        std::vector<std::string> f = SplitBars(line, 7);
        for (size_t i = 0; i < f.size(); ++i) f[i] = Cut(f[i], kFilmLimits[i]);
        if (f[0].empty()) continue;  // a film without a title could never be found
        const std::string* comment = comments.Lookup(f[0]);
        std::string id = Cleaned(f[6], mainFormat);
        main.Insert(Cleaned(f[0], mainFormat), "SINGLE", Cleaned(f[1], mainFormat), Cleaned(f[2], mainFormat),
                    Cleaned(f[3], mainFormat), Cleaned(f[4], mainFormat), Cleaned(f[5], mainFormat), "", "", "",
                    comment ? Cleaned(*comment, mainFormat) : std::string(), ParseDecimal(id), id);
    }

    // Upcoming films: Name|Other|Location; the second field is not kept.
    while (lines.Next(line)) {
        if (IsSectionEnd(line, rest)) break;
        if (line.empty()) continue;
        std::vector<std::string> f = SplitBars(line, 3);
        std::string name = Cleaned(Cut(f[0], kNameLimit), upcomingFormat);
        if (!name.empty()) upcoming.AddSorted(name, Cleaned(Cut(f[2], 30), upcomingFormat));
    }

    // Free numbers, one a line, up to "end".
    while (lines.Next(line, 9)) {
        if (line == "end") break;
        if (!line.empty()) freeNumbers.Insert(ParseDecimal(line));
    }
    return 0;
}

int ReadV32IMDbFile(std::string_view text, IMDbList& list, const FileFormat& format, size_t* dropped)
{
    // Lines 5 to 10 wrote a word of their own for a value the film lacked.
    static const char* const kPlaceholders[11] = {nullptr,    nullptr,      nullptr,     nullptr,
                                                  nullptr,    "NOTAGLINE",  "NOSUMMARY", "NOGENRE",
                                                  "NOACTORS", "NOLANGUAGE", "NORUNTIME"};
    const size_t kNamePrefix = 12;  // "Frameshelf: "
    return listfile::OrOutOfMemory([&] {
        LineReader lines(text);
        std::string line;
        std::string values[11];
        for (;;) {
            if (!lines.Next(line)) return 0;
            if (line.size() <= kNamePrefix) return lines.AtEnd() ? 0 : 1;
            values[0] = Cleaned(line.substr(kNamePrefix), format);
            bool emptyLine = false;
            for (int k = 1; k <= 10 && !emptyLine; ++k) {
                if (!lines.Next(line)) return 0;  // the record is cut short: dropped
                if (k == 6 && line == ">") {
                    // A summary the old program could not store: no value,
                    // and six characters of filler after it.
                    line = "NULL";
                    lines.Skip(6);
                }
                SanitizeDelimiters(line, format);
                if (line.empty()) {
                    emptyLine = true;
                } else {
                    values[k] = kPlaceholders[k] && line == kPlaceholders[k] ? "NULL" : line;
                }
            }
            if (emptyLine) {
                // The record is left out; reading goes on at the next one.
                if (dropped) ++*dropped;
                if (!lines.SeekTo("Frameshelf:")) return 1;
                continue;
            }
            list.Set(values[0], values[1], values[2], "", values[3], values[4], values[5], values[6], values[7],
                     values[8], "", values[9], values[10], "", "", "", 0);
        }
    });
}

void ReadV32HistoryFile(std::string_view text, HistoryList& list, const FileFormat& format)
{
    LineReader lines(text);
    std::string name, date, views, loan;
    while (lines.Next(name, kNameLimit) && !name.empty()) {
        if (!lines.Next(date, 19) || !lines.Next(views, 4)) return;
        SanitizeDelimiters(name, format);
        list.Set(name, Cleaned(date, format), Cleaned(views, format));
        while (lines.Next(loan, 99) && loan != "end") list.AddLoan(name, Cleaned(loan, format));
    }
}

void ReadV32MediaFile(std::string_view text, MediaList& list, const FileFormat& format)
{
    // MovieName, Format, Disc, Width, Height, Time, FrameRate, VBitRate,
    // VCodec, ABitRate, ACodec, Channels, Frequency.
    const size_t kLimits[13] = {kNameLimit, 9, 1, 4, 4, 9, 14, 14, 29, 14, 29, 9, 9};
    LineReader lines(text);
    std::string v[13];
    for (;;) {
        if (!lines.Next(v[0], kLimits[0]) || v[0].empty()) return;
        for (int k = 1; k < 13; ++k)
            if (!lines.Next(v[k], kLimits[k])) return;
        for (std::string& value : v) SanitizeDelimiters(value, format);
        list.AddOrUpdate(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12]);
    }
}

namespace {

// Names one a line up to "end": the quarantine and Gimme lists.
template <class Add>
void ReadNameLines(std::string_view text, const FileFormat& format, Add&& add)
{
    LineReader lines(text);
    std::string name;
    while (lines.Next(name, kNameLimit) && name != "end") {
        SanitizeDelimiters(name, format);
        if (!name.empty()) add(name);
    }
}

}  // namespace

void ReadV32QuarantineFile(std::string_view text, MovieList& list, const FileFormat& format)
{
    ReadNameLines(text, format, [&](const std::string& name) { list.AddSortedName(name); });
}

void ReadV32GimmeFile(std::string_view text, MovieList& list, const FileFormat& format)
{
    ReadNameLines(text, format, [&](const std::string& name) { list.AddSorted(name, std::string()); });
}

// ---------------------------------------------------------------------------
// The older line format of "Settings.dat": one value a line.

int Settings::LoadLineFormat(std::string_view text, const FileFormat& format)
{
    LineReader lines(text);
    std::string line;
    // The flag lines held one character.
    auto number = [&](int16_t& field, size_t limit) {
        if (!lines.Next(line, limit)) return false;
        field = static_cast<int16_t>(ParseDecimal(line));
        return true;
    };
    auto colour = [&](void (Settings::*set)(uint32_t)) {
        if (!lines.Next(line, 19)) return false;
        (this->*set)(static_cast<uint32_t>(ParseDecimal64(line)));
        return true;
    };
    const size_t kWhole = std::string::npos;
    if (!number(NumberSystem, kWhole) || !number(AutoConvert, 1) || !number(AutoSave, 1) || !number(UnusedFlag, 1) ||
        !number(AutoIMDb, 1) || !number(IMDbTitleCorrection, 1) || !number(IMDbGenreCorrection, 1))
        return 0;
    if (!lines.Next(line, 255)) return 0;
    IMDbSubdomain = Cleaned(line, format);
    if (!colour(&Settings::SetTextColor) || !colour(&Settings::SetBackgroundColor)) return 0;
    if (!number(IMDbSearch, kWhole)) return 0;
    number(IMDbAKACorrection, 1);
    return 0;
}
