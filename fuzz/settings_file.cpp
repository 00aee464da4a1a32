// Fuzzes the settings reader: any bytes as "Settings.dat" under several
// layouts; the settings it leaves must write, and read back to a fixed point.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/SideFuzzLayouts.h"
#include "store/ListFile.h"
#include "store/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    side_fuzz::BuildLayout(SettingsFormat, data[0],
                           {"NumberSystem", "NumberCode", "AssignMovieNumber", "AutoConvert", "AutoSave", "AutoIMDb",
                            "IMDbSearch", "IMDbSubdomain", "IMDbTitleCorrection", "IMDbGenreCorrection",
                            "IMDbAKACorrection", "GUITextColor", "GUIBackgroundColor"},
                           {"DECIMAL_BASED", "NULL", "NUMBER_BYID", "1", "1", "1", "URL", "NULL", "1", "1", "1",
                            "16777215", "0"});
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    Settings first;
    listfile::SplitRecords(text, SettingsFormat.RowDelimit, SettingsFormat.FieldDelimit,
                           [&](std::string_view record) { first.ParseRecord(record, SettingsFormat); });
    std::string written;
    if (first.BuildText(SettingsFormat, written) != 0) std::abort();
    Settings second;
    listfile::SplitRecords(written, SettingsFormat.RowDelimit, SettingsFormat.FieldDelimit,
                           [&](std::string_view record) { second.ParseRecord(record, SettingsFormat); });
    std::string again;
    second.BuildText(SettingsFormat, again);
    // A written NULL reads back as "keep the value", so one round may still
    // change a text; after it the file must be a fixed point.
    Settings third;
    listfile::SplitRecords(again, SettingsFormat.RowDelimit, SettingsFormat.FieldDelimit,
                           [&](std::string_view record) { third.ParseRecord(record, SettingsFormat); });
    std::string last;
    third.BuildText(SettingsFormat, last);
    if (last != again) std::abort();
    if (first.SubdomainOrDefault().empty()) std::abort();
    return 0;
}
