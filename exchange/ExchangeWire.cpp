// The message and record codecs of the list exchange.
#include "exchange/ExchangeWire.h"

#include <algorithm>

namespace wire {

// Packs texts into fixed messages and films into a header of lengths plus joined field texts, and
// unpacks both. A receiver needs ParseRecordHeader first, as its sum gives the size of the data
// that follows; RecordFits judges those numbers, and SplitRecordFields cuts the data by them. Both
// record builders go through PutRecord, which keeps header and data in agreement.
Message EncodeMessage(std::string_view text)
{
    Message message;
    message.fill(kPadding);
    size_t n = std::min(text.size(), kMessageTextMax);
    std::copy_n(text.data(), n, message.begin());
    message[kMessageSize - 1] = '\0';
    return message;
}

std::string StripPadding(const Message& message)
{
    // The text is a C text in a 266-byte buffer: it ends at the first '^' or
    // at the first 0x00, and the last byte always ends it.
    size_t n = 0;
    while (n < kMessageTextMax && message[n] != kPadding && message[n] != '\0') ++n;
    return std::string(message.data(), n);
}

// Low byte first: 0x2C 0x01 gives 44 + 256 = 300.
uint16_t ReadWireU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

void WriteWireU16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = static_cast<uint8_t>(value & 0xFF);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

uint32_t ParseRecordHeader(const RecordHeader& header, RecordLengths& lengths)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < kRecordFields; ++i) {
        lengths[i] = ReadWireU16(&header[2 * i]);
        sum += lengths[i];
    }
    return sum;
}

// For a sum from ParseRecordHeader the second test follows from the first, since 14 * 255 = 3570
// is the record limit.
bool RecordFits(const RecordLengths& lengths, uint32_t sum)
{
    for (uint16_t length : lengths)
        if (length > kMaxFieldBytes) return false;
    return sum <= kMaxRecordBytes;
}

void SplitRecordFields(const RecordLengths& lengths, std::string_view data, UploadFields& fields)
{
    size_t at = 0;
    for (size_t i = 0; i < kRecordFields; ++i) {
        // Both clamps keep substr inside the data when it is shorter than the lengths say: lengths
        // 5 and 4 over 7 bytes give fields of 5 and 2 bytes, and later fields are empty.
        size_t n = std::min<size_t>(lengths[i], data.size() - std::min(at, data.size()));
        fields[i].assign(data.substr(std::min(at, data.size()), n));
        at += lengths[i];
    }
}

namespace {

// The length is taken after the cut, so a text of 300 bytes is announced and sent as 255.
void PutRecord(const std::array<std::string_view, kRecordFields>& texts, RecordHeader& header, std::string& data)
{
    data.clear();
    for (size_t i = 0; i < kRecordFields; ++i) {
        std::string_view text = texts[i].substr(0, kMaxFieldBytes);
        WriteWireU16(&header[2 * i], static_cast<uint16_t>(text.size()));
        data += text;
    }
}

}  // namespace

size_t BuildExchangeRecord(const MovieRecord& movie, const MediaInfo& media, bool hasMedia, RecordHeader& header,
                           std::string& data)
{
    // Fields left unset are empty views and go out with length 0. The views borrow from `movie`
    // and `media` until PutRecord copies them.
    std::array<std::string_view, kRecordFields> texts{};
    texts[0] = movie.MovieName.view();
    texts[1] = movie.Medium.view();
    if (hasMedia) {
        texts[2] = media.Disc;
        texts[3] = media.Format;
        texts[4] = media.Width;
        texts[5] = media.Height;
        texts[6] = media.Time;
        texts[7] = media.VBitRate;
        texts[8] = media.FrameRate;
        texts[9] = media.VCodec;
        texts[10] = media.ABitRate;
        texts[11] = media.ACodec;
        texts[12] = media.Channels;
        texts[13] = media.Frequency;
    }
    PutRecord(texts, header, data);
    return data.size();
}

void BuildEndRecord(RecordHeader& header, std::string& data)
{
    std::array<std::string_view, kRecordFields> texts{};
    texts[0] = kEndRecordName;
    PutRecord(texts, header, data);
}

}  // namespace wire
