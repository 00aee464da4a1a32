// The data files of older versions, read for their conversion: the line
// files of version 3.2 (the older "Settings.dat" line format is
// Settings::LoadLineFormat). Each reader takes the file's text and the
// layout the value will be written with, and cleans every value of that
// layout's delimiters ('0' in their place), so that no value can cut a
// converted record apart.
#pragma once

#include <cstddef>
#include <string_view>

class BrokenLinkList;
class FileFormat;
class HistoryList;
class IMDbList;
class KeyValueList;
class MediaList;
class MovieList;

// The first line of a version 3.2 "Frameshelf.dat".
extern const char* const kV32MainHeader;  // "Frameshelf v3.2"

// "Frameshelf.dat" of version 3.2: the films into `main` (with the comments
// of "Comments.dat"), the upcoming films into `upcoming`, the free numbers
// into `freeNumbers`. 0 read (the end of the text may come anywhere); 1 when
// the first line is not "Frameshelf v3.2" (nothing read).
int ReadV32MainFile(std::string_view text, const KeyValueList& comments, MovieList& main, MovieList& upcoming,
                    BrokenLinkList& freeNumbers, const FileFormat& mainFormat, const FileFormat& upcomingFormat);

// "IMDb.dat" of version 3.2: 11-line records. 0 read (a record cut short by
// the end of the text is dropped); 1 when a record with an empty line has no
// next record to go on with, when a name line is too short to hold a name
// and more text follows, or when memory ran out (message shown). The records
// left out for an empty line are counted in `dropped`, when given.
int ReadV32IMDbFile(std::string_view text, IMDbList& list, const FileFormat& format, size_t* dropped = nullptr);

// "History.dat", "Media.dat", "Quarantine.dat" and "Gimme.dat" of version
// 3.2. Each reads up to its end mark or the end of the text; a record cut
// short by the end of the text is dropped.
void ReadV32HistoryFile(std::string_view text, HistoryList& list, const FileFormat& format);
void ReadV32MediaFile(std::string_view text, MediaList& list, const FileFormat& format);
void ReadV32QuarantineFile(std::string_view text, MovieList& list, const FileFormat& format);
void ReadV32GimmeFile(std::string_view text, MovieList& list, const FileFormat& format);
