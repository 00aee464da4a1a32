// Layouts for the side-list fuzz targets: the first input byte picks the
// delimiters, whether the fields are in reverse order and whether the key
// field is required, so the readers meet more than one layout.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "store/DataConfig.h"

namespace side_fuzz {

inline void BuildLayout(FileFormat& format, uint8_t choice, const std::vector<std::string>& names,
                        const std::vector<std::string>& defaults)
{
    // Delimiters a Config.ini may name (no blank, line end, ';', '>' or '0')
    // and that no built-in default text holds; the shipped ones last.
    static const char kDelimiters[][3] = {{'^', '|', '<'}, {'~', '!', '*'}, {'#', '$', '%'}, {'\x1e', '\x1f', '\x1d'}};
    const char* d = kDelimiters[choice & 3];
    bool reversed = (choice & 4) != 0;
    bool required = (choice & 8) != 0;
    format.FreeFieldDefs();
    format.RowDelimit = d[0];
    format.FieldDelimit = d[1];
    format.FieldSubDelimit = d[2];
    format.FieldNumber = static_cast<uint16_t>(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        size_t order = reversed ? names.size() - 1 - i : i;
        std::string def = (i == 0 && required) ? std::string("NOTNULL") : defaults[i];
        format.AddFieldDef("FieldName=" + names[i] + "|Order=" + std::to_string(order) + "|Default=" + def + ";");
    }
}

// Loads `text` into `first`; what it holds must write, and the written text
// read into a fresh list must write the same again.
template <class List>
void LoadAndCheckReadsBack(List& first, std::string_view text, const FileFormat& format)
{
    first.LoadText(text, format);
    std::string written;
    if (first.BuildText(format, written) != 0) std::abort();
    List second;
    second.LoadText(written, format);
    std::string again;
    second.BuildText(format, again);
    if (again != written) std::abort();
}

}  // namespace side_fuzz
