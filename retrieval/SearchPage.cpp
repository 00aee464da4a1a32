// Classifying a search answer, parsing its result list, the small text
// clean-ups of scraped entries, and the search itself.
#include "retrieval/SearchPage.h"

#include <algorithm>

#include "retrieval/NamedReferences.h"
#include "retrieval/WebClient.h"
#include "store/TextUtil.h"

// Turns a search answer into a list of titles and ids. SearchIMDbTitle drives the rest: it
// downloads the page, has ClassifySearchPage decide its kind, and only for a result list runs
// ParseResultList, which cuts out each entry, cleans its text and adds it to the IMDbResultList.
// Callers later get from a shown title back to its id through FindId, so the stored text has to be
// exactly the text that was listed.
IMDbResultList IMDbResults;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first position at or after `from` where `marker` stands, compared
// without regard to case; npos when none.
size_t FindNoCase(std::string_view text, std::string_view marker, size_t from)
{
    if (marker.size() > text.size()) return std::string_view::npos;
    for (size_t i = from; i + marker.size() <= text.size(); ++i)
        if (EqualsNoCase(text.substr(i, marker.size()), marker)) return i;
    return std::string_view::npos;
}

// "&#ddd;" or, failing that, "&#dd;" at `at`: its length and character.
bool ReferenceAt(const std::string& text, size_t at, size_t& length, char& decoded)
{
    if (at + 1 >= text.size() || text[at + 1] != '#') return false;
    // Three digits are tried before two: "&#233;" has its ';' five places after the '&', "&#39;"
    // four. References of one digit, or of four and more, match neither length and stay as
    // written.
    for (size_t digits : {size_t{3}, size_t{2}}) {
        size_t semicolon = at + 2 + digits;
        if (semicolon >= text.size() || text[semicolon] != ';') continue;
        int code = 0;
        bool allDigits = true;
        for (size_t k = at + 2; k < semicolon; ++k) {
            allDigits = allDigits && IsDigit(text[k]);
            code = code * 10 + (text[k] - '0');
        }
        if (!allDigits) continue;
        // A NUL would end the text early and a code above 255 has no 8-bit
        // character: such references stay as written.
        if (code == 0 || code > 255) return false;
        // The digits plus '&', '#' and ';': 6 for "&#233;".
        length = digits + 3;
        decoded = static_cast<char>(code);
        return true;
    }
    return false;
}

bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "&name;" of the table at `at`: its length and character.
bool NamedReferenceAt(const std::string& text, size_t at, size_t& length, char& decoded)
{
    // The walk over the name is bounded, so an '&' in front of a long run of letters is given up
    // early.
    size_t end = at + 1;
    while (end < text.size() && end - at - 1 <= kLongestReferenceName && IsNameChar(text[end])) ++end;
    if (end >= text.size() || text[end] != ';') return false;
    char c = NamedReferenceChar(std::string_view(text).substr(at + 1, end - at - 1));
    if (c == 0) return false;
    // For "&amp;" `end` is at + 4, the place of the ';', which makes the length 5.
    length = end - at + 1;
    decoded = c;
    return true;
}

}  // namespace

void IMDbResultList::Add(const std::string& title, const std::string& id)
{
    // The dialog knows a chosen result only by its text, so a second entry with the same title
    // could never be told from the first.
    for (const Result& r : results_)
        if (r.title == title) return;
    results_.push_back({title, id});
}

std::string IMDbResultList::FindId(const std::string& title) const
{
    for (const Result& r : results_)
        if (r.title == title) return r.id;
    return "NA";
}

void IMDbResultList::Clear()
{
    results_.clear();
    results_.shrink_to_fit();
}

std::vector<std::string> IMDbResultList::Titles() const
{
    std::vector<std::string> titles;
    titles.reserve(results_.size());
    for (const Result& r : results_) titles.push_back(r.title);
    return titles;
}

int ClassifySearchPage(std::string_view page)
{
    size_t one = FindNoCase(page, "IMDb Title Search", 0);
    size_t two = FindNoCase(page, "IMDb Title  Search", 0);
    // npos is the largest size_t, so the minimum is the heading that was found, or npos when
    // neither was.
    size_t first = std::min(one, two);
    // A page without the search heading counts as a film's own page, whatever else it holds.
    if (first == std::string_view::npos) return kTitlePage;
    size_t from = std::min(first + 18, page.size());
    return FindNoCase(page, "found the following results:", from) != std::string_view::npos ? kResultList : kNoResults;
}

int ParseResultList(std::string_view page, IMDbResultList& results)
{
    // Traced on `title/tt01/?x">The Matrix</a> (1999)</li>`: the id runs from 6 to the slash at
    // 10, the '?' at 11 marks a result link, the text between `">` and "</li>" is "The Matrix</a>
    // (1999)", and the entry is added as "The Matrix (1999)" with id "tt01".
    size_t pos = 0;
    while (true) {
        size_t link = FindNoCase(page, "title/", pos);
        if (link == std::string_view::npos) return kFoundResults;
        size_t idStart = link + 6;
        size_t slash = page.find('/', idStart);
        // A last link cut off before its slash does no harm once other results were read; they are
        // kept.
        if (slash == std::string_view::npos) return results.Empty() ? kBrokenResults : kFoundResults;
        // Links to a title without "/?" after the id are not results. The search resumes just
        // behind "title/", so the next link is not missed.
        if (slash + 1 >= page.size() || page[slash + 1] != '?') {
            pos = idStart;
            continue;
        }
        std::string id(page.substr(idStart, slash - idStart));
        size_t close = page.find("\">", idStart);
        if (close == std::string_view::npos) return kBrokenResults;
        size_t textStart = close + 2;
        size_t endItem = page.find("</li>", textStart);
        size_t endBreak = page.find("<br>", textStart);
        // An entry ends at whichever tag comes first; npos from both means the page stopped inside
        // the entry.
        size_t textEnd = std::min(endItem, endBreak);
        if (textEnd == std::string_view::npos) return kBrokenResults;
        std::string text(page.substr(textStart, textEnd - textStart));
        // The tag is removed before decoding, so that "&lt;/a&gt;" in a title, which decodes to
        // the same characters, is not taken for it.
        RemoveFirstAnchorClose(text);
        results.Add(DecodeCharacterReferences(text), id);
        pos = textEnd + 1;
    }
}

void RemoveFirstAnchorClose(std::string& text)
{
    size_t at = text.find("</a>");
    if (at != std::string::npos) text.erase(at, 4);
}

std::string DecodeCharacterReferences(const std::string& text)
{
    std::string out;
    // Decoding never lengthens the text, so one allocation is enough.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t length = 0;
        char decoded = 0;
        if (text[i] == '&' && (ReferenceAt(text, i, length, decoded) || NamedReferenceAt(text, i, length, decoded))) {
            out += decoded;
            i += length;
        } else {
            out += text[i++];
        }
    }
    out.shrink_to_fit();
    return out;
}

int SearchIMDbTitle(const SearchRequest& request, IMDbResultList& results, std::string& page)
{
    results.Clear();
    page.clear();
    // URL mode without a stored address falls back to a search by title.
    std::string url = (request.searchMode == 1 && !request.storedUrl.empty())
                          ? request.storedUrl
                          : SearchUrl(request.baseUrl, request.title);
    if (!FetchPage(FirstPagePath(request.profileFolder), url, page)) return kFoundNothing;
    int kind = ClassifySearchPage(page);
    if (kind == kTitlePage) return kFoundTitlePage;
    if (kind == kNoResults) return kFoundNothing;
    int parsed = ParseResultList(page, results);
    if (parsed == kBrokenResults) {
        // Entries read before the break are dropped too, so no caller shows a partial list as if
        // it were whole.
        page.clear();
        results.Clear();
    }
    return parsed;
}
