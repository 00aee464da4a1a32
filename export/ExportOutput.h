// What an export writes besides the tag values themselves: the kind of
// output a template makes and how values are escaped for it, the line ends of
// the written text, and the names of the page files and the covers folder.
#pragma once

#include <string>
#include <string_view>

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

// Appends a value escaped for `kind`, its line ends written as CR LF once
// (values in memory already hold CR LF between lines).
// - Html, Xml: '&', '<', '>' and '"' become entities.
// - Csv: a value holding a comma, semicolon, quote, TAB or line break is
//   enclosed in quotes with its quotes doubled; when the template already
//   encloses the tag in quotes (`quotedByTemplate`), only the quotes are
//   doubled.
// - Text: as it is.
void AppendValue(std::string& out, std::string_view value, ExportKind kind, bool quotedByTemplate = false);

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
