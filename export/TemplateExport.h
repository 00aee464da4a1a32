// The template export engine: a list of films written through a template's
// header, body and footer into one file per page, with the covers of the
// exported films copied beside the pages when the body links them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "export/ExportOutput.h"
#include "export/ExportTags.h"
#include "platform/ui.h"
#include "store/ExportCounters.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"

enum ExportMode : int16_t {
    kPreviewMode = 0,  // the first film of the list into one page
    kExportMode = 1,   // every film of the list, in pages
};

// One film's values as the body writers read them: its main-list view with
// the history fields, its film-database record and its media record.
struct ExportFilm {
    MovieView movie;
    IMDbRecord imdb;
    MediaInfo media;
};

// Fills `film` afresh for the title: MainMovieList (whichever list is
// exported), IMDbDataList, MediaRecords and MovieHistory, each through its
// index. A title missing from the main list gives empty values and id 0.
void LoadExportFilm(const std::string& name, ExportFilm& film);

// The text of a tag that takes a film's text (kTagMovieNumber, kTagGenre...),
// or none for the tags whose value is made otherwise.
std::optional<std::string_view> FilmTagText(int16_t position, const ExportFilm& film);

// Writes the body once for the film. "{EXPORT_MOVIECOUNT}" writes the film's
// running number on its page (moviesThisPage + 1; the caller advances the
// counter once per film written). A tag the body does not take shows
// "Unrecognizable tag: %s" and returns 1, the text before it unwritten;
// otherwise 0. `trailerFolders`, when given, holds the ids that have a
// trailer folder, so that films without trailers are not looked up on disk.
int WriteExportBody(const std::string& baseName, std::string_view body, const ExportFilm& film, TemplateTagList& tags,
                    std::string& out, ExportCounters& counters, ExportKind kind,
                    const std::unordered_set<int32_t>* trailerFolders = nullptr);

// The value of "{EXPORT_FOOTERNAVIGATION}": one link per page, the same for
// every page of an export.
std::string FooterNavigation(const std::string& baseName, const std::string& extension, int32_t pageCount,
                             ExportKind kind);

// Writes the footer of one page; `navigation` is FooterNavigation's text.
// A tag the footer does not take shows "Unrecognizable tag: %s", 1.
int WriteExportFooter(std::string_view footer, std::string& out, const TemplateTagList& tags,
                      const ExportCounters& counters, const std::string& navigation);

// The export proper (kExportMode) of `list` into the page files of
// `outputPath`, or the preview (kPreviewMode) of its first film into the
// page of `outputPath` ("<profile>\Temp.html" gives "Temp_0.html"). Every
// outcome is told by message box, and there is one outcome: 0 when the
// export completed (the success message shown in export mode), 1 when it
// failed. Films per file below 1 make one page of all films.
int ExportWithTemplate(const MovieList& list, ui::Window owner, const std::string& templateName,
                       const std::string& templateFolder, const std::string& outputPath, int16_t mode,
                       int32_t filmsPerFile, ExportKind kind);

// The message that ends a completed export: "HTML export successfully
// completed.", the pages written (WrittenPagesText), and a note when every
// page's footer links to every page and that makes more than a million links.
std::string ExportSummaryText(const ExportNames& names, int32_t pages, bool navigationUsed);

// Copies "<profile>\Covers\<id>.jpg" of every film of the list into the
// folder; films without a cover are passed over. The profile's Covers
// folder is left current. 0 done; 1 after "Unable to copy IMDb covers."
int CopyExportCovers(const MovieList& list, const std::string& targetFolder);

// Deletes every file in the folder; sub-folders stay.
void DeleteFolderFiles(const std::string& folder);

extern const char* const kUnrecognizedTagFormat;    // "Unrecognizable tag: %s"
extern const char* const kCannotContinueText;       // "Unable to continue export."
extern const char* const kExportDoneText;           // "HTML export successfully completed."
extern const char* const kExportCaption;            // "Frameshelf HTML Export"
extern const char* const kCoversNoticeText;         // "The {EXPORT_IMAGE} tag is present in your template file. ..."
extern const char* const kCoversNoticeCaption;      // "Frameshelf Export"
extern const char* const kCoversExistText;          // "A 'Covers' folder already exists in this directory. ..."
extern const char* const kCannotReplaceCoversText;  // "Unable to replace covers; aborting export."
extern const char* const kCannotMakeCoversText;     // "Unable to create a new folder for Covers"
extern const char* const kCannotCopyCoversText;     // "Unable to copy IMDb covers."
extern const char* const kCannotWritePageFormat;    // "Unable to write the export file \"%s\"."
