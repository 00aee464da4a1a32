// The user settings of a profile, one record in "Settings.dat" (layout
// SettingsFormat). The two dialog colours belong to the window layer: the
// settings read and write them through the colour hooks, and keep copies of
// their own while no hooks are installed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "store/DataConfig.h"

// The film-database base address used whenever no other is stored.
extern const char* const kDefaultIMDbSubdomain;  // "https://www.imdb.com/"

enum NumberSystemValue : int16_t { kDecimalBased = 0, kCharacterBased = 1 };
enum AssignMovieNumberValue : int16_t { kNumberByAlphabet = 0, kNumberById = 1, kNumberManually = 2 };
enum IMDbSearchValue : int16_t { kSearchByTitle = 0, kSearchByURL = 1 };

// Colours are 0x00BBGGRR, as the Win32 COLORREF. The front end repaints and
// remakes its dialog brush when the background changes.
struct ColourHooks {
    std::function<uint32_t()> textColor;
    std::function<uint32_t()> backgroundColor;
    std::function<void(uint32_t)> setTextColor;
    std::function<void(uint32_t)> setBackgroundColor;
};

class Settings {
public:
    Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Applies every record of the file. 0 done (also missing, empty,
    // unreadable, or a bad word that stopped the record); 1 out of memory.
    int Load(const std::string& path, const FileFormat& format);
    // Writes the list to `path` ("Settings.dat" of the data folder). 0 done, 1 failed
    // (message shown, the file left as it was).
    int Save(const std::string& path, const FileFormat& format) const;
    int BuildText(const FileFormat& format, std::string& text) const;
    // Empties the two texts; the flags and colours keep their values.
    void Clear();
    // Applies one record text.
    void ParseRecord(std::string_view record, const FileFormat& format);
    // Reads the line format of "Settings.dat" of versions before the
    // delimited one (the data conversion): twelve lines, numbers, the
    // address and the two colours; lines the text lacks leave their settings
    // as they are. The address is cleaned of `format`'s delimiters. 0.
    int LoadLineFormat(std::string_view text, const FileFormat& format);

    // The base address for building film-database URLs: the stored one, or
    // the built-in default when none is stored.
    std::string SubdomainOrDefault() const;

    // The colour hooks of the window layer (empty hooks: the copies below).
    void SetColourHooks(ColourHooks hooks) { hooks_ = std::move(hooks); }
    uint32_t TextColor() const;
    uint32_t BackgroundColor() const;
    void SetTextColor(uint32_t colour);
    void SetBackgroundColor(uint32_t colour);

    int16_t NumberSystem = kDecimalBased;
    int16_t AssignMovieNumber = kNumberById;
    int16_t AutoConvert = 1;
    int16_t AutoSave = 1;
    int16_t UnusedFlag = 0;  // kept for the older settings line format; never stored
    int16_t IMDbSearch = kSearchByURL;
    int16_t AutoIMDb = 1;
    int16_t IMDbTitleCorrection = 1;
    int16_t IMDbGenreCorrection = 1;
    int16_t IMDbAKACorrection = 1;
    std::string IMDbSubdomain;
    std::string NumberCode;

    // A flag is on only when it is 1: a file may hold any number, and every
    // other value counts as off (and is written back as it was).
    static bool IsOn(int16_t flag) { return flag == 1; }
    bool AutoSaveOn() const { return IsOn(AutoSave); }

private:
    ColourHooks hooks_;
    uint32_t textColor_ = 16777215;  // white
    uint32_t backgroundColor_ = 0;   // black
};

extern Settings UserSettings;
