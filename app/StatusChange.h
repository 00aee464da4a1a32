// The presence and loan change of the Movie Status Change dialog: the films
// tagged for it become present or absent at a new location, and each gets a
// line of loan history. Portable: the dialog reads its controls and calls
// ApplyStatusChange.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"

// A date as the program writes it: "%i/%i/%i", year, month, day without
// leading zeros.
std::string DateText(const clk::DateTime& date);

struct StatusChange {
    std::string location;  // the typed location cleaned, or "Default"
    std::string presence;  // "Absent" or "Present"
    std::string line;      // the loan line every film gets
};

// What a change to `typedLocation` on today's local date writes: the loan
// line "%s: Loaned to %s" when `absent`, else "%s: Returned to %s".
StatusChange PlanStatusChange(const std::string& typedLocation, bool absent);

// Marks every film of `titles` (letter case ignored) in MainMovieList,
// appends the line to the loan history of each title MovieHistory holds
// exactly, and offers the location among LocationNames from now on.
// Nothing is written to disk.
StatusChange ApplyStatusChange(const std::vector<std::string>& titles, const std::string& typedLocation, bool absent);
