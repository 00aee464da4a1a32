// The writer of the list files: builds the text of a file record by record,
// in the fields and Order its FileFormat lists, for the save tail
// (listfile::SaveText) to commit.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "store/ListFile.h"

namespace listfile {

// Builds the text of a file record by record. The FieldDefs of the format are
// matched against the writer's table ignoring letter case.
class Writer {
public:
    Writer(const FileFormat& format, const NameTable& table);

    // False when a FieldDef names a field the writer does not know; the save
    // must then stop (FailUnknownFieldName) unless no record is written.
    bool NamesKnown() const { return namesKnown_; }
    size_t FieldCount() const { return slots_.size(); }
    // The writer slot of FieldDef i (-1 when unknown) and the FieldDef itself.
    int Slot(size_t i) const { return slots_[i]; }
    const FieldDef& Def(size_t i) const { return format_.fields[i]; }

    void BeginRecord() { *Room(1) = format_.RowDelimit; }
    // One field: FieldDelimit, the value, FieldDelimit.
    void Field(std::string_view value)
    {
        char* at = Room(value.size() + 2);
        at[0] = format_.FieldDelimit;
        if (!value.empty()) std::memcpy(at + 1, value.data(), value.size());
        at[value.size() + 1] = format_.FieldDelimit;
    }
    // A slot written "as stored": an empty value writes the Default text of
    // FieldDef i, or nothing when that Default is "NOTNULL", so that a file
    // always reads back as it was written.
    void FieldAsStored(std::string_view value, size_t i) { Field(value.empty() ? asStored_[i] : value); }
    // A slot written "or the Default": an empty value writes the Default text
    // of FieldDef i, whatever it is.
    void FieldWithDefault(std::string_view value, size_t i);
    // A multi-valued field: each item framed by FieldSubDelimit on both sides.
    void FieldItems(const std::vector<std::string>& items);
    void EndRecord();

    const std::string& Text() const
    {
        text_.resize(used_);
        return text_;
    }
    // Hands the text over without a copy; the writer is then empty.
    std::string TakeText()
    {
        text_.resize(used_);
        used_ = 0;
        return std::move(text_);
    }
    // Room for `bytes` of text in all, so a large file is not regrown.
    void Reserve(size_t bytes) { text_.reserve(bytes); }
    size_t Size() const { return used_; }

    // Appends raw bytes inside the current field (between Field-less calls:
    // OpenField, Append..., CloseField) for classes that stream a value.
    void OpenField() { *Room(1) = format_.FieldDelimit; }
    void Append(std::string_view bytes)
    {
        if (!bytes.empty()) std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    }
    void AppendSubItem(std::string_view item);
    void CloseField() { *Room(1) = format_.FieldDelimit; }

private:
    // `bytes` more at the end of the text, for the caller to fill. The text
    // is kept longer than what was written (used_), so that small writes
    // are stores, not calls; Text and TakeText cut it to what was written.
    char* Room(size_t bytes)
    {
        if (text_.size() - used_ < bytes) Grow(bytes);
        char* at = &text_[used_];
        used_ += bytes;
        return at;
    }
    void Grow(size_t bytes);

    const FileFormat& format_;
    std::vector<int> slots_;
    // What an empty "as stored" slot of FieldDef i writes: its Default, or
    // nothing for "NOTNULL".
    std::vector<std::string_view> asStored_;
    bool namesKnown_ = true;
    mutable std::string text_;
    size_t used_ = 0;
};

// A writer of many records reserves its whole text once it has written this
// many, from their size; EstimatedSize is that guess with a margin.
const size_t kSizingRecords = 256;
inline size_t EstimatedSize(size_t bytesSoFar, size_t recordsSoFar, size_t records)
{
    size_t perRecord = recordsSoFar ? bytesSoFar / recordsSoFar + 1 : 0;
    return perRecord * records + perRecord * records / 8 + 4096;
}

// The text of a list whose records are a key and its items (a film's
// trailer paths, a template group's folders): the fields of slot `keySlot`
// take keyOf(record), every other field itemsOf(record). 1 when the format
// names a field the writer does not know and there is a record to write.
template <class Records, class KeyOf, class ItemsOf>
int BuildKeyedItemsText(const FileFormat& format, const NameTable& names, int keySlot, const Records& records,
                        KeyOf&& keyOf, ItemsOf&& itemsOf, std::string& text)
{
    Writer writer(format, names);
    if (!records.empty() && !writer.NamesKnown()) return 1;
    for (const auto& record : records) {
        writer.BeginRecord();
        for (size_t i = 0; i < writer.FieldCount(); ++i) {
            if (writer.Slot(i) == keySlot)
                writer.Field(keyOf(record));
            else
                writer.FieldItems(itemsOf(record));
        }
        writer.EndRecord();
    }
    text = writer.TakeText();
    return 0;
}

}  // namespace listfile
