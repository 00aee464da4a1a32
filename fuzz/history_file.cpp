// Fuzzes the history reader: any bytes as "History.dat" under several
// layouts; what was read must write and read back to the same text.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/SideFuzzLayouts.h"
#include "store/HistoryList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    side_fuzz::BuildLayout(HistoryFormat, data[0], {"MovieName", "EntryDate", "ViewNumber", "LoanHistory"},
                           {"x", "NULL", "0", ""});
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    HistoryList first;
    side_fuzz::LoadAndCheckReadsBack(first, text, HistoryFormat);
    first.FilterByEntryDate(data[0] % 10, "2001/1/1", "2000/1/1", "2002/2/2");
    if (first.Count()) first.Remove(first.Records()[0]->MovieName);
    return 0;
}
