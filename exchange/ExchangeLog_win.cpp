// The log lists of the exchange dialogs.
#include "exchange/ExchangeLog_win.h"

#include "gui/Controls_win.h"

// Adds a line to a list box and makes it the top visible one where possible; a negative index, a
// failed add, scrolls nothing.
void AddLogLine(HWND list, const std::string& line)
{
    int index = ListBoxAdd(list, line);
    if (index >= 0) ::SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

ExchangeLog LogInto(HWND list)
{
    return [list](const std::string& line) { AddLogLine(list, line); };
}
