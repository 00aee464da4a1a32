// The log lists of the exchange dialogs: each line is added and scrolled
// into view.
#pragma once

#include <windows.h>

#include <string>

#include "exchange/ExchangeConversations.h"

void AddLogLine(HWND list, const std::string& line);
// A conversation's log that writes into `list`.
ExchangeLog LogInto(HWND list);
