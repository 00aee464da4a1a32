// The installation folder of the Frameshelf tests; see FrameshelfFixture.h.
#include "tests/win/FrameshelfFixture.h"

#include <windows.h>

#include <cstdio>

#include "app/AppState_win.h"
#include "app/MainWindow_win.h"
#include "app/Skin.h"
#include "app/StoreLink.h"
#include "platform/files.h"
#include "store/ProfileClaim.h"
#include "store/ProgramFolder.h"
#include "tests/support/WinMessages.h"
#include "tests/win/WindowPicture.h"

namespace fixture {

namespace {

// Mixed letter case on purpose: the title sort compares bytes, so "amelie"
// and "eraserhead" come after "Zulu" there but not in the stored order.
const std::vector<std::string> kTitles = {"Alien",     "amelie",     "Brazil",  "Casablanca", "Chinatown",
                                          "Dune",      "eraserhead", "Fargo",   "Gattaca",    "Heat",
                                          "Inception", "Jaws",       "Kes",     "Laura",      "Metropolis",
                                          "Network",   "Oldboy",     "Psycho",  "Rashomon",   "Solaris",
                                          "Tron",      "Up",         "Vertigo", "Witness",    "Zulu"};

// A record in the shipped layout: the record and unit separators.
std::string Record(const std::vector<std::string>& fields)
{
    // Each field gets a unit separator on both sides, so two stand between neighbours: {"Next
    // Heat", "Shop"} becomes 1e 1f Next Heat 1f 1f Shop 1f 1e, then CR LF. Text is not escaped, so
    // a field must not hold a separator itself.
    std::string text = "\x1e";
    for (const std::string& field : fields) text += "\x1f" + field + "\x1f";
    return text + "\x1e\r\n";
}

// Writes one profile: its folders first, since the files go into them, then the ini, then the
// lists built side by side in one pass over the titles.
void WriteProfile(const std::string& folder, const std::string& name, const std::vector<std::string>& titles)
{
    files::MakeFolder(folder);
    for (const char* sub : {"Covers", "Gallery", "Trailers"}) files::MakeFolder(folder + "\\" + sub);
    testing_support::WriteFile(folder + "\\" + name + ".ini", "Default");
    std::string main, upcoming, gimme, quarantine, history, imdb, media, trailer;
    for (size_t i = 0; i < titles.size(); ++i) {
        const std::string& t = titles[i];
        // Every key orders the films differently: ids are a permutation,
        // numbers run backwards with changing widths, dates are distinct.
        int agn = static_cast<int>((i * 7) % titles.size()) + 1;
        // The id above is a permutation only while the title count is no multiple of 7; with 7
        // titles every id would be 1. "Heat", at index 9 of 25, gets id 63 % 25 + 1 = 14 and
        // number 25 - 9 = 16.
        std::string ugn = std::to_string(titles.size() - i);
        char date[16];
        // The day alone makes the dates distinct, so more than 31 titles would give impossible
        // days. Index 9 gives 2020/10/10, index 24 gives 2020/1/25: months and days are not
        // padded, so text order differs from date order.
        std::snprintf(date, sizeof date, "2020/%d/%d", 1 + static_cast<int>((i * 5) % 12), 1 + static_cast<int>(i));
        main += Record({t, "SINGLE", "Shelf A", "Drama", "Present", "DVD", "7/10", "NULL", "NULL", "NULL", "NULL",
                        std::to_string(agn), ugn});
        // The prefixes tell the lists apart: a film that turns up in the wrong list shows it by
        // its name.
        upcoming += Record({"Next " + t, "Shop"});
        gimme += Record({"Wish " + t});
        quarantine += Record({"Held " + t});
        history += Record({t, date, "1", "NULL"});
    }
    // Five of the nine names in ListFileNames() are written here; the other four do not exist in a
    // new profile.
    testing_support::WriteFile(folder + "\\Frameshelf.dat", main);
    testing_support::WriteFile(folder + "\\Upcoming.dat", upcoming);
    testing_support::WriteFile(folder + "\\Gimme.dat", gimme);
    testing_support::WriteFile(folder + "\\Quarantine.dat", quarantine);
    testing_support::WriteFile(folder + "\\History.dat", history);
}

}  // namespace

const std::vector<std::string>& AnnaTitles() { return kTitles; }

const std::vector<std::string>& ListFileNames()
{
    static const std::vector<std::string> names = {"Frameshelf.dat", "Upcoming.dat", "BrokenLink.dat",
                                                   "Quarantine.dat", "Gimme.dat",    "IMDb.dat",
                                                   "History.dat",    "Media.dat",    "Trailer.dat"};
    return names;
}

HWND StartMainWindow(const Installation& install) { return StartMainWindow(install.Folder()); }

HWND StartMainWindow(const std::string& programFolder)
{
    SetProgramFolderForTests(programFolder);
    CurrentSkin.programFolder = programFolder + "\\";
    AppInstance = ::GetModuleHandleA(nullptr);
    WNDCLASSA known{};
    // A window class can be registered once per process, and several tests may start a window in
    // the same one, so a class already known is kept.
    if (!::GetClassInfoA(AppInstance, App.className, &known) && !RegisterMainWindowClass(AppInstance)) return nullptr;
    HWND window = CreateMainWindow(AppInstance, SW_SHOW);
    testing_support::PumpQueuedMessages();
    return window;
}

// Takes null or a window already closed, and still resets the shared state, so it can follow a
// failed start. It must run on the thread that created the window, because DestroyWindow works
// only there.
void EndMainWindow(HWND window)
{
    // A side list's load apart ends in the test that started it, and is told
    // to that test's recorder.
    storelink::SettleProfileDataFiles();
    SetProgramFolderForTests(std::string());
    if (window && ::IsWindow(window)) ::DestroyWindow(window);
    // As the program's end does: a later start on the profile takes it.
    ReleaseProfileClaim();
    testing_support::PumpQueuedMessages();
}

void AddAlternateSkin(const Installation& install)
{
    CopyTree(testing_support::FixturePath("skins\\Alternate"), install.Path("Skins\\Alternate"));
}

// A source that cannot be listed leaves an empty target folder and no error; failed file copies
// are not reported either.
void CopyTree(const std::string& from, const std::string& to)
{
    files::MakeFolder(to);
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(from, entries)) return;
    for (const files::FolderEntry& entry : entries) {
        std::string source = from + "\\" + entry.name;
        std::string target = to + "\\" + entry.name;
        if (entry.isFolder)
            CopyTree(source, target);
        else
            files::Copy(source, target, false);
    }
}

Installation::Installation(const std::string& mainIni, bool withMainIni)
{
    CopyTree(testing_support::SourcePath("dist"), Folder());
    // Written after dist is copied, so that the test's text is the one that stands.
    if (withMainIni) testing_support::WriteFile(Path("Frameshelf.ini"), mainIni);
    files::MakeFolder(Path("Profiles"));
    WriteProfile(Path("Profiles\\Anna"), "Anna", kTitles);
    WriteProfile(Path("Profiles\\Bea"), "Bea", {"Barry Lyndon", "Ran", "Stalker"});
}

void Installation::WriteSettings(const std::string& profile, bool autoSave) const
{
    // The std::string is needed: a bare const char* converts to bool before std::string, so this
    // overload would call itself without end. For the same reason a caller passing a literal such
    // as "2" lands here and writes "1".
    WriteSettings(profile, std::string(autoSave ? "1" : "0"));
}

void Installation::WriteSettings(const std::string& profile, const std::string& autoSave) const
{
    // Fields are found by position: autoSave is the fifth of thirteen.
    testing_support::WriteFile(ProfileFile(profile, "Settings.dat"),
                               Record({"DECIMAL_BASED", "NULL", "NUMBER_BYID", "1", autoSave, "1", "URL", "NULL", "1",
                                       "1", "1", "16777215", "0"}));
}

void SaveWindowPicture(HWND window, const std::string& name)
{
    WindowPicture(window, WindowPicture::kScreen).Save(name);
}

}  // namespace fixture
