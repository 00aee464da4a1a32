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

std::string SubdomainRefusalText(const FileFormat& format)
{
    return std::string("The IMDb Subdomain must be a web address that begins with \"http://\" or \"https://\" and "
                       "ends in \"/\", without the characters ") +
           format.RowDelimit + " " + format.FieldDelimit + " " + format.FieldSubDelimit + ".";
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
