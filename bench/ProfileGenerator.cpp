// Profile data for the benchmarks: titles and values drawn from small word
// lists, so that the files look like a collection (repeating locations,
// genres and media, longer paths and comments).
#include "bench/ProfileGenerator.h"

#include <algorithm>
#include <random>
#include <unordered_set>

#include "platform/files.h"
#include "store/TextUtil.h"

namespace bench {

namespace {

// The code picks from these tables with fixed remainders: 24 words, 8 genres, 7 locations and 5
// media. A table that gets shorter needs its remainder changed too, or the index runs past the
// end.
const char* const kWords[] = {"Night",  "City",   "Blue",   "Return", "Dark",   "Summer", "Last",  "Iron",
                              "Silent", "Red",    "River",  "Ghost",  "Star",   "Winter", "Lost",  "Golden",
                              "Wild",   "Secret", "Empire", "Road",   "Shadow", "Glass",  "Dream", "Storm"};
const char* const kGenres[] = {"Action", "Drama", "Comedy", "Horror", "Sci-Fi", "Crime", "War", "Western"};
const char* const kLocations[] = {"Shelf A", "Shelf B", "Shelf C", "Attic", "Box 1", "Box 2", "Living Room"};
const char* const kMedia[] = {"DVD", "VHS", "Blu-ray", "DivX", "VCD"};

// Turns a record number and a seed into a scattered value with no state kept, so any field of any
// film can be computed in any order and comes out the same each time. The products wrap modulo
// 2^32, as unsigned arithmetic does. The shifts carry high bits down, which matters because
// callers mostly take small remainders.
uint32_t Mix(uint32_t a, uint32_t b)
{
    uint32_t x = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u);
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return x;
}

// Words of titles in the languages of a collection, some with the 8-bit
// letters of the ANSI code page (1252).
const char* const kRealWords[] = {"Night",
                                  "Am\xE9lie",
                                  "Blue",
                                  "L\xE9on",
                                  "M\xE4"
                                  "dchen",
                                  "Summer",
                                  "\xC6on",
                                  "Iron",
                                  "Fr\xE4ulein",
                                  "Red",
                                  "\xD8resund",
                                  "Ghost",
                                  "Stra\xDF"
                                  "e",
                                  "Winter",
                                  "Caf\xE9",
                                  "Golden",
                                  "Ni\xF1o",
                                  "Secret",
                                  "Gar\xE7on",
                                  "Road",
                                  "Se\xF1or",
                                  "Glass",
                                  "S\xE5ng",
                                  "Storm"};
// Ten entries, matching the remainder in RealisticTitle. A hex escape takes in every hex digit
// after it, so a word above with a letter from a to f behind the escape is split into two
// literals; here "t" ends the escape by itself.
const char* const kShortTitles[] = {"M", "Up", "Pi", "Ran", "Ida", "Z", "Heat", "Jaws", "\xC9t\xE9", "Her"};

// One title in twenty is a short one, one in twenty a long sentence, and the rest have one to
// three words. The result depends on how far the random engine has advanced, and it may repeat, so
// the constructor checks for duplicates.
std::string RealisticTitle(std::mt19937& random, size_t i)
{
    unsigned kind = random() % 20;
    std::string title;
    if (kind == 0) {
        title = kShortTitles[random() % 10];
    } else if (kind == 1) {
        // A long title: a sentence of many words, as festival films have.
        title = "The";
        // Adds 8 to 17 words. Since w counts down, " and the" follows the words at w = 16, 12, 8
        // and 4 and never the last one: starting from 8, it comes after the first and the fifth
        // word.
        for (int w = 8 + static_cast<int>(random() % 10); w > 0; --w) {
            title += ' ';
            title += kRealWords[random() % 24];
            if (w % 4 == 0) title += " and the";
        }
    } else {
        title = kRealWords[random() % 24];
        for (int w = static_cast<int>(random() % 3); w > 0; --w) {
            title += ' ';
            title += kRealWords[random() % 24];
        }
    }
    // Most titles carry no number at all; the year or a part tells films
    // of one title apart.
    if (random() % 3) title += " (" + std::to_string(1930 + random() % 90) + ")";
    // Every seventh title gets a part number from 2 to 6: for i = 7 it is 2 + 7 % 5 = 4.
    if (i % 7 == 0) title += " Part " + std::to_string(2 + i % 5);
    return title;
}

}  // namespace

// Draws the titles, sorts them, and only then lays out the file order. From the sort on, a film's
// index is its place in title order, and the ids and values derive from that index. The engine
// yields the same numbers for a seed everywhere, but std::shuffle may arrange them differently in
// another standard library.
ProfileGenerator::ProfileGenerator(size_t films, unsigned seed, bool realistic, FileOrder order)
    : seed_(seed), realistic_(realistic)
{
    std::mt19937 random(seed);
    titles_.reserve(films);
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < films; ++i) {
        std::string title;
        if (realistic) {
            title = RealisticTitle(random, i);
            // Titles are distinct ignoring letter case, as the collection's are.
            std::string folded = title;
            for (char& c : folded) c = FoldCase(c);
            // The insert is also the test: it fails when the folded title is already there. A new
            // title is then drawn and numbered, first with " 2", then " 3", and tested in turn.
            // The growing number brings the loop to an end even when the words keep repeating.
            for (int n = 2; !seen.insert(folded).second; ++n) {
                title = RealisticTitle(random, i) + " " + std::to_string(n);
                folded = title;
                for (char& c : folded) c = FoldCase(c);
            }
        } else {
            title = kWords[random() % 24];
            title += ' ';
            title += kWords[random() % 24];
            if (random() % 2) {
                title += ' ';
                title += kWords[random() % 24];
            }
            // The running number at the end makes plain titles distinct without the set, as in
            // "Blue Road (1987) #12".
            title += " (" + std::to_string(1950 + random() % 60) + ") #" + std::to_string(i);
        }
        titles_.push_back(title);
    }
    std::stable_sort(titles_.begin(), titles_.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    // An empty order_ stands for title order, and FileIndex then returns its argument unchanged.
    if (order == FileOrder::kTitleOrder || films == 0) return;
    order_.resize(films);
    // order_[k] is the film whose record comes k-th in a file. It starts as the identity, so
    // shuffling it keeps every film exactly once.
    for (size_t k = 0; k < films; ++k) order_[k] = k;
    if (order == FileOrder::kShuffled) {
        std::shuffle(order_.begin(), order_.end(), random);
        return;
    }
    // A tenth of the films were added after the rest was saved in order:
    // they come last, in the order they were added.
    std::vector<size_t> early, late;
    // Each film has a one in ten chance of being late, so the share is about a tenth, not exact.
    // Both vectors are lvalues of one type, so the conditional yields the chosen vector itself and
    // push_back reaches it.
    for (size_t k = 0; k < films; ++k) (random() % 10 ? early : late).push_back(k);
    std::shuffle(late.begin(), late.end(), random);
    order_ = early;
    order_.insert(order_.end(), late.begin(), late.end());
}

const char* ProfileGenerator::OrderName(FileOrder order)
{
    switch (order) {
    case FileOrder::kTitleOrder: return "in title order";
    case FileOrder::kTenthAppended: return "a tenth appended";
    default: return "shuffled";
    }
}

// All fields of a film come from one value h, and the shifts take other bits of it so that the
// fields do not all move together. The index must be below Films(), as titles_ is read unchecked.
// A field name not listed gives "NULL".
std::string ProfileGenerator::MainValue(size_t i, const std::string& name) const
{
    uint32_t h = Mix(static_cast<uint32_t>(i), seed_);
    if (name == "MovieName") return titles_[i];
    if (name == "SubEntry") {
        const std::string d(1, MainListFormat.FieldSubDelimit);
        // One film in fifty has two entries, each between its own pair of delimiters: with '|' a
        // film X gives "|X I||X II|".
        return h % 50 == 0 ? d + titles_[i] + " I" + d + d + titles_[i] + " II" + d : "SINGLE";
    }
    if (name == "Location") return kLocations[h % 7];
    if (name == "Genre") {
        std::string g = kGenres[h % 8];
        if (h % 3) g += std::string(", ") + kGenres[(h >> 4) % 8];
        return g;
    }
    if (name == "Presence") return h % 10 ? "Present" : "Absent";
    if (name == "Medium") return kMedia[(h >> 8) % 5];
    if (name == "Rating") return std::to_string(1 + (h >> 12) % 10) + "/10";
    if (name == "FilePath")
        return "D:\\Movies\\" + std::string(kWords[(h >> 3) % 24]) + "\\" + std::to_string(i) + ".avi";
    // Three films in four have a barcode, always nine digits: the sum lies between 100000000 and
    // 999999999, which fits in 32 bits.
    if (name == "Barcode") return h % 4 ? std::to_string(100000000 + h % 900000000) : "NULL";
    if (name == "AKA") return h % 5 ? "NULL" : std::string(kWords[(h >> 6) % 24]) + " " + kWords[(h >> 11) % 24];
    if (name == "Comments") {
        // The remainder sorts comments into thirds: 0 has none, 1 is the group that realistic data
        // continues over two more lines, and 2 stays on one line.
        if (h % 3 == 0) return "NULL";
        std::string text = "Bought in " + std::to_string(1990 + h % 30) + ", watched twice";
        // Comments typed in the edit box keep their line breaks.
        if (realistic_ && h % 3 == 1)
            text += "\r\nLent to a friend in " + std::to_string(2000 + h % 20) + "\r\nBack, with a scratch on disc 2";
        return text;
    }
    if (name == "AGN") return std::to_string(i + 1);
    // Lies between 1 and the number of films plus one, and films may share a value. The fixed 7
    // makes it independent of the seed.
    if (name == "UGN") return std::to_string(1 + Mix(static_cast<uint32_t>(i), 7) % (titles_.size() + 1));
    return "NULL";
}

// The seed is shifted by one so that a film's media values do not follow its main list values.
// Unlike MainValue, a field name not listed gives an empty string.
std::string ProfileGenerator::MediaValue(size_t i, const std::string& name) const
{
    uint32_t h = Mix(static_cast<uint32_t>(i), seed_ + 1);
    if (name == "MovieName") return titles_[i];
    // The same lowest bit decides format, size, codecs, audio rate and frequency, so they agree:
    // an odd h is always AVI, 720 by 576, XviD and MP3.
    if (name == "Format") return h % 2 ? "AVI" : "MPEG";
    if (name == "Disc") return std::to_string(1 + h % 2);
    // Hours are 1 to 3 and minutes 10 to 59, so the fixed "0" always gives two digits each: h =
    // 155 gives "03:15:00".
    if (name == "Time") return "0" + std::to_string(1 + h % 3) + ":" + std::to_string(10 + h % 50) + ":00";
    if (name == "Width") return h % 2 ? "720" : "352";
    if (name == "Height") return h % 2 ? "576" : "288";
    if (name == "FrameRate") return "25";
    if (name == "VBitRate") return std::to_string(800 + h % 1200);
    if (name == "VCodec") return h % 2 ? "XviD" : "MPEG-1";
    if (name == "ABitRate") return h % 2 ? "192" : "224";
    if (name == "ACodec") return h % 2 ? "MP3" : "MP2";
    if (name == "Channels") return "2";
    if (name == "Frequency") return h % 2 ? "48000" : "44100";
    return "";
}

// Days stop at 28, so the date exists in every month. Years run from 1998 to 2022, and months and
// days have no leading zero, as in "2003/7/4".
std::string ProfileGenerator::EntryDate(size_t i) const
{
    uint32_t h = Mix(static_cast<uint32_t>(i), seed_ + 2);
    return std::to_string(1998 + h % 25) + "/" + std::to_string(1 + (h >> 5) % 12) + "/" +
           std::to_string(1 + (h >> 9) % 28);
}

// A record is the row delimiter, each value between two field delimiters, the row delimiter again
// and a line break. With '#' and '|', the values A and B give "#|A||B|#". Values go in without
// escaping, so they must not contain these delimiters. A count of zero gives an empty text.
std::string ProfileGenerator::BuildFile(const FileFormat& format, size_t count,
                                        const std::function<std::string(size_t, const std::string&)>& valueOf)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += format.RowDelimit;
        for (const FieldDef& def : format.fields) {
            text += format.FieldDelimit;
            text += valueOf(i, def.name);
            text += format.FieldDelimit;
        }
        text += format.RowDelimit;
        text += "\r\n";
    }
    return text;
}

std::string ProfileGenerator::BuildFilmFile(const FileFormat& format,
                                            const std::function<std::string(size_t, const std::string&)>& valueOf) const
{
    // Here k is the place in the file, and valueOf receives the film found there. If order_[5] is
    // 42, the sixth record holds film 42 with id 43, so values stay with their film in any file
    // order.
    return BuildFile(format, titles_.size(), [&](size_t k, const std::string& f) { return valueOf(FileIndex(k), f); });
}

std::string ProfileGenerator::IMDbFile() const
{
    char s = IMDbFormat.FieldSubDelimit;
    return BuildFilmFile(IMDbFormat, [&](size_t i, const std::string& f) -> std::string {
        if (f == "MovieName" || f == "Title") return Title(i);
        if (f == "AGN") return std::to_string(i + 1);
        if (f == "AKA") return std::string(1, s) + "Another Title " + std::to_string(i) + s;
        if (f == "Year") return std::to_string(1930 + i % 90);
        if (f == "Director") return "Director " + std::to_string(i % 997);
        if (f == "Actors") return "Actor One, Actor " + std::to_string(i % 311) + ", Actor Three";
        if (f == "Summary") return std::string(180, 'p');
        if (f == "Exclude") return i % 50 == 0 ? "1" : "0";
        return "Some " + f;
    });
}

// The main, media and history files follow the generator's file order, while the three shorter
// lists stay in title order because they go through BuildFile directly.
void ProfileGenerator::WriteProfile(const std::string& folder) const
{
    size_t n = titles_.size();
    auto write = [&](const char* name, const std::string& text) {
        files::WriteWholeFile(files::JoinPath(folder, name), text);
    };
    write("Frameshelf.dat",
          BuildFilmFile(MainListFormat, [&](size_t i, const std::string& f) { return MainValue(i, f); }));
    // Takes films 0, 10, 20 and so on; rounding n / 10 down keeps the index in range, so 25 films
    // give two records, of films 0 and 10.
    write("Upcoming.dat", BuildFile(UpcomingFormat, n / 10, [&](size_t i, const std::string& f) {
              return f == "MovieName" ? SideTitle(i * 10, " (upcoming)") : std::string(kLocations[i % 7]);
          }));
    // This list and the quarantine list draw on the same films, every twentieth, and only the
    // suffix keeps their titles apart.
    write("Gimme.dat",
          BuildFile(GimmeFormat, n / 20, [&](size_t i, const std::string&) { return SideTitle(i * 20, " (wanted)"); }));
    write("Quarantine.dat", BuildFile(QuarantineFormat, n / 20,
                                      [&](size_t i, const std::string&) { return SideTitle(i * 20, " (skipped)"); }));
    write("Media.dat", BuildFilmFile(MediaFormat, [&](size_t i, const std::string& f) { return MediaValue(i, f); }));
    // The return type is spelled out because the branches return both std::string and a literal,
    // which the compiler could not deduce to one type.
    write("History.dat", BuildFilmFile(HistoryFormat, [&](size_t i, const std::string& f) -> std::string {
              if (f == "MovieName") return titles_[i];
              if (f == "EntryDate") return EntryDate(i);
              if (f == "ViewNumber") return std::to_string(i % 5);
              return "";
          }));
}

}  // namespace bench
