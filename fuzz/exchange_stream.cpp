// Whatever a peer sends to the exchange server: the conversation ends, the
// stream is closed, and every film or title it kept is cleaned and bounded.
// The first byte picks the settings and how the peer ends.
#include <cstdint>
#include <string>

#include "exchange/ExchangeConversations.h"
#include "fuzz/FuzzSupport.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "tests/support/ExchangePeer.h"

namespace {

// Runs one in-memory conversation through ServeExchangeConnection with lists seeded beforehand,
// then checks what the conversation left in them. The first input byte is split into option bits,
// and the remaining bytes make up the MemoryPeer. Clean is the test for kept texts: within the
// limit and free of line breaks, NUL and the layout's three delimiters.
bool Clean(const std::string& text, const FileFormat& format, size_t limit)
{
    if (text.size() > limit) return false;
    for (char c : text)
        if (c == '\r' || c == '\n' || c == '\0' || c == format.RowDelimit || c == format.FieldDelimit ||
            c == format.FieldSubDelimit)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::SilenceMessageBoxes();
    // An empty input has no options byte, and size - 1 below would wrap around.
    if (size < 1) return 0;
    uint8_t options = data[0];
    FileFormat format;
    format.RowDelimit = '^';
    format.FieldDelimit = '|';
    format.FieldSubDelimit = '<';
    MovieList main, quarantine, imported;
    MediaList received;
    main.AddSortedName("Matrix, The");
    quarantine.AddSortedName("Heat");
    if (options & 1) imported.PrependRequest("Old", "Lee");

    exchange_test::MemoryPeer peer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (options & 2) peer.EndInSilence();
    // Bit 0 of the options adds the "Old" request, bit 1 calls EndInSilence and bit 2 turns the
    // flag here from 0 to 1. A first byte of 5 gives the request and the flag without the silent
    // end.
    ReceivingLists lists{main, quarantine, received, imported, format, (options & 4) ? 1 : 0, nullptr};
    size_t lines = 0;
    ServeResult result = ServeExchangeConnection(peer, lists, [&](const std::string&) { ++lines; });

    Check(peer.Closed());
    Check(lines >= 2);
    // The count has to match only after an upload; any other command passes through the second
    // half.
    Check(result.added == received.Count() || result.command != ServedCommand::kUpload);
    for (const auto& r : received.Items()) {
        Check(!r->MovieName.empty() && Clean(r->MovieName.str(), format, kMaxExchangeTitle));
        // Clean accepts a text as long as its limit, so the - 1 keeps a source strictly shorter
        // than kMaxExchangeSource.
        Check(Clean(r->Source.str(), format, kMaxExchangeSource - 1));
        Check(!main.ContainsTitle(r->MovieName.str(), lists.autoConvert));
        Check(!quarantine.ContainsTitle(r->MovieName.str(), lists.autoConvert));
        for (const RecordText* v : {&r->Medium, &r->Format, &r->Disc, &r->Width, &r->Height, &r->Time, &r->VBitRate,
                                    &r->FrameRate, &r->VCodec, &r->ABitRate, &r->ACodec, &r->Channels, &r->Frequency})
            Check(v->size() <= kMaxUploadValue && v->view().find_first_of("\r\n") == std::string::npos);
    }
    if (result.command == ServedCommand::kGimme) {
        for (const auto& r : imported.Items()) {
            Check(!r->MovieName.empty() && Clean(r->MovieName.str(), format, kMaxExchangeTitle));
            Check(Clean(r->Location.str(), format, kMaxExchangeSource - 1));
        }
    }
    return 0;
}
