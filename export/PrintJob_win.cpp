// Printing through the system's printer dialog and GDI: the body of every
// film wrapped in the printer's font, the pages laid out by the core and
// drawn with TextOutA.
#include "export/PrintJob_win.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/PrintJob.h"
#include "platform/handles_win.h"
#include "platform/ui.h"

const char* const kPrintFailedText = "The printer could not print the document; the print job was cancelled.";

namespace {

std::string OutputOverride;

// What the printer dialog gives: the DC and the user's copies and pages.
struct PrinterChoice {
    gdi::PrinterDC dc;
    win::Global devMode, devNames;
    int copies = 1;
    bool collate = true;
    bool pageRange = false;
    int fromPage = 1, toPage = 1;
};

// The printer dialog (PrintJob::AskPrinter): no DC when the user cancels.
PrinterChoice AskPrinter(HWND owner)
{
    PrinterChoice choice;
    PRINTDLGA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = static_cast<HWND>(ui::OwnerFor(owner));
    request.Flags = PD_RETURNDC | PD_COLLATE | PD_NOSELECTION;
    request.nCopies = 1;
    request.nMinPage = 1;
    request.nMaxPage = 0xFFFF;
    request.nFromPage = 1;
    request.nToPage = 0xFFFF;
    BOOL chosen = ::PrintDlgA(&request);
    choice.devMode.Reset(request.hDevMode);
    choice.devNames.Reset(request.hDevNames);
    if (!chosen) return choice;
    choice.dc.Reset(request.hDC);
    // Without PD_USEDEVMODECOPIESANDCOLLATE the program prints the copies.
    choice.copies = std::max<int>(1, request.nCopies);
    choice.collate = (request.Flags & PD_COLLATE) != 0;
    choice.pageRange = (request.Flags & PD_PAGENUMS) != 0;
    choice.fromPage = request.nFromPage;
    choice.toPage = request.nToPage;
    return choice;
}

// The characters of a line candidate that fit in the width, measured in one
// call for the whole candidate. A candidate is cut to a length no printed
// line reaches, as GDI measures at most a few thousand characters at once.
TextMeasure MeasureIn(HDC dc, int32_t lineHeight)
{
    TextMeasure measure;
    measure.lineHeight = lineHeight;
    measure.fit = [dc](std::string_view text, int32_t width) -> size_t {
        int length = static_cast<int>(std::min<size_t>(text.size(), 8192));
        if (length == 0) return 0;
        int fit = 0;
        SIZE size{};
        if (!::GetTextExtentExPointA(dc, text.data(), length, std::max(width, 0), &fit, nullptr, &size)) return 0;
        return static_cast<size_t>(std::max(fit, 0));
    };
    return measure;
}

// The font the films are printed in: the printer's default face, at its
// default size while that size gives at least 80 characters across the
// printable width, else at 10 points. Wine's PostScript printer defaults to
// about 21 points, some 38 characters to an A4 line: one or two films to a
// page. Null keeps the printer's default font.
gdi::Font PrintFontFor(HDC dc, int32_t printableWidth)
{
    constexpr int kLeastCharacters = 80, kPoints = 10;
    TEXTMETRICA metrics{};
    if (!::GetTextMetricsA(dc, &metrics) || metrics.tmAveCharWidth <= 0) return gdi::Font();
    if (printableWidth / metrics.tmAveCharWidth >= kLeastCharacters) return gdi::Font();
    int dotsPerInch = ::GetDeviceCaps(dc, LOGPIXELSY);
    int height = ::MulDiv(kPoints, dotsPerInch, 72);
    // A default font of 10 points or less stays: a smaller page just takes
    // fewer characters.
    if (metrics.tmHeight - metrics.tmInternalLeading <= height) return gdi::Font();
    char face[LF_FACESIZE] = "";
    ::GetTextFaceA(dc, sizeof face, face);
    LOGFONTA font{};
    font.lfHeight = -height;
    font.lfWeight = metrics.tmWeight;
    font.lfItalic = metrics.tmItalic;
    font.lfCharSet = metrics.tmCharSet;
    font.lfPitchAndFamily = static_cast<BYTE>(
        (metrics.tmPitchAndFamily & 0xF0) |
        ((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH));
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return gdi::Font(::CreateFontIndirectA(&font));
}

int32_t LineHeightOf(HDC dc, const std::string& name)
{
    std::string sample = name.empty() ? std::string("X") : name;
    SIZE size{};
    if (!::GetTextExtentPoint32A(dc, sample.c_str(), static_cast<int>(std::min<size_t>(sample.size(), 8192)), &size))
        return 0;
    return size.cy;
}

bool PrintPage(HDC dc, const PrintedPage& page)
{
    if (::StartPage(dc) <= 0) return false;
    for (const PrintedLine& line : page)
        if (!line.text.empty() &&
            !::TextOutA(dc, line.x, line.y, line.text.c_str(), static_cast<int>(line.text.size())))
            return false;
    return ::EndPage(dc) > 0;
}

// The pages in the range and copies the user chose; false at the first
// printer call that fails, the job then cancelled.
bool PrintPages(HDC dc, const std::vector<PrintedPage>& pages, const PrinterChoice& choice)
{
    int first = 1, last = static_cast<int>(pages.size());
    if (choice.pageRange) {
        first = std::max(first, choice.fromPage);
        last = std::min(last, choice.toPage);
    }
    if (first > last) return true;
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszOutput = OutputOverride.empty() ? nullptr : OutputOverride.c_str();
    if (::StartDocA(dc, &document) <= 0) return false;
    bool ok = true;
    int outer = choice.collate ? choice.copies : 1, inner = choice.collate ? 1 : choice.copies;
    for (int copy = 0; ok && copy < outer; ++copy)
        for (int p = first; ok && p <= last; ++p)
            for (int again = 0; ok && again < inner; ++again) ok = PrintPage(dc, pages[static_cast<size_t>(p - 1)]);
    if (ok && ::EndDoc(dc) > 0) return true;
    ::AbortDoc(dc);
    return false;
}

}  // namespace

void PrintWithTemplate(const MovieList& list, HWND owner, const std::string& templateName,
                       const std::string& templateFolder)
{
    TagListsEmptied emptied;
    std::string body;
    if (ReadPrintTemplate(templateName, templateFolder, body) != 0) return;
    PrinterChoice printer = AskPrinter(owner);
    if (!printer.dc) return;
    HDC dc = printer.dc.Get();

    PageGeometry geometry;
    geometry.fullWidth = ::GetDeviceCaps(dc, PHYSICALWIDTH) - 2 * ::GetDeviceCaps(dc, PHYSICALOFFSETX);
    geometry.fullHeight = ::GetDeviceCaps(dc, PHYSICALHEIGHT) - 2 * ::GetDeviceCaps(dc, PHYSICALOFFSETY);
    // Measured and printed in the same font, to the end of the job.
    gdi::Font font = PrintFontFor(dc, geometry.fullWidth);
    gdi::Selection printFont(dc, font.Get());
    int32_t lineHeight = list.Count() ? LineHeightOf(dc, list.Items()[0]->MovieName.str()) : 0;
    PrintArea area = CurrentPrintJob.AreaFor(geometry, lineHeight);
    if (area.linesPerPage <= 0) {
        ui::Message(owner, kNoRoomForLinesText, nullptr, ui::kIconError);
        return;
    }
    WrapFilms(list, body, area.lineWidth, MeasureIn(dc, lineHeight));
    std::vector<PrintedPage> pages = CurrentPrintJob.LayOut(area, lineHeight);
    if (!PrintPages(dc, pages, printer)) ui::Message(owner, kPrintFailedText, nullptr, ui::kIconError);
}

void SetPrintOutputForTests(const std::string& path) { OutputOverride = path; }
