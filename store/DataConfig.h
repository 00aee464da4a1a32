// Data-file layouts: the record layout of every data file, read from
// "Config.ini" into one FileFormat per file, and the data folder and file
// names of the active profile.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One field of a data file's layout.
struct FieldDef {
    std::string name;         // as written in Config.ini, blanks removed
    std::string defaultText;  // "NOTNULL" marks a required field
    int16_t order = 0;        // 0-based position inside a record
};

class DataConfig;

// The layout of one data file: its fields in ascending Order (equal Orders
// keep the order of Config.ini) and its three delimiters ('0' = not set).
class FileFormat {
public:
    FileFormat() = default;
    ~FileFormat() { FreeFieldDefs(); }
    FileFormat(const FileFormat&) = delete;
    FileFormat& operator=(const FileFormat&) = delete;

    // Reads a block's four header statements, then its fields. 0 done,
    // 1 failure (message shown).
    int ParseHeader(DataConfig& config);
    // Reads the block's field statements up to "<EndFile>".
    int ParseFields(DataConfig& config);
    // Adds the field of one "FieldName=" statement. 0 done, 1 out of memory
    // (message shown), 2 the statement lacks its name, "Order=" or "Default="
    // part (nothing added, nothing shown).
    int AddFieldDef(const std::string& statement);
    // Frees the field list.
    void FreeFieldDefs()
    {
        fields.clear();
        fields.shrink_to_fit();
    }

    // The field with this name (exact comparison), or null.
    const FieldDef* FindField(const std::string& name) const;
    // Back to the state before any block was read: no fields, nothing set.
    void Clear();

    std::vector<FieldDef> fields;
    char RowDelimit = '0';
    char FieldDelimit = '0';
    char FieldSubDelimit = '0';
    uint16_t FieldNumber = 0;
};

enum DataFileIndex {
    kMainListFile = 0,          // "Frameshelf.dat"
    kUpcomingFile = 1,          // "Upcoming.dat"
    kBrokenLinkFile = 2,        // "BrokenLink.dat"
    kIMDbFile = 3,              // "IMDb.dat"
    kHistoryFile = 4,           // "History.dat"
    kMediaFile = 5,             // "Media.dat"
    kQuarantineFile = 6,        // "Quarantine.dat"
    kGimmeFile = 7,             // "Gimme.dat"
    kTrailerFile = 8,           // "Trailer.dat"
    kSettingsFile = 9,          // "Settings.dat"
    kExportTemplatesFile = 10,  // "ExportTemplates.dat"
    kDataFileCount = 11
};

constexpr uint16_t kDefaultExchangePort = 2000;

// The data folder, the data file names and the text of Config.ini while it
// is parsed.
class DataConfig {
public:
    DataConfig();
    ~DataConfig() { Reset(); }
    DataConfig(const DataConfig&) = delete;
    DataConfig& operator=(const DataConfig&) = delete;

    // The program folder (the module path up to and including its last
    // backslash) into dataFolder. 0 done, 1 when the module path cannot be had.
    int FindProgramFolder();
    // The same for a given module path: 0 done, 1 when it holds no backslash
    // (dataFolder is then left as it was).
    int SetProgramFolder(const std::string& modulePath);
    // Reads "Config.ini" of `folder` (the current folder when empty) into
    // configText. 0 done, 1 failure (message shown).
    int LoadConfigIni(const std::string& folder = std::string());
    // Takes `text` as the text of Config.ini: CR LF becomes LF, and a NUL
    // ends the text. The cursor is left where it is.
    void SetConfigText(const std::string& text);
    // Interprets the statements of configText from cursor to textLength into
    // the current (useOlderFormats 0) or older (1) set. 0 done, 1 failure.
    int ParseConfigIni(int useOlderFormats);
    // Acts on one top-level statement: 1 when a block or its opener failed
    // (message shown), else 0.
    int InterpretStatement(const std::string& statement, int useOlderFormats);
    // What the destructor does: frees the texts, cursor and protocol to 0.
    void Reset();

    // The full path of data file `index` in the data folder.
    std::string DataFilePath(int index) const;
    // The full path of any file in the data folder.
    std::string DataPath(const std::string& name) const;

    std::string dataFolder;  // at most 259 characters
    std::array<std::string, kDataFileCount> dataFileNames;
    std::string configText;
    std::string statementBuffer;
    int32_t cursor = 0;
    int32_t textLength = 0;
    uint16_t ListExchangeProtocol = 0;
    // The TCP port of the list exchange: "ExchangePort=" in Config.ini, else
    // the one every copy uses.
    uint16_t ExchangePort = kDefaultExchangePort;
};

// The tokenizer: copies the next statement into `statement`. 0 done (an empty
// statement only at the end of the text), 1 a tag that is not closed by '>',
// a statement stopped by '>' that is no tag, or characters left at the end
// of the text that no ';' ends.
int ReadConfigStatement(std::string& statement, const std::string& text, int32_t textLength, int32_t& cursor);
// Moves the cursor to the next line feed, or to the end of the text.
void SkipConfigComment(const std::string& text, int32_t textLength, int32_t& cursor);

extern DataConfig Config;
extern DataConfig OldConfig;

// The current set of layouts.
extern FileFormat MainListFormat, UpcomingFormat, BrokenLinkFormat, IMDbFormat, HistoryFormat, MediaFormat,
    QuarantineFormat, GimmeFormat, TrailerFormat, SettingsFormat, ExportTemplatesFormat;
// The older set, used only while older data is converted.
extern FileFormat OldMainListFormat, OldUpcomingFormat, OldBrokenLinkFormat, OldIMDbFormat, OldHistoryFormat,
    OldMediaFormat, OldQuarantineFormat, OldGimmeFormat, OldTrailerFormat, OldSettingsFormat, OldExportTemplatesFormat;

// The layout rules that the parser does not enforce and without which
// records are lost: a block for every file; its three delimiters set,
// usable (no blank, TAB, line end, ';', '>' or '0') and all different;
// FieldNumber 1 to 99 and as many fields; Orders 0 to FieldNumber-1, each
// once; no blank, ';', '|' or delimiter in a name or Default; no name twice
// (letter case aside); "Upcoming.dat"
// with exactly 2 fields and "Frameshelf.dat" not. One text per problem of
// data file `index`'s layout; none when it is sound.
std::vector<std::string> LayoutProblems(int index, const FileFormat& format);
// Checks the eleven layouts of the current (0) or older (1) set: 0 all
// sound; 1 when any is faulty, after one message naming each faulty block
// and its problems (kFaultyLayoutText, then a line a block). Start-up runs
// it after parsing, so that no load or save ever uses such a layout.
int CheckLayouts(const DataConfig& config, int useOlderFormats = 0);
extern const char* const kFaultyLayoutText;  // "Unable to use Config.ini; these layouts lose records:"

// The format of data file `index` in the current (0) or older (1) set. An
// index out of range gives a spare format that no file uses.
FileFormat& FormatOf(int index, int useOlderFormats = 0);
// Clears all eleven formats of the current (0) or older (1) set.
void ClearFormats(int useOlderFormats);
