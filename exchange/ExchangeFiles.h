// The two exchange files two users pass each other when their copies cannot
// connect: the media exchange file (a main list with the technical data of
// each film, 14 lines per film) and the name exchange file (a wish list as
// bare titles). Lines end in CR LF, except the closing "end".
#pragma once

#include <string>

#include "exchange/ExchangeConversations.h"

class MediaList;
class MovieList;

// The media exchange file of `list`: the protocol number, the source (with
// its '*'), then per film its title, its medium and twelve technical values
// from `media` ("N/A" each for a film without any), then "end".
std::string MediaExchangeText(const MovieList& list, const std::string& source, const MediaList& media, int protocol);
// Writes it to `path` (created or truncated). 0 written, 1 not.
int WriteExchangeFile(const MovieList& list, const std::string& path, const std::string& source, const MediaList& media,
                      int protocol);

// The name exchange file of `list`: the source (with its '*'), the titles in
// list order, then "end".
std::string NameExchangeText(const MovieList& list, const std::string& source);
// 0 written, 1 not.
int WriteNameExchangeFile(const MovieList& list, const std::string& path, const std::string& source);

enum class ImportResult {
    kImported,      // read to its end (even when no film was new)
    kUnreadable,    // the file could not be opened or read (message shown)
    kIncompatible,  // not protocol 2 (message shown)
    kNoSource,      // the source line does not end in '*' (message shown)
};
// Reads a media exchange file: every film that neither the main list nor
// quarantine holds is appended to the received list with the file's source.
ImportResult ImportExchangeFile(const std::string& path, const ReceivingLists& lists);
// The same on a file's text.
ImportResult ImportExchangeText(const std::string& text, const ReceivingLists& lists);

// The longest value line of a media exchange file that is kept.
constexpr size_t kMaxExchangeFileValue = 49;

// The message shown for an exchange file that cannot be read.
extern const char* const kUnreadableExchangeFileText;
