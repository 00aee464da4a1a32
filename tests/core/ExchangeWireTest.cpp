// The list exchange's wire codecs: the 266-byte message, the record header
// and its bounds, the film record and the end record, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "exchange/ExchangeWire.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "tests/support/ExchangePeer.h"

namespace {

using exchange_test::Message;
using exchange_test::RawRecord;

// The argument must hold at least kMessageSize bytes, because copy_n reads that many without
// checking the string's length.
wire::Message AsMessage(const std::string& bytes)
{
    wire::Message m;
    std::copy_n(bytes.data(), wire::kMessageSize, m.begin());
    return m;
}

TEST(ExchangeWire, MessagesAreTheTextThenCaretFillThenOneZero)
{
    // Checks the test peer's own Message helper, whose output serves as input below. Six letters,
    // 259 carets and the zero make 266 bytes.
    std::string bytes = Message("UPLOAD");
    ASSERT_EQ(266u, bytes.size());
    EXPECT_EQ("UPLOAD", bytes.substr(0, 6));
    EXPECT_EQ(std::string(259, '^'), bytes.substr(6, 259));
    EXPECT_EQ('\0', bytes[265]);

    // 265 characters fill the message up to its closing zero and leave no room for a caret. Longer
    // text loses its end, so the zero keeps its place.
    std::string full(265, 'x');
    EXPECT_EQ(full + '\0', Message(full));
    EXPECT_EQ(full + '\0', Message(full + "cut"));
    EXPECT_EQ(std::string(265, '^') + '\0', Message(""));
}

TEST(ExchangeWire, StripPaddingEndsTheTextAtTheFirstCaretOrZero)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // A caret is both the fill and the end mark, so text that contains one cannot travel whole:
    // "Heat^2" comes back as "Heat". The case without a zero shows that the last byte is never
    // taken as text.
    const Case cases[] = {
        {"padded", Message("GIMME"), "GIMME"},
        {"a caret inside shortens it", Message("Heat^2"), "Heat"},
        {"265 characters end at the zero", Message(std::string(265, 'a')), std::string(265, 'a')},
        {"no zero at all still ends at 265", std::string(266, 'b'), std::string(265, 'b')},
        {"a zero before the fill", std::string("ab") + '\0' + std::string(263, 'c'), "ab"},
        {"empty", Message(""), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, wire::StripPadding(AsMessage(c.bytes))) << c.what;
}

TEST(ExchangeWire, HeaderLengthsAreUnsignedLittleEndianAndBounded)
{
    wire::RecordHeader header{};
    // The first length travels as the bytes 02 01. The sum is 258 + 65535 + 65535 + 7 = 131335, of
    // which 16 bits would keep just 263, an amount that could pass for an ordinary record.
    std::string bytes = RawRecord({0x0102, 0xFFFF, 0xFFFF, 7}, "");
    std::copy_n(bytes.data(), header.size(), header.begin());
    wire::RecordLengths lengths;
    // In 16 bits this sum would wrap to a small number.
    EXPECT_EQ(0x0102u + 0xFFFFu + 0xFFFFu + 7u, wire::ParseRecordHeader(header, lengths));
    EXPECT_EQ(0x0102, lengths[0]);
    EXPECT_EQ(0xFFFF, lengths[1]);
    EXPECT_EQ(7, lengths[3]);
    // Lengths that RawRecord was not given are zero in the header.
    EXPECT_EQ(0, lengths[13]);

    struct Case {
        const char* what;
        std::vector<uint16_t> lengths;
        bool fits;
    };
    // Both the single lengths and their sum matter. Fourteen fields of 255 make 3570 and fit,
    // while 256 in one field does not. In 16 bits 65535 + 1 would become 0 and 35000 + 35000 would
    // become 4464, so the sum has to be kept in 32 bits.
    const Case cases[] = {
        {"an ordinary film", {109, 3, 1, 4, 3, 3, 8, 4, 6, 4, 3, 3, 1, 5}, true},
        {"every field at the limit", std::vector<uint16_t>(14, 255), true},
        {"one field past it", {256}, false},
        {"the largest length", {65535}, false},
        {"a sum that wraps 16 bits", {65535, 1}, false},
        {"a sum of 70000", {35000, 35000}, false},
    };
    for (const Case& c : cases) {
        std::string raw = RawRecord(c.lengths, "");
        std::copy_n(raw.data(), header.size(), header.begin());
        // The header is overwritten whole in each round, and the parsed sum is handed on to
        // RecordFits together with the lengths.
        uint32_t sum = wire::ParseRecordHeader(header, lengths);
        EXPECT_EQ(c.fits, wire::RecordFits(lengths, sum)) << c.what;
    }
}

TEST(ExchangeWire, FilmRecordsCarryTitleMediumAndTwelveValuesInUploadOrder)
{
    MovieRecord movie;
    movie.MovieName = "Heat";
    movie.Medium = "DVD";
    MediaInfo info;
    info.Disc = "1";
    info.Format = "AVI";
    info.Width = "640";
    info.Height = "272";
    info.Time = "2:50";
    info.VBitRate = "900";
    info.FrameRate = "25";
    info.VCodec = "DivX";
    info.ABitRate = "128";
    info.ACodec = "MP3";
    info.Channels = "2";
    info.Frequency = "48000";

    wire::RecordHeader header;
    std::string data;
    // The fields follow each other without separators, so only the header's lengths tell them
    // apart: the end "MP3248000" is MP3, 2 and 48000 by the lengths 3, 1 and 5. All fourteen
    // lengths add up to the 42 returned.
    EXPECT_EQ(42u, wire::BuildExchangeRecord(movie, info, true, header, data));
    EXPECT_EQ("HeatDVD1AVI6402722:5090025DivX128MP3248000", data);
    EXPECT_EQ(RawRecord({4, 3, 1, 3, 3, 3, 4, 3, 2, 4, 3, 3, 1, 5}, ""), std::string(header.begin(), header.end()));

    // Without media data only the title and the medium travel.
    EXPECT_EQ(7u, wire::BuildExchangeRecord(movie, info, false, header, data));
    // Info is still filled, yet the flag alone decides: the other twelve lengths are zero, and 4 +
    // 3 gives the 7 bytes.
    EXPECT_EQ(RawRecord({4, 3}, ""), std::string(header.begin(), header.end()));

    // A title longer than a receiver takes is cut to what it takes.
    movie.MovieName = std::string(300, 't');
    // An empty medium adds no bytes, so the data is the cut title alone.
    movie.Medium = RecordText();
    wire::BuildExchangeRecord(movie, info, false, header, data);
    EXPECT_EQ(std::string(255, 't'), data);

    // What the header says cuts the data back into the fields.
    movie.MovieName = "Ran";
    // The medium is still empty. Its length of zero must give an empty field and not shift the
    // ones after it.
    wire::BuildExchangeRecord(movie, info, true, header, data);
    wire::RecordLengths lengths;
    // Splitting relies on the lengths covering the data exactly, so a mismatch stops the test
    // before the split.
    ASSERT_EQ(data.size(), wire::ParseRecordHeader(header, lengths));
    UploadFields fields;
    wire::SplitRecordFields(lengths, data, fields);
    UploadFields expected = {"Ran", "",   "1",    "AVI", "640", "272", "2:50",
                             "900", "25", "DivX", "128", "MP3", "2",   "48000"};
    EXPECT_EQ(expected, fields);
}

TEST(ExchangeWire, TheEndRecordIsFiveThenZerosThenItsName)
{
    // Left without a value on purpose of the check: the comparison holds only if BuildEndRecord
    // writes the whole header, the thirteen zero lengths included.
    wire::RecordHeader header;
    std::string data;
    wire::BuildEndRecord(header, data);
    EXPECT_EQ(RawRecord({5}, "*end*"), std::string(header.begin(), header.end()) + data);
}

}  // namespace
