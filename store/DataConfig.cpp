// Reading "Config.ini": the tokenizer, the top-level statements, the blocks
// that give each data file its delimiters and fields, and the globals that
// hold the two sets of layouts.
#include "store/DataConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <new>

#include "platform/files.h"
#include "platform/ui.h"
#include "store/TextUtil.h"

// Both objects are built before kDataFileNames is reached further down, yet their constructor
// reads it. That works because a table of literal pointers is filled at compile time; as
// std::string objects it would still be unbuilt here. The layouts are not part of either object:
// parsing through Config or OldConfig fills the same global formats, chosen only by
// useOlderFormats.
DataConfig Config;
DataConfig OldConfig;

// A const at namespace scope is private to its source file unless declared extern first, so the
// extern line in the header is what lets other files link to this text.
const char* const kFaultyLayoutText = "Unable to use Config.ini; these layouts lose records:";

FileFormat MainListFormat, UpcomingFormat, BrokenLinkFormat, IMDbFormat, HistoryFormat, MediaFormat, QuarantineFormat,
    GimmeFormat, TrailerFormat, SettingsFormat, ExportTemplatesFormat;
FileFormat OldMainListFormat, OldUpcomingFormat, OldBrokenLinkFormat, OldIMDbFormat, OldHistoryFormat, OldMediaFormat,
    OldQuarantineFormat, OldGimmeFormat, OldTrailerFormat, OldSettingsFormat, OldExportTemplatesFormat;

namespace {

const char* const kConfigIniName = "Config.ini";
const char* const kMissingConfigText = "Unable to locate \"Config.ini\"";
const char* const kCorruptParametersText = "File parameters corrupt in Config.ini";
const char* const kFieldCountText = "Field number does not match number of fields in Config.ini";

// In index order: the position of a name is the index of its format.
const char* const kDataFileNames[kDataFileCount] = {
    "Frameshelf.dat", "Upcoming.dat", "BrokenLink.dat", "IMDb.dat",     "History.dat",         "Media.dat",
    "Quarantine.dat", "Gimme.dat",    "Trailer.dat",    "Settings.dat", "ExportTemplates.dat",
};

// FormatOf indexes this table and kOlderSet with the same number that finds a name in
// kDataFileNames. An entry out of step with DataFileIndex would parse one file's block into
// another file's layout.
FileFormat* const kCurrentSet[kDataFileCount] = {
    &MainListFormat,   &UpcomingFormat, &BrokenLinkFormat, &IMDbFormat,     &HistoryFormat,         &MediaFormat,
    &QuarantineFormat, &GimmeFormat,    &TrailerFormat,    &SettingsFormat, &ExportTemplatesFormat,
};

FileFormat* const kOlderSet[kDataFileCount] = {
    &OldMainListFormat, &OldUpcomingFormat, &OldBrokenLinkFormat,      &OldIMDbFormat,
    &OldHistoryFormat,  &OldMediaFormat,    &OldQuarantineFormat,      &OldGimmeFormat,
    &OldTrailerFormat,  &OldSettingsFormat, &OldExportTemplatesFormat,
};

// The statement is shown as the tokenizer gathered it: without blanks, and without its stop
// character when the stop itself was the error.
void ShowStatementError(const std::string& statement)
{
    ui::ShowError("Unable to read Config.ini; There is an error surrounding this statement: \"" + statement + "\"");
}

// The next statement of the config's text, as the blocks read them: 0 a
// statement, 1 a tokenizer failure (reported), 2 the text has ended.
int NextBlockStatement(DataConfig& config)
{
    if (config.cursor < 0) config.cursor = 0;
    if (config.cursor >= config.textLength) return 2;
    if (ReadConfigStatement(config.statementBuffer, config.configText, config.textLength, config.cursor) != 0) {
        ShowStatementError(config.statementBuffer);
        return 1;
    }
    // A lone ';' comes back as ";", so an empty statement can only mean that nothing but blanks
    // and comments was left.
    return config.statementBuffer.empty() ? 2 : 0;
}

// One header statement into the format: false when it is none of the four.
bool TakeHeaderStatement(FileFormat& format, const std::string& statement)
{
    // Every statement here ends with the ';' that stopped it.
    if (StartsWithNoCase(statement, "RowDelimit=") && statement.size() >= 13) {
        // "RowDelimit=" takes indexes 0 to 10, so in "RowDelimit=~;" the delimiter is at 11 and
        // the size is 13. A shorter statement has no value and is refused; characters after the
        // first one are ignored.
        format.RowDelimit = statement[11];
        return true;
    }
    if (StartsWithNoCase(statement, "FieldDelimit=") && statement.size() >= 15) {
        format.FieldDelimit = statement[13];
        return true;
    }
    if (StartsWithNoCase(statement, "FieldSubDelimit=") && statement.size() >= 18) {
        format.FieldSubDelimit = statement[16];
        return true;
    }
    // The two sizes allow one or two digits after the 12 characters of the keyword:
    // "FieldNumber=7;" has 14 and "FieldNumber=12;" has 15. "FieldNumber=100;" has 16 and is
    // refused, so the number cannot exceed 99.
    if (StartsWithNoCase(statement, "FieldNumber=") && (statement.size() == 14 || statement.size() == 15)) {
        // Only digits: a sign would turn into a huge unsigned count.
        uint16_t number = 0;
        for (size_t i = 12; i + 1 < statement.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(statement[i]))) return false;
            number = static_cast<uint16_t>(number * 10 + (statement[i] - '0'));
        }
        format.FieldNumber = number;
        return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// The tokenizer

void SkipConfigComment(const std::string& text, int32_t textLength, int32_t& cursor)
{
    // The cursor stops on the line feed, not after it. The tokenizer then drops the line feed as a
    // blank and still finds it just before the next character, which is how a second comment line
    // directly below is recognized.
    int32_t end = std::min<int32_t>(textLength, static_cast<int32_t>(text.size()));
    while (cursor < end && text[cursor] != '\n') ++cursor;
}

// Gathers characters up to ';' or '>' and appends that stop, so callers can tell a tag from a
// plain statement by its last character. On failure the statement keeps what was gathered, for the
// error message.
int ReadConfigStatement(std::string& statement, const std::string& text, int32_t textLength, int32_t& cursor)
{
    statement.clear();
    int32_t end = std::min<int32_t>(textLength, static_cast<int32_t>(text.size()));
    if (cursor < 0) cursor = 0;
    while (cursor < end) {
        char c = text[cursor];
        if (c == ';' || c == '>') break;
        // Only a '#' in the first column opens a comment; after a blank or inside a statement it
        // is an ordinary character. A ';' within a comment ends nothing, because the whole line is
        // skipped.
        if (c == '#' && (cursor == 0 || text[cursor - 1] == '\n')) {
            SkipConfigComment(text, end, cursor);
            continue;
        }
        // Blanks go wherever they stand, even inside names: "Order = 3" reads as "Order=3", and a
        // statement may run over several lines.
        if (c != ' ' && c != '\t' && c != '\n') statement += c;
        ++cursor;
    }
    bool isTag = !statement.empty() && statement[0] == '<';
    if (cursor >= end) {
        // Only blanks and comments may follow the last statement.
        return statement.empty() ? 0 : 1;
    }
    char stop = text[cursor];
    ++cursor;  // past the stop, whatever follows, so that no caller can loop on it
    if (stop == '>') {
        // The stop must suit the opening: '>' closes only what began with '<', and a tag that
        // meets ';' first was left open.
        if (!isTag) return 1;
        statement += '>';
        return 0;
    }
    if (isTag) return 1;
    statement += ';';
    return 0;
}

// ---------------------------------------------------------------------------
// FileFormat

const FieldDef* FileFormat::FindField(const std::string& name) const
{
    // The pointer leads into the vector, so adding a field or clearing the format makes it
    // invalid. Of two fields with the same name, the one with the lower Order is found.
    for (const FieldDef& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

void FileFormat::Clear()
{
    FreeFieldDefs();
    RowDelimit = FieldDelimit = FieldSubDelimit = '0';
    FieldNumber = 0;
}

// Splits what follows "FieldName=" at '|' and ';'. The parts may come in any order: one without a
// known keyword is taken as the name, and a repeated part replaces the earlier one.
int FileFormat::AddFieldDef(const std::string& statement)
{
    if (!StartsWithNoCase(statement, "FieldName=")) return 2;
    std::string name, orderText, defaultText;
    bool hasName = false, hasOrder = false, hasDefault = false;
    size_t start = 10;  // after "FieldName="
    // The loop also runs with start equal to the size, where the part after the final ';' is empty
    // and ignored. An empty "Default=" still counts as given, since the flags record presence and
    // not content.
    while (start <= statement.size()) {
        size_t stop = statement.find_first_of("|;", start);
        if (stop == std::string::npos) stop = statement.size();
        std::string part = statement.substr(start, stop - start);
        if (StartsWithNoCase(part, "Order=")) {
            orderText = part.substr(6);
            hasOrder = true;
        } else if (StartsWithNoCase(part, "Default=")) {
            defaultText = part.substr(8);
            hasDefault = true;
        } else if (!part.empty()) {
            name = part;
            hasName = true;
        }
        start = stop + 1;
    }
    if (!hasName || !hasOrder || !hasDefault) return 2;

    int64_t order = ParseDecimal64(orderText);
    // Clamped before the cast so that an absurd Order cannot wrap into a valid one: 65536 would
    // become 0, but as 32767 it is still caught by LayoutProblems.
    order = std::max<int64_t>(INT16_MIN, std::min<int64_t>(INT16_MAX, order));
    try {
        FieldDef field;
        field.name = name;
        field.defaultText = defaultText;
        field.order = static_cast<int16_t>(order);
        // After every field of lower or equal Order: equal Orders keep the
        // order of Config.ini.
        auto at = std::upper_bound(fields.begin(), fields.end(), field.order,
                                   [](int16_t value, const FieldDef& other) { return value < other.order; });
        fields.insert(at, std::move(field));
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
        return 1;
    }
    return 0;
}

int FileFormat::ParseHeader(DataConfig& config)
{
    // The four statements may come in any order. One given twice uses up a turn, so another stays
    // unset and the check below reports it, as it does when the text ends early.
    for (int taken = 0; taken < 4; ++taken) {
        int next = NextBlockStatement(config);
        if (next == 1) return 1;
        if (next == 2) break;
        if (!TakeHeaderStatement(*this, config.statementBuffer)) {
            ShowStatementError(config.statementBuffer);
            return 1;
        }
    }
    // '0' doubles as the mark for "not set", so a block that really names '0' as a delimiter is
    // refused here too.
    if (RowDelimit == '0' || FieldDelimit == '0' || FieldSubDelimit == '0' || FieldNumber == 0) {
        ui::ShowError(kCorruptParametersText);
        return 1;
    }
    return ParseFields(config);
}

int FileFormat::ParseFields(DataConfig& config)
{
    // Counts this block's statements and not the size of the list, which may hold fields from
    // before. Statements that are neither a field nor "<EndFile>" are skipped, so if "<EndFile>"
    // is missing, the fields of the next block are counted here as well.
    unsigned count = 0;
    for (;;) {
        int next = NextBlockStatement(config);
        if (next == 1) return 1;
        if (next == 2) return 0;  // a last block may end with the text
        const std::string& statement = config.statementBuffer;
        if (StartsWithNoCase(statement, "FieldName=")) {
            ++count;
            if (AddFieldDef(statement) == 2) {
                // Without its Order a field would silently take position 0.
                ShowStatementError(statement);
                return 1;
            }
        } else if (EqualsNoCase(statement, "<EndFile>")) {
            if (count != FieldNumber) {
                ui::ShowError(kFieldCountText);
                return 1;
            }
            return 0;
        }
    }
}

// ---------------------------------------------------------------------------
// DataConfig

DataConfig::DataConfig()
{
    for (int i = 0; i < kDataFileCount; ++i) dataFileNames[i] = kDataFileNames[i];
}

int DataConfig::SetProgramFolder(const std::string& modulePath)
{
    size_t slash = modulePath.rfind('\\');
    if (slash == std::string::npos) return 1;
    // The backslash is kept: "C:\Films\app.exe" gives "C:\Films\".
    dataFolder = modulePath.substr(0, slash + 1);
    return 0;
}

int DataConfig::FindProgramFolder()
{
    std::string modulePath;
    // A path of 260 characters or more may have been cut short.
    if (!files::ModulePath(modulePath, 259)) return 1;
    return SetProgramFolder(modulePath);
}

void DataConfig::SetConfigText(const std::string& text)
{
    size_t end = text.find('\0');
    if (end == std::string::npos) end = text.size();
    // Editors that save as UTF-8 put a byte-order mark first; left in, it
    // would hide the first statement or comment.
    size_t begin = text.compare(0, 3, "\xEF\xBB\xBF") == 0 && end >= 3 ? 3 : 0;
    configText.clear();
    configText.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        // Only the CR of a CR LF pair is dropped; a lone CR stays in the text and would become
        // part of a statement.
        if (text[i] == '\r' && i + 1 < end && text[i + 1] == '\n') continue;
        configText += text[i];
    }
    statementBuffer.clear();
    // No statement can be longer than the text, so the space is taken here, where LoadConfigIni
    // can still report a lack of memory.
    statementBuffer.reserve(configText.size() + 1);
    textLength = static_cast<int32_t>(configText.size());
}

int DataConfig::LoadConfigIni(const std::string& folder)
{
    std::string path = folder.empty() ? std::string(kConfigIniName) : files::JoinPath(folder, kConfigIniName);
    std::string bytes;
    // An oversized file is treated as a failed allocation, so both end in the same handler. It
    // empties the text, which leaves ParseConfigIni nothing to read.
    try {
        if (!files::ReadWholeFile(path, bytes)) {
            ui::ShowError(kMissingConfigText);
            return 1;
        }
        // The cursor and the length are 32-bit.
        if (bytes.size() >= static_cast<size_t>(INT32_MAX)) throw std::bad_alloc();
        SetConfigText(bytes);
    } catch (const std::bad_alloc&) {
        configText.clear();
        statementBuffer.clear();
        textLength = 0;
        ui::ShowOutOfMemory();
        return 1;
    }
    return 0;
}

// This loop and the block parsers share one cursor: InterpretStatement reads a whole block through
// it, and the loop goes on behind "<EndFile>". The first failure ends the parse, and layouts
// filled before it stay filled.
int DataConfig::ParseConfigIni(int useOlderFormats)
{
    if (cursor < 0) cursor = 0;
    // The tokenizer stops at the real end of the text. With a larger textLength it would return
    // empty statements there without moving the cursor, and the loop below would never end.
    textLength = std::min<int32_t>(textLength, static_cast<int32_t>(configText.size()));
    while (cursor < textLength) {
        if (ReadConfigStatement(statementBuffer, configText, textLength, cursor) != 0) {
            ShowStatementError(statementBuffer);
            return 1;
        }
        // The buffer is read again by the block, so the statement is copied.
        if (InterpretStatement(std::string(statementBuffer), useOlderFormats) != 0) return 1;
    }
    return 0;
}

int DataConfig::InterpretStatement(const std::string& statement, int useOlderFormats)
{
    if (StartsWithNoCase(statement, "ListExchangeProtocol=")) {
        ListExchangeProtocol = static_cast<uint16_t>(ParseDecimal64(std::string_view(statement).substr(21)));
        return 0;
    }
    if (StartsWithNoCase(statement, "ExchangePort=")) {
        int64_t port = ParseDecimal64(std::string_view(statement).substr(13));
        // Port 0, negative numbers and anything above 65535 fall back to the default:
        // "ExchangePort=70000;" gives 2000 rather than a wrapped 4464.
        ExchangePort = port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : kDefaultExchangePort;
        return 0;
    }
    // Unknown statements are passed over without a message. The contents of a block for an unknown
    // file go the same way, one statement at a time.
    if (!StartsWithNoCase(statement, "<IfFile/")) return 0;

    // In "<IfFile/Upcoming.dat/>" the name starts at index 8 and the second '/' is at 20, which
    // gives the 12 characters "Upcoming.dat". Unlike the keyword, the name must match in letter
    // case.
    size_t second = statement.find('/', 8);
    if (second == std::string::npos) {
        // Without its second '/' the name cannot be told from what follows it.
        ShowStatementError(statement);
        return 1;
    }
    std::string name = statement.substr(8, second - 8);
    for (int i = 0; i < kDataFileCount; ++i) {
        if (dataFileNames[i] != name) continue;
        // FormatOf takes any value other than 1 as the current set, so without this test a stray
        // value would overwrite the current layouts.
        if (useOlderFormats != 0 && useOlderFormats != 1) return 0;
        return FormatOf(i, useOlderFormats).ParseHeader(*this);
    }
    return 0;
}

// Drops only the text and what was read from it into this object. The data folder, the file names
// and the parsed global layouts remain, so the text can go once parsing is done. Resetting the
// cursor matters before another load, because loading does not rewind it.
void DataConfig::Reset()
{
    configText.clear();
    configText.shrink_to_fit();
    statementBuffer.clear();
    statementBuffer.shrink_to_fit();
    cursor = 0;
    textLength = 0;
    ListExchangeProtocol = 0;
    ExchangePort = kDefaultExchangePort;
}

std::string DataConfig::DataFilePath(int index) const
{
    if (index < 0 || index >= kDataFileCount) return std::string();
    return files::JoinPath(dataFolder, dataFileNames[index]);
}

std::string DataConfig::DataPath(const std::string& name) const { return files::JoinPath(dataFolder, name); }

// ---------------------------------------------------------------------------
// The two sets

FileFormat& FormatOf(int index, int useOlderFormats)
{
    if (index < 0 || index >= kDataFileCount) {
        // Static because the caller gets a reference that must outlive the call. It is cleared on
        // each use, so nothing written through an earlier reference is seen, but all such callers
        // share the one object.
        static FileFormat spare;
        spare.Clear();
        return spare;
    }
    return useOlderFormats == 1 ? *kOlderSet[index] : *kCurrentSet[index];
}

void ClearFormats(int useOlderFormats)
{
    // Parsing adds to what a format already holds. Without this step a second parse into the same
    // set would append its fields to the old ones, and CheckLayouts would find more fields than
    // FieldNumber.
    for (int i = 0; i < kDataFileCount; ++i) FormatOf(i, useOlderFormats).Clear();
}

namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

std::vector<std::string> LayoutProblems(int index, const FileFormat& format)
{
    std::vector<std::string> problems;
    // This is the state Clear leaves. Returning at once avoids a string of further complaints that
    // would all follow from the missing block.
    if (format.RowDelimit == '0' && format.FieldDelimit == '0' && format.FieldSubDelimit == '0' &&
        format.FieldNumber == 0 && format.fields.empty()) {
        problems.push_back("it has no block");
        return problems;
    }
    // The tokenizer drops blanks, TABs and line feeds and stops at ';' and '>', so none of these
    // can be given as a delimiter in Config.ini; '0' means unset.
    auto unusable = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';' || c == '>' || c == '0';
    };
    const char delimiters[3] = {format.RowDelimit, format.FieldDelimit, format.FieldSubDelimit};
    for (char c : delimiters)
        if (unusable(c)) {
            problems.push_back("a delimiter is unset, a blank, a TAB, a line end, ';', '>' or '0'");
            break;
        }
    if (delimiters[0] == delimiters[1] || delimiters[0] == delimiters[2] || delimiters[1] == delimiters[2])
        problems.push_back("its three delimiters are not all different");
    if (format.FieldNumber == 0 || format.FieldNumber > 99) problems.push_back("FieldNumber is not 1 to 99");
    // ParseFields does not compare the counts when the text ends before "<EndFile>", so a block
    // cut short that way is caught here.
    if (format.fields.size() != format.FieldNumber)
        problems.push_back("it has " + std::to_string(format.fields.size()) + " fields where FieldNumber says " +
                           std::to_string(format.FieldNumber));
    // The writers put the fields one after another and the readers count
    // delimiters up to a field's Order: any other Orders lose fields.
    bool ordered = true;
    // AddFieldDef keeps the list sorted, so comparing each Order with its index is enough. Orders
    // 0, 1, 1 fail at index 2, a gap as in 0, 2 fails at index 1, and a list starting at 1 fails
    // at index 0.
    for (size_t i = 0; i < format.fields.size(); ++i)
        if (format.fields[i].order != static_cast<int>(i)) ordered = false;
    if (!ordered)
        problems.push_back("the Orders of its fields are not 0 to " +
                           std::to_string(static_cast<int>(format.fields.size()) - 1) + ", each once");
    for (const FieldDef& field : format.fields) {
        if (field.name.empty()) {
            problems.push_back("a field has no name");
            break;
        }
    }
    // Like the other field checks, this one stops at the first offender, so the message names one
    // field even when several are at fault.
    for (const FieldDef& field : format.fields) {
        bool bad = false;
        for (const std::string* text : {&field.name, &field.defaultText})
            for (char c : *text)
                if (c == ' ' || c == '\t' || c == '\n' || c == ';' || c == '|' || c == format.RowDelimit ||
                    c == format.FieldDelimit || c == format.FieldSubDelimit)
                    bad = true;
        if (bad) {
            problems.push_back("the name or Default of " + field.name + " holds a blank, ';', '|' or a delimiter");
            break;
        }
    }
    // The writers find a field's value by its name, whatever its letter
    // case: a name given twice writes one value at both places, and a
    // record whose value was empty at one of them is lost at the next read.
    for (size_t i = 0; i < format.fields.size(); ++i) {
        bool twice = false;
        // Each name is compared with the earlier ones only, so the later of the pair is reported:
        // "Title" followed by "title" gives "title is named twice". Empty names are left out
        // because they were reported above.
        for (size_t j = 0; j < i && !twice; ++j) twice = EqualsNoCase(format.fields[i].name, format.fields[j].name);
        if (twice && !format.fields[i].name.empty()) {
            problems.push_back(format.fields[i].name + " is named twice");
            break;
        }
    }
    if (index == kUpcomingFile && format.FieldNumber != 2) problems.push_back("it needs exactly 2 fields");
    if (index == kMainListFile && format.FieldNumber == 2) problems.push_back("it must not have exactly 2 fields");
    return problems;
}

// The config supplies only the file names for the message; the layouts come from the global set.
// All faults are gathered first, so the user sees one message with a line such as "Upcoming.dat":
// it has no block.
int CheckLayouts(const DataConfig& config, int useOlderFormats)
{
    std::string faults;
    for (int index = 0; index < kDataFileCount; ++index) {
        std::vector<std::string> problems = LayoutProblems(index, FormatOf(index, useOlderFormats));
        if (problems.empty()) continue;
        faults += "\n" + Quoted(config.dataFileNames[index]) + ": ";
        for (size_t i = 0; i < problems.size(); ++i) faults += (i ? "; " : "") + problems[i];
        faults += ".";
    }
    if (faults.empty()) return 0;
    ui::ShowError(std::string(kFaultyLayoutText) + faults);
    return 1;
}
