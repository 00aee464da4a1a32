// The film-database search: what kind of page came back, the list of search
// results, and the search itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The results of one search, in page order, each shown title once.
class IMDbResultList {
public:
    IMDbResultList() = default;
    IMDbResultList(const IMDbResultList&) = delete;
    IMDbResultList& operator=(const IMDbResultList&) = delete;

    // Appends copies of both texts, unless a result with exactly that title
    // text is already listed (the first one keeps its id).
    void Add(const std::string& title, const std::string& id);
    // The id of the result with exactly that title text, else "NA".
    std::string FindId(const std::string& title) const;
    void Clear();
    // The titles in list order, for the title-search list box.
    std::vector<std::string> Titles() const;
    size_t Count() const { return results_.size(); }
    bool Empty() const { return results_.empty(); }

private:
    struct Result {
        std::string title;
        std::string id;
    };
    std::vector<Result> results_;
};

extern IMDbResultList IMDbResults;

enum SearchPageKind : int { kTitlePage = 0, kResultList = 1, kNoResults = 2 };

// Title page, result list, or a search page that found nothing.
int ClassifySearchPage(std::string_view page);

// Results of ParseResultList and SearchIMDbTitle.
enum SearchResult : int {
    kFoundTitlePage = 0,
    kFoundResults = 1,
    kFoundNothing = 2,   // no page, or a search page without results
    kBrokenResults = 3,  // the page ended inside a result entry
};

// Adds every result link of a result page to `results`. kFoundResults, or
// kBrokenResults when the text ends inside an entry (or before the first
// link's end with nothing found).
int ParseResultList(std::string_view page, IMDbResultList& results);

// Removes the first "</a>" of the text, if any.
void RemoveFirstAnchorClose(std::string& text);
// Three- and two-digit decimal references ("&#233;", "&#39;") and the named
// references of the ANSI code page ("&uuml;", "&amp;", NamedReferences.h)
// become their character, in one pass: "&amp;#233;" gives "&#233;". A
// numeric reference to NUL or above 255 stays as written, as do an unknown
// name, a name without its ';' and every other '&'.
std::string DecodeCharacterReferences(const std::string& text);

// What a search needs, copied from the settings and the film on show so that
// a worker thread can run it on its own data.
struct SearchRequest {
    std::string title;          // the film's MovieName
    std::string storedUrl;      // the film's stored page, used in URL mode
    int16_t searchMode = 0;     // "IMDbSearch": 0 TITLE, 1 URL
    std::string baseUrl;        // "IMDbSubdomain", ending in '/'
    std::string profileFolder;  // where "FirstPage.txt" goes
};

// Empties `results`, fetches the stored page or the search page into
// "FirstPage.txt" and classifies it. A title page, a result list (now in
// `results`) and a search page without results hand the page text back; a
// failed download is kFoundNothing with no page, kBrokenResults has none.
int SearchIMDbTitle(const SearchRequest& request, IMDbResultList& results, std::string& page);
