// Fuzzes the template scanner and the body and footer writers: any bytes as
// a template's body and footer, written for a film whose texts need escaping
// in every kind of output. The tags found must lie inside their text, and a
// text without tags must be written as it stands.
#include <cstdint>
#include <string>
#include <string_view>

#include "export/TemplateExport.h"
#include "fuzz/FuzzSupport.h"

namespace {

const ExportFilm& Film()
{
    static const ExportFilm film = [] {
        ExportFilm f;
        f.movie.MovieName = "Tom & Jerry <\"Uncut\">";
        f.movie.AKA = "One\r\nTwo\nThree\r";
        f.movie.Comments = "a, b; \"c\"";
        f.movie.UGN = "007";
        f.movie.AGN = 12;
        f.imdb.Summary = std::string("x\x01y\x1fz", 5);
        f.media.Disc = "2";
        return f;
    }();
    return film;
}

void CheckTags(std::string_view text, const TemplateTagList& tags)
{
    uint32_t previous = 0;
    for (const TemplateTag& tag : tags.Tags()) {
        Check(tag.offset + static_cast<size_t>(tag.length) <= text.size());
        Check(tag.length >= 2 && text[tag.offset] == '{' && text[tag.offset + tag.length - 1] == '}');
        Check(tag.offset >= previous);
        previous = tag.offset;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    fuzz_support::SilenceMessageBoxes();
    ExportKind kind = static_cast<ExportKind>(data[0] % 4);
    std::string raw(reinterpret_cast<const char*>(data + 1), size - 1);
    // The body runs to the first 0xFE, the footer after it; each is read as
    // a template file is.
    size_t split = raw.find('\xfe');
    std::string body = TemplateText(raw.substr(0, split));
    std::string footer = split == std::string::npos ? std::string() : TemplateText(raw.substr(split + 1));

    TemplateTagList bodyTags, footerTags;
    ScanTemplateTags(body, bodyTags);
    ScanTemplateTags(footer, footerTags);
    CheckTags(body, bodyTags);
    CheckTags(footer, footerTags);

    ExportCounters counters;
    counters.moviesTotal = 2;
    counters.pageCount = 3;
    std::string out;
    int result = WriteExportBody("films", body, Film(), bodyTags, out, counters, kind);
    if (body.find('{') == std::string::npos) {
        std::string plain;
        AppendTemplateText(plain, body);
        Check(result == 0 && out == plain);
    }
    std::string navigation = FooterNavigation("films", ".html", counters.pageCount, kind);
    WriteExportFooter(footer, out, footerTags, counters, navigation);
    return 0;
}
