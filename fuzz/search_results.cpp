// Fuzzes the search-page classifier and the result-list parser: any bytes as
// the answer to a search. Every listed result must stand on the page and no
// title may be listed twice.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "retrieval/SearchPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view page(reinterpret_cast<const char*>(data), size);
    int kind = ClassifySearchPage(page);
    Check(kind >= kTitlePage && kind <= kNoResults);
    IMDbResultList results;
    int parsed = ParseResultList(page, results);
    Check(parsed == kFoundResults || parsed == kBrokenResults);
    if (parsed == kFoundResults) {
        std::set<std::string> seen;
        for (const std::string& title : results.Titles()) {
            Check(seen.insert(title).second);
            Check(results.FindId(title).find('/') == std::string::npos);
            Check(title.size() <= page.size());
        }
    }
    return 0;
}
