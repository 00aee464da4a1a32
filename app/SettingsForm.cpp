// The Settings dialog's form; see SettingsForm.h.
#include "app/SettingsForm.h"

#include "store/DataConfig.h"
#include "store/MovieList.h"
#include "store/Settings.h"
#include "store/TextUtil.h"

const char* const kRenumberWarningText =
    "You have made changes to the movie numbering system which involves a complete renumbering of your movies "
    "based on their alphabetical sorting order or ID and CHANGES CAN NOT BE UNDONE; Proceed?";

SettingsForm FormFromSettings(const Settings& s)
{
    SettingsForm form;
    form.numbering = s.AssignMovieNumber;
    form.autoConvert = Settings::IsOn(s.AutoConvert);
    form.autoSave = Settings::IsOn(s.AutoSave);
    form.autoIMDb = Settings::IsOn(s.AutoIMDb);
    form.titleCorrection = Settings::IsOn(s.IMDbTitleCorrection);
    form.genreCorrection = Settings::IsOn(s.IMDbGenreCorrection);
    form.akaCorrection = Settings::IsOn(s.IMDbAKACorrection);
    form.search = s.IMDbSearch == kSearchByTitle ? kSearchByTitle : kSearchByURL;
    form.subdomain = s.IMDbSubdomain;
    return form;
}

int RenumberRequested(const SettingsForm& form, const Settings& s)
{
    if (form.numbering < kNumberByAlphabet || form.numbering > kNumberManually) return -1;
    return form.numbering != s.AssignMovieNumber ? form.numbering : -1;
}

bool IsUsableSubdomain(const std::string& text, const FileFormat& format)
{
    size_t scheme = StartsWithNoCase(text, "http://") ? 7 : StartsWithNoCase(text, "https://") ? 8 : 0;
    if (scheme == 0 || text.size() <= scheme + 1 || text.back() != '/' || text[scheme] == '/') return false;
    for (char c : text)
        if (c == format.RowDelimit || c == format.FieldDelimit || c == format.FieldSubDelimit) return false;
    return true;
}

namespace {

// The control characters by their names in the character set's standard.
const char* const kControlNames[32] = {
    "null character",
    "start of heading",
    "start of text",
    "end of text",
    "end of transmission",
    "enquiry",
    "acknowledge",
    "bell",
    "backspace",
    "tab",
    "line feed",
    "vertical tab",
    "form feed",
    "carriage return",
    "shift out",
    "shift in",
    "data link escape",
    "device control 1",
    "device control 2",
    "device control 3",
    "device control 4",
    "negative acknowledge",
    "synchronous idle",
    "end of transmission block",
    "cancel",
    "end of medium",
    "substitute",
    "escape",
    "file separator",
    "group separator",
    "record separator",
    "unit separator",
};

// A delimiter as a message names it. The shipped layouts separate with
// control characters, which a message box shows as empty boxes, so those
// (and the characters that show as nothing) are named in words.
std::string DelimiterName(char delimiter)
{
    unsigned char c = static_cast<unsigned char>(delimiter);
    std::string number = " (character " + std::to_string(c) + ")";
    if (c < 0x20) return std::string("the ") + kControlNames[c] + number;
    if (c == 0x20) return "the blank" + number;
    if (c == 0x7f) return "the delete" + number;
    if (c == 0xa0) return "the no-break space" + number;
    if (c == 0xad) return "the soft hyphen" + number;
    // Positions that code page 1252 leaves without a character.
    if (c == 0x81 || c == 0x8d || c == 0x8f || c == 0x90 || c == 0x9d) return "the character" + number;
    std::string quoted = std::string("the character \"") + delimiter + "\"";
    return c < 0x80 ? quoted : quoted + number;
}

}  // namespace

std::string SubdomainRefusalText(const FileFormat& format)
{
    return std::string("The IMDb Subdomain must be a web address that begins with \"http://\" or \"https://\" and "
                       "ends in \"/\", without ") +
           DelimiterName(format.RowDelimit) + ", " + DelimiterName(format.FieldDelimit) + " or " +
           DelimiterName(format.FieldSubDelimit) + ".";
}

void ApplySettingsForm(const SettingsForm& form, bool renumber, Settings& s, MovieList& main)
{
    if (renumber) {
        s.AssignMovieNumber = form.numbering;
        main.RenumberUgn(form.numbering);
    }
    s.AutoConvert = form.autoConvert ? 1 : 0;
    s.AutoSave = form.autoSave ? 1 : 0;
    s.AutoIMDb = form.autoIMDb ? 1 : 0;
    s.IMDbTitleCorrection = form.titleCorrection ? 1 : 0;
    s.IMDbGenreCorrection = form.genreCorrection ? 1 : 0;
    s.IMDbAKACorrection = form.akaCorrection ? 1 : 0;
    s.UnusedFlag = 0;
    s.IMDbSubdomain = form.subdomain;
    s.IMDbSearch = form.search == kSearchByTitle ? kSearchByTitle : kSearchByURL;
}
