// Fuzzes the readers of the version 3.2 line files and of the older
// settings line format: any bytes, as each file, under several new layouts.
// Whatever they read holds no delimiter of the layout it is written in, and
// no film or record is without its title.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "fuzz/SideFuzzLayouts.h"
#include "store/BrokenLinkList.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/KeyValueList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/OlderFiles.h"
#include "store/Settings.h"

namespace {

// Hands the same text to one older reader after another, with fresh lists for each, and checks
// kept texts against the delimiters of the layout passed in. One choice byte builds all three
// layouts, so main, names and imdb share their delimiters and field direction. The comment pairs
// are loaded first because ReadV32MainFile takes them together with the text.
bool Clean(std::string_view text, const FileFormat& f)
{
    return text.find_first_of(std::string{f.RowDelimit, f.FieldDelimit, f.FieldSubDelimit}) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no layout choice, and size - 1 below would wrap around.
    if (size == 0) return 0;
    fuzz_support::SilenceMessageBoxes();
    FileFormat main, names, imdb;
    // A first byte of 13 picks the delimiters '~', '!' and '*', reverses the orders, so MovieName
    // gets Order 12 of 0 to 12, and makes its default NOTNULL instead of "x".
    side_fuzz::BuildLayout(main, data[0],
                           {"MovieName", "SubEntry", "Location", "Genre", "Presence", "Medium", "Rating", "FilePath",
                            "Barcode", "AKA", "Comments", "AGN", "UGN"},
                           {"x", "SINGLE", "", "", "", "", "", "", "", "", "", "0", ""});
    side_fuzz::BuildLayout(names, data[0], {"MovieName", "Location"}, {"x", ""});
    side_fuzz::BuildLayout(imdb, data[0],
                           {"MovieName", "AGN", "Title", "AKA", "Year", "Director", "Tagline", "Summary", "Genre",
                            "Actors", "MPAA", "Language", "Runtime", "Rating", "VoteCount", "URL", "Exclude"},
                           {"x", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "0"});
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    KeyValueList comments;
    comments.LoadPairsText(text);
    MovieList films, upcoming;
    // Set before the reader fills the lists. Name lists such as LocationNames are shared by the
    // process, and this target does not empty them between inputs.
    films.feedsNameLists = upcoming.feedsNameLists = false;
    BrokenLinkList numbers;
    ReadV32MainFile(text, comments, films, upcoming, numbers, main, names);
    for (const auto& r : films.Items()) {
        Check(r->SubEntry == "SINGLE" && !r->MovieName.empty());
        for (const RecordText* t : {&r->MovieName, &r->Location, &r->Genre, &r->Comments, &r->UGN})
            Check(Clean(t->view(), main));
    }
    for (const auto& r : upcoming.Items()) Check(Clean(r->MovieName.view(), names) && Clean(r->Location.view(), names));
    std::string written;
    // The writer has to accept the films under each choice of layout, reversed orders and a
    // NOTNULL title included.
    Check(films.BuildText(MovieList::kMainWriter, main, written) == 0);

    IMDbList records;
    ReadV32IMDbFile(text, records, imdb);
    for (const auto& e : records.Entries()) Check(!e->MovieName.empty() && Clean(e->MovieName, imdb));
    // Only the result counts here; written is reused from the film save and its text is not
    // compared.
    Check(records.BuildText(imdb, written) == 0);

    HistoryList history;
    // For the history, media and quarantine readers it is enough that they return; the Gimme
    // titles are checked again below.
    ReadV32HistoryFile(text, history, names);
    MediaList media;
    ReadV32MediaFile(text, media, names);
    MovieList quarantine, gimme;
    quarantine.feedsNameLists = gimme.feedsNameLists = false;
    ReadV32QuarantineFile(text, quarantine, names);
    ReadV32GimmeFile(text, gimme, names);
    for (const auto& r : gimme.Items()) Check(!r->MovieName.empty() && Clean(r->MovieName.view(), names));

    Settings settings;
    settings.LoadLineFormat(text, names);
    Check(Clean(settings.IMDbSubdomain, names));
    return 0;
}
