// The print engine's core: a print template's body expanded per film, the
// text wrapped into lines of the printable width, and the lines laid out on
// pages between the four margins. The printer itself (its dialog, its
// device context, the pages sent to it) is in PrintJob_win.cpp; here the
// widths come from a measuring function, so the layout is the same in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "export/ExportTags.h"
#include "export/TemplateExport.h"

// One film's printed lines, kept per film: two films of one title are two
// blocks.
struct PrintBlock {
    std::string name;  // the film's title
    std::vector<std::string> lines;
    int32_t lineCount = 0;
};

// How many characters at the start of a text fit in a width, and the height
// of a line; the printer's device context answers both.
struct TextMeasure {
    std::function<size_t(std::string_view text, int32_t maxWidth)> fit;
    int32_t lineHeight = 0;
};

// The printable area of a page, in device units.
struct PageGeometry {
    int32_t fullWidth = 0;   // PHYSICALWIDTH - 2 * PHYSICALOFFSETX
    int32_t fullHeight = 0;  // PHYSICALHEIGHT - 2 * PHYSICALOFFSETY
};

// Where the text goes on every page.
struct PrintArea {
    int32_t lineWidth = 0;     // W
    int32_t textHeight = 0;    // H
    int32_t left = 0;          // x
    int32_t top = 0;           // y0
    int32_t linesPerPage = 0;  // L = H / h
};

struct PrintedLine {
    int32_t x = 0, y = 0;
    std::string text;
};
using PrintedPage = std::vector<PrintedLine>;

class PrintJob {
public:
    void AddBlock(const std::string& name);
    // Appends a line to the last block added (the film being wrapped).
    void AddBlockLine(const std::string& line);
    // Breaks `text` into lines of at most `width` at blanks and line feeds
    // (a word wider than the line is broken after its last character that
    // fits, at least one character a line) into the last block.
    void WrapBlockText(std::string_view text, int32_t width, const TextMeasure& measure);
    // Releases every block; the margins stay. (Flag bit 0 of the original
    // interface deleted the object itself; the job here is a value.)
    void Reset(int flags = 0);

    // The text area for a page and line height; linesPerPage 0 when the
    // margins leave no room for one line (or the line height is 0).
    PrintArea AreaFor(const PageGeometry& page, int32_t lineHeight) const;
    // The pages: whole blocks while they fit, a block that fits on no page
    // split over as many as it needs.
    std::vector<PrintedPage> LayOut(const PrintArea& area, int32_t lineHeight) const;

    const std::vector<PrintBlock>& Blocks() const { return blocks_; }

    // Percent of the printable height (top, bottom) or width (left, right).
    int32_t topMargin = 5, bottomMargin = 5, leftMargin = 5, rightMargin = 5;

private:
    std::vector<PrintBlock> blocks_;
};

extern PrintJob CurrentPrintJob;

// The body with each tag that the print body takes replaced by the film's
// value; the other tags the printer does not support print nothing, and a
// braced text that is no tag prints as it stands. Carriage returns of the
// values are left out, since lines end at line feeds.
std::string ExpandPrintBody(std::string_view body, const ExportFilm& film, const TemplateTagList& tags);

// The margins the template configuration dialog accepts: whole numbers from
// 0 to 100, top and bottom together and left and right together at most 100.
// `texts` are the four edits in the order top, bottom, left, right; an empty
// text keeps its margin. Each value that passes is stored at once; at the
// first that fails, `message` says why and the margins of `reset` (0 top
// ... 3 right) become 5, their edits showing "5" again.
struct MarginCheck {
    std::string message;  // empty when all four passed
    std::vector<int> reset;
};
MarginCheck ApplyMargins(const std::string (&texts)[4], PrintJob& job);

// Reads the three files of a print template (they must all exist, though
// only the body is printed) and scans body and footer into BodyTags and
// FooterTags. 0 done; 1 after "Unable to open header template." or its
// like, the tag lists emptied.
int ReadPrintTemplate(const std::string& templateName, const std::string& templateFolder, std::string& body);

// One block per film of the list in CurrentPrintJob: the body expanded with
// the film's values and wrapped to `width`.
void WrapFilms(const MovieList& list, std::string_view body, int32_t width, const TextMeasure& measure);

extern const char* const kNoRoomForLinesText;  // the margins leave no room for a line
