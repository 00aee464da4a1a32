// The print engine's core: expanding, wrapping, margins and pages.
#include "export/PrintJob.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui.h"

PrintJob CurrentPrintJob;

const char* const kNoRoomForLinesText = "The print margins leave no room for a line of text on the page.";

namespace {

// Appends a value without its carriage returns.
void AppendWithoutCr(std::string& out, std::string_view value)
{
    for (char c : value)
        if (c != '\r') out += c;
}

// One margin text: -1 when it is no whole number from 0 to 100, -2 when it
// is a larger one.
int ParseMargin(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    long value = std::strtol(text.c_str(), nullptr, 10);
    return value > 100 ? -2 : static_cast<int>(value);
}

}  // namespace

void PrintJob::AddBlock(const std::string& name)
{
    PrintBlock block;
    block.name = name;
    blocks_.push_back(std::move(block));
}

void PrintJob::AddBlockLine(const std::string& line)
{
    if (blocks_.empty()) return;
    blocks_.back().lines.push_back(line);
    blocks_.back().lineCount = static_cast<int32_t>(blocks_.back().lines.size());
}

void PrintJob::WrapBlockText(std::string_view text, int32_t width, const TextMeasure& measure)
{
    // Each paragraph (the text between line feeds) is wrapped on its own; a
    // text ending with a line feed ends with an empty line.
    size_t start = 0;
    while (true) {
        size_t lf = text.find('\n', start);
        std::string_view paragraph = text.substr(start,
                                                 lf == std::string_view::npos ? std::string_view::npos : lf - start);
        size_t at = 0;
        do {
            std::string_view rest = paragraph.substr(at);
            size_t fits = std::min(measure.fit(rest, width), rest.size());
            if (fits == rest.size()) {
                AddBlockLine(std::string(rest));
                break;
            }
            // The last blank at which the line still fits (a blank right
            // after the fitting part counts), else the word is cut.
            size_t blank = fits >= 1 ? rest.rfind(' ', fits) : std::string_view::npos;
            if (blank != std::string_view::npos && blank > 0) {
                AddBlockLine(std::string(rest.substr(0, blank)));
                at += blank + 1;
            } else {
                size_t cut = std::max<size_t>(fits, 1);
                AddBlockLine(std::string(rest.substr(0, cut)));
                at += cut;
                if (at < paragraph.size() && paragraph[at] == ' ') ++at;
            }
        } while (at < paragraph.size());
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
}

void PrintJob::Reset(int) { blocks_.clear(); }

PrintArea PrintJob::AreaFor(const PageGeometry& page, int32_t lineHeight) const
{
    PrintArea area;
    double wf = page.fullWidth, hf = page.fullHeight;
    area.lineWidth = page.fullWidth - static_cast<int32_t>(wf * (leftMargin + rightMargin) / 100.0);
    area.textHeight = page.fullHeight - static_cast<int32_t>(hf * (topMargin + bottomMargin) / 100.0);
    area.left = static_cast<int32_t>(wf * leftMargin / 100.0);
    area.top = static_cast<int32_t>(hf * topMargin / 100.0);
    area.linesPerPage = lineHeight > 0 && area.textHeight > 0 ? area.textHeight / lineHeight : 0;
    return area;
}

std::vector<PrintedPage> PrintJob::LayOut(const PrintArea& area, int32_t lineHeight) const
{
    std::vector<PrintedPage> pages;
    const int32_t L = area.linesPerPage;
    if (L <= 0) return pages;
    int32_t used = 0;
    pages.emplace_back();
    auto place = [&](const std::string& line) {
        if (used == L) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(PrintedLine{area.left, area.top + used * lineHeight, line});
        ++used;
    };
    for (const PrintBlock& block : blocks_) {
        int32_t n = static_cast<int32_t>(block.lines.size());
        // A block that fits on a page is never split: it goes to the next
        // page when this one has no room left. A taller one starts on a
        // fresh page and runs over as many as it needs.
        if (used > 0 && (n > L - used)) {
            pages.emplace_back();
            used = 0;
        }
        for (const std::string& line : block.lines) place(line);
    }
    return pages;
}

std::string ExpandPrintBody(std::string_view body, const ExportFilm& film, const TemplateTagList& tags)
{
    std::string out;
    size_t pos = 0;
    for (const TemplateTag& tag : tags.Tags()) {
        // A tag inside the one before it (its text holds a second '{') was
        // printed with that one.
        if (tag.offset < pos || tag.offset + static_cast<size_t>(tag.length) > body.size()) continue;
        out.append(body.substr(pos, tag.offset - pos));
        pos = tag.offset + tag.length;
        if (tag.position == kNoTag) {
            out.append(tag.TextIn(body));
        } else if (TagValidIn(tag.position, kInPrintBody)) {
            if (tag.position == kTagMovieId) {
                out += std::to_string(film.movie.AGN);
            } else if (auto text = FilmTagText(tag.position, film)) {
                AppendWithoutCr(out, *text);
            }
        }
    }
    out.append(body.substr(std::min(pos, body.size())));
    return out;
}

MarginCheck ApplyMargins(const std::string (&texts)[4], PrintJob& job)
{
    static const char* const kTooHigh[] = {"Top margin value too high!", "Bottom margin value too high!",
                                           "Left margin value too high!", "Right margin value too high!"};
    static const char* const kNames[] = {"Top", "Bottom", "Left", "Right"};
    int32_t* margins[] = {&job.topMargin, &job.bottomMargin, &job.leftMargin, &job.rightMargin};
    MarginCheck check;
    for (int i = 0; i < 4; ++i) {
        if (texts[i].empty()) continue;
        int value = ParseMargin(texts[i]);
        if (value < 0) {
            check.message = value == -2 ? kTooHigh[i]
                                        : std::string(kNames[i]) + " margin must be a whole number from 0 to 100.";
            check.reset = {i};
            *margins[i] = 5;
            return check;
        }
        *margins[i] = value;
    }
    // A pair cannot take more than the whole page; a pair that does starts
    // again from 5 and 5. A pair of exactly 100 leaves no room: the print
    // says so, or puts one character on a line.
    if (job.topMargin + job.bottomMargin > 100) {
        check.message = "Top and bottom margins together must not be more than 100% of the page.";
        check.reset = {0, 1};
    } else if (job.leftMargin + job.rightMargin > 100) {
        check.message = "Left and right margins together must not be more than 100% of the page.";
        check.reset = {2, 3};
    }
    for (int i : check.reset) *margins[i] = 5;
    return check;
}

int ReadPrintTemplate(const std::string& templateName, const std::string& templateFolder, std::string& body)
{
    std::string header, footer;
    body.clear();
    if (templateFolder.empty() ||
        !ReadTemplateFile(TemplateFilePath(templateFolder, templateName, kHeaderPart), header)) {
        ui::ShowError(kNoHeaderText);
        return 1;
    }
    if (!ReadTemplateFile(TemplateFilePath(templateFolder, templateName, kBodyPart), body)) {
        ui::ShowError(kNoBodyText);
        return 1;
    }
    ScanTemplateTags(body, BodyTags);
    if (!ReadTemplateFile(TemplateFilePath(templateFolder, templateName, kFooterPart), footer)) {
        ui::ShowError(kNoFooterText);
        BodyTags.Reset(0);
        body.clear();
        return 1;
    }
    ScanTemplateTags(footer, FooterTags);
    return 0;
}

void WrapFilms(const MovieList& list, std::string_view body, int32_t width, const TextMeasure& measure)
{
    ExportFilm film;
    for (const auto& record : list.Items()) {
        std::string name = record->MovieName.str();
        LoadExportFilm(name, film);
        CurrentPrintJob.AddBlock(name);
        CurrentPrintJob.WrapBlockText(ExpandPrintBody(body, film, BodyTags), width, measure);
    }
}
