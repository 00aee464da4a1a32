// Fuzzes the film-database reader: any bytes as "IMDb.dat" under several
// layouts, the AKA codec included; what was read must write and read back to
// the same text.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/SideFuzzLayouts.h"
#include "store/IMDbList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    side_fuzz::BuildLayout(IMDbFormat, data[0],
                           {"MovieName", "AGN", "Title", "AKA", "Year", "Director", "Tagline", "Summary", "Genre",
                            "Actors", "MPAA", "Language", "Runtime", "Rating", "VoteCount", "URL", "Exclude"},
                           {"x", "0", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
                            "NULL", "NULL", "NULL", "NULL", "0"});
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    IMDbList first;
    side_fuzz::LoadAndCheckReadsBack(first, text, IMDbFormat);
    for (const auto& e : first.Entries()) {
        SplitActors(e->data.Actors);
        std::string aka = EncodeAkaList(e->data.AKA);
        DecodeAkaList(aka);
    }
    first.FindByActor("Tom", 1 + data[0] % 5);
    return 0;
}
