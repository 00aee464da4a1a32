// The Settings dialog's form as portable code: the values its controls show,
// the checks and the order in which "Apply" stores them, and the question
// a change of the numbering asks first.
#pragma once

#include <cstdint>
#include <string>

class FileFormat;
class MovieList;
class Settings;

struct SettingsForm {
    int16_t numbering = 1;  // the checked numbering: AssignMovieNumberValue
    bool autoConvert = false;
    bool autoSave = false;
    bool autoIMDb = false;
    bool titleCorrection = false;
    bool genreCorrection = false;
    bool akaCorrection = false;
    int16_t search = 0;  // IMDbSearchValue of the checked "Update from" button
    std::string subdomain;
};

// What the controls show when the dialog opens.
SettingsForm FormFromSettings(const Settings& settings);

// The numbering to ask about before it is applied: the checked one when it
// differs from the stored one; -1 when nothing changes.
int RenumberRequested(const SettingsForm& form, const Settings& settings);

// A film-database base address the retrieval can build on: "http://" or
// "https://" (any letter case) and a host, ending in '/', with none of the
// delimiters of the settings file (`format`).
bool IsUsableSubdomain(const std::string& text, const FileFormat& format);
// The message that refuses any other text; it names each delimiter in words
// where the character itself would not show.
std::string SubdomainRefusalText(const FileFormat& format);

// Stores the form: with `renumber` the numbering takes the checked value
// and `main` gets its number/tags again (alphabetical, by id, or as they
// are); then the flags, the key-less flag 0, the base address and the
// search mode. The file is written by the caller.
void ApplySettingsForm(const SettingsForm& form, bool renumber, Settings& settings, MovieList& main);

extern const char* const kRenumberWarningText;
