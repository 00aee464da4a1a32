// Writers and the reader of the exchange files.
#include "exchange/ExchangeFiles.h"

#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/ui.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/TextUtil.h"

// Turns film lists into plain text lines and reads such text back into the received list. The Text
// functions build a whole file in memory and the Write functions store it in one call.
// ImportExchangeFile loads a file and hands its text to ImportExchangeText, which checks the
// protocol line, then the source line, then walks the films in steps of 14 lines. Position alone
// tells what a line means, so writer and reader must agree on the number and order of lines.
const char* const kUnreadableExchangeFileText = "Unable to Open File; Import Failed.";

namespace {

const char* const kIncompatibleFileText = "Program Version Is Not Compatible With Imported Movie List.";
// The medium and the twelve technical values. The title is not counted, so a film takes 1 + 13 =
// 14 lines.
constexpr size_t kValuesPerFilm = 13;

// One line of a written file. A line break inside a value would shift every
// line after it, so it is left out.
void AddLine(std::string& text, std::string_view value)
{
    for (char c : value)
        if (c != '\r' && c != '\n') text += c;
    text += "\r\n";
}

// The views point into `text`, which must outlive them. A closing line break adds no empty last
// line, and an empty text gives no lines; "2\r\nx*\r\nend" gives three.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A value line as the reader keeps it: no NUL, at most `limit` characters.
std::string FileValue(std::string_view line, size_t limit)
{
    std::string value;
    for (char c : line)
        if (c != '\0') value += c;
    // NULs are dropped before the cut, so they do not count towards the limit.
    if (value.size() > limit) value.resize(limit);
    return value;
}

}  // namespace

std::string MediaExchangeText(const MovieList& list, const std::string& source, const MediaList& media, int protocol)
{
    std::string text;
    AddLine(text, std::to_string(static_cast<int16_t>(protocol)));
    AddLine(text, source);
    for (const auto& movie : list.Items()) {
        AddLine(text, movie->MovieName);
        AddLine(text, movie->Medium);
        MediaInfo info;
        media.GetInfo(movie->MovieName.str(), info);
        // Format alone decides whether a film has technical data. Twelve lines are written either
        // way, so that the next title stays in step.
        if (info.Format.empty()) {
            for (size_t i = 0; i < kValuesPerFilm - 1; ++i) AddLine(text, "N/A");
            continue;
        }
        // This order is the file's own. The upload record in ExchangeWire.cpp puts Disc before
        // Format and ACodec before Channels.
        for (const std::string* value :
             {&info.Format, &info.Disc, &info.Width, &info.Height, &info.Time, &info.VBitRate, &info.FrameRate,
              &info.VCodec, &info.ABitRate, &info.Channels, &info.ACodec, &info.Frequency})
            AddLine(text, *value);
    }
    text += "end";
    return text;
}

int WriteExchangeFile(const MovieList& list, const std::string& path, const std::string& source, const MediaList& media,
                      int protocol)
{
    return files::WriteWholeFile(path, MediaExchangeText(list, source, media, protocol)) ? 0 : 1;
}

std::string NameExchangeText(const MovieList& list, const std::string& source)
{
    std::string text;
    AddLine(text, source);
    for (const auto& movie : list.Items()) AddLine(text, movie->MovieName);
    text += "end";
    return text;
}

int WriteNameExchangeFile(const MovieList& list, const std::string& path, const std::string& source)
{
    return files::WriteWholeFile(path, NameExchangeText(list, source)) ? 0 : 1;
}

ImportResult ImportExchangeFile(const std::string& path, const ReceivingLists& lists)
{
    std::string text;
    if (!files::ReadWholeFile(path, text)) {
        ui::ShowError(kUnreadableExchangeFileText);
        return ImportResult::kUnreadable;
    }
    return ImportExchangeText(text, lists);
}

ImportResult ImportExchangeText(const std::string& text, const ReceivingLists& lists)
{
    std::vector<std::string_view> lines = SplitLines(text);
    std::string number = lines.empty() ? std::string() : std::string(lines[0]);
    if (ParseDecimal(number) != kAcceptedExchangeProtocol) {
        ui::ShowError(kIncompatibleFileText);
        return ImportResult::kIncompatible;
    }
    // The limit is the line's own length, so only NULs go here; an overlong source is refused
    // below, not cut.
    std::string sourceLine = lines.size() > 1 ? FileValue(lines[1], lines[1].size()) : std::string();
    if (sourceLine.empty() || sourceLine.back() != '*' || sourceLine.size() > kMaxExchangeSource) {
        ui::ShowError(kCorruptSourceText);
        return ImportResult::kNoSource;
    }
    StripLastChar(sourceLine);
    // The '*' is already off, hence one character less than the maximum.
    std::string source = CleanReceivedText(sourceLine, lists.format, kMaxExchangeSource - 1);

    // A film is its name line and the 13 lines after it; one cut short by
    // the end of the text is dropped.
    for (size_t at = 2; at + kValuesPerFilm < lines.size(); at += 1 + kValuesPerFilm) {
        // A title that cleans to "end" would end the list once written again.
        std::string name = CleanReceivedText(FileValue(lines[at], lines[at].size()), lists.format, kMaxExchangeTitle);
        if (lines[at] == "end" || name == "end") break;
        // Skipping a film still advances by 14 lines, so the next title is found.
        if (name.empty()) continue;
        if (lists.quarantine.ContainsTitle(name, lists.autoConvert) ||
            lists.main.ContainsTitle(name, lists.autoConvert))
            continue;
        ExchangeValues values;
        for (size_t i = 0; i < kValuesPerFilm; ++i) values[i] = FileValue(lines[at + 1 + i], kMaxExchangeFileValue);
        lists.received.AppendFileEntry(name, source, "*", values);
    }
    return ImportResult::kImported;
}
