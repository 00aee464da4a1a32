// The title-page scrapers: each finds its marker in a film's page, cuts the
// value that follows and cleans it. A missing marker or value end gives no
// value; nothing ever reads past the end of the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/IMDbList.h"

class FileFormat;

// What the scrapers that download (plot summary, cover) and the title
// clean-up need; a worker copies it from the settings and the film on show.
struct ScrapeContext {
    std::string baseUrl;        // "IMDbSubdomain", ending in '/'
    std::string profileFolder;  // where "Summary.txt" and "Covers\" are
    int32_t movieId = 0;        // names the cover file
    int autoConvert = 0;        // "AutoConvert", for NormalizeTitle
};

using Scraped = std::optional<std::string>;

// Title and year ----------------------------------------------------------------
// The "<title>" text through SplitTitleYear, then the title normalised. No
// title tag leaves Title and Year as they were.
void ScrapeTitleTag(std::string_view page, IMDbRecord& record, int autoConvert);
// "The Matrix (1999)": Title "The Matrix" (decoded, normalised), Year "1999".
// Without a "(dddd)" or "(dddd/" the whole text is the Title and Year empty.
void SplitTitleYear(const std::string& text, IMDbRecord& record, int autoConvert);

// The fields -----------------------------------------------------------------------
Scraped ScrapeAka(std::string_view page);
// Each " <br>"-ended piece becomes a CR LF line; the text after the last one
// is dropped. Decoded.
std::string AkaBreaksToLines(std::string_view line);
Scraped ScrapeDirector(std::string_view page);
Scraped ScrapeTagline(std::string_view page);
// Sets record.URL from the page's own link and returns the plot: the
// outline, or the first paragraph of the plot-summary page that the outline
// links to (downloaded into "Summary.txt").
Scraped ScrapePlot(std::string_view page, const ScrapeContext& context, IMDbRecord& record);
// The first paragraph of a plot-summary page. 0 found, 1 not found.
int ScrapePlotParagraph(std::string_view summaryPage, std::string& paragraph);
Scraped ScrapeGenre(std::string_view page);
// The link texts of a line joined by ", ", cut at ", (more)". No value when
// a link text has no end.
Scraped JoinLinkTexts(std::string_view line);
Scraped ScrapeLanguage(std::string_view page);
Scraped ScrapeRuntime(std::string_view page);
Scraped ScrapeCast(std::string_view page);
// The names after each `/">` joined by ", ", decoded. No value when a name
// has no end.
Scraped JoinCastNames(std::string_view section);
Scraped ScrapeMpaa(std::string_view page);
Scraped ScrapeRating(std::string_view page);
Scraped ScrapeVoteCount(std::string_view page);

// Downloads the page's cover picture (the last one when it shows several)
// over the film's cover file. 0 a cover was stored; 1 none on the page, or
// its download failed (the cover file is left as it was).
int ScrapeCover(std::string_view page, const ScrapeContext& context);
// The same into any file (the title-search preview's own picture).
int ScrapeCoverTo(std::string_view page, const std::string& path);
// ScrapeCover, and when no new cover came, the cover put aside before the
// retrieval goes back in place, so a film never loses its cover to a page
// without one.
int FetchCover(std::string_view page, const ScrapeContext& context);

// The alternative titles as list lines: none when the text has no CR.
std::vector<std::string> FillListFromLines(const std::string& text);

// Whole pages ---------------------------------------------------------------------
// The single-film order after the title and the cover: AKA, director,
// tagline, plot (with URL), genre, language, runtime, cast, MPAA, rating and
// vote count, as scraped.
void ScrapeFilmDetails(std::string_view page, const ScrapeContext& context, IMDbRecord& record);
// The mass-operation order after the title: AKA, director, tagline, plot,
// genre, cast, language, MPAA, runtime, rating, vote count and the cover
// last; each value cleaned of the delimiters of `format` as it is scraped.
void ScrapeFilmForMass(std::string_view page, const ScrapeContext& context, const FileFormat& format,
                       IMDbRecord& record);

// The address of the site's rating star, whose text the rating follows.
extern const char* const kRatingStarMarker;
