// What travels between two copies of the program during a list exchange:
// the fixed 266-byte text message, the film record of an upload (a 28-byte
// header of 14 lengths, then the field texts) and the end record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/MediaList.h"
#include "store/MovieList.h"

namespace wire {

// Every text message is this long: the text, '^' fill, and a 0x00 last.
constexpr size_t kMessageSize = 266;
constexpr size_t kMessageTextMax = kMessageSize - 1;
constexpr char kPadding = '^';

// A film record: 14 little-endian 16-bit lengths, then the texts.
constexpr size_t kRecordFields = 14;
constexpr size_t kRecordHeaderSize = 2 * kRecordFields;

// What a receiver takes. The wire allows 65535 bytes per field; the program
// never sends more than these (see BuildExchangeRecord), so anything larger
// is a damaged or hostile record.
constexpr size_t kMaxFieldBytes = 255;
constexpr size_t kMaxRecordBytes = kRecordFields * kMaxFieldBytes;

// Field 0 of the record that ends an upload.
constexpr std::string_view kEndRecordName = "*end*";
// The text message that ends a Gimme list.
constexpr std::string_view kEndMessage = "end";

using Message = std::array<char, kMessageSize>;
using RecordHeader = std::array<uint8_t, kRecordHeaderSize>;
using RecordLengths = std::array<uint16_t, kRecordFields>;

// The message carrying `text`: at most 265 characters are kept (a longer
// text is cut), the rest is '^' fill and the last byte is 0x00. A '^' inside
// the text goes out as it is; the receiver then sees the text end there.
Message EncodeMessage(std::string_view text);

// The text of a received message: up to its first '^', or up to the first
// 0x00 when the text fills all 265 characters.
std::string StripPadding(const Message& message);

uint16_t ReadWireU16(const uint8_t* bytes);
void WriteWireU16(uint8_t* bytes, uint16_t value);

// The 14 lengths of a header and their sum, unsigned and in 32 bits, so that
// no sum of large lengths can wrap.
uint32_t ParseRecordHeader(const RecordHeader& header, RecordLengths& lengths);
// True when every length and their sum are within what a receiver takes.
bool RecordFits(const RecordLengths& lengths, uint32_t sum);

// Cuts the data of a record into its 14 fields; `data` holds exactly the sum
// of the lengths.
void SplitRecordFields(const RecordLengths& lengths, std::string_view data, UploadFields& fields);

// One film as a record: header and data. Fields 0 and 1 come from the movie
// record (title, medium); fields 2 to 13 from `media` when hasMedia, else
// they are empty. Each field is cut to kMaxFieldBytes, so that no film of a
// hand-edited list makes a receiver refuse the whole upload.
size_t BuildExchangeRecord(const MovieRecord& movie, const MediaInfo& media, bool hasMedia, RecordHeader& header,
                           std::string& data);

// The end record: lengths (5, 0, ..., 0) and "*end*".
void BuildEndRecord(RecordHeader& header, std::string& data);

}  // namespace wire
