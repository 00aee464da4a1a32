// The export tag table, the tag scanner and the reading of template files.
#include "export/ExportTags.h"

#include <cstring>
#include <unordered_map>

#include "platform/files.h"
#include "platform/ui.h"

// Finds the braced tags of a template and tells which table row each one names. ReadTemplateFile
// loads a file through TemplateText, ScanTemplateTags walks the resulting text and adds each tag
// to a TemplateTagList, and Add looks up its row with FindExportTag. The lists hold offsets rather
// than text, so the scanned string must stay unchanged for as long as its tags are used.
// TagValidIn and ExportTagReferenceText read the same table.
const char* const kOpenTagText = "There appears to be an open tag somewhere in the script.";
const char* const kNoHeaderText = "Unable to open header template.";
const char* const kNoBodyText = "Unable to open body template.";
const char* const kNoFooterText = "Unable to open footer template.";

// Scanning appends without clearing, so tags left here from an earlier run would point into a
// different text.
TemplateTagList BodyTags;
TemplateTagList FooterTags;

namespace {
constexpr uint8_t B = kInBody, F = kInFooter, P = kInPrintBody;
}  // namespace

// The row index is the tag's identity, so the order must follow ExportTag: {EXPORT_GENRE} is row
// 6, as kTagGenre is. A new tag needs its row and its enumerator at the same place, and a higher
// kExportTagCount. A row left out at the end would have a null name, from which FindExportTag
// cannot build its key.
const ExportTagInfo kExportTags[kExportTagCount] = {
    {"{EXPORT_IMAGE}", B, "{EXPORT_IMAGE} - IMDb cover image (not currently supported by printer)"},
    {"{EXPORT_MOVIENUMBER}", B | P, "{EXPORT_MOVIENUMBER} - Movie number/tag"},
    {"{EXPORT_MOVIEID}", B | P, "{EXPORT_MOVIEID} - Movie ID"},
    {"{EXPORT_MOVIECOUNT}", B | F,
     "{EXPORT_MOVIECOUNT} - # of exported movies/page (not currently supported by printer)"},
    {"{EXPORT_MOVIECOUNTTOTAL}", B | F,
     "{EXPORT_MOVIECOUNTTOTAL} - Total # of exported movies (not currently supported by printer)"},
    {"{EXPORT_MOVIENAME}", B | P, "{EXPORT_MOVIENAME} - Movie name/title"},
    {"{EXPORT_GENRE}", B | P, "{EXPORT_GENRE} - Genre"},
    {"{EXPORT_MEDIUM}", B | P, "{EXPORT_MEDIUM} - Medium"},
    {"{EXPORT_LOCATION}", B | P, "{EXPORT_LOCATION} - Location"},
    {"{EXPORT_STATUS}", B | P, "{EXPORT_STATUS} - Status (present/absent)"},
    {"{EXPORT_COMMENTS}", B | P, "{EXPORT_COMMENTS} - Comments"},
    {"{EXPORT_YEAR}", B | P, "{EXPORT_YEAR} - Year"},
    {"{EXPORT_DIRECTOR}", B | P, "{EXPORT_DIRECTOR} - Director"},
    {"{EXPORT_TAGLINE}", B | P, "{EXPORT_TAGLINE} - Tagline"},
    {"{EXPORT_SUMMARY}", B | P, "{EXPORT_SUMMARY} - Summary"},
    {"{EXPORT_ACTORS}", B | P, "{EXPORT_ACTORS} - Actors"},
    {"{EXPORT_LANGUAGE}", B | P, "{EXPORT_LANGUAGE} - Language"},
    {"{EXPORT_RUNTIME}", B | P, "{EXPORT_RUNTIME} - Runtime"},
    {"{EXPORT_MPAA}", B | P, "{EXPORT_MPAA} - MPAA rating"},
    {"{EXPORT_IMDBRATING}", B | P, "{EXPORT_IMDBRATING} - IMDb user rating"},
    {"{EXPORT_ENTRYDATE}", B | P, "{EXPORT_ENTRYDATE} - Entry date"},
    {"{EXPORT_VIEWNUMBER}", B | P, "{EXPORT_VIEWNUMBER} - # of times viewed"},
    {"{EXPORT_LOANHISTORY}", 0, nullptr},
    {"{EXPORT_DISCNUMBER}", B | P, "{EXPORT_DISCNUMBER} - # of discs"},
    {"{EXPORT_WIDTH}", B | P, "{EXPORT_WIDTH} - Video width (resolution)"},
    {"{EXPORT_HEIGHT}", B | P, "{EXPORT_HEIGHT} - Video height (resolution)"},
    {"{EXPORT_LENGTH}", B | P, "{EXPORT_LENGTH} - Video length"},
    {"{EXPORT_VIDEOBITRATE}", B | P, "{EXPORT_VIDEOBITRATE} - Video bitrate"},
    {"{EXPORT_AUDIOBITRATE}", B | P, "{EXPORT_AUDIOBITRATE} - Audio bitrate"},
    {"{EXPORT_VIDEOCODEC}", B | P, "{EXPORT_VIDEOCODEC} - Video codec"},
    {"{EXPORT_AUDIOCODEC}", B | P, "{EXPORT_AUDIOCODEC} - Audio codec"},
    {"{EXPORT_AUDIOCHANNELS}", B | P, "{EXPORT_AUDIOCHANNELS} - Audio channels"},
    {"{EXPORT_AUDIOFREQUENCY}", B | P, "{EXPORT_AUDIOFREQUENCY} - Audio frequency"},
    {"{EXPORT_TRAILERS}", B, "{EXPORT_TRAILERS} - Trailers (not currently supported by printer)"},
    {"{EXPORT_DISCOUNTTOTAL}", F, "{EXPORT_DISCOUNTTOTAL} - Total # of discs (not currently supported by printer)"},
    {"{EXPORT_DISCCOUNTTHISPAGE}", F,
     "{EXPORT_DISCCOUNTTHISPAGE} # of discs/page (not currently supported by printer)"},
    {"{EXPORT_TRAILERCOUNTOTAL}", F,
     "{EXPORT_TRAILERCOUNTOTAL} - Total # of trailers (not currently supported by printer)"},
    {"{EXPORT_TRAILERCOUNTTHISPAGE}", F,
     "{EXPORT_TRAILERCOUNTTHISPAGE} - # of trailers/page (not currently supported by printer)"},
    {"{EXPORT_RATING}", B | P, "{EXPORT_RATING} - Rating (assigned)"},
    {"{EXPORT_IMDBURL}", B | P, "{EXPORT_IMDBURL} - IMDb info URL"},
    {"{EXPORT_AKA}", B | P, "{EXPORT_AKA} - Also known As"},
    {"{EXPORT_FILEPATH}", B | P, "{EXPORT_FILEPATH} - Filepath"},
    {"{EXPORT_FOOTERNAVIGATION}", F,
     "{EXPORT_FOOTERNAVIGATION} - Navigation menu linking pages (CSS class = footernavigation)"},
};

int16_t FindExportTag(std::string_view text)
{
    // Built on the first call and kept. The keys are views of the table's string literals, which
    // live as long as the program.
    static const std::unordered_map<std::string_view, int16_t> byName = [] {
        std::unordered_map<std::string_view, int16_t> map;
        for (int16_t i = 0; i < kExportTagCount; ++i) map.emplace(kExportTags[i].name, i);
        return map;
    }();
    auto it = byName.find(text);
    // kNoTag equals kExportTagCount, one past the last row, so a result must be checked before it
    // indexes kExportTags.
    return it == byName.end() ? static_cast<int16_t>(kNoTag) : it->second;
}

bool TagValidIn(int16_t position, TagPlace place)
{
    // The range test has to come first, since kNoTag (43) would read past the table. A row marked
    // B | P holds 5, and 5 & kInFooter (2) is 0, so that tag is refused in the footer.
    return position >= 0 && position < kExportTagCount && (kExportTags[position].places & place) != 0;
}

std::string ExportTagReferenceText()
{
    std::string text;
    for (const ExportTagInfo& tag : kExportTags) {
        // A row without a reference line, such as {EXPORT_LOANHISTORY}, holds null here, which
        // must not be appended to a string.
        if (!tag.reference) continue;
        text += tag.reference;
        text += "\r\n";
    }
    text += "(not currently supported by printer)";
    return text;
}

void TemplateTagList::Add(std::string_view text, uint32_t offset)
{
    TemplateTag tag;
    tag.offset = offset;
    tag.length = static_cast<uint32_t>(text.size());
    // A text that equals no name is still added, with kNoTag, so the list also holds braced text
    // that is no export tag.
    tag.position = FindExportTag(text);
    tags_.push_back(tag);
}

void TemplateTagList::FreeTags(size_t first)
{
    // A `first` at or past the end removes nothing; the test keeps the iterator inside the vector.
    if (first < tags_.size()) tags_.erase(tags_.begin() + static_cast<std::ptrdiff_t>(first), tags_.end());
    if (tags_.empty()) tags_.shrink_to_fit();
}

void TemplateTagList::Reset(int) { FreeTags(0); }

bool TemplateTagList::Holds(int16_t position) const
{
    for (const TemplateTag& tag : tags_)
        if (tag.position == position) return true;
    return false;
}

int ScanTemplateTags(std::string_view text, TemplateTagList& tags)
{
    // The '}' that closes the tags starting before it; found again only once
    // the scan has passed it, so the whole scan reads the text once.
    size_t close = 0;
    bool closeKnown = false;
    for (size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
        // In "{a{b}{c}" the '{' at 0 finds the '}' at 4 and gives "{a{b}". The '{' at 2 reuses 4
        // and gives "{b}". The '{' at 5 lies past it, so the search runs again, finds 7 and gives
        // "{c}".
        if (!closeKnown || close < i) {
            close = text.find('}', i);
            closeKnown = true;
        }
        // With no '}' from here on, every later '{' would be open too, so the scan stops at the
        // first and shows one message.
        if (close == std::string_view::npos) {
            ui::Message(nullptr, kOpenTagText, nullptr, ui::kIconError);
            return 1;
        }
        tags.Add(text.substr(i, close - i + 1), static_cast<uint32_t>(i));
    }
    return 0;
}

std::string TemplateText(std::string_view raw)
{
    // The length 2 is given explicitly because a view made from the literal alone would end at its
    // NUL and search for 0xFF only.
    size_t end = raw.find_first_of(std::string_view("\xff\0", 2));
    if (end == std::string_view::npos) end = raw.size();
    std::string text;
    text.reserve(end);
    for (size_t i = 0; i < end; ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays. The test against end means
        // a CR just before the terminating byte is kept as well.
        if (raw[i] == '\r' && i + 1 < end && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    return text;
}

bool ReadTemplateFile(const std::string& path, std::string& text)
{
    std::string raw;
    // On failure `text` keeps what the caller had in it.
    if (!files::ReadWholeFile(path, raw)) return false;
    text = TemplateText(raw);
    return true;
}

std::string TemplateFilePath(const std::string& folder, const std::string& name, TemplatePart part)
{
    // Indexed by TemplatePart, so the order must match that enum: folder C:\T, name list and
    // kBodyPart give C:\T\list_body.txt. The backslash is added here, so the folder comes without
    // one.
    static const char* const kSuffixes[] = {"_header.txt", "_body.txt", "_footer.txt"};
    return folder + "\\" + name + kSuffixes[part];
}
