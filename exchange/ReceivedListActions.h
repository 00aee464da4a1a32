// What the Movie List Exchange dialog does with the films of a received
// list: move them to the upcoming list or to quarantine, drop them, look
// them up on the film-database site. Also the preparation of a source name
// a user types before a list is sent or written.
#pragma once

#include <string>

class FileFormat;

enum class ReceivedMove {
    kAdded,     // the film is now in the upcoming list
    kReplaced,  // it replaced the upcoming entry of that title
    kKept,      // the user kept the upcoming entry as it was
};
// Moves a film of ReceivedList into UpcomingList (asking before it replaces
// an entry) and takes it off the received list whatever the answer.
ReceivedMove MoveReceivedToUpcoming(const std::string& name);
// Adds the title to QuarantineList and takes the film off the received list.
void QuarantineReceived(const std::string& name);
void RemoveReceived(const std::string& name);

// The browser address that searches the film-database site for a title:
// "<base>M/Tsearch?<escaped title>".
std::string ReceivedSearchUrl(const std::string& baseUrl, const std::string& title);

// A source name as it is sent or written: the format's delimiters become
// '0', the title normalisation applies (when autoConvert), it is cut so
// that it fits the 31 characters of a source with its '*', and gets the '*'.
std::string PrepareExchangeSource(const std::string& typed, const FileFormat& format, int autoConvert);
