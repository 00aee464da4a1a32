// The settings record over the list-file engine.
#include "store/Settings.h"

#include "store/ListFile.h"
#include "store/ListWriter.h"
#include "store/TextUtil.h"

// Reads a settings record into a Settings object and writes one back, with the field order taken
// from the FileFormat in both directions. Load hands each record of the file to ParseRecord, which
// turns a field's name into a slot number and switches on it; BuildText walks the writer's fields
// and switches on the same slots, and Save has it fill the text to be stored. The name table and
// the slot enum are shared by both directions and must stay in step. Colours pass through the
// setters and getters, so installed hooks take part in loading and saving.
Settings UserSettings;

// A pointer to a literal is set before any constructor runs, so UserSettings can copy it although
// it is defined above. A std::string here would still be unconstructed at that moment.
const char* const kDefaultIMDbSubdomain = "https://www.imdb.com/";

namespace {

// A name's place in this table is its slot number, so the enum below lists the same thirteen
// fields in the same order.
const listfile::NameTable kNames = {"NumberSystem",        "NumberCode",        "AssignMovieNumber",
                                    "AutoConvert",         "AutoSave",          "AutoIMDb",
                                    "IMDbSearch",          "IMDbSubdomain",     "IMDbTitleCorrection",
                                    "IMDbGenreCorrection", "IMDbAKACorrection", "GUITextColor",
                                    "GUIBackgroundColor"};
enum {
    kSlotNumberSystem,
    kSlotNumberCode,
    kSlotAssign,
    kSlotAutoConvert,
    kSlotAutoSave,
    kSlotAutoIMDb,
    kSlotIMDbSearch,
    kSlotSubdomain,
    kSlotTitleCorrection,
    kSlotGenreCorrection,
    kSlotAKACorrection,
    kSlotTextColor,
    kSlotBackgroundColor
};

// Indexed by the AssignMovieNumber value: 1 (kNumberById) is "NUMBER_BYID".
const char* const kAssignWords[] = {"NUMBER_BYALPHABET", "NUMBER_BYID", "NUMBER_MANUALLY"};

int16_t Flag(const std::string& text) { return static_cast<int16_t>(ParseDecimal(text)); }

// A colour as atoi reads it, kept as the unsigned 32-bit value it was stored as.
uint32_t Colour(const std::string& text) { return static_cast<uint32_t>(ParseDecimal64(text)); }

}  // namespace

Settings::Settings() : IMDbSubdomain(kDefaultIMDbSubdomain) {}

// The address becomes empty here, not the built-in one the constructor sets; SubdomainOrDefault
// still answers with the built-in one.
void Settings::Clear()
{
    IMDbSubdomain.clear();
    NumberCode.clear();
}

std::string Settings::SubdomainOrDefault() const
{
    // An empty value with the Default NULL leaves that word here; it is no
    // address either.
    if (IMDbSubdomain.empty() || listfile::IsNullMarker(IMDbSubdomain)) return kDefaultIMDbSubdomain;
    return IMDbSubdomain;
}

// An installed hook's answer wins over the copy, which follows only SetTextColor and not changes
// made in the window layer.
uint32_t Settings::TextColor() const { return hooks_.textColor ? hooks_.textColor() : textColor_; }
uint32_t Settings::BackgroundColor() const
{
    return hooks_.backgroundColor ? hooks_.backgroundColor() : backgroundColor_;
}

void Settings::SetTextColor(uint32_t colour)
{
    // The copy is updated even with a hook installed, so the getter has the last colour set here
    // if the hooks are later removed.
    textColor_ = colour;
    if (hooks_.setTextColor) hooks_.setTextColor(colour);
}

void Settings::SetBackgroundColor(uint32_t colour)
{
    backgroundColor_ = colour;
    if (hooks_.setBackgroundColor) hooks_.setBackgroundColor(colour);
}

void Settings::ParseRecord(std::string_view record, const FileFormat& format)
{
    listfile::SlotMap slots = listfile::MapReaderSlots(format, kNames, listfile::kExactNames);
    // A non-zero answer stops the record: the keys read so far keep their
    // new values, the rest their old ones.
    listfile::ForEachField(record, format, slots, [&](int slot, std::string_view raw, const FieldDef& def) {
        // A stored NULL keeps the setting. An empty value takes its Default
        // text whatever it is, the word NULL included (SubdomainOrDefault
        // never builds an address from that word).
        if (listfile::IsNullMarker(raw) && def.defaultText != "NOTNULL") return 0;
        std::string value;
        if (listfile::ExtractField(value, raw, def, listfile::kKeepNullText) != 0) return 1;
        switch (slot) {
        case kSlotNumberSystem:
            if (value == "DECIMAL_BASED")
                NumberSystem = kDecimalBased;
            else if (value == "CHARACTER_BASED")
                NumberSystem = kCharacterBased;
            else
                return 1;
            return 0;
        case kSlotAssign:
            // An unknown word leaves the old value and reading goes on, unlike NumberSystem and
            // IMDbSearch, where it stops the record.
            for (int16_t i = 0; i < 3; ++i)
                if (value == kAssignWords[i]) AssignMovieNumber = i;
            return 0;
        case kSlotIMDbSearch:
            if (value == "TITLE")
                IMDbSearch = kSearchByTitle;
            else if (value == "URL")
                IMDbSearch = kSearchByURL;
            else
                return 1;
            return 0;
        case kSlotAutoConvert: AutoConvert = Flag(value); return 0;
        case kSlotAutoSave: AutoSave = Flag(value); return 0;
        case kSlotAutoIMDb: AutoIMDb = Flag(value); return 0;
        case kSlotTitleCorrection: IMDbTitleCorrection = Flag(value); return 0;
        case kSlotGenreCorrection: IMDbGenreCorrection = Flag(value); return 0;
        case kSlotAKACorrection: IMDbAKACorrection = Flag(value); return 0;
        case kSlotNumberCode: NumberCode = value; return 0;
        case kSlotSubdomain: IMDbSubdomain = value; return 0;
        case kSlotTextColor: SetTextColor(Colour(value)); return 0;
        // Stands for kSlotBackgroundColor, the one slot without a case; a new slot needs its own
        // case or its text would be read as this colour.
        default: SetBackgroundColor(Colour(value)); return 0;
        }
    });
}

int Settings::Load(const std::string& path, const FileFormat& format)
{
    // Memory running out anywhere in the load is told and the load ends.
    return listfile::OrOutOfMemory([&] {
        // ParseRecord returns nothing, so a record stopped by a bad word does not change the
        // result of the load.
        return listfile::LoadRecords(path, format, [&](std::string_view record) { ParseRecord(record, format); });
    });
}

int Settings::BuildText(const FileFormat& format, std::string& text) const
{
    listfile::Writer writer(format, kNames);
    // Tested before anything is written: on 1, `text` is unchanged.
    if (!writer.NamesKnown()) return 1;
    writer.BeginRecord();
    for (size_t i = 0; i < writer.FieldCount(); ++i) {
        switch (writer.Slot(i)) {
        case kSlotNumberSystem: writer.Field(NumberSystem != 0 ? "CHARACTER_BASED" : "DECIMAL_BASED"); break;
        case kSlotAssign:
            // The range check keeps the index inside the three words; a value such as 3 is written
            // as an empty text.
            writer.Field(AssignMovieNumber >= 0 && AssignMovieNumber <= 2 ? kAssignWords[AssignMovieNumber] : "");
            break;
        case kSlotIMDbSearch: writer.Field(IMDbSearch != 0 ? "URL" : "TITLE"); break;
        case kSlotAutoConvert: writer.Field(std::to_string(AutoConvert)); break;
        case kSlotAutoSave: writer.Field(std::to_string(AutoSave)); break;
        case kSlotAutoIMDb: writer.Field(std::to_string(AutoIMDb)); break;
        case kSlotTitleCorrection: writer.Field(std::to_string(IMDbTitleCorrection)); break;
        case kSlotGenreCorrection: writer.Field(std::to_string(IMDbGenreCorrection)); break;
        case kSlotAKACorrection: writer.Field(std::to_string(IMDbAKACorrection)); break;
        case kSlotNumberCode: writer.FieldWithDefault(NumberCode, i); break;
        case kSlotSubdomain: writer.FieldWithDefault(IMDbSubdomain, i); break;
        // Asks the getter, not textColor_, so the colour the window layer holds now is the one
        // stored.
        case kSlotTextColor: writer.Field(std::to_string(TextColor())); break;
        default: writer.Field(std::to_string(BackgroundColor())); break;
        }
    }
    writer.EndRecord();
    text = writer.TakeText();
    return 0;
}

int Settings::Save(const std::string& path, const FileFormat& format) const
{
    return listfile::SaveText(path, [&](std::string& text) { return BuildText(format, text); });
}
