// Arbitrary text files of titles, read by the mass import as its dialog
// reads them (the first byte picks the main list's delimiters, its field
// order and AutoConvert): every title comes from one line, is not blank and
// holds no line feed, NUL byte or delimiter of the layout; and the films the
// import would add write to the main list's file and read back the same.
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/SideFuzzLayouts.h"
#include "platform/files.h"
#include "retrieval/MassOperation.h"
#include "retrieval/WebClient.h"
#include "store/MovieList.h"

namespace {

const std::vector<std::string> kMainNames = {"MovieName", "SubEntry", "Location", "Genre",   "Presence",
                                             "Medium",    "Rating",   "FilePath", "Barcode", "AKA",
                                             "Comments",  "AGN",      "UGN"};
const std::vector<std::string> kMainDefaults = {"NOTNULL", "SINGLE", "NULL", "NULL", "NULL", "NULL", "NULL",
                                                "NULL",    "NULL",   "NULL", "NULL", "0",    "NULL"};

bool Holds(const std::string& text, char c) { return text.find(c) != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::SilenceMessageBoxes();
    if (size < 1) return 0;
    FileFormat format;
    // The film's name is required, as the shipped layout has it.
    side_fuzz::BuildLayout(format, static_cast<uint8_t>((data[0] & 7) | 8), kMainNames, kMainDefaults);
    int autoConvert = (data[0] >> 4) & 1;

    static const std::string path = "/tmp/fs-fuzz-import-" + std::to_string(::getpid()) + ".txt";
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!files::WriteWholeFile(path, bytes)) return 0;
    std::string text;
    Check(ReadWholeFile(path, text) == 0);
    files::Delete(path);
    Check(text == bytes);

    MovieList imported;
    MassOperation.ParseImportText(text, "Shelf", "DVD", format, autoConvert, imported);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    Check(imported.Count() <= lines);
    MovieList main;
    int32_t id = 1;
    for (const auto& r : imported.Items()) {
        const std::string title = r->MovieName.str();
        Check(!title.empty() && title.find_first_not_of(" \t") != std::string::npos);
        for (char c : {'\n', '\0', format.RowDelimit, format.FieldDelimit, format.FieldSubDelimit})
            Check(!Holds(title, c));
        Check(r->Location == "Shelf" && r->Medium == "DVD" && r->FilePath.empty());
        // As the import adds a film.
        main.Insert(title, "SINGLE", "Shelf", "N/A", "Present", "DVD", "10/10", "", "", "", "", id, std::to_string(id));
        ++id;
    }
    std::string written;
    Check(main.BuildText(MovieList::kMainWriter, format, written) == 0);
    MovieList again;
    Check(again.LoadText(written, format) == 0);
    Check(again.Names() == main.Names());
    return 0;
}
