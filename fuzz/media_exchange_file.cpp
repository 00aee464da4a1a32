// Arbitrary media exchange files: the reader keeps only clean, bounded
// entries, and what it kept, written again by the received list's writer,
// reads back to the same entries.
#include <cstdint>
#include <string>

#include "exchange/ExchangeFiles.h"
#include "fuzz/FuzzSupport.h"
#include "store/DataConfig.h"
#include "store/MediaList.h"
#include "store/MovieList.h"

namespace {

// Imports the input with ImportExchangeText, checks the bounds of the kept records, then imports
// the text ExchangeText makes of them into a second list and compares the two. Entries flattens a
// list into one string, fifteen values per record in list order, so a single comparison covers
// both values and order.
std::string Entries(const MediaList& list)
{
    std::string all;
    for (const auto& r : list.Items())
        for (const RecordText* v :
             {&r->MovieName, &r->Medium, &r->Format, &r->Disc, &r->Width, &r->Height, &r->Time, &r->VBitRate,
              &r->FrameRate, &r->VCodec, &r->ABitRate, &r->Channels, &r->ACodec, &r->Frequency, &r->Source}) {
            all += v->view();
            all += '\n';
        }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::SilenceMessageBoxes();
    // Config outlives a single input, so the protocol is set on each run, ahead of both imports.
    Config.ListExchangeProtocol = 2;
    FileFormat format;
    format.RowDelimit = '^';
    format.FieldDelimit = '|';
    format.FieldSubDelimit = '<';
    MovieList main, quarantine, imported;
    MediaList received;
    main.AddSortedName("Matrix, The");
    quarantine.AddSortedName("Heat");
    ReceivingLists lists{main, quarantine, received, imported, format, 1, nullptr};

    std::string text(reinterpret_cast<const char*>(data), size);
    ImportResult result = ImportExchangeText(text, lists);
    // A result other than kImported must leave the received list empty.
    Check(result == ImportResult::kImported || received.Count() == 0);
    for (const auto& r : received.Items()) {
        Check(!r->MovieName.empty() && r->MovieName.size() <= kMaxExchangeTitle);
        // The explicit length 6 keeps the NUL in the search set; without it the string would end
        // before the NUL.
        Check(r->MovieName.view().find_first_of(std::string("^|<\r\n\0", 6)) == std::string::npos);
        Check(r->Source.size() < kMaxExchangeSource);
        Check(r->Frequency.size() <= kMaxExchangeFileValue && r->Medium.view().find('\0') == std::string::npos);
    }

    MediaList again;
    // Only the receiving list is new here, so it holds nothing but what the second import adds.
    ReceivingLists second{main, quarantine, again, imported, format, 1, nullptr};
    if (received.Count() > 0) {
        Check(ImportExchangeText(received.ExchangeText(), second) == ImportResult::kImported);
        Check(Entries(again) == Entries(received));
    }
    return 0;
}
