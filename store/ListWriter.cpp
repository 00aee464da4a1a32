// The list-file writer.
#include "store/ListWriter.h"

namespace listfile {

// Default texts are kept as views into `format`, so it must outlive the writer with its fields
// unchanged.
Writer::Writer(const FileFormat& format, const NameTable& table) : format_(format)
{
    slots_.reserve(format.fields.size());
    for (const FieldDef& def : format.fields) {
        int slot = FindSlot(table, def.name, kAnyCaseNames);
        // An unknown name still takes a place in both vectors, which keeps index i the same as in
        // format.fields.
        if (slot < 0) namesKnown_ = false;
        slots_.push_back(slot);
        asStored_.push_back(def.defaultText == "NOTNULL" ? std::string_view() : std::string_view(def.defaultText));
    }
}

void Writer::Grow(size_t bytes)
{
    size_t wanted = used_ + bytes;
    // Doubles until the bytes fit: with 250 used of 256, 300 more want 550, so 256 goes to 512,
    // then 1024.
    size_t size = text_.size() < 256 ? 256 : text_.size();
    while (size < wanted) size *= 2;
    if (text_.capacity() > size) size = text_.capacity();  // a Reserve made room already
    text_.resize(size);
}

void Writer::FieldWithDefault(std::string_view value, size_t i)
{
    Field(value.empty() ? std::string_view(format_.fields[i].defaultText) : value);
}

void Writer::AppendSubItem(std::string_view item)
{
    char* at = Room(item.size() + 2);
    at[0] = format_.FieldSubDelimit;
    if (!item.empty()) std::memcpy(at + 1, item.data(), item.size());
    at[item.size() + 1] = format_.FieldSubDelimit;
}

// No items leave just the two field delimiters, as Field writes for an empty value; an empty item
// still adds its own pair.
void Writer::FieldItems(const std::vector<std::string>& items)
{
    OpenField();
    for (const std::string& item : items) AppendSubItem(item);
    CloseField();
}

void Writer::EndRecord()
{
    char* at = Room(3);
    at[0] = format_.RowDelimit;
    at[1] = '\r';
    at[2] = '\n';
}

}  // namespace listfile
