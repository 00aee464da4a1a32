// The sending side of the list exchange: connects to the other copy, logs
// the connection and runs one conversation over it.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/ExchangeConversations.h"

class MediaList;
class MovieList;

// How long a connect and each exact read or write may wait, in
// milliseconds; 30 seconds unless a test shortens it.
extern int ExchangeTimeoutMs;

// Client side of an UPLOAD to `host` on `port`: every film of `list` with its
// technical data from `media`. True when the whole list went through.
bool UploadExchangeList(const std::string& host, uint16_t port, const ExchangeLog& log, const MovieList& list,
                        const MediaList& media, int protocol, const std::string& source);

// Client side of a GIMME: the titles of `list`. True when all went through.
bool SendGimmeList(const std::string& host, uint16_t port, const ExchangeLog& log, const MovieList& list,
                   const std::string& source);
