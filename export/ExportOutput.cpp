// Output kinds, value escaping, line ends and page names of an export.
#include "export/ExportOutput.h"

#include <cstring>

#include "store/TextUtil.h"

namespace {

// Turns the pieces of an export into bytes ready to write. ExportKindFor picks the escaping from
// the group name or, failing that, the output extension; AppendValue and AppendTemplateText then
// append to a caller's string, values escaped for that kind and template text not. SplitOutputPath
// cuts the output path once, and PageFile builds each page's name from the result. Nothing is kept
// between calls.
bool EndsWithNoCase(const std::string& text, const char* suffix)
{
    size_t n = std::strlen(suffix);
    return text.size() >= n && EqualsNoCase(std::string_view(text).substr(text.size() - n), suffix);
}

size_t LastSeparator(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Appends `value` in runs: the characters of `special` (the line-end
// characters among them) go through `replace`, which appends their
// replacement; CR LF, a lone CR and a lone LF all reach it as "\n".
template <class Replace>
void AppendRuns(std::string& out, std::string_view value, const char* special, Replace replace)
{
    size_t start = 0;
    for (size_t i = value.find_first_of(special); i != std::string_view::npos;
         i = value.find_first_of(special, start)) {
        out.append(value.data() + start, i - start);
        char c = value[i];
        if (c == '\r') {
            // Stepping over the LF makes CR LF count as one line end. For "a\r\nb", i goes from 1
            // to 2, replace gets one '\n', and start becomes 3, leaving "b" for the tail.
            if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
            c = '\n';
        }
        replace(c);
        start = i + 1;
    }
    out.append(value.data() + start, value.size() - start);
}

const char kXmlSpecial[] = "&<>\"\r\n\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f\x10\x11\x12\x13"
                           "\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f";

bool NeedsCsvQuotes(std::string_view value) { return value.find_first_of(",;\"\t\r\n") != std::string_view::npos; }

// Whether a value appended to `out` starts a cell of a CSV row: nothing but
// the template's own opening quote between it and the separator before.
bool StartsCsvCell(const std::string& out, bool quotedByTemplate)
{
    size_t end = out.size();
    if (quotedByTemplate && end > 0 && out[end - 1] == '"') --end;
    return end == 0 || std::string_view(",;\t\r\n").find(out[end - 1]) != std::string_view::npos;
}

// The first characters by which a spreadsheet takes a cell for a formula.
bool StartsLikeFormula(std::string_view value)
{
    return !value.empty() && std::string_view("=+-@\t\r").find(value[0]) != std::string_view::npos;
}

void AppendCsv(std::string& out, std::string_view value, bool quotedByTemplate)
{
    bool enclose = !quotedByTemplate && NeedsCsvQuotes(value);
    bool formula = StartsLikeFormula(value) && StartsCsvCell(out, quotedByTemplate);
    if (enclose) out += '"';
    if (formula) out += '\'';
    AppendRuns(out, value, "\"\r\n", [&](char c) { out += c == '"' ? "\"\"" : "\r\n"; });
    if (enclose) out += '"';
}

void AppendMarkup(std::string& out, std::string_view value, ExportKind kind, bool inAttribute)
{
    const char* lineBreak = inAttribute ? "&#13;&#10;" : kind == ExportKind::Html ? "<br>\r\n" : "\r\n";
    // XML allows no control character but TAB and the line ends: the
    // others are left out there, so the file stays well-formed.
    AppendRuns(out, value, kind == ExportKind::Xml ? kXmlSpecial : "&<>\"\r\n", [&](char c) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += lineBreak; break;
        default: break;
        }
    });
}

bool IsSchemeCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

// "http:", "mms:", "file:": a scheme of two characters or more (one letter
// and a colon is a drive).
bool HasScheme(const std::string& path)
{
    size_t colon = path.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    char first = path[0];
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
    for (size_t i = 1; i < colon; ++i)
        if (!IsSchemeCharacter(path[i])) return false;
    return true;
}

// A path as URL text: forward slashes, and the characters a URL cannot hold
// as they stand percent-encoded. Bytes above 0x7F stay: the page declares
// its code page, and a browser encodes them from the characters it reads,
// which a percent-encoded byte of that code page would not give.
std::string UrlPath(std::string_view path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string url;
    for (char c : path) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\') {
            url += '/';
        } else if (u <= 0x20 || u == 0x7f || std::string_view("\"#%<>?[]^`{|}").find(c) != std::string_view::npos) {
            url += '%';
            url += kHex[u >> 4];
            url += kHex[u & 15];
        } else {
            url += c;
        }
    }
    return url;
}

std::string WithForwardSlashes(std::string path)
{
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

void AppendTrailerLink(std::string& out, const std::string& path, bool escaped)
{
    out += "<a class = \"trailer\" href = \"";
    if (escaped)
        AppendMarkup(out, TrailerLinkAddress(path), ExportKind::Html, true);
    else
        out += WithForwardSlashes(path);
    out += "\">";
    if (escaped)
        AppendMarkup(out, WithForwardSlashes(path), ExportKind::Html, false);
    else
        out += WithForwardSlashes(path);
    out += "</a><br>";
}

}  // namespace

ExportKind ExportKindFor(const std::string& groupName, const std::string& outputPath)
{
    // The group name wins over the extension: a CSV group writing to films.html is still escaped
    // as CSV. These names are compared with letter case, unlike the extensions below.
    if (groupName == "HTML") return ExportKind::Html;
    if (groupName == "XML") return ExportKind::Xml;
    if (groupName == "CSV") return ExportKind::Csv;
    if (groupName == "Print") return ExportKind::Text;
    if (EndsWithNoCase(outputPath, ".html") || EndsWithNoCase(outputPath, ".htm")) return ExportKind::Html;
    if (EndsWithNoCase(outputPath, ".xml")) return ExportKind::Xml;
    if (EndsWithNoCase(outputPath, ".csv")) return ExportKind::Csv;
    return ExportKind::Text;
}

void AppendTemplateText(std::string& out, std::string_view text)
{
    size_t start = 0;
    for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        out.append(text.data() + start, lf - start);
        // Expects bare LF, as TemplateText leaves it; a CR already before the LF would stay and
        // give CR CR LF.
        out += "\r\n";
        start = lf + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

void AppendValue(std::string& out, std::string_view value, ExportKind kind, ValuePlace place)
{
    switch (kind) {
    case ExportKind::Html:
    case ExportKind::Xml: AppendMarkup(out, value, kind, place.inAttribute); break;
    case ExportKind::Csv: AppendCsv(out, value, place.quotedByTemplate); break;
    case ExportKind::Text: AppendRuns(out, value, "\r\n", [&](char) { out += "\r\n"; }); break;
    }
}

bool MarkupAttributeAt(std::string_view text, size_t at)
{
    enum { kText, kTag, kValue } state = kText;
    char quote = 0;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        char c = text[i];
        if (state == kText) {
            if (c == '<') state = kTag;
        } else if (state == kTag) {
            if (c == '>') {
                state = kText;
            } else if (c == '"' || c == '\'') {
                state = kValue;
                quote = c;
            }
        } else if (c == quote) {
            state = kTag;
        }
    }
    return state == kValue;
}

std::string TrailerLinkAddress(const std::string& path)
{
    if (HasScheme(path)) return path;
    bool drive = path.size() >= 2 && path[1] == ':';
    if (drive) return "file:///" + UrlPath(path);
    bool share = path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
    if (share) return "file:" + UrlPath(path);
    if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return "file://" + UrlPath(path);
    return UrlPath(path);
}

void AppendTrailerLinks(std::string& out, const std::vector<std::string>& paths, ExportKind kind, ValuePlace place)
{
    if (kind == ExportKind::Html) {
        for (const std::string& path : paths) AppendTrailerLink(out, path, true);
        return;
    }
    std::string links;
    for (const std::string& path : paths) AppendTrailerLink(links, path, kind != ExportKind::Text);
    if (kind == ExportKind::Text)
        out += links;
    else
        AppendValue(out, links, kind, place);
}

std::string ExportNames::PageFile(int page) const { return stem + "_" + std::to_string(page) + extension; }

ExportNames SplitOutputPath(const std::string& outputPath, bool preview)
{
    ExportNames names;
    size_t nameStart = LastSeparator(outputPath);
    size_t dot = outputPath.rfind('.');
    // In C:\a.b\films the dot is at 4 and the name starts at 7, so there is no extension. The test
    // also keeps stem at least nameStart long, which the substr for baseName needs.
    if (dot != std::string::npos && dot >= nameStart) {
        names.stem = outputPath.substr(0, dot);
        names.extension = outputPath.substr(dot);
    } else {
        names.stem = outputPath;
    }
    if (!preview) names.baseName = names.stem.substr(nameStart);
    names.coversFolder = names.stem + "_Covers";
    return names;
}
