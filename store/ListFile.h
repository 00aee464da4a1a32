// The delimited list-file format shared by every data file: reading a whole
// file into records, locating a record's fields by Order, the empty-value and
// NULL-marker rules, and the checked save through "Temp.dat".
//
// A list class supplies only its name table, its NULL rule, its slot mapping
// and how it writes each slot. A typical class:
//
//   static const listfile::NameTable kNames = {"MovieNumber"};
//
//   int BrokenLinkList::Load(const std::string& path, const FileFormat& format) {
//       listfile::SlotMap slots = listfile::MapReaderSlots(format, kNames, listfile::kExactNames);
//       return listfile::LoadRecords(path, format, [&](std::string_view record) {
//           ParseRecord(record, format, slots);            // result does not stop the load
//       });
//   }
//   int BrokenLinkList::ParseRecord(std::string_view record, const FileFormat& format,
//                                   const listfile::SlotMap& slots) {
//       std::string number;
//       int result = listfile::ForEachField(record, format, slots,
//           [&](int slot, std::string_view value, const FieldDef& def) {
//               return listfile::ExtractField(number, value, def, listfile::kKeepNullText);
//           });
//       if (result != 0) return 1;                         // required field empty: dropped
//       Insert(listfile::ParseDecimal(number));
//       return 0;
//   }
//   int BrokenLinkList::Save(const FileFormat& format) {
//       listfile::Writer writer(format, kNames);
//       if (head && !writer.NamesKnown()) return listfile::FailUnknownFieldName();
//       for (node ...) {
//           writer.BeginRecord();
//           for (size_t i = 0; i < writer.FieldCount(); ++i) writer.Field(std::to_string(node->number));
//           writer.EndRecord();
//       }
//       return listfile::Commit(Config.DataFilePath(kBrokenLinkFile), writer.Text());
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/DataConfig.h"

namespace listfile {

// A class's field names, in the order that maps each name to a slot: the
// index of a name in the table is its slot number.
using NameTable = std::vector<const char*>;

// How a reader matches the names of Config.ini against its table. Writers
// always ignore letter case.
enum NameMatch { kExactNames = 0, kAnyCaseNames = 1 };

// Whether a reader treats the whole value "NULL" (any letter case) as an
// empty slot.
enum NullRule { kKeepNullText = 0, kNullMarksEmpty = 1 };

// The slot of each FieldDef of a format, in the format's order; -1 for a name
// that is not in the table (the reader skips it).
using SlotMap = std::vector<int>;

// The slot of `name` in `table`, or -1.
int FindSlot(const NameTable& table, const std::string& name, NameMatch match);

// The reader's slots for every FieldDef of `format`; build it once per load.
SlotMap MapReaderSlots(const FileFormat& format, const NameTable& table, NameMatch match);

// Reads the whole file at `path` and calls `onRecord` with the text of every
// record (the bytes strictly between an opening and a closing RowDelimit; a
// NUL byte ends the text). 0 when the file was read, missing, empty or could
// not be read; 1 when memory ran out (message shown).
int LoadRecords(const std::string& path, const FileFormat& format,
                const std::function<void(std::string_view record)>& onRecord);

// The same splitting, on text already in memory (fuzzing, exchange buffers).
void SplitRecords(std::string_view text, char rowDelimit,
                  const std::function<void(std::string_view record)>& onRecord);

// Locates the fields of one record by Order. Fields must be asked for in the
// format's order (ascending Order); equal Orders give the same field. A field
// that the record lacks (too few FieldDelimits, or a negative Order) is empty.
class FieldLocator {
public:
    FieldLocator(std::string_view record, char fieldDelimit);
    std::string_view Value(int order);

private:
    std::string_view record_;
    char delimit_;
    size_t scan_ = 0;  // the opening delimiter of the last located field
    size_t close_ = std::string_view::npos;  // its closing one, when it has one
    int lastOrder_ = 0;
};

// Walks the FieldDefs of `format` over `record`; for every FieldDef with a
// slot (slots[i] >= 0) calls fill(slot, value, def). The first fill that
// returns non-zero ends the walk with 1; otherwise 0.
int ForEachField(std::string_view record, const FileFormat& format, const SlotMap& slots,
                 const std::function<int(int slot, std::string_view value, const FieldDef& def)>& fill);

// The value rule shared by every reader. A non-empty value: the slot is left
// empty when nullRule is kNullMarksEmpty and the value is "NULL" in any
// letter case, else receives the value. An empty value: 1 when the Default is
// exactly "NOTNULL" (required field missing), else the slot receives the
// Default text. 0 when the slot was handled.
int ExtractField(std::string& slot, std::string_view value, const FieldDef& def, NullRule nullRule);

// True when `value` is the NULL marker (the four letters, any letter case).
bool IsNullMarker(std::string_view value);

// A decimal number as the lists store it (movie ids, free numbers): optional
// blanks and sign, then digits up to the first other character; no digits
// give 0; values beyond 32 bits are clamped.
int32_t ParseDecimal(std::string_view text);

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

    void BeginRecord();
    // One field: FieldDelimit, the value, FieldDelimit.
    void Field(std::string_view value);
    // A slot written "as stored": an empty value writes the Default text of
    // FieldDef i, or nothing when that Default is "NOTNULL", so that a file
    // always reads back as it was written.
    void FieldAsStored(std::string_view value, size_t i);
    // A slot written "or the Default": an empty value writes the Default text
    // of FieldDef i, whatever it is.
    void FieldWithDefault(std::string_view value, size_t i);
    // A multi-valued field: each item framed by FieldSubDelimit on both sides.
    void FieldItems(const std::vector<std::string>& items);
    void EndRecord();

    const std::string& Text() const { return text_; }

    // Appends raw bytes inside the current field (between Field-less calls:
    // OpenField, Append..., CloseField) for classes that stream a value.
    void OpenField() { text_ += format_.FieldDelimit; }
    void Append(std::string_view bytes) { text_.append(bytes.data(), bytes.size()); }
    void AppendSubItem(std::string_view item);
    void CloseField() { text_ += format_.FieldDelimit; }

private:
    const FileFormat& format_;
    std::vector<int> slots_;
    bool namesKnown_ = true;
    std::string text_;
};

// The message of a save that meets a field name it does not know.
extern const char* const kInvalidFieldNameText;
// The message of a save whose writing or replacing failed.
extern const char* const kSaveFailedText;

// Shows kInvalidFieldNameText and returns 1; the destination stays as it was.
int FailUnknownFieldName();

// Writes `text` into "Temp.dat" of the data folder, checks every write and the
// close, then replaces `path` by it in one step. 0 done; 1 when anything
// failed (kSaveFailedText shown, `path` left whole, "Temp.dat" removed).
int Commit(const std::string& path, const std::string& text);

// The scratch file every save goes through.
std::string ScratchPath();

}  // namespace listfile
