// Profile data for the benchmarks: titles and values drawn from small word
// lists, so that the files look like a collection (repeating locations,
// genres and media, longer paths and comments).
#include "bench/ProfileGenerator.h"

#include <algorithm>
#include <random>

#include "platform/files.h"
#include "store/TextUtil.h"

namespace bench {

namespace {

const char* const kWords[] = {"Night", "City", "Blue", "Return", "Dark", "Summer", "Last", "Iron", "Silent", "Red",
                              "River", "Ghost", "Star", "Winter", "Lost", "Golden", "Wild", "Secret", "Empire",
                              "Road", "Shadow", "Glass", "Dream", "Storm"};
const char* const kGenres[] = {"Action", "Drama", "Comedy", "Horror", "Sci-Fi", "Crime", "War", "Western"};
const char* const kLocations[] = {"Shelf A", "Shelf B", "Shelf C", "Attic", "Box 1", "Box 2", "Living Room"};
const char* const kMedia[] = {"DVD", "VHS", "Blu-ray", "DivX", "VCD"};

uint32_t Mix(uint32_t a, uint32_t b)
{
    uint32_t x = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u);
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return x;
}

}  // namespace

ProfileGenerator::ProfileGenerator(size_t films, unsigned seed) : seed_(seed)
{
    std::mt19937 random(seed);
    titles_.reserve(films);
    for (size_t i = 0; i < films; ++i) {
        std::string title = kWords[random() % 24];
        title += ' ';
        title += kWords[random() % 24];
        if (random() % 2) {
            title += ' ';
            title += kWords[random() % 24];
        }
        title += " (" + std::to_string(1950 + random() % 60) + ") #" + std::to_string(i);
        titles_.push_back(title);
    }
    std::stable_sort(titles_.begin(), titles_.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
}

std::string ProfileGenerator::MainValue(size_t i, const std::string& name) const
{
    uint32_t h = Mix(static_cast<uint32_t>(i), seed_);
    if (name == "MovieName") return titles_[i];
    if (name == "SubEntry") return h % 50 == 0 ? "<" + titles_[i] + " I<<" + titles_[i] + " II<" : "SINGLE";
    if (name == "Location") return kLocations[h % 7];
    if (name == "Genre") {
        std::string g = kGenres[h % 8];
        if (h % 3) g += std::string(", ") + kGenres[(h >> 4) % 8];
        return g;
    }
    if (name == "Presence") return h % 10 ? "Present" : "Absent";
    if (name == "Medium") return kMedia[(h >> 8) % 5];
    if (name == "Rating") return std::to_string(1 + (h >> 12) % 10) + "/10";
    if (name == "FilePath") return "D:\\Movies\\" + std::string(kWords[(h >> 3) % 24]) + "\\" + std::to_string(i) + ".avi";
    if (name == "Barcode") return h % 4 ? std::to_string(100000000 + h % 900000000) : "NULL";
    if (name == "AKA") return h % 5 ? "NULL" : std::string(kWords[(h >> 6) % 24]) + " " + kWords[(h >> 11) % 24];
    if (name == "Comments") return h % 3 ? "Bought in " + std::to_string(1990 + h % 30) + ", watched twice" : "NULL";
    if (name == "AGN") return std::to_string(i + 1);
    if (name == "UGN") return std::to_string(1 + Mix(static_cast<uint32_t>(i), 7) % (titles_.size() + 1));
    return "NULL";
}

std::string ProfileGenerator::MediaValue(size_t i, const std::string& name) const
{
    uint32_t h = Mix(static_cast<uint32_t>(i), seed_ + 1);
    if (name == "MovieName") return titles_[i];
    if (name == "Format") return h % 2 ? "AVI" : "MPEG";
    if (name == "Disc") return std::to_string(1 + h % 2);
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

std::string ProfileGenerator::EntryDate(size_t i) const
{
    uint32_t h = Mix(static_cast<uint32_t>(i), seed_ + 2);
    return std::to_string(1998 + h % 25) + "/" + std::to_string(1 + (h >> 5) % 12) + "/" +
           std::to_string(1 + (h >> 9) % 28);
}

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

void ProfileGenerator::WriteProfile(const std::string& folder) const
{
    size_t n = titles_.size();
    auto write = [&](const char* name, const std::string& text) { files::WriteWholeFile(files::JoinPath(folder, name), text); };
    write("Frameshelf.dat", BuildFile(MainListFormat, n, [&](size_t i, const std::string& f) { return MainValue(i, f); }));
    write("Upcoming.dat", BuildFile(UpcomingFormat, n / 10, [&](size_t i, const std::string& f) {
              return f == "MovieName" ? SideTitle(i * 10, " (upcoming)") : std::string(kLocations[i % 7]);
          }));
    write("Gimme.dat", BuildFile(GimmeFormat, n / 20, [&](size_t i, const std::string&) {
              return SideTitle(i * 20, " (wanted)");
          }));
    write("Quarantine.dat", BuildFile(QuarantineFormat, n / 20, [&](size_t i, const std::string&) {
              return SideTitle(i * 20, " (skipped)");
          }));
    write("Media.dat", BuildFile(MediaFormat, n, [&](size_t i, const std::string& f) { return MediaValue(i, f); }));
    write("History.dat", BuildFile(HistoryFormat, n, [&](size_t i, const std::string& f) -> std::string {
              if (f == "MovieName") return titles_[i];
              if (f == "EntryDate") return EntryDate(i);
              if (f == "ViewNumber") return std::to_string(i % 5);
              return "";
          }));
}

}  // namespace bench
