// The text of an HTML page with its line structure, for the program's own
// preview window where the system's HTML dialog is missing: tags dropped,
// block elements and line breaks as line ends, table cells apart by a TAB,
// white space folded as a browser folds it, the common entities decoded.
#pragma once

#include <string>
#include <string_view>

// Lines end in CR LF (an edit control's line end); no line is empty twice
// in a row, and the text has no leading or trailing empty lines.
std::string HtmlToText(std::string_view html);
