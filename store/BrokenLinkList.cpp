// The free movie numbers over the list-file engine.
#include "store/BrokenLinkList.h"

#include "store/ListFile.h"
#include "store/ListWriter.h"
#include "store/TextUtil.h"
#include "store/MovieList.h"

// Keeps movie numbers in an ordered set and moves them between memory and a delimited text.
// Loading cuts the text into records and hands each to ParseRecord, which inserts its number;
// saving goes through BuildText, which writes the set back in ascending order.
// ConnectFreeNumbersToMovieLists ties this one global object to the movie lists through hooks.
BrokenLinkList FreeMovieNumbers;

namespace {
const listfile::NameTable kNames = {"MovieNumber"};
}

void BrokenLinkList::Insert(int32_t number) { numbers_.insert(number); }

int32_t BrokenLinkList::PopSmallest()
{
    if (numbers_.empty()) return 0;
    int32_t smallest = *numbers_.begin();
    // The set is sorted, so its first element is the smallest: from {3, 7, 12} this takes 3 and
    // leaves {7, 12}.
    numbers_.erase(numbers_.begin());
    return smallest;
}

void BrokenLinkList::ParseRecord(std::string_view text, const FileFormat& format, const std::vector<int>& slots)
{
    std::string number;
    bool named = false;
    // A non-zero result keeps the record's number out of the set, but is not passed on to the
    // caller.
    int result = listfile::ForEachField(text, format, slots, [&](int, std::string_view value, const FieldDef& def) {
        named = true;
        return listfile::ExtractField(number, value, def, listfile::kKeepNullText);
    });
    // A layout without "MovieNumber" names no number: nothing to insert.
    if (result == 0 && named) Insert(ParseDecimal(number));
}

int BrokenLinkList::Load(const std::string& path, const FileFormat& format)
{
    return listfile::LoadListFile(*this, &BrokenLinkList::ParseRecord, path, format, kNames);
}

int BrokenLinkList::LoadText(std::string_view text, const FileFormat& format)
{
    return listfile::LoadListText(*this, &BrokenLinkList::ParseRecord, text, format, kNames);
}

int BrokenLinkList::BuildText(const FileFormat& format, std::string& text) const
{
    listfile::Writer writer(format, kNames);
    // An empty list passes even when the layout lacks the name. On failure `text` stays untouched.
    if (!numbers_.empty() && !writer.NamesKnown()) return 1;
    for (int32_t number : numbers_) {
        std::string value = std::to_string(number);
        writer.BeginRecord();
        for (size_t i = 0; i < writer.FieldCount(); ++i) writer.Field(value);
        writer.EndRecord();
    }
    text = writer.TakeText();
    return 0;
}

int BrokenLinkList::Save(const std::string& path, const FileFormat& format) const
{
    return listfile::SaveText(path, [&](std::string& text) { return BuildText(format, text); });
}

void ConnectFreeNumbersToMovieLists()
{
    FreeNumberHooks hooks;
    // The hooks capture nothing and name the global, so other BrokenLinkList objects are
    // unaffected.
    hooks.insert = [](int32_t number) { FreeMovieNumbers.Insert(number); };
    hooks.contains = [](int32_t number) { return FreeMovieNumbers.Contains(number); };
    SetFreeNumberHooks(std::move(hooks));
}
