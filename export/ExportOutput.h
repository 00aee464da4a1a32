// What an export writes besides the tag values themselves: the kind of
// output a template makes and how values are escaped for it, the line ends of
// the written text, and the names of the page files and the covers folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The kind of text a template group produces. Values are escaped for it, so
// that a film's texts (many of them scraped from web pages) stay text.
enum class ExportKind { Text, Html, Xml, Csv };

// The kind of a template group: "HTML", "XML", "CSV" by name, "Print" text;
// a user group by the output file's extension (".html"/".htm", ".xml",
// ".csv", letter case ignored), else text.
ExportKind ExportKindFor(const std::string& groupName, const std::string& outputPath);

// Appends template text as a text-mode file would store it: every line feed
// becomes CR LF.
void AppendTemplateText(std::string& out, std::string_view text);

// Where in its template a value stands.
struct ValuePlace {
    // Csv: the template encloses the tag in quotes itself.
    bool quotedByTemplate = false;
    // Html, Xml: inside a quoted attribute value of a tag (MarkupAttributeAt).
    bool inAttribute = false;
};

// Appends a value escaped for `kind`, each of its line breaks (CR LF, a
// lone CR or LF) kept in the kind's own way.
// - Html, Xml: '&', '<', '>' and '"' become entities. A line break is
//   "<br>" and CR LF in HTML text, CR LF in XML text, and the character
//   references "&#13;&#10;" inside an attribute, which would otherwise read
//   it as a blank.
// - Csv: a value holding a comma, semicolon, quote, TAB or line break is
//   enclosed in quotes with its quotes doubled, its line breaks CR LF inside
//   them; when the template already encloses the tag in quotes, only the
//   quotes are doubled. A value that starts a cell with '=', '+', '-', '@',
//   a TAB or a CR, which a spreadsheet runs as a formula, gets a leading
//   single quote.
// - Text: as it is, line breaks CR LF.
void AppendValue(std::string& out, std::string_view value, ExportKind kind, ValuePlace place = {});

// Whether position `at` of a template text lies inside a quoted attribute
// value of a markup tag, as in <img alt="{EXPORT_COMMENTS}">.
bool MarkupAttributeAt(std::string_view text, size_t at);

// The address a page links a trailer by: a local file as a "file:///" URL
// (C:\Clips\a b.avi gives file:///C:/Clips/a%20b.avi), a share as
// "file://server/...", an address with its own scheme as it stands.
std::string TrailerLinkAddress(const std::string& path);

// Appends the links "{EXPORT_TRAILERS}" writes for a film's trailer paths,
// one "<a class = \"trailer\" ...>...</a><br>" each. In HTML the address and
// the path shown are escaped inside the markup; XML and CSV take the links'
// text as a value of their own kind; plain text takes it as it stands.
void AppendTrailerLinks(std::string& out, const std::vector<std::string>& paths, ExportKind kind,
                        ValuePlace place = {});

// The names of an export's files for an output path such as C:\Out\films.html.
// The extension starts at the last '.' after the last '\' (none when the file
// name has no dot), so a folder "a.b" on the way does not count.
struct ExportNames {
    std::string stem;          // C:\Out\films
    std::string extension;     // .html (empty when the name has none)
    std::string baseName;      // films: the file name without extension, used in links
    std::string coversFolder;  // C:\Out\films_Covers

    // "%s_%i%s": C:\Out\films_0.html for page 0.
    std::string PageFile(int page) const;
};

// In preview mode the base name is empty, so the links are "Covers/..." and
// "_0.html", relative to the profile folder that holds the preview page.
ExportNames SplitOutputPath(const std::string& outputPath, bool preview);
