// The title-page scrapers and the two orders in which the retrievals run
// them. Markers are the site's own page texts, compared exactly unless noted.
#include "retrieval/PageScrapers.h"

#include <algorithm>

#include "platform/files.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/SearchPage.h"
#include "retrieval/WebClient.h"
#include "store/DataConfig.h"
#include "store/TextUtil.h"

// Cuts a film's fields out of a title page by searching for fixed texts and copying what follows
// them. Most scrapers return an optional, which Store writes to the record: no value leaves the
// field as it was, while an empty text replaces it. ScrapeFilmDetails runs the field scrapers over
// one page, and ScrapeFilmForMass adds the delimiter cleaning and the cover. Neither reads the
// title or year, which come from ScrapeTitleTag. ScrapePlot does more than read the page: it sets
// the record's URL and may fetch a second page.
const char* const kRatingStarMarker = "http://i.media-imdb.com/images/rating/goldstar.gif";

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text from `from` up to the next `end` (exclusive); no value when the
// page ends first.
Scraped UpTo(std::string_view page, size_t from, char end)
{
    // ScrapeDirector and ScrapeRuntime skip a character without checking that it exists, so `from`
    // can lie one past the page's end; that counts as no value.
    if (from > page.size()) return std::nullopt;
    size_t stop = page.find(end, from);
    if (stop == npos) return std::nullopt;
    return std::string(page.substr(from, stop - from));
}

// The position just after `marker`, searched from `from`; npos when absent.
size_t After(std::string_view page, std::string_view marker, size_t from = 0)
{
    size_t at = page.find(marker, from);
    return at == npos ? npos : at + marker.size();
}

Scraped Decoded(Scraped value)
{
    if (value) *value = DecodeCharacterReferences(*value);
    return value;
}

Scraped WithoutLastChar(Scraped value)
{
    if (value) StripLastChar(*value);
    return value;
}

// A line taken up to its line feed, without the carriage return of a CR LF
// page; the site sends plain line feeds as well, and then the line is whole.
Scraped WithoutCarriageReturn(Scraped line)
{
    if (line && !line->empty() && line->back() == '\r') line->pop_back();
    return line;
}

// An absent value keeps what the record already held, but a present, empty one clears it. A
// scraper's choice between std::nullopt and an empty string therefore decides whether old data
// survives.
void Store(RecordText& slot, const Scraped& value)
{
    if (value) slot = *value;
}

}  // namespace

// Takes the first "(" followed by four digits and ")" or "/". "Heat (1995)" matches at index 5 and
// gives "Heat" and "1995"; the slash also admits forms such as "(1995/I)", of which only the four
// digits are kept.
void SplitTitleYear(const std::string& text, IMDbRecord& record, int autoConvert)
{
    // Written as p + 5 < size, so that text[p + 5] stays in range and a text shorter than six
    // characters cannot wrap an unsigned subtraction.
    for (size_t p = 0; p + 5 < text.size(); ++p) {
        if (text[p] != '(') continue;
        bool digits = IsDigit(text[p + 1]) && IsDigit(text[p + 2]) && IsDigit(text[p + 3]) && IsDigit(text[p + 4]);
        if (!digits || (text[p + 5] != ')' && text[p + 5] != '/')) continue;
        // The title ends with the blank before the parenthesis.
        std::string title = text.substr(0, p);
        StripLastChar(title);
        title = DecodeCharacterReferences(title);
        NormalizeTitle(title, autoConvert);
        record.Title = title;
        record.Year = text.substr(p + 1, 4);
        return;
    }
    // Without a year the whole text becomes the title, neither decoded nor normalized here, and a
    // year from an earlier film is cleared.
    record.Title = text;
    record.Year.clear();
}

void ScrapeTitleTag(std::string_view page, IMDbRecord& record, int autoConvert)
{
    size_t start = npos;
    for (size_t i = 0; i + 7 <= page.size(); ++i)
        if (EqualsNoCase(page.substr(i, 7), "<title>")) {
            start = i + 7;
            break;
        }
    if (start == npos) return;
    Scraped text = UpTo(page, start, '<');
    if (!text) return;
    SplitTitleYear(*text, record, autoConvert);
    // The only normalizing pass for a title without a year; one that was split from its year goes
    // through NormalizeTitle a second time.
    EditText(record.Title, [&](std::string& title) { NormalizeTitle(title, autoConvert); });
}

Scraped ScrapeAka(std::string_view page)
{
    size_t start = After(page, "Also Known As:</b><br>");
    if (start == npos) return std::nullopt;
    Scraped line = UpTo(page, start, '\n');
    if (!line) return std::nullopt;
    return AkaBreaksToLines(*line);
}

// Takes the pieces that stand in front of a " <br>": "A <br>B <br>" becomes "A", CR LF, "B". Text
// after the last break is not taken, so a line without a break gives an empty result.
std::string AkaBreaksToLines(std::string_view line)
{
    std::string lines;
    size_t cut = 0;
    for (size_t at = line.find(" <br>"); at != npos; at = line.find(" <br>", cut)) {
        lines.append(line.substr(cut, at - cut));
        lines += "\r\n";
        cut = at + 5;
    }
    if (lines.size() >= 2) lines.resize(lines.size() - 2);
    // Decoding comes last, so a "<" written as a reference in the page cannot be taken for part of
    // a break.
    return DecodeCharacterReferences(lines);
}

Scraped ScrapeDirector(std::string_view page)
{
    size_t at = page.find("Directed by");
    if (at == npos) return std::nullopt;
    // The two quotes enclose the address of the first link after the marker, so only the first
    // director's name is read.
    size_t first = page.find('"', at);
    if (first == npos) return std::nullopt;
    size_t second = page.find('"', first + 1);
    if (second == npos) return std::nullopt;
    // The character after the second quote closes the link tag.
    return Decoded(UpTo(page, second + 2, '<'));
}

Scraped ScrapeTagline(std::string_view page)
{
    size_t start = After(page, "Tagline:</b> ");
    if (start == npos) return std::nullopt;
    return Decoded(WithoutLastChar(UpTo(page, start, '<')));
}

// Returns 0 with the raw paragraph, or 1 with `paragraph` untouched; decoding is left to the
// caller.
int ScrapePlotParagraph(std::string_view summaryPage, std::string& paragraph)
{
    size_t start = After(summaryPage, "\"plotpar\">");
    if (start == npos) return 1;
    Scraped text = UpTo(summaryPage, start, '<');
    if (!text) return 1;
    paragraph = *text;
    return 0;
}

namespace {

// The first paragraph of the film's plot-summary page, decoded; empty when
// the page cannot be had or holds none.
std::string FetchSummaryParagraph(const std::string& summaryUrl, const ScrapeContext& context)
{
    std::string summary;
    if (!FetchPage(SummaryPagePath(context.profileFolder), summaryUrl, summary)) return {};
    std::string paragraph;
    if (ScrapePlotParagraph(summary, paragraph) != 0) return {};
    return DecodeCharacterReferences(paragraph);
}

}  // namespace

// No value is returned only when the title link's address is not closed. With no title link, no
// plot marker or no known end of the text the result is empty, which clears the stored summary.
Scraped ScrapePlot(std::string_view page, const ScrapeContext& context, IMDbRecord& record)
{
    size_t link = page.find("/title/tt");
    if (link == npos) return std::string();
    // The link's leading slash is dropped, so baseUrl must end with one. The link must end with a
    // slash as well, since "plotsummary" is appended directly.
    size_t linkStart = link + 1;
    size_t linkEnd = page.find('"', linkStart);
    if (linkEnd == npos) return std::nullopt;
    record.URL = context.baseUrl + std::string(page.substr(linkStart, linkEnd - linkStart));
    std::string summaryUrl = record.URL.str() + "plotsummary";

    size_t summary = page.find("Plot Summary:</b> ", linkEnd);
    size_t outline = page.find("Plot Outline:</b> ", linkEnd);
    // npos is the largest size_t, so min gives the earlier marker, or the only one present, and
    // npos only when both are missing.
    size_t marker = std::min(summary, outline);
    if (marker == npos) return std::string();
    // Both markers are 18 characters long.
    size_t start = marker + 18;
    static const std::string_view kTrailers = "<a href=\"/rg/title-tease/trailers/";
    static const std::string_view kSummaryLink = " <a href=\"/rg/title-tease/plotsummary/title";
    // Whichever ending comes first decides: a double break or the trailers link ends a plot given
    // on this page, while the plot-summary link means the fuller text is fetched from its own
    // page.
    for (size_t at = start; at < page.size(); ++at) {
        std::string_view rest = page.substr(at);
        if (rest.substr(0, 8) == "<br><br>" || rest.substr(0, kTrailers.size()) == kTrailers) {
            std::string plot(page.substr(start, at - start));
            StripLastChar(plot);
            return DecodeCharacterReferences(plot);
        }
        if (rest.substr(0, kSummaryLink.size()) == kSummaryLink) return FetchSummaryParagraph(summaryUrl, context);
    }
    return std::string();
}

// The texts that follow each `marker` up to the next '<', joined by ", ".
// Each search goes on after the text just taken, so texts never overlap
// and the value stays shorter than what it was read from.
Scraped JoinTextsAfter(std::string_view text, std::string_view marker)
{
    std::string joined;
    bool any = false;
    for (size_t at = text.find(marker); at != npos; at = text.find(marker, at)) {
        Scraped item = UpTo(text, at + marker.size(), '<');
        // One text without a closing "<" discards those already joined. No marker at all gives an
        // empty text instead.
        if (!item) return std::nullopt;
        // A flag rather than a test for an empty `joined`, so that an empty first text still
        // counts as an item and gets its separator.
        if (any) joined += ", ";
        joined += *item;
        any = true;
        at += marker.size() + item->size();
    }
    return joined;
}

Scraped JoinLinkTexts(std::string_view line)
{
    Scraped joined = JoinTextsAfter(line, "\">");
    if (!joined) return joined;
    // Cuts the trailing link off the list: "Drama, Crime, (more)" becomes "Drama, Crime".
    size_t more = joined->find(", (more)");
    if (more != std::string::npos) joined->resize(more);
    return joined;
}

Scraped ScrapeGenre(std::string_view page)
{
    size_t marker = page.find("Genre:");
    if (marker == npos) return std::nullopt;
    // The genres stand on the line below the marker, so the first line feed is skipped and the
    // text up to the second one is read.
    size_t firstBreak = page.find('\n', marker);
    if (firstBreak == npos) return std::nullopt;
    Scraped line = WithoutCarriageReturn(UpTo(page, firstBreak + 1, '\n'));
    if (!line) return std::nullopt;
    return JoinLinkTexts(*line);
}

Scraped ScrapeLanguage(std::string_view page)
{
    size_t at = page.find("Languages/");
    // This text lies inside a link's address; the next ">" closes that tag and the language's name
    // follows. Only the first language is read.
    if (at == npos) return std::nullopt;
    size_t close = page.find('>', at);
    if (close == npos) return std::nullopt;
    return Decoded(UpTo(page, close + 1, '<'));
}

Scraped ScrapeRuntime(std::string_view page)
{
    size_t start = After(page, "Runtime:</b>");
    if (start == npos) return std::nullopt;
    // The value follows the blank after the marker and ends with its line.
    return WithoutCarriageReturn(UpTo(page, start + 1, '\n'));
}

Scraped JoinCastNames(std::string_view section)
{
    // Only links whose address ends in a slash match, which is narrower than the marker
    // JoinLinkTexts uses.
    Scraped joined = JoinTextsAfter(section, "/\">");
    if (!joined) return joined;
    return DecodeCharacterReferences(*joined);
}

Scraped ScrapeCast(std::string_view page)
{
    // Each marker is exactly 13 characters, the length of the slice compared below; one of another
    // length would never match.
    static const std::string_view kMarkers[] = {"Cast overview", "Complete cred", "Credited cast", "Cast</b></a> ",
                                                "Cast: </b>(in"};
    // The page is walked position by position, so the marker that comes first on the page wins,
    // whatever its place in the table.
    for (size_t at = 0; at + 13 <= page.size(); ++at) {
        std::string_view here = page.substr(at, 13);
        bool hit = false;
        for (std::string_view marker : kMarkers) hit = hit || here == marker;
        if (!hit) continue;
        size_t start = at + 13;
        size_t end = page.find("(more)", start);
        if (end == npos) return std::nullopt;
        return JoinCastNames(page.substr(start, end - start));
    }
    return std::nullopt;
}

Scraped ScrapeMpaa(std::string_view page)
{
    size_t start = After(page, "MPAA</a>:</b> ");
    if (start == npos) return std::nullopt;
    return UpTo(page, start, '<');
}

Scraped ScrapeRating(std::string_view page)
{
    size_t star = After(page, kRatingStarMarker);
    if (star == npos) return std::nullopt;
    // Searching from the star picture passes over bold text that stands earlier on the page.
    size_t bold = After(page, "<b>", star);
    if (bold == npos) return std::nullopt;
    return UpTo(page, bold, '<');
}

Scraped ScrapeVoteCount(std::string_view page)
{
    size_t votes = page.find("votes)");
    // With "votes)" at position 0, votes - 1 would wrap round and rfind would search the whole
    // page.
    if (votes == npos || votes == 0) return std::nullopt;
    size_t open = page.rfind('(', votes - 1);
    if (open == npos) return std::nullopt;
    // Up to the blank before "votes)"; "(votes)" has no count at all.
    if (open + 1 >= votes) return std::string();
    // In "(1,234 votes)" open is 0 and votes is 7, so five characters from index 1 are taken:
    // "1,234".
    return std::string(page.substr(open + 1, votes - 1 - (open + 1)));
}

int ScrapeCover(std::string_view page, const ScrapeContext& context)
{
    return ScrapeCoverTo(page, CoverPath(context.profileFolder, context.movieId));
}

int ScrapeCoverTo(std::string_view page, const std::string& path)
{
    static const std::string_view kMarker = "alt=\"cover\" src=\"";
    // Only the last picture stays, so only the last one is fetched.
    Scraped url;
    for (size_t at = After(page, kMarker); at != npos; at = After(page, kMarker, at)) {
        Scraped found = UpTo(page, at, '"');
        // An address without a closing quote ends the search, but the last complete one found
        // before it is still used.
        if (!found) break;
        url = found;
        at += found->size();
    }
    if (!url || url->empty()) return 1;
    return DownloadUrl(path, *url, 1) == kDownloaded ? 0 : 1;
}

int FetchCover(std::string_view page, const ScrapeContext& context)
{
    int result = ScrapeCover(page, context);
    // Only a failed download brings the restore; the result returned is still the download's.
    if (result != 0) RestoreCoverFile(context.profileFolder, context.movieId);
    return result;
}

// Splits at CR or CR LF: "A", CR LF, "B" gives two entries, and a break at the very end adds an
// empty last one. A text without any CR gives an empty list, not a list of one.
std::vector<std::string> FillListFromLines(const std::string& text)
{
    std::vector<std::string> lines;
    if (text.find('\r') == std::string::npos) return lines;
    size_t start = 0;
    for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', start)) {
        lines.push_back(text.substr(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    lines.push_back(text.substr(start));
    return lines;
}

void ScrapeFilmDetails(std::string_view page, const ScrapeContext& context, IMDbRecord& record)
{
    Store(record.AKA, ScrapeAka(page));
    Store(record.Director, ScrapeDirector(page));
    Store(record.Tagline, ScrapeTagline(page));
    // Besides returning the summary, this call sets record.URL, even when the page holds no plot.
    Store(record.Summary, ScrapePlot(page, context, record));
    Store(record.Genre, ScrapeGenre(page));
    Store(record.Language, ScrapeLanguage(page));
    Store(record.Runtime, ScrapeRuntime(page));
    Store(record.Actors, ScrapeCast(page));
    Store(record.MPAA, ScrapeMpaa(page));
    Store(record.Rating, ScrapeRating(page));
    Store(record.VoteCount, ScrapeVoteCount(page));
}

void ScrapeFilmForMass(std::string_view page, const ScrapeContext& context, const FileFormat& format,
                       IMDbRecord& record)
{
    // The title and year of the step before, then the same fields as the
    // interactive retrieval, each cleaned of the file's delimiters.
    SanitizeDelimiters(record.Title, format);
    SanitizeDelimiters(record.Year, format);
    ScrapeFilmDetails(page, context, record);
    // Cleaning has to follow the scraping, which writes these fields afresh. URL is in the list
    // because ScrapePlot fills it.
    for (RecordText* slot :
         {&record.AKA, &record.Director, &record.Tagline, &record.Summary, &record.Genre, &record.Actors,
          &record.Language, &record.MPAA, &record.Runtime, &record.Rating, &record.VoteCount, &record.URL})
        SanitizeDelimiters(*slot, format);
    // The result is ignored, so a missing cover does not affect the record, and unlike FetchCover
    // nothing is restored here.
    ScrapeCover(page, context);
}
