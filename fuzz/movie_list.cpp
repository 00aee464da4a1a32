// Arbitrary movie-list files under arbitrary layouts: the reader must not
// fail, the list must come out in name order with its look-ups agreeing, and
// for a well-formed layout writing and reading again must settle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "store/DataConfig.h"
#include "store/ListFile.h"
#include "store/ListRuns.h"
#include "store/MovieList.h"
#include "store/StringList.h"
#include "store/TextUtil.h"

namespace {

const char* const kNames[] = {"MovieName", "SubEntry",  "Location", "Genre",   "Presence", "Medium",
                              "Rating",    "FilePath",  "Barcode",  "AKA",     "Comments", "AGN",
                              "UGN",       "moviename", "LOCATION", "Director"};
const char* const kDefaults[] = {"NOTNULL", "NULL", "", "x", "notnull", "7"};

char Delimiter(uint8_t byte, char fallback)
{
    char c = static_cast<char>(byte);
    bool usable = c != '\0' && !(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') &&
                  c != '-' && c != '+' && c != ' ';
    return usable ? c : fallback;
}

// Layout from the first bytes: three delimiters, a field count, then per
// field its name, Order and Default. Returns the bytes used. The layout is
// well formed when the start-up's layout check lets it through for
// "Frameshelf.dat": only such a layout ever reaches a load or a save.
size_t ReadLayout(const uint8_t* data, size_t size, FileFormat& format, bool& wellFormed)
{
    if (size < 4) return size;
    format.RowDelimit = Delimiter(data[0], '^');
    format.FieldDelimit = Delimiter(data[1], '|');
    format.FieldSubDelimit = Delimiter(data[2], '<');
    size_t count = 1 + data[3] % 14;
    size_t used = 4;
    for (size_t i = 0; i < count && used + 3 <= size; ++i, used += 3) {
        std::string statement = std::string("FieldName=") + kNames[data[used] % 16] +
                                "|Order=" + std::to_string(static_cast<int>(static_cast<int8_t>(data[used + 1])) % 16) +
                                "|Default=" + kDefaults[data[used + 2] % 6] + ";";
        format.AddFieldDef(statement);
    }
    format.FieldNumber = static_cast<uint16_t>(format.fields.size());
    wellFormed = LayoutProblems(kMainListFile, format).empty();
    return used;
}

void CheckList(const MovieList& list)
{
    Check(list.IsInNameOrder());
    for (const auto& r : list.Items()) {
        Check(list.Contains(r->MovieName.str()) == 1);
        const MovieRecord* first = list.FindExact(r->MovieName.str());
        Check(first != nullptr && first->MovieName == r->MovieName);
    }
}

// Every field of every record and the name lists, as loaded.
std::vector<std::string> Snapshot(const MovieList& list)
{
    std::vector<std::string> state;
    for (const auto& r : list.Items())
        for (const RecordText* text : {&r->MovieName, &r->SubEntry, &r->Location, &r->Genre, &r->Presence, &r->Medium,
                                       &r->Rating, &r->FilePath, &r->Barcode, &r->AKA, &r->Comments, &r->UGN})
            state.emplace_back(*text);
    for (const auto& r : list.Items()) state.push_back(std::to_string(r->AGN));
    for (StringList* names : {&LocationNames, &UpcomingLocationNames, &GenreNames, &MediumNames}) {
        state.push_back("--");
        for (const std::string& name : names->Names()) state.push_back(name);
    }
    return state;
}

void FreeNameLists()
{
    for (StringList* names : {&LocationNames, &UpcomingLocationNames, &GenreNames, &MediumNames}) names->FreeNodes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::SilenceMessageBoxes();
    FileFormat format;
    bool wellFormed = false;
    size_t used = ReadLayout(data, size, format, wellFormed);
    std::string_view text(reinterpret_cast<const char*>(data) + used, size - used);

    FreeNameLists();
    MovieList list;
    Check(list.LoadText(text, format) == 0);
    CheckList(list);

    // Read and written in runs of a few bytes and records, the text gives
    // the same list, names and file.
    {
        std::vector<std::string> onePass = Snapshot(list);
        FreeNameLists();
        listfile::SetRunBytes(1 + size % 64);
        listfile::SetRunRecords(1 + size % 3);
        MovieList inRuns;
        Check(inRuns.LoadText(text, format) == 0);
        std::string pieced, whole;
        int piecedResult = inRuns.BuildText(MovieList::kMainWriter, format, pieced);
        listfile::SetRunBytes(0);
        listfile::SetRunRecords(0);
        Check(Snapshot(inRuns) == onePass);
        Check(piecedResult == list.BuildText(MovieList::kMainWriter, format, whole) && pieced == whole);
    }

    // The writers either refuse the layout or write text that reads back.
    for (MovieList::Writer writer : {MovieList::kMainWriter, MovieList::kUpcomingWriter, MovieList::kNameOnlyWriter}) {
        std::string first;
        if (list.BuildText(writer, format, first) != 0) continue;
        if (writer != MovieList::kMainWriter || !wellFormed) continue;
        MovieList again;
        again.LoadText(first, format);
        CheckList(again);
        std::string second, third;
        Check(again.BuildText(writer, format, second) == 0);
        MovieList settled;
        settled.LoadText(second, format);
        Check(settled.BuildText(writer, format, third) == 0);
        Check(second == third);
    }

    // The sorted views hold every film once.
    for (int key = 0; key < 4; ++key) Check(list.FillSortedListBox(key, key % 2, nullptr).size() == list.Count());

    FreeNameLists();
    return 0;
}
