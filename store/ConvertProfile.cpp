// Converting one profile folder; see ConvertProfile.h. The conversion works
// on lists of its own, not on the program's: it runs on a thread of its own
// while the update dialog is open, and the program's lists belong to the GUI
// thread. Every file is read once, when it is copied into "Backup"; the
// lists are loaded from those texts, so that what is converted is exactly
// what was backed up.
#include "store/ConvertProfile.h"

#include <map>
#include <type_traits>

#include "platform/files.h"
#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/ExportTemplateList.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/KeyValueList.h"
#include "store/ListFile.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/OlderFiles.h"
#include "store/ProfileLists.h"
#include "store/Settings.h"
#include "store/TextUtil.h"
#include "store/TrailerList.h"

namespace {

const char* const kBackupFolderName = "Backup";
const char* const kTerminatingText = "Terminating data conversion";

// The texts of the files read for the backup, by name; a file the profile
// lacks has none.
using FileTexts = std::map<std::string, std::string>;

// The lists one profile's conversion fills.
struct ConversionLists {
    ConversionLists()
    {
        for (MovieList* list : {&main, &upcoming, &quarantine, &gimme}) list->feedsNameLists = false;
    }
    MovieList main, upcoming, quarantine, gimme;
    BrokenLinkList freeNumbers;
    IMDbList imdb;
    HistoryList history;
    MediaList media;
    TrailerList trailers;
    Settings settings;
    ExportTemplateList templates;
    KeyValueList comments;
};

std::string InProfile(const ProfileUndo& undo, const std::string& name) { return files::JoinPath(undo.folder, name); }
std::string InBackup(const ProfileUndo& undo, const std::string& name)
{
    return files::JoinPath(files::JoinPath(undo.folder, kBackupFolderName), name);
}

int Terminate(const ConversionLogLine& log, const std::string& why)
{
    log(why);
    log(kTerminatingText);
    return 1;
}

// Copies each of `names` that the profile holds into "Backup" and keeps its
// text. 1 (logged) when a file that is there cannot be read or copied:
// converting it without a copy could lose it.
int BackUpFiles(ProfileUndo& undo, const std::vector<const char*>& names, FileTexts& texts,
                const ConversionLogLine& log)
{
    log("Backing up data files");
    for (const char* name : names) {
        std::string path = InProfile(undo, name);
        if (!files::Exists(path)) continue;
        std::string text;
        std::string copy = InBackup(undo, name);
        std::optional<std::string> before;
        if (files::Exists(copy)) {
            std::string old;
            if (!files::ReadWholeFile(copy, old)) return Terminate(log, std::string("Unable to back up ") + name);
            before = std::move(old);
        }
        if (!files::ReadWholeFile(path, text)) return Terminate(log, std::string("Unable to back up ") + name);
        undo.backedUp.emplace_back(name, std::move(before));
        if (!files::WriteWholeFile(copy, text)) return Terminate(log, std::string("Unable to back up ") + name);
        texts[name] = std::move(text);
    }
    return 0;
}

// A list's LoadText, 1 when memory ran out (message shown).
template <class List>
int LoadInto(List& list, std::string_view text, const FileFormat& format)
{
    return listfile::OrOutOfMemory([&] {
        if constexpr (std::is_void_v<decltype(list.LoadText(text, format))>) {
            list.LoadText(text, format);
            return 0;
        } else {
            return list.LoadText(text, format);
        }
    });
}

const std::string* TextOf(const FileTexts& texts, const std::string& name)
{
    auto found = texts.find(name);
    return found == texts.end() ? nullptr : &found->second;
}

// Tells the records of an older file that could not be read: logs the
// file and their count and keeps the file as it was as
// "Backup\<name>.damaged", as a start-up keeps a damaged file (noted in
// `undo`, so that a rollback takes the copy away again).
void TellUnreadRecords(ProfileUndo& undo, const std::string& name, const std::string& original, size_t unread,
                       const ConversionLogLine& log)
{
    if (unread == 0) return;
    std::string copy = listfile::KeepDamagedCopy(files::JoinPath(undo.folder, kBackupFolderName), name, original);
    // Else the copy the conversion made of every file is the one left.
    std::string kept = copy.empty() ? name : copy.substr(copy.find_last_of('\\') + 1);
    if (!copy.empty()) undo.backedUp.emplace_back(kept, std::nullopt);
    log(name + ": " + std::to_string(unread) + (unread == 1 ? " record" : " records") + " could not be read and " +
        (unread == 1 ? "is" : "are") + " left out; the file as it was is kept as \"" + kBackupFolderName + "\\" + kept +
        "\"");
}

// The same for a delimited file of the older layout, read as `text`. 1
// (logged) when it holds bytes but not one record: a layout that does not
// fit the file, which converted would become an empty list.
int TellDamagedRecords(ProfileUndo& undo, const std::string& name, const std::string& original, std::string_view text,
                       const FileFormat& format, const ConversionLogLine& log)
{
    size_t records = 0;
    size_t damaged = listfile::SplitRecords(text, format.RowDelimit, format.FieldDelimit,
                                            [&](std::string_view) { ++records; });
    if (damaged != 0 && records == 0)
        return Terminate(log, "Unable to read " + name + ": it holds no record of the older layout");
    TellUnreadRecords(undo, name, original, damaged, log);
    return 0;
}

// The list of data file `index` written to `path`: the films of the main
// list are `films`.
int SaveList(const ConversionLists& lists, const MovieList& films, int index, const std::string& path,
             const FileFormat& format)
{
    switch (index) {
    case kMainListFile: return films.Save(path, format);
    case kUpcomingFile: return lists.upcoming.SaveUpcoming(path, format);
    case kBrokenLinkFile: return lists.freeNumbers.Save(path, format);
    case kIMDbFile: return lists.imdb.Save(path, format);
    case kHistoryFile: return lists.history.Save(path, format);
    case kMediaFile: return lists.media.Save(path, format);
    case kGimmeFile: return lists.gimme.SaveGimme(path, format);
    case kQuarantineFile: return lists.quarantine.SaveQuarantine(path, format);
    case kTrailerFile: return lists.trailers.Save(path, format);
    case kSettingsFile: return lists.settings.Save(path, format);
    case kExportTemplatesFile: return lists.templates.Save(path, format);
    default: return 1;
    }
}

// Writes the data files `indices` of the profile, in that order, with the
// current layouts. 1 (logged) at the first save that fails: the profile
// cannot be left half in the older layout.
int WriteFiles(ProfileUndo& undo, const ConversionLists& lists, const MovieList& films, const FileTexts& texts,
               const ConversionLogLine& log, std::initializer_list<int> indices)
{
    for (int index : indices) {
        const std::string& name = Config.dataFileNames[index];
        log("Converting " + name);
        undo.written.emplace_back(name, TextOf(texts, name) != nullptr);
        listfile::SaveFailures failures;
        int result = SaveList(lists, films, index, InProfile(undo, name), FormatOf(index, 0));
        failures.Stop();
        if (result == 0) continue;
        std::string reason = failures.Any() ? failures.Files().front().reason : std::string();
        log("Unable to write " + name + (reason.empty() ? std::string() : ": " + reason));
        return 1;
    }
    return 0;
}

// The text of an older file with the delimiters of the current layout that
// the older one does not use turned into '0': inside the older records they
// can only stand in values, where they would cut a converted record apart.
std::string CleanedText(const std::string& text, int index)
{
    const FileFormat& older = FormatOf(index, 1);
    const FileFormat& current = FormatOf(index, 0);
    std::string out = text;
    for (char c : {current.RowDelimit, current.FieldDelimit, current.FieldSubDelimit}) {
        if (c == older.RowDelimit || c == older.FieldDelimit || c == older.FieldSubDelimit) continue;
        for (char& byte : out)
            if (byte == c) byte = '0';
    }
    return out;
}

// The films with their series members framed by the current layout's
// sub-delimiter and every text cleaned of its delimiters, in their order.
void ReframeMainList(const MovieList& older, MovieList& current)
{
    const char from = FormatOf(kMainListFile, 1).FieldSubDelimit;
    const FileFormat& format = FormatOf(kMainListFile, 0);
    for (const auto& record : older.Items()) {
        MovieRecord r = *record;
        std::string members = r.SubEntry.str();
        for (char& c : members)
            if (c == from) c = format.FieldSubDelimit;
        for (RecordText* text : {&r.MovieName, &r.Location, &r.Genre, &r.Presence, &r.Medium, &r.Rating, &r.FilePath,
                                 &r.Barcode, &r.AKA, &r.Comments, &r.UGN}) {
            std::string value = text->str();
            SanitizeDelimiters(value, format);
            *text = value;
        }
        // The members' own sub-delimiters stay; any other delimiter goes.
        for (char& c : members)
            if (c == format.RowDelimit || c == format.FieldDelimit) c = '0';
        r.SubEntry = members;
        current.Append(r);
    }
}

// The settings of an older "Settings.dat": the delimited file of the older
// layout when it begins with that layout's RowDelimit, else the line format
// of the versions before. A profile that never had the file keeps the
// defaults.
int LoadOlderSettings(ProfileUndo& undo, Settings& settings, const std::string* text, const ConversionLogLine& log)
{
    if (!text || text->empty()) return 0;
    const FileFormat& older = FormatOf(kSettingsFile, 1);
    if ((*text)[0] == older.RowDelimit) {
        std::string cleaned = CleanedText(*text, kSettingsFile);
        if (TellDamagedRecords(undo, Config.dataFileNames[kSettingsFile], *text, cleaned, older, log) != 0) return 1;
        listfile::SplitRecords(cleaned, older.RowDelimit, older.FieldDelimit,
                               [&](std::string_view record) { settings.ParseRecord(record, older); });
    } else {
        settings.LoadLineFormat(*text, FormatOf(kSettingsFile, 0));
    }
    return 0;
}

// The older ".bak" copies, the user's last backup: in the older layout no
// restore could read them any more.
const char* const kOlderBackupNames[] = {"Comments.bak",   "Frameshelf.bak", "IMDb.bak",     "Quarantine.bak",
                                         "Gimme.bak",      "History.bak",    "Media.bak",    "Upcoming.bak",
                                         "BrokenLink.bak", "Trailer.bak",    "Settings.bak", "ExportTemplates.bak"};

void NoteOlderFiles(ProfileUndo& undo, std::initializer_list<const char*> more)
{
    for (const char* name : more) undo.removeAfterwards.push_back(name);
    for (const char* name : kOlderBackupNames) undo.moveIntoBackup.push_back(name);
}

// The Backup folder: made, or (`reuse`) an existing one used. 1 (logged)
// when it cannot be had.
int MakeBackupFolder(ProfileUndo& undo, bool reuse, const ConversionLogLine& log)
{
    std::string folder = files::JoinPath(undo.folder, kBackupFolderName);
    if (files::IsFolder(folder)) {
        if (reuse) return 0;
        return Terminate(log, "A Backup directory already exists");
    }
    if (!files::MakeFolder(folder)) return Terminate(log, "Unable to create a backup directory");
    undo.madeBackupFolder = true;
    return 0;
}

}  // namespace

int ConvertProfileSchema(ProfileUndo& undo, const std::string& programFolder, const ConversionLogLine& log)
{
    if (MakeBackupFolder(undo, true, log) != 0) return 1;
    FileTexts texts;
    std::vector<const char*> names;
    for (const std::string& name : Config.dataFileNames) names.push_back(name.c_str());
    if (BackUpFiles(undo, names, texts, log) != 0) return 1;

    ConversionLists lists;
    auto load = [&](int index, auto& list) {
        const std::string& name = Config.dataFileNames[index];
        log("Loading " + name);
        const std::string* text = TextOf(texts, name);
        if (!text) return 0;
        std::string cleaned = CleanedText(*text, index);
        if (TellDamagedRecords(undo, name, *text, cleaned, FormatOf(index, 1), log) != 0) return 1;
        return LoadInto(list, cleaned, FormatOf(index, 1));
    };
    // Memory running out in any load would leave a list short, and a file
    // of which nothing can be read would become an empty one: the profile
    // is not converted then.
    if (load(kMainListFile, lists.main) != 0 || load(kUpcomingFile, lists.upcoming) != 0 ||
        load(kGimmeFile, lists.gimme) != 0 || load(kQuarantineFile, lists.quarantine) != 0 ||
        load(kBrokenLinkFile, lists.freeNumbers) != 0 || load(kIMDbFile, lists.imdb) != 0 ||
        load(kHistoryFile, lists.history) != 0 || load(kMediaFile, lists.media) != 0 ||
        load(kTrailerFile, lists.trailers) != 0)
        return 1;
    log("Loading Settings.dat");
    if (LoadOlderSettings(undo, lists.settings, TextOf(texts, Config.dataFileNames[kSettingsFile]), log) != 0) return 1;
    // Every profile's groups start with the four built-in ones: the file's
    // records of those groups are dropped, as at every start.
    lists.templates.Clear();
    lists.templates.AddBuiltInGroups(programFolder);
    if (load(kExportTemplatesFile, lists.templates) != 0) return 1;

    MovieList films;
    films.feedsNameLists = false;
    ReframeMainList(lists.main, films);
    lists.main.FreeNodes();

    if (WriteFiles(undo, lists, films, texts, log,
                   {kMainListFile, kUpcomingFile, kBrokenLinkFile, kIMDbFile, kHistoryFile, kMediaFile, kGimmeFile,
                    kQuarantineFile, kTrailerFile, kSettingsFile, kExportTemplatesFile}) != 0)
        return 1;
    NoteOlderFiles(undo, {});
    return 0;
}

int ConvertProfileV32(ProfileUndo& undo, const ConversionLogLine& log)
{
    if (MakeBackupFolder(undo, false, log) != 0) return 1;
    FileTexts texts;
    // The files of version 3.2, and the two that the conversion writes
    // besides, should the profile hold them already.
    if (BackUpFiles(undo,
                    {"Frameshelf.dat", "IMDb.dat", "Comments.dat", "Media.dat", "History.dat", "Quarantine.dat",
                     "Gimme.dat", "Settings.dat", "Upcoming.dat", "BrokenLink.dat"},
                    texts, log) != 0)
        return 1;

    ConversionLists lists;
    log("Loading Frameshelf.dat");
    const std::string* main = TextOf(texts, "Frameshelf.dat");
    if (!main) {
        log("Unable to locate Frameshelf.dat");
        return 1;
    }
    if (const std::string* comments = TextOf(texts, "Comments.dat")) lists.comments.LoadPairsText(*comments);
    if (ReadV32MainFile(*main, lists.comments, lists.main, lists.upcoming, lists.freeNumbers, MainListFormat,
                        UpcomingFormat) != 0) {
        log("You must upgrade to Frameshelf v3.2 before proceeding");
        return 1;
    }
    log("Converting IMDb.dat");
    const std::string* imdb = TextOf(texts, "IMDb.dat");
    size_t dropped = 0;
    if (imdb && ReadV32IMDbFile(*imdb, lists.imdb, IMDbFormat, &dropped) != 0) return 1;
    if (imdb) TellUnreadRecords(undo, "IMDb.dat", *imdb, dropped, log);
    log("Loading History.dat");
    const std::string* history = TextOf(texts, "History.dat");
    if (!history) {
        log("Unable to locate History.dat");
        return 1;
    }
    ReadV32HistoryFile(*history, lists.history, HistoryFormat);
    log("Loading Media.dat");
    if (const std::string* text = TextOf(texts, "Media.dat")) ReadV32MediaFile(*text, lists.media, MediaFormat);
    log("Loading Quarantine.dat");
    if (const std::string* text = TextOf(texts, "Quarantine.dat"))
        ReadV32QuarantineFile(*text, lists.quarantine, QuarantineFormat);
    log("Loading Gimme.dat");
    if (const std::string* text = TextOf(texts, "Gimme.dat")) ReadV32GimmeFile(*text, lists.gimme, GimmeFormat);

    // Version 3.2 had no trailers and no template groups; its settings are
    // not read: the new file holds the defaults.
    if (WriteFiles(undo, lists, lists.main, texts, log,
                   {kMainListFile, kUpcomingFile, kBrokenLinkFile, kIMDbFile, kHistoryFile, kMediaFile, kGimmeFile,
                    kQuarantineFile, kSettingsFile}) != 0)
        return 1;
    NoteOlderFiles(undo, {"Comments.dat"});
    return 0;
}

bool RestoreProfileBackup(const ProfileUndo& undo)
{
    // The data files first, from their copies; "Backup" goes back to what it
    // held only once every one of them is back.
    bool restored = true;
    for (auto it = undo.written.rbegin(); it != undo.written.rend(); ++it) {
        std::string path = InProfile(undo, it->first);
        if (!it->second) {
            if (files::Exists(path) && !files::Delete(path)) restored = false;
            continue;
        }
        std::string text;
        if (!files::ReadWholeFile(InBackup(undo, it->first), text) ||
            !files::WriteFileReplacing(path, InProfile(undo, "Temp.dat"), text))
            restored = false;
    }
    if (!restored) return false;
    for (auto it = undo.backedUp.rbegin(); it != undo.backedUp.rend(); ++it) {
        std::string copy = InBackup(undo, it->first);
        if (it->second ? !files::WriteWholeFile(copy, *it->second) : files::Exists(copy) && !files::Delete(copy))
            restored = false;
    }
    if (undo.madeBackupFolder && !files::RemoveFolder(files::JoinPath(undo.folder, kBackupFolderName)))
        restored = false;
    return restored;
}

void RemoveOlderFiles(const ProfileUndo& undo)
{
    for (const std::string& name : undo.removeAfterwards) {
        std::string path = InProfile(undo, name);
        if (files::Exists(path)) files::Delete(path);
    }
    for (const std::string& name : undo.moveIntoBackup) {
        std::string path = InProfile(undo, name);
        if (files::Exists(path) && files::Copy(path, InBackup(undo, name), false)) files::Delete(path);
    }
}
