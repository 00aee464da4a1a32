// A Frameshelf installation folder for the tests: dist/ (Config.ini and the
// Default skin), the main ini naming "Anna", and the profiles Anna (25 films
// in every list) and Bea (3 films).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace fixture {

// The 25 titles of Anna's lists, in the order they are written.
const std::vector<std::string>& AnnaTitles();

class Installation {
public:
    // `mainIni` is the main ini's text; withMainIni false leaves it out.
    explicit Installation(const std::string& mainIni = "FSP: Anna", bool withMainIni = true);

    const std::string& Folder() const { return temp_.Path(); }  // no trailing '\'
    std::string Path(const std::string& relative) const { return temp_ / relative; }
    std::string ProfileFile(const std::string& profile, const std::string& name) const
    {
        return Path("Profiles\\" + profile + "\\" + name);
    }
    // Writes "Settings.dat" of a profile with AutoSave on or off, or with
    // the value `autoSave` as it stands in the file.
    void WriteSettings(const std::string& profile, bool autoSave) const;
    void WriteSettings(const std::string& profile, const std::string& autoSave) const;

private:
    testing_support::TempFolder temp_;
};

// The nine list files that saving all writes.
const std::vector<std::string>& ListFileNames();

// The program's main window, started in this test process from `install`
// as the entry point starts it (its creation runs the whole start-up), with
// the queued messages run. Null when the start-up failed.
HWND StartMainWindow(const Installation& install);
// The same from any program folder (no trailing '\').
HWND StartMainWindow(const std::string& programFolder);
// Destroys it and forgets the installation's program folder.
void EndMainWindow(HWND window);

// Copies the test skin "Alternate" into the installation's Skins folder.
void AddAlternateSkin(const Installation& install);

// Keeps a picture of a window as it is on the screen, as "<name>.bmp" among
// the screenshots of the build (WindowPicture).
void SaveWindowPicture(HWND window, const std::string& name);

// Copies a folder tree (core paths).
void CopyTree(const std::string& from, const std::string& to);

}  // namespace fixture
