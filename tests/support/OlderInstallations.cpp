// The installations of the conversion tests; see OlderInstallations.h.
#include "tests/support/OlderInstallations.h"

#include <vector>

#include "platform/files.h"
#include "tests/support/TestSupport.h"
#include "wizard/SetupPlan.h"

namespace older_install {

namespace {

using testing_support::SourcePath;
using testing_support::WriteFile;

// Builds small installation folders for the conversion tests and reads a folder back for
// comparison. Make picks one builder per Case; each builder starts with MakeProgramFolder and then
// adds its data, a main Config.ini or profiles as the case needs. Data comes in two formats, plain
// CRLF lines from Lines and delimited records from OlderRecord, and one set of films is written in
// each. Snapshot turns the resulting folder tree into a map of relative paths and bytes, while
// GoldenName and CaseNamed translate between a Case and its golden folder.
std::string In(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

// The program files every case has; their contents do not matter here.
void MakeProgramFolder(const std::string& p)
{
    WriteFile(In(p, "Frameshelf.exe"), "program");
    WriteFile(In(p, "Setwright.exe"), "program");
    // The folder must exist before the copy into it. This Config.ini stays under Install; cases
    // that need one beside the programs copy a different file there themselves.
    files::MakeFolder(In(p, "Install"));
    files::Copy(SourcePath("dist/Config.ini"), In(p, "Install\\Config.ini"), false);
}

// Ends each entry with CRLF, the last one included, so an empty string makes a blank line:
// Lines({"a", ""}) gives "a", CRLF, CRLF.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// The line files of a version 3.2 installation, in `p`.
void WriteV32Files(const std::string& p)
{
    // One file holds three sections, each closed by its own end line: two owned films with seven
    // fields, one upcoming film with three, and the single entry "3". The older layout spreads the
    // same sections over Frameshelf.dat, Upcoming.dat and BrokenLink.dat.
    WriteFile(In(p, "Frameshelf.dat"), Lines({"Frameshelf v3.2", "Alien|Shelf A|Horror, Sci-Fi|Present|DVD|8/10|1",
                                              "Brazil|Shelf A|Comedy|Absent|VHS|7/10|2", "end|mine",
                                              "Heat|not kept|Shop", "end|upcoming", "3", "end"}));
    // Name and comment alternate line by line. Heat is found only in the upcoming section of the
    // main file, so this also gives a comment to a film that is not owned.
    WriteFile(In(p, "Comments.dat"), Lines({"Alien", "Seen at the Odeon", "Heat", "Not owned yet"}));
    // Brazil's record lacks its year: it is left out, and Heat, whose
    // summary the old program could not store, is read after it.
    WriteFile(In(p, "IMDb.dat"), Lines({"Frameshelf: Alien",
                                        "1",
                                        "Alien",
                                        "1979",
                                        "Ridley Scott",
                                        "NOTAGLINE",
                                        "NOSUMMARY",
                                        "Horror",
                                        "Sigourney Weaver, Tom Skerritt",
                                        "English",
                                        "117",
                                        "Frameshelf: Brazil",
                                        "2",
                                        "Brazil",
                                        "",
                                        "Terry Gilliam",
                                        "NOTAGLINE",
                                        "NOSUMMARY",
                                        "Comedy",
                                        "NOACTORS",
                                        "English",
                                        "NORUNTIME",
                                        "Frameshelf: Heat",
                                        "4",
                                        "Heat",
                                        "1995",
                                        "Michael Mann",
                                        "A Los Angeles crime saga",
                                        ">"}) +
                                     "<br>\r\n" + Lines({"Crime", "Al Pacino, Robert De Niro", "NOLANGUAGE", "170"}));
    // A film's block runs up to its "end" line. Alien has two loan lines before it, Brazil none,
    // so its "end" follows the 0 directly.
    WriteFile(In(p, "History.dat"), Lines({"Alien", "2003/1/5", "2", "2003/2/1: Loaned to Bea",
                                           "2003/3/1: Returned to Bea", "end", "Brazil", "2003/1/6", "0", "end", ""}));
    // The running time 117 comes after width and height here, but before them in the older
    // layout's Media.dat. Keep the two orders apart when changing either file.
    WriteFile(In(p, "Media.dat"),
              Lines({"Alien", "AVI", "1", "720", "576", "117", "25", "1500", "DivX", "128", "MP3", "2", "48000", ""}));
    WriteFile(In(p, "Quarantine.dat"), Lines({"Bad Copy", "end"}));
    WriteFile(In(p, "Gimme.dat"), Lines({"Solaris", "end"}));
    WriteFile(In(p, "Settings.dat"), Lines({"0", "1", "1"}));
    // An empty collection: the version line and the three end lines with nothing between them.
    WriteFile(In(p, "Frameshelf.bak"), Lines({"Frameshelf v3.2", "end|", "end|", "end"}));
}

void MakeSingleUserV32(const std::string& p)
{
    // The order matters: the line files have to lie in the program folder before Setwright's own
    // functions run, since those move them into the profile.
    MakeProgramFolder(p);
    WriteV32Files(p);
    // Setwright's first default profile takes the single-user data.
    files::MakeFolder(In(p, "Profiles"));
    // Setwright's functions get the program folder with a trailing backslash, unlike the helpers
    // here, which add the separator themselves.
    setwright::CreateProfileFolders(p + "\\", "Anna", "Default");
    setwright::MakeDefaultProfile(p + "\\", "Anna");
}

// The eleven files of the older layout and two of their backups, in `folder`.
void WriteOlderLayoutFiles(const std::string& folder)
{
    // A comment holding a delimiter of the new layout, the unit separator.
    WriteFile(In(folder, "Frameshelf.dat"),
              OlderRecord({"Alien", "SINGLE", "Shelf A", "Horror, Sci-Fi", "Present", "DVD", "8/10",
                           "C:\\Films\\alien.avi", "NULL", "NULL", "Odd\x1fnote", "1", "1"}) +
                  OlderRecord({"Star Wars", "<A New Hope<<Empire Strikes Back<", "Shelf B", "Sci-Fi", "Absent", "VHS",
                               "9/10", "NULL", "NULL", "NULL", "NULL", "2", "2"}));
    // Two fields, name and shop; the middle text of the 3.2 line for Heat has no place here.
    WriteFile(In(folder, "Upcoming.dat"), OlderRecord({"Heat", "Shop"}));
    WriteFile(In(folder, "BrokenLink.dat"), OlderRecord({"3"}));
    // Several values share one field by wrapping each in '<', so two neighbours meet as "<<".
    // Alien's field of alternative titles holds two such items.
    WriteFile(In(folder, "IMDb.dat"),
              OlderRecord({"Alien", "1", "Alien", "<Alien: Director's Cut<<Alien 1979<", "1979", "Ridley Scott",
                           "In space no one can hear you scream.", "NULL", "Horror", "Sigourney Weaver", "R", "English",
                           "117 min", "8.4/10", "900000", "https://www.imdb.com/title/tt0078748/", "0"}));
    // The number 3 is independent of the loan items in the next field, of which there are two.
    WriteFile(In(folder, "History.dat"),
              OlderRecord({"Alien", "2020/1/5", "3", "<2020/2/1: Loaned to Bea<<2020/3/1: Returned to Bea<"}));
    WriteFile(In(folder, "Media.dat"), OlderRecord({"Alien", "AVI", "1", "117", "720", "576", "25", "1500", "DivX",
                                                    "128", "MP3", "2", "48000"}));
    WriteFile(In(folder, "Quarantine.dat"), OlderRecord({"Bad Copy"}));
    WriteFile(In(folder, "Gimme.dat"), OlderRecord({"Solaris"}));
    // The record is keyed by the film's number, 1 for Alien, and not by its name; its items are
    // one local path and one web address.
    WriteFile(In(folder, "Trailer.dat"), OlderRecord({"1", "<C:\\Trailers\\alien.mpg<<http://example.com/alien.mov<"}));
    // A single record of thirteen fields, whereas the line format written for Bea has twelve
    // lines.
    WriteFile(In(folder, "Settings.dat"),
              OlderRecord({"DECIMAL_BASED", "NULL", "NUMBER_BYALPHABET", "1", "0", "1", "TITLE",
                           "https://www.imdb.com/", "1", "0", "1", "255", "16777215"}));
    // The built-in group's extra folder is dropped, as at every start.
    WriteFile(In(folder, "ExportTemplates.dat"),
              OlderRecord({"HTML", "<C:\\Extra<"}) + OlderRecord({"Mine", "<C:\\My Templates<<D:\\More<"}));
    // The backup differs from Frameshelf.dat on purpose of content: one film with two fields, so
    // the two files can be told apart after a conversion.
    WriteFile(In(folder, "Frameshelf.bak"), OlderRecord({"Alien", "SINGLE"}));
    WriteFile(In(folder, "Upcoming.bak"), OlderRecord({"Heat", "Shop"}));
}

void MakeOlderLayout(const std::string& p)
{
    MakeProgramFolder(p);
    files::Copy(SourcePath("tests/fixtures/layouts/caret/Config.ini"), In(p, "Config.ini"), false);
    files::MakeFolder(In(p, "Profiles"));

    std::string anna = In(p, "Profiles\\Anna");
    files::MakeFolder(anna);
    WriteOlderLayoutFiles(anna);

    // Bea mixes the formats: the main list is in the older layout, while the settings and the
    // files in Backup are lines. Folders are made parent first.
    std::string bea = In(p, "Profiles\\Bea");
    files::MakeFolder(bea);
    files::MakeFolder(In(bea, "Backup"));
    WriteFile(In(bea, "Backup\\Frameshelf.dat"), Lines({"Frameshelf v3.2", "Ran|Shelf|Drama|Present|DVD|9/10|1"}));
    WriteFile(In(bea, "Backup\\Comments.dat"), Lines({"Ran", "Kurosawa"}));
    WriteFile(In(bea, "Frameshelf.dat"), OlderRecord({"Ran", "SINGLE", "Shelf", "Drama", "Present", "DVD", "9/10",
                                                      "NULL", "NULL", "NULL", "NULL", "1", "1"}));
    // NumberSystem, AutoConvert, AutoSave, the unused flag, AutoIMDb, the
    // title and genre corrections, the address, the two colours, the
    // search, the AKA correction.
    WriteFile(In(bea, "Settings.dat"),
              Lines({"0", "1", "0", "1", "0", "1", "0", "https://www.imdb.com/", "255", "65280", "0", "1"}));
}

// Single-user installations as a new version finds them at the first
// start: the data beside the programs, no main ini and no profiles yet.
void MakeSingleUserV32InProgramFolder(const std::string& p)
{
    MakeProgramFolder(p);
    WriteV32Files(p);
}

void MakeSingleUserOlderLayout(const std::string& p)
{
    MakeProgramFolder(p);
    files::Copy(SourcePath("tests/fixtures/layouts/caret/Config.ini"), In(p, "Config.ini"), false);
    WriteOlderLayoutFiles(p);
}

// Only the main Config.ini sets this case apart from a fresh installation; there is neither a
// Profiles folder nor any film data.
void MakeUpdateWithoutProfiles(const std::string& p)
{
    MakeProgramFolder(p);
    files::Copy(SourcePath("tests/fixtures/layouts/caret/Config.ini"), In(p, "Config.ini"), false);
}

// Walks the tree depth first. `root` stays fixed while `relative` grows, so keys never contain the
// test's own folder; a file two levels down gets a key such as "Profiles\Anna\Media.dat".
void AddToSnapshot(const std::string& root, const std::string& relative, Tree& tree)
{
    std::vector<files::FolderEntry> entries;
    files::ListFolder(relative.empty() ? root : In(root, relative), entries);
    for (const files::FolderEntry& entry : entries) {
        std::string path = relative.empty() ? entry.name : relative + "\\" + entry.name;
        if (entry.isFolder) {
            // Indexing the map is enough to create the key with an empty value, which makes even
            // an empty folder show up in the comparison.
            tree[path + "\\"];
            AddToSnapshot(root, path, tree);
        } else {
            files::ReadWholeFile(In(root, path), tree[path]);
        }
    }
}

}  // namespace

const char* GoldenName(Case which)
{
    switch (which) {
    case Case::kSingleUserV32: return "single-user-3.2";
    case Case::kOlderLayout: return "older-layout";
    case Case::kFreshInstallation: return "fresh-installation";
    case Case::kUpdateWithoutProfiles: return "update-without-profiles";
    case Case::kSingleUserV32InProgramFolder: return "single-user-3.2-program-folder";
    case Case::kSingleUserOlderLayout: return "single-user-older-layout";
    }
    // Reached only by a value that is no enumerator, as the switch returns for each of the six.
    return "";
}

// Compares against GoldenName, so the names are spelled in one place. A new case must also join
// the list in this loop, or its name is not found. `which` is left unchanged when the result is
// false.
bool CaseNamed(const std::string& goldenName, Case& which)
{
    for (Case c : {Case::kSingleUserV32, Case::kOlderLayout, Case::kFreshInstallation, Case::kUpdateWithoutProfiles,
                   Case::kSingleUserV32InProgramFolder, Case::kSingleUserOlderLayout})
        if (goldenName == GoldenName(c)) {
            which = c;
            return true;
        }
    return false;
}

void Make(Case which, const std::string& programFolder)
{
    switch (which) {
    case Case::kSingleUserV32: MakeSingleUserV32(programFolder); break;
    case Case::kOlderLayout: MakeOlderLayout(programFolder); break;
    case Case::kFreshInstallation: MakeProgramFolder(programFolder); break;
    case Case::kUpdateWithoutProfiles: MakeUpdateWithoutProfiles(programFolder); break;
    case Case::kSingleUserV32InProgramFolder: MakeSingleUserV32InProgramFolder(programFolder); break;
    case Case::kSingleUserOlderLayout: MakeSingleUserOlderLayout(programFolder); break;
    }
}

// Wraps each field in its own pair of bars: {"Heat", "Shop"} becomes "^|Heat||Shop|^" and CRLF.
// Nothing is escaped, so a field containing '|' or '^' would change the record's structure;
// callers write "NULL" where a field has no value.
std::string OlderRecord(std::initializer_list<std::string> fields)
{
    std::string text = "^";
    for (const std::string& field : fields) text += "|" + field + "|";
    return text + "^\r\n";
}

Tree Snapshot(const std::string& folder)
{
    Tree tree;
    AddToSnapshot(folder, std::string(), tree);
    return tree;
}

}  // namespace older_install
