// The media list: the technical data of the films' video files ("Media.dat",
// MediaRecords) and the films another user's list offers (ReceivedList).
// MediaInfo is the flat technical record the probes fill and the pages read.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "store/ApartLoad.h"
#include "store/DataConfig.h"
#include "store/NameIndex.h"
#include "store/RecordBlocks.h"
#include "store/RecordText.h"

struct MediaRecord {
    RecordText MovieName, Format, Disc, Width, Height, Time, FrameRate, VBitRate, VCodec, ABitRate, ACodec, Channels,
        Frequency;
    // Only for ReceivedList: the sender's name, the marker "*", the sender's medium.
    RecordText Source, Marker, Medium;
};

struct MediaInfo {
    std::string MovieName, Format, Disc, Width, Height, Time, VBitRate, FrameRate, VCodec, ABitRate, ACodec, Channels,
        Frequency;
    int32_t RunningSeconds = 0;
    int64_t VideoBytes = 0;  // a movi of more than 2 GiB stays positive
    std::string Medium;
    // What the probes of a film's CDs could not read: the totals are derived
    // only from what they did.
    bool RunningTimeMissing = false;
    bool VideoBytesMissing = false;
    // An MPEG stream whose sequence header marks a variable bit rate: its
    // rate comes from the video bytes and the running time.
    bool VariableBitRate = false;

    // Empties the fourteen texts, sets both numbers to 0 and the flags to
    // false.
    void Clear();
};

// The technical values of an exchange file entry, in file order: Medium,
// Format, Disc, Width, Height, Time, VBitRate, FrameRate, VCodec, ABitRate,
// Channels, ACodec, Frequency.
using ExchangeValues = std::array<std::string, 13>;
// The fields of an upload record: the title, Medium, Disc, Format, Width,
// Height, Time, VBitRate, FrameRate, VCodec, ABitRate, ACodec, Channels,
// Frequency.
using UploadFields = std::array<std::string, 14>;

class ProbeStream;

// A start loads it apart (store/ApartLoad.h): each member settles a
// pending load first.
class MediaList : public listfile::ApartGate<MediaList> {
public:
    using Records = std::deque<RecordPtr<MediaRecord>>;

    MediaList() = default;
    MediaList(const MediaList&) = delete;
    MediaList& operator=(const MediaList&) = delete;

    void FreeNodes();
    size_t Count() const
    {
        Settle();
        return records_.size();
    }
    const Records& Items() const
    {
        Settle();
        return records_;
    }

    // Adds the records of `path` in name order (any case; equal names after
    // those there). 0 done (also missing, empty, unreadable), 1 out of memory.
    int Load(const std::string& path, const FileFormat& format);
    // The same on the text of a file already in memory.
    int LoadText(std::string_view text, const FileFormat& format);
    int ParseRecord(std::string_view record, const FileFormat& format);
    // The value rule of the media list: a stored NULL stays text.
    static int ExtractField(std::string& slot, std::string_view value, const FieldDef& def);
    // Writes the list to `path` ("Media.dat" of the data folder). 0 done, 1 failed
    // (message shown, the file left as it was).
    int Save(const std::string& path, const FileFormat& format) const;
    // The text Save writes; 1 when the format names an unknown field and the
    // list is not empty.
    int BuildText(const FileFormat& format, std::string& text) const;

    // Names are compared exactly in every operation below.
    void AddOrUpdate(const std::string& name, const std::string& Format, const std::string& Disc,
                     const std::string& Width, const std::string& Height, const std::string& Time,
                     const std::string& FrameRate, const std::string& VBitRate, const std::string& VCodec,
                     const std::string& ABitRate, const std::string& ACodec, const std::string& Channels,
                     const std::string& Frequency);
    // Stores a MediaInfo under `name` (the media retrieval).
    void AddOrUpdate(const std::string& name, const MediaInfo& info);
    void GetInfo(const std::string& name, MediaInfo& info) const;
    const MediaRecord* Find(const std::string& name) const;
    void AppendFileEntry(const std::string& name, const std::string& source, const std::string& marker,
                         const ExchangeValues& values);
    void AppendUploadEntry(const UploadFields& fields, const std::string& source, const std::string& marker);
    // Moves a received film into UpcomingList with its source as location.
    // 1 when an upcoming entry was replaced, else 0.
    int MoveToUpcoming(const std::string& name);
    // The titles in list order (the Movie List Exchange dialog's list).
    std::vector<std::string> Names() const;
    // Writes this list as a media exchange file; nothing (no file) when the
    // list is empty. 0 written or nothing to write, 1 when the file could not
    // be written whole.
    int WriteExchangeFile(const std::string& path) const;
    // The text WriteExchangeFile writes.
    std::string ExchangeText() const;
    void Rename(const std::string& oldName, const std::string& newName);
    void Remove(const std::string& name);

    // The probes of a film's video files (retrieval/AviProbe.cpp and
    // MpegProbe.cpp). They fill a MediaInfo and use nothing of the list.
    // 0 go on, 1 failed (a message was shown). cdIndex 0 is the first CD.
    static int ProbeAvi(const std::string& path, MediaInfo& info, int cdIndex);
    static int ProbeAvi(ProbeStream& file, MediaInfo& info, int cdIndex);
    static int ProbeMpeg(const std::string& path, MediaInfo& info, int cdIndex);
    static int ProbeMpeg(ProbeStream& file, MediaInfo& info, int cdIndex);
    // 0 when a sequence header starts at offset 0 to 3 of the 16 bytes.
    static int ParseMpegSequenceHeader(const uint8_t* window, MediaInfo& info);
    static int ParseMpegAudioHeader(const uint8_t* buffer, size_t size, MediaInfo& info);
    static int DetectMpegSystem(const uint8_t* buffer, size_t size, MediaInfo& info);
    // The time code of the last group of pictures, at the exact rate of
    // `frameRateCode` (the sequence header's; 0 counts the time code's
    // seconds as they stand), added to info.RunningSeconds.
    static int SumMpegGopTime(ProbeStream& file, MediaInfo& info, int frameRateCode = 0);
    // The payload bytes of a program stream's video packets, or the whole of
    // an elementary video stream, added to `bytes`. 0 found, 1 no video.
    static int SumMpegVideoBytes(ProbeStream& file, int64_t& bytes);
    // 0 when all n bytes arrived, 1 on a read error or an early end.
    static int ReadExact(ProbeStream& file, void* buffer, size_t n);
    static uint32_t ReadU32LE(const uint8_t* bytes);
    static uint16_t ReadU16LE(const uint8_t* bytes);
    static uint32_t SwapBytes32(uint32_t value);
    static uint16_t SwapBytes16(uint16_t value);

private:
    // Keeps the text of a file and loads its records, which point into it;
    // `path` names the file for the message of a damaged one (empty: none).
    int LoadKept(files::FileText&& text, const FileFormat& format, const std::string& path);
    // batchInOrder: the batch itself is in name order.
    void PlaceLoaded(std::vector<RecordPtr<MediaRecord>>& batch, bool batchInOrder);
    void AppendRecord(RecordPtr<MediaRecord> record);

    friend class listfile::ApartGate<MediaList>;
    void TakeOver(MediaList& loaded);

    // The texts of the files loaded since the last FreeNodes, which loaded
    // records point into, and the blocks those records are in; both are
    // declared before the records so that they outlive them.
    std::vector<files::FileText> kept_;
    RecordBlocks<MediaRecord> blocks_;
    Records records_;
    mutable NameIndex<MediaRecord> index_{NameIndex<MediaRecord>::kExact};
};

extern MediaList MediaRecords;
extern MediaList ReceivedList;
extern MediaInfo CurrentMediaInfo;

// The question MoveToUpcoming asks when the title is already upcoming.
extern const char* const kReplaceUpcomingFormat;  // "Movie \"%s\" Already Exists; Replace?"
