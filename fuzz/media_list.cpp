// Arbitrary media-list files under arbitrary layouts: no failure, name order
// after a load, exact look-ups that agree, and for a well-formed layout a
// save that reads back to itself; the exchange text keeps one line per value.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/MediaList.h"
#include "store/TextUtil.h"

namespace {

// Builds a layout from the head of the input, loads the rest as a media list under it, and
// compares different routes to the same result: records against look-ups, small runs against one
// pass, and one save against the next. Bytes 0 to 2 give the delimiters and byte 3 the field
// count; each field then takes three bytes for its name, order and default. The run sizes in
// listfile are shared state, set for one block and put back to 0 inside it.
const char* const kNames[] = {"MovieName", "Format",    "Disc",   "Time",     "Width",  "Height",
                              "FrameRate", "VBitRate",  "VCodec", "ABitRate", "ACodec", "Channels",
                              "Frequency", "moviename", "FORMAT", "Medium"};
const char* const kDefaults[] = {"NOTNULL", "NULL", "", "x"};

// Replaces NUL, letters and line ends by the fallback and lets other bytes through: as row
// delimiter 'A' becomes '^', while '7' stays.
char Delimiter(uint8_t byte, char fallback)
{
    char c = static_cast<char>(byte);
    bool usable = c != '\0' && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && c != '\n' && c != '\r';
    return usable ? c : fallback;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::SilenceMessageBoxes();
    if (size < 4) return 0;
    FileFormat format;
    format.RowDelimit = Delimiter(data[0], '^');
    format.FieldDelimit = Delimiter(data[1], '|');
    format.FieldSubDelimit = Delimiter(data[2], '<');
    bool wellFormed = format.RowDelimit != format.FieldDelimit;
    size_t count = 1 + data[3] % 14;
    size_t used = 4;
    // Stops before a partial field, so used never passes size and size - used below cannot wrap.
    // With 10 bytes there is room for two fields, whatever count asks for.
    for (size_t i = 0; i < count && used + 3 <= size; ++i, used += 3)
        format.AddFieldDef(std::string("FieldName=") + kNames[data[used] % 16] +
                           "|Order=" + std::to_string(static_cast<int>(static_cast<int8_t>(data[used + 1])) % 16) +
                           "|Default=" + kDefaults[data[used + 2] % 4] + ";");
    // Names are compared without case, so a layout with both "Format" and "FORMAT" is not well
    // formed and skips the save comparison below.
    if (!fuzz_support::FieldsInOrderAndDistinct(format)) wellFormed = false;
    std::string_view text(reinterpret_cast<const char*>(data) + used, size - used);

    MediaList list;
    Check(list.LoadText(text, format) == 0);
    for (size_t i = 1; i < list.Count(); ++i)
        Check(CompareNoCase(list.Items()[i - 1]->MovieName, list.Items()[i]->MovieName) <= 0);
    for (const auto& r : list.Items()) {
        // Titles may repeat, so Find may return another record than r; the names are compared, not
        // the addresses.
        const MediaRecord* first = list.Find(r->MovieName.str());
        Check(first != nullptr && first->MovieName == r->MovieName);
    }

    // Read and written in runs of a few bytes and records, the text gives
    // the same list and the same file.
    {
        // Runs are 1 to 64 bytes and 1 to 3 records long; a size of 130 gives 3 bytes and 2
        // records.
        listfile::SetRunBytes(1 + size % 64);
        listfile::SetRunRecords(1 + size % 3);
        MediaList inRuns;
        Check(inRuns.LoadText(text, format) == 0);
        std::string pieced, whole;
        int piecedResult = inRuns.BuildText(format, pieced);
        // Put back before whole is built below, so that the small runs shape only pieced, and
        // before the next input.
        listfile::SetRunBytes(0);
        listfile::SetRunRecords(0);
        Check(inRuns.ExchangeText() == list.ExchangeText());
        Check(piecedResult == list.BuildText(format, whole) && pieced == whole);
    }

    std::string first;
    if (list.BuildText(format, first) == 0 && wellFormed) {
        MediaList again;
        again.LoadText(first, format);
        std::string second, third;
        Check(again.BuildText(format, second) == 0);
        MediaList settled;
        settled.LoadText(second, format);
        Check(settled.BuildText(format, third) == 0);
        // The first save may still differ from the second; only the second and third have to
        // agree.
        Check(second == third);
    }

    // One exchange line per value: 2 header lines, 14 per film, then "end".
    std::string exchange = list.ExchangeText();
    if (!list.Items().empty()) {
        size_t lines = 0;
        for (char c : exchange) lines += c == '\n';
        // A line feed inside a value would add to the count, so the total is checked only when no
        // value holds one.
        bool clean = true;
        for (const auto& r : list.Items())
            for (const RecordText* value :
                 {&r->MovieName, &r->Format, &r->Disc, &r->Width, &r->Height, &r->Time, &r->FrameRate, &r->VBitRate,
                  &r->VCodec, &r->ABitRate, &r->ACodec, &r->Channels, &r->Frequency})
                for (char c : *value)
                    if (c == '\n') clean = false;
        // The closing "end" adds no line feed: two films must give 2 + 14 * 2 = 30.
        if (clean) Check(lines == 2 + 14 * list.Count());
    }
    return 0;
}
