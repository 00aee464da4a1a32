// The template export engine: pages, the body and footer writers, and the
// covers copied beside the pages.
#include "export/TemplateExport.h"

#include <cstdio>
#include <unordered_set>
#include <vector>

#include "export/ExportPages.h"
#include "platform/files.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/TextUtil.h"
#include "store/TrailerList.h"

// ShowUnrecognized spells out the same words itself, so a change of wording has to be made in both
// places.
const char* const kUnrecognizedTagFormat = "Unrecognizable tag: %s";
const char* const kCannotContinueText = "Unable to continue export.";
const char* const kExportDoneText = "HTML export successfully completed.";
const char* const kExportCaption = "Frameshelf HTML Export";
const char* const kCoversNoticeText =
    "The {EXPORT_IMAGE} tag is present in your template file. All IMDb cover files will be copied to the same "
    "folder as your exported file and will be included in the folder 'Covers'. If you wish to save this exported "
    "file to another computer you must include the 'Covers' folder with it and in the same folder in order for "
    "correct displaying of your exported file.";
const char* const kCoversNoticeCaption = "Frameshelf Export";
const char* const kCoversExistText =
    "A 'Covers' folder already exists in this directory. Would you like to overwrite its contents?";
const char* const kCannotReplaceCoversText = "Unable to replace covers; aborting export.";
const char* const kCannotMakeCoversText = "Unable to create a new folder for Covers";
const char* const kCannotCopyCoversText = "Unable to copy IMDb covers.";
// ExportWithTemplate looks for the "%s" and replaces it with the path. The placeholder must stay
// in the text, or the replace would throw std::out_of_range.
const char* const kCannotWritePageFormat = "Unable to write the export file \"%s\".";

namespace {

// Footers that link every page to every page grow with the square of the
// page count; past this many links the summary says so.
constexpr long long kManyNavigationLinks = 1000000;

// The tag text is a view into the template and has no terminating null of its own, so it is copied
// into a string before it reaches the message box.
void ShowUnrecognized(std::string_view tagText)
{
    std::string text = "Unrecognizable tag: ";
    text += tagText;
    ui::Message(nullptr, text.c_str(), nullptr, ui::kIconError);
}

// The number a Disc text starts with ("2" two discs); 0 for none.
int32_t DiscCount(const std::string& disc)
{
    int32_t n = 0;
    for (char c : disc) {
        if (c < '0' || c > '9') break;
        // Once n has six digits, further digits are read but ignored, so a long number cannot
        // overflow: "1234567" gives 123456, and the largest result is 999999.
        if (n < 100000) n = n * 10 + (c - '0');
    }
    return n;
}

// The movie ids that have a trailer folder, from one listing of the
// profile's "Trailers" folder, so films without trailers cost no look-up on
// disk.
std::unordered_set<int32_t> TrailerFolderIds()
{
    std::unordered_set<int32_t> ids;
    std::vector<files::FolderEntry> entries;
    // A folder that cannot be listed gives an empty set, the same as a profile without trailer
    // folders.
    if (!files::ListFolder(files::JoinPath(Config.dataFolder, "Trailers"), entries)) return ids;
    for (const auto& e : entries) {
        // At most nine digits are accepted, so the largest value, 999999999, fits the 32-bit long
        // that stol returns on Windows and the conversion cannot throw.
        if (!e.isFolder || e.name.empty() || e.name.size() > 9) continue;
        if (e.name.find_first_not_of("0123456789") != std::string::npos) continue;
        int32_t id = static_cast<int32_t>(std::stol(e.name));
        // The number must read back as the same text. A folder named "007" gives 7, which prints
        // as "7", so it is not taken for the folder of movie 7.
        if (std::to_string(id) == e.name) ids.insert(id);
    }
    return ids;
}

// The trailer links "{EXPORT_TRAILERS}" writes for a film: its recorded
// paths and the files of its trailer folder but "Thumbs.db".
int32_t TrailerLinkCount(int32_t movieId, const std::unordered_set<int32_t>& folders)
{
    int32_t count = 0;
    if (const TrailerEntry* entry = Trailers.Find(movieId)) count += static_cast<int32_t>(entry->paths.size());
    // The set spares a listing on disk for a film without a trailer folder; its count is then just
    // the recorded paths.
    if (!folders.count(movieId)) return count;
    std::vector<files::FolderEntry> entries;
    if (files::ListFolder(TrailerFolderPath(Config.dataFolder, movieId), entries))
        for (const auto& e : entries)
            if (e.name != "Thumbs.db") ++count;
    return count;
}

// The totals a footer shows before the pages after it are written: discs
// and trailer links of every exported film.
void CountTotals(const MovieList& list, const std::unordered_set<int32_t>* trailerFolders, ExportCounters& counters)
{
    // The totals are added to what counters already holds, so its total fields must be zero on
    // entry. A null trailerFolders leaves trailers out and counts discs alone.
    for (const auto& record : list.Items()) {
        std::string name = record->MovieName.str();
        if (const MediaRecord* media = MediaRecords.Find(name)) counters.discsTotal += DiscCount(media->Disc.str());
        if (!trailerFolders) continue;
        if (const MovieRecord* main = MainMovieList.FindExact(name))
            counters.trailersTotal += TrailerLinkCount(main->AGN, *trailerFolders);
    }
}

// Where a tag of the body stands: for CSV whether the template puts the
// quotes around it itself, for HTML and XML whether it is inside an
// attribute. `end` is the position just after the tag.
ValuePlace PlaceOf(std::string_view body, const TemplateTag& tag, size_t end, ExportKind kind)
{
    // For CSV a quote is needed on both sides: in "{T}" with its quotes the tag has offset 1 and
    // end 4, and the characters at 0 and 4 are both quotes. The bounds tests cover a tag at the
    // very start or end of the body. Other kinds than CSV, HTML and XML keep the default place.
    ValuePlace place;
    if (kind == ExportKind::Csv)
        place.quotedByTemplate = tag.offset > 0 && body[tag.offset - 1] == '"' && end < body.size() && body[end] == '"';
    else if (kind == ExportKind::Html || kind == ExportKind::Xml)
        place.inAttribute = MarkupAttributeAt(body, tag.offset);
    return place;
}

// Counts how often one tag occurs in a template part. ExportWithTemplate needs it because a
// repeated trailer tag writes its links again each time.
int TagCount(const TemplateTagList& tags, int16_t position)
{
    int n = 0;
    for (const TemplateTag& tag : tags.Tags())
        if (tag.position == position) ++n;
    return n;
}

// Cuts at the last slash of either kind, so "C:\Films\Templates" gives "C:\Films". A path without
// a slash gives an empty string.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The covers step of an export whose body linked covers: 0 when the export
// ends normally, 1 after a failure message.
int CopyCoversStep(const MovieList& list, ui::Window owner, const std::string& templateFolder, const ExportNames& names)
{
    ui::Message(owner, kCoversNoticeText, kCoversNoticeCaption, ui::kOk);
    // Templates kept in the profile folder itself link covers that are there
    // already. The folder the template was found in decides, not whatever
    // folder an earlier look-up left current.
    if (FolderOf(templateFolder) == Config.dataFolder) return 0;
    const std::string& folder = names.coversFolder;
    // A folder that was just made is empty and can be filled at once. A failure has two causes,
    // told apart below: the folder exists already, or it could not be made.
    if (files::MakeFolder(folder)) return CopyExportCovers(list, folder);
    if (!files::IsFolder(folder)) {
        ui::Message(owner, kCannotMakeCoversText, kExportCaption, ui::kIconError);
        return 1;
    }
    // Answering No counts as a normal end: the existing covers stay as they are, nothing is
    // copied, and the caller still shows the summary.
    if (ui::Message(owner, kCoversExistText, "Confirmation", ui::kYesNo | ui::kIconQuestion) != ui::kIdYes) return 0;
    // Entering the folder tests that it can be reached before any of its files is deleted.
    if (!files::SetCurrentFolder(folder)) {
        ui::Message(owner, kCannotReplaceCoversText, nullptr, ui::kOk);
        return 1;
    }
    DeleteFolderFiles(folder);
    return CopyExportCovers(list, folder);
}

}  // namespace

std::string ExportSummaryText(const ExportNames& names, int32_t pages, bool navigationUsed)
{
    // The pages carry "_0", "_1"... beside the name the user typed: the
    // message says where the export went.
    std::string text = std::string(kExportDoneText) + "\n\n" + WrittenPagesText(names, pages);
    // The product is formed in 64 bits, since 32 bits would overflow from 46341 pages on. 1000
    // pages make exactly 1000000 links and no note; 1001 pages make 1002001 and add it.
    long long links = static_cast<long long>(pages) * pages;
    if (navigationUsed && links > kManyNavigationLinks) {
        // The fixed text and the longest possible numbers come to fewer than 150 characters, so
        // the note is not cut. A longer wording needs this size checked again.
        char note[200];
        std::snprintf(note, sizeof note,
                      "\n\nEach of the %d pages links to every page in its footer: %lld links in all. "
                      "More movies per page give far fewer links.",
                      static_cast<int>(pages), links);
        text += note;
    }
    return text;
}

void LoadExportFilm(const std::string& name, ExportFilm& film)
{
    // The caller uses one ExportFilm for all films. Without the clearing, a film that has no
    // record in one of the stores would show the values of the film before it.
    film.movie.Clear();
    film.movie.AGN = 0;
    film.imdb.Clear();
    film.media.Clear();
    MainMovieList.GetView(name, film.movie);
    IMDbDataList.Get(name, film.imdb);
    MediaRecords.GetInfo(name, film.media);
    // The history goes into the same film.movie that GetView fills, so one view holds the fields
    // of both sources.
    MovieHistory.Get(name, film.movie);
}

// The result points into `film` and is valid only until that film is changed or loaded again. An
// empty field gives an empty text, while nullopt means that the tag does not stand for a text
// field here.
std::optional<std::string_view> FilmTagText(int16_t position, const ExportFilm& film)
{
    const MovieView& m = film.movie;
    const IMDbRecord& i = film.imdb;
    const MediaInfo& d = film.media;
    switch (position) {
    // The movie number tag shows UGN, not AGN. AGN is written by WriteExportBody for the movie id
    // tag and also names the cover file.
    case kTagMovieNumber: return m.UGN;
    case kTagMovieName: return m.MovieName;
    case kTagGenre: return m.Genre;
    case kTagMedium: return m.Medium;
    case kTagLocation: return m.Location;
    case kTagStatus: return m.Presence;
    case kTagComments: return m.Comments;
    case kTagYear: return i.Year;
    case kTagDirector: return i.Director;
    case kTagTagline: return i.Tagline;
    case kTagSummary: return i.Summary;
    case kTagActors: return i.Actors;
    case kTagLanguage: return i.Language;
    case kTagRuntime: return i.Runtime;
    case kTagMpaa: return i.MPAA;
    case kTagImdbRating: return i.Rating;
    case kTagEntryDate: return m.EntryDate;
    case kTagViewNumber: return m.ViewNumber;
    case kTagDiscNumber: return d.Disc;
    case kTagWidth: return d.Width;
    case kTagHeight: return d.Height;
    case kTagLength: return d.Time;
    case kTagVideoBitRate: return d.VBitRate;
    case kTagAudioBitRate: return d.ABitRate;
    case kTagVideoCodec: return d.VCodec;
    case kTagAudioCodec: return d.ACodec;
    case kTagAudioChannels: return d.Channels;
    case kTagAudioFrequency: return d.Frequency;
    case kTagRating: return m.Rating;
    case kTagImdbUrl: return i.URL;
    case kTagAka: return m.AKA;
    case kTagFilePath: return m.FilePath;
    default: return std::nullopt;
    }
}

// Appends the body for one film to `out`. `pos` marks the end of the template text already used:
// for "<b>{X}</b>" the tag has offset 3 and length 3, so "<b>" is copied, pos becomes 6, the value
// is added, and "</b>" follows after the loop. On an invalid tag it returns 1 and `out` keeps the
// text written so far.
int WriteExportBody(const std::string& baseName, std::string_view body, const ExportFilm& film, TemplateTagList& tags,
                    std::string& out, ExportCounters& counters, ExportKind kind,
                    const std::unordered_set<int32_t>* trailerFolders)
{
    size_t pos = 0;
    for (const TemplateTag& tag : tags.Tags()) {
        if (!TagValidIn(tag.position, kInBody)) {
            ShowUnrecognized(tag.TextIn(body));
            return 1;
        }
        // Tags that overlap contain a second '{' and are never valid, so a
        // valid tag always starts after the one before it.
        if (tag.offset < pos) continue;
        AppendTemplateText(out, body.substr(pos, tag.offset - pos));
        pos = tag.offset + tag.length;
        switch (tag.position) {
        case kTagImage: {
            // The link is relative to the page: film 12 gives "Covers/12.jpg" without a base name
            // and "list_Covers/12.jpg" with the base name "list". The file name must match the one
            // CopyExportCovers uses.
            std::string link = baseName.empty() ? std::string("Covers/") : baseName + "_Covers/";
            link += std::to_string(film.movie.AGN);
            link += ".jpg";
            AppendValue(out, link, kind);
            // ExportWithTemplate reads this after the pages are written, to decide whether the
            // covers step is needed.
            tags.imageUsed = 1;
            break;
        }
        case kTagMovieId: out += std::to_string(film.movie.AGN); break;
        // The caller raises moviesThisPage after the film is done, so 1 is added here to number
        // the first film 1. The footer is written after the last raise and needs no correction.
        case kTagMovieCount: out += std::to_string(counters.moviesThisPage + 1); break;
        case kTagMovieCountTotal: out += std::to_string(counters.moviesTotal); break;
        case kTagTrailers:
            // A null set means that no listing was made, so the trailers are looked up in any
            // case. With a set, the look-up is skipped for a film that has neither a folder nor a
            // recorded entry.
            if (!trailerFolders || trailerFolders->count(film.movie.AGN) || Trailers.Find(film.movie.AGN)) {
                std::vector<std::string> paths = Trailers.LinkPaths(film.movie.AGN);
                AppendTrailerLinks(out, paths, kind, PlaceOf(body, tag, pos, kind));
                // This runs for each occurrence of the tag, so a template with the tag twice
                // counts the links of a film twice.
                counters.trailersThisPage += static_cast<int32_t>(paths.size());
            }
            break;
        default:
            // A valid tag that gives nullopt writes nothing, and the text around it closes up.
            if (auto text = FilmTagText(tag.position, film))
                AppendValue(out, *text, kind, PlaceOf(body, tag, pos, kind));
        }
    }
    AppendTemplateText(out, body.substr(pos));
    return 0;
}

std::string FooterNavigation(const std::string& baseName, const std::string& extension, int32_t pageCount,
                             ExportKind kind)
{
    // The names are written as markup values only for HTML and XML; the other kinds take them as
    // plain text.
    ExportKind hrefKind = kind == ExportKind::Html || kind == ExportKind::Xml ? kind : ExportKind::Text;
    std::string target;
    AppendValue(target, baseName, hrefKind);
    target += '_';
    std::string ext;
    AppendValue(ext, extension, hrefKind);
    std::string text;
    // Reserves room for the whole text in one go: 45 fixed characters per link, with 11 left for
    // the page number that is written twice. A negative count is taken as 0, because as size_t it
    // would ask for a huge buffer.
    text.reserve(static_cast<size_t>(pageCount > 0 ? pageCount : 0) * (target.size() + ext.size() + 56));
    // Page numbers start at 0. For "list", ".html" and 2 pages, the links go to "list_0.html" and
    // "list_1.html" and are labelled 0 and 1.
    for (int32_t i = 0; i < pageCount; ++i) {
        std::string number = std::to_string(i);
        text += "<a class = \"footernavigation\" href = \"";
        text += target;
        text += number;
        text += ext;
        text += "\">";
        text += number;
        text += "</a> ";
    }
    return text;
}

// Works through the footer as WriteExportBody does through the body, but takes its values from the
// counters. It must run after the films of the page, when the counts for this page are complete.
int WriteExportFooter(std::string_view footer, std::string& out, const TemplateTagList& tags,
                      const ExportCounters& counters, const std::string& navigation)
{
    size_t pos = 0;
    for (const TemplateTag& tag : tags.Tags()) {
        if (!TagValidIn(tag.position, kInFooter)) {
            ShowUnrecognized(tag.TextIn(footer));
            return 1;
        }
        if (tag.offset < pos) continue;
        AppendTemplateText(out, footer.substr(pos, tag.offset - pos));
        pos = tag.offset + tag.length;
        switch (tag.position) {
        case kTagMovieCount: out += std::to_string(counters.moviesThisPage); break;
        case kTagMovieCountTotal: out += std::to_string(counters.moviesTotal); break;
        case kTagDiscCountTotal: out += std::to_string(counters.discsTotal); break;
        case kTagDiscCountThisPage: out += std::to_string(counters.discsThisPage); break;
        case kTagTrailerCountTotal: out += std::to_string(counters.trailersTotal); break;
        case kTagTrailerCountThisPage: out += std::to_string(counters.trailersThisPage); break;
        // The navigation is finished markup, so it is added as it is; passing it through
        // AppendValue would treat its tags as text.
        case kTagFooterNavigation: out += navigation; break;
        default: break;
        }
    }
    AppendTemplateText(out, footer.substr(pos));
    return 0;
}

int ExportWithTemplate(const MovieList& list, ui::Window owner, const std::string& templateName,
                       const std::string& templateFolder, const std::string& outputPath, int16_t mode,
                       int32_t filmsPerFile, ExportKind kind)
{
    ui::WaitCursor wait;
    // BodyTags is shared and outlives this call, so a mark left by an earlier export must be
    // cleared, or the covers step could run for a template without the image tag.
    BodyTags.imageUsed = 0;
    TagListsEmptied emptied;

    // No folder (no template chosen in a user group) cannot hold the files.
    std::string header, body, footer;
    if (templateFolder.empty() ||
        !ReadTemplateFile(TemplateFilePath(templateFolder, templateName, kHeaderPart), header)) {
        ui::Message(owner, kNoHeaderText, nullptr, ui::kIconError);
        return 1;
    }
    if (!ReadTemplateFile(TemplateFilePath(templateFolder, templateName, kBodyPart), body)) {
        ui::Message(owner, kNoBodyText, nullptr, ui::kIconError);
        return 1;
    }
    ScanTemplateTags(body, BodyTags);
    if (!ReadTemplateFile(TemplateFilePath(templateFolder, templateName, kFooterPart), footer)) {
        ui::Message(owner, kNoFooterText, nullptr, ui::kIconError);
        return 1;
    }
    ScanTemplateTags(footer, FooterTags);

    const MovieList::Records& films = list.Items();
    std::unordered_set<int32_t> trailerFolders;
    // The trailer folders are listed only when the body has the tag. Otherwise the set stays empty
    // and is not consulted for trailers.
    if (BodyTags.Holds(kTagTrailers)) trailerFolders = TrailerFolderIds();
    ExportCounters counters;
    // Outside export mode this stays 1, so a single page with the first film of the list is
    // written.
    int32_t perPage = 1;
    if (mode == kExportMode) {
        int32_t total = static_cast<int32_t>(films.size());
        // A number below 1 or above the total puts all films in one file: with 10 films, 4 stays
        // 4, while 0 and 25 both become 10.
        perPage = filmsPerFile < 1 || filmsPerFile > total ? total : filmsPerFile;
        counters.moviesTotal = total;
        counters.pageCount = ExportPageCount(films.size(), filmsPerFile);
        // The first footer already shows the totals of the whole export, so they are counted
        // before any page is written, and only when the footer asks for them.
        if (FooterTags.Holds(kTagDiscCountTotal) || FooterTags.Holds(kTagTrailerCountTotal)) {
            // If the body has no trailer tag, no links are written, and the total stays 0 without
            // a look at the disk.
            bool trailers = FooterTags.Holds(kTagTrailerCountTotal) && BodyTags.Holds(kTagTrailers);
            CountTotals(list, trailers ? &trailerFolders : nullptr, counters);
            // The total must agree with the sum of the page counts, which grow at each occurrence
            // of the tag. With 7 links in all and the tag twice in the body, it is 14.
            counters.trailersTotal *= TagCount(BodyTags, kTagTrailers);
        }
    } else {
        files::SetCurrentFolder(Config.dataFolder);
        counters.moviesTotal = 1;
        counters.pageCount = 1;
    }

    ExportNames names = SplitOutputPath(outputPath, mode == kPreviewMode);
    bool navigationUsed = FooterTags.Holds(kTagFooterNavigation);
    // The links are the same on all pages, so the text is built once and handed to each footer.
    std::string navigation = navigationUsed
                                 ? FooterNavigation(names.baseName, names.extension, counters.pageCount, kind)
                                 : std::string();

    ExportFilm film;
    std::string page;
    // The cursor runs on from page to page: 10 films at 4 per page leave it at 4, 8 and 10, so the
    // last page gets 2 films.
    size_t cursor = 0;
    for (int32_t p = 0; p < counters.pageCount; ++p) {
        // Only the counts for one page start again here; the totals and the page count hold for
        // the whole export.
        counters.moviesThisPage = counters.discsThisPage = counters.trailersThisPage = 0;
        page.clear();
        AppendTemplateText(page, header);
        int failed = 0;
        for (int32_t taken = 0; taken < perPage && cursor < films.size(); ++taken) {
            LoadExportFilm(films[cursor++]->MovieName.str(), film);
            if (WriteExportBody(names.baseName, body, film, BodyTags, page, counters, kind, &trailerFolders) != 0) {
                failed = 1;
                break;
            }
            // A film is counted once its body is complete, which keeps the number right for both
            // the next film and the footer.
            ++counters.moviesThisPage;
            counters.discsThisPage += DiscCount(film.media.Disc);
        }
        if (!failed) failed = WriteExportFooter(footer, page, FooterTags, counters, navigation);
        std::string path = names.PageFile(p);
        // The page is written even after a failed tag. The failure is tested first, so its message
        // wins if writing went wrong as well.
        bool written = files::WriteWholeFile(path, page);
        if (failed) {
            // The page keeps what was written before the tag that stopped it.
            ui::Message(owner, kCannotContinueText, nullptr, ui::kIconError);
            return 1;
        }
        if (!written) {
            std::string text = kCannotWritePageFormat;
            text.replace(text.find("%s"), 2, path);
            ui::Message(owner, text.c_str(), nullptr, ui::kIconError);
            // Pages written before this one stay on disk; nothing is rolled back.
            return 1;
        }
    }

    // A preview ends here, without the covers step and without a summary.
    if (mode != kExportMode) return 0;
    // The covers step shows its own message when it fails, so the export ends here without the
    // success summary, though its pages are written.
    if (BodyTags.imageUsed == 1 && CopyCoversStep(list, owner, templateFolder, names) != 0) return 1;
    ui::Message(owner, ExportSummaryText(names, counters.pageCount, navigationUsed).c_str(), kExportCaption,
                ui::kIconInformation);
    return 0;
}

int CopyExportCovers(const MovieList& list, const std::string& targetFolder)
{
    std::string covers = files::JoinPath(Config.dataFolder, "Covers");
    // Making the covers folder current doubles as the test that it exists. It remains the current
    // folder after the call.
    if (!files::SetCurrentFolder(covers)) {
        ui::Message(nullptr, kCannotCopyCoversText, kExportCaption, ui::kIconError);
        return 1;
    }
    // One listing of the covers instead of a look-up on disk per film; file
    // names are matched as Windows matches them, ignoring letter case.
    std::unordered_set<std::string> present;
    std::vector<files::FolderEntry> entries;
    files::ListFolder(covers, entries);
    for (const auto& e : entries)
        if (!e.isFolder) present.insert(ToLowerAscii(e.name));
    for (const auto& record : list.Items()) {
        // The cover is named by the AGN of the film in MainMovieList, so a film that is not found
        // there is passed over.
        const MovieRecord* main = MainMovieList.FindExact(record->MovieName.str());
        if (!main) continue;
        std::string file = std::to_string(main->AGN) + ".jpg";
        // The name built here is all lower case and so are the names in the set, so a cover stored
        // as "12.JPG" is found for film 12. A film without a cover is skipped without a message.
        if (!present.count(file)) continue;
        std::string from = files::JoinPath(covers, file);
        if (!files::Copy(from, files::JoinPath(targetFolder, file), false)) {
            ui::Message(nullptr, kCannotCopyCoversText, kExportCaption, ui::kIconError);
            // The first copy that fails ends the step; covers copied before it stay in the target
            // folder.
            return 1;
        }
    }
    return 0;
}

// Deletes the files directly in the folder and leaves its subfolders and their contents alone. The
// listing is complete before the first deletion, so removing files does not disturb it. A folder
// that cannot be listed is left as it is, and the caller is not told.
void DeleteFolderFiles(const std::string& folder)
{
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(folder, entries)) return;
    for (const auto& e : entries)
        if (!e.isFolder) files::Delete(files::JoinPath(folder, e.name));
}
