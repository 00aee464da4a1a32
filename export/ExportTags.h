// The export tags: the table of the 43 braced tag names with where each is
// valid and its line of the tag reference, the tags found in a template text,
// and the reading of template files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Positions in the tag table. A tag is identified by its position; kNoTag
// stands for a text that equals no name.
enum ExportTag : int16_t {
    kTagImage = 0,
    kTagMovieNumber = 1,
    kTagMovieId = 2,
    kTagMovieCount = 3,
    kTagMovieCountTotal = 4,
    kTagMovieName = 5,
    kTagGenre = 6,
    kTagMedium = 7,
    kTagLocation = 8,
    kTagStatus = 9,
    kTagComments = 10,
    kTagYear = 11,
    kTagDirector = 12,
    kTagTagline = 13,
    kTagSummary = 14,
    kTagActors = 15,
    kTagLanguage = 16,
    kTagRuntime = 17,
    kTagMpaa = 18,
    kTagImdbRating = 19,
    kTagEntryDate = 20,
    kTagViewNumber = 21,
    kTagLoanHistory = 22,
    kTagDiscNumber = 23,
    kTagWidth = 24,
    kTagHeight = 25,
    kTagLength = 26,
    kTagVideoBitRate = 27,
    kTagAudioBitRate = 28,
    kTagVideoCodec = 29,
    kTagAudioCodec = 30,
    kTagAudioChannels = 31,
    kTagAudioFrequency = 32,
    kTagTrailers = 33,
    kTagDiscCountTotal = 34,
    kTagDiscCountThisPage = 35,
    kTagTrailerCountTotal = 36,
    kTagTrailerCountThisPage = 37,
    kTagRating = 38,
    kTagImdbUrl = 39,
    kTagAka = 40,
    kTagFilePath = 41,
    kTagFooterNavigation = 42,
    kExportTagCount = 43,
    kNoTag = 43,
};

// Where a tag may stand.
enum TagPlace : uint8_t {
    kInBody = 1,       // the export body
    kInFooter = 2,     // the export footer
    kInPrintBody = 4,  // the print body (header and footer are never printed)
};

struct ExportTagInfo {
    const char* name;       // as stored, braces included; at most 29 characters
    uint8_t places;         // TagPlace bits
    const char* reference;  // its line of the tag reference; null for none
};

// The 43 tags in table order.
extern const ExportTagInfo kExportTags[kExportTagCount];

// The table position of a tag text (exact, case-sensitive, braces
// included), or kNoTag.
int16_t FindExportTag(std::string_view text);
// True when the tag at `position` (kNoTag included) may stand in `place`.
bool TagValidIn(int16_t position, TagPlace place);

// The tag reference text the Available Export Tags dialog shows: the
// reference lines in table order joined by CR LF, then the line
// "(not currently supported by printer)" without a line end.
std::string ExportTagReferenceText();

// One braced tag of a template text. The tag's text is the template's
// characters [offset, offset + length); tags may overlap, so they point into
// the text instead of holding copies (a text of many '{' before one '}' would
// otherwise hold a square of copies).
struct TemplateTag {
    uint32_t offset = 0;  // position of the tag's '{'
    uint32_t length = 0;  // characters from '{' to '}' inclusive
    int16_t position = kNoTag;

    std::string_view TextIn(std::string_view templateText) const { return templateText.substr(offset, length); }
};

// The tags of one template text in the order of their positions.
class TemplateTagList {
public:
    // Appends the tag `text` found at `offset`; its table position is found
    // once here, since it serves every film and every page.
    void Add(std::string_view text, uint32_t offset);
    // Releases the tags from `first` on (0: all of them).
    void FreeTags(size_t first = 0);
    // Releases every tag; imageUsed stays. (Flag bit 0 of the original
    // interface deleted the object itself; owners here are values.)
    void Reset(int flags = 0);

    const std::vector<TemplateTag>& Tags() const { return tags_; }
    bool Holds(int16_t position) const;

    // 1 once the body writer has written a "{EXPORT_IMAGE}" value.
    uint16_t imageUsed = 0;

private:
    std::vector<TemplateTag> tags_;
};

// The tags of the body and of the footer of the running export or print.
extern TemplateTagList BodyTags;
extern TemplateTagList FooterTags;

// Empties BodyTags and FooterTags when it goes: every way out of an export
// or a print leaves both lists empty.
struct TagListsEmptied {
    TagListsEmptied() = default;
    TagListsEmptied(const TagListsEmptied&) = delete;
    TagListsEmptied& operator=(const TagListsEmptied&) = delete;
    ~TagListsEmptied()
    {
        BodyTags.Reset(0);
        FooterTags.Reset(0);
    }
};

// Appends a tag for every complete tag of `text` in order of position: at
// each '{' the text up to the first '}' at or after it; the scan goes on
// after the '{', so a '{' inside a tag starts a second tag ending at the
// same '}'. A '{' without a later '}' shows "There appears to be an open tag
// somewhere in the script." and returns 1, the tags found so far kept;
// otherwise 0.
int ScanTemplateTags(std::string_view text, TemplateTagList& tags);

// Reads a template file: CR LF becomes LF, and the text ends at the first
// byte 0xFF or NUL (the files are C texts). False when it cannot be read.
bool ReadTemplateFile(const std::string& path, std::string& text);
// The same for bytes already read.
std::string TemplateText(std::string_view raw);

// "%s\%s_header.txt", "%s\%s_body.txt", "%s\%s_footer.txt" of a template
// folder and name.
enum TemplatePart { kHeaderPart, kBodyPart, kFooterPart };
std::string TemplateFilePath(const std::string& folder, const std::string& name, TemplatePart part);

// The messages of reading and scanning templates.
extern const char* const kOpenTagText;   // "There appears to be an open tag somewhere in the script."
extern const char* const kNoHeaderText;  // "Unable to open header template."
extern const char* const kNoBodyText;    // "Unable to open body template."
extern const char* const kNoFooterText;  // "Unable to open footer template."
