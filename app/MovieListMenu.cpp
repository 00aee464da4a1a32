// The movie lists' context menu and keys, portable half; see MovieListMenu.h.
#include "app/MovieListMenu.h"

#include <initializer_list>
#include <vector>

#include "platform/files.h"
#include "retrieval/WebClient.h"
#include "store/BrokenLinkList.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/TextUtil.h"
#include "store/TrailerList.h"

namespace {

// Decides which menu items a list offers, which line a key moves to, what is removed with an entry
// and which address a title search uses. No window is touched: callers pass in the view,
// selection, line or collection and act on the result. Deletion is the part with lasting effects,
// and for a film of the main list it reaches both the lists in memory and the files kept under its
// number. Menu states start out cleared, and each view switches on just the items it names.
MovieMenuStates Only(std::initializer_list<MovieMenuItem> items)
{
    MovieMenuStates states{};
    for (MovieMenuItem item : items) states[item] = true;
    return states;
}

// The film itself is left out by comparing addresses, so true means that a second record carries
// the same AGN.
bool SharesId(const MovieList& main, const MovieRecord* film)
{
    for (const auto& r : main.Items())
        if (r.get() != film && r->AGN == film->AGN) return true;
    return false;
}

// Whether a folder is a link is read from its entry in the parent's listing, so the path is split
// at the last backslash. A path without one, a parent that cannot be listed or a name not found
// there counts as no link.
bool IsLinkEntry(const std::string& folder)
{
    size_t cut = folder.find_last_of('\\');
    if (cut == std::string::npos) return false;
    std::vector<files::FolderEntry> entries;
    if (!files::ListFolder(folder.substr(0, cut), entries)) return false;
    for (const files::FolderEntry& entry : entries)
        if (entry.name == folder.substr(cut + 1)) return entry.isLink;
    return false;
}

}  // namespace

MovieMenuStates MovieMenuEnabled(int viewShown, int selectedCount)
{
    if (selectedCount <= 0) return MovieMenuStates{};
    bool one = selectedCount == 1;
    switch (viewShown) {
    case ViewMainList:
        return one ? Only({kMenuChangePresence, kMenuEdit, kMenuDelete, kMenuMovieInfo, kMenuSearchWeb, kMenuPlayMovie})
                   : Only({kMenuChangePresence});
    case ViewUpcomingList:
        return one ? Only({kMenuEdit, kMenuDelete, kMenuMovieInfo, kMenuSearchWeb, kMenuMainShift, kMenuAddToGimme})
                   : Only({kMenuAddToGimme});
    case ViewGimmeList: return one ? Only({kMenuDelete, kMenuMovieInfo, kMenuSearchWeb}) : MovieMenuStates{};
    case ViewImportedGimmeList:
        return one ? Only({kMenuChangePresence, kMenuDelete, kMenuMovieInfo, kMenuSearchWeb})
                   : Only({kMenuChangePresence});
    default: return MovieMenuStates{};
    }
}

int KeyTargetLine(ListKey key, int current, int count)
{
    if (count <= 0) return -1;
    switch (key) {
    case ListKey::kHome: return 0;
    case ListKey::kEnd: return count - 1;
    case ListKey::kUp: return current > 0 && current < count ? current - 1 : -1;
    case ListKey::kDown: return current >= 0 && current + 1 < count ? current + 1 : -1;
    }
    return -1;
}

void DeleteFilmFolder(const std::string& folder)
{
    if (!files::IsFolder(folder)) return;
    // A link is removed as an entry in its own right. Going on to the loop below would delete the
    // files of the folder it points to.
    if (IsLinkEntry(folder)) {
        files::RemoveFolder(folder);
        return;
    }
    std::vector<files::FolderEntry> entries;
    // Only plain files directly in the folder are deleted; subfolders and links inside it are left
    // alone.
    if (files::ListFolder(folder, entries))
        for (const files::FolderEntry& entry : entries)
            if (!entry.isFolder && !entry.isLink) files::Delete(files::JoinPath(folder, entry.name));
    // A folder cannot be removed while it is the current one (the trailer
    // page makes a film's trailer folder current).
    if (EqualsNoCase(files::CurrentFolder(), folder)) files::SetCurrentFolder(folder.substr(0, folder.rfind('\\')));
    files::RemoveFolder(folder);
}

bool DeleteFilm(int viewShown, const std::string& name, Collection& c)
{
    switch (viewShown) {
    case ViewMainList: {
        const MovieRecord* film = c.main.FindExact(name);
        if (!film) return false;
        // The number and the ownership test are taken now, because `film` points into the list and
        // must not be used once the record has been removed below.
        int32_t id = film->AGN;
        // An id that another record still carries (a damaged list) is not
        // free, and its files are that film's too.
        bool ownsId = id > 0 && !SharesId(c.main, film);
        if (ownsId) {
            DeleteFilmFolder(files::JoinPath(files::JoinPath(c.dataFolder, "Gallery"), std::to_string(id)));
            if (c.trailers.HasMovie(id)) c.trailers.RemoveMovie(id);
        }
        c.main.Remove(name, true);
        // The number is handed back only after its record has left the list. The gallery, trailer
        // entry, cover and trailer folder stored under it are removed in the same call, so that a
        // later film given this number does not inherit them.
        if (ownsId) c.freeNumbers.Insert(id);
        // These lists go by name, so they are cleaned even when the number is shared and its files
        // stay.
        c.imdb.Remove(name);
        if (ownsId) files::Delete(files::JoinPath(c.dataFolder, "Covers\\" + std::to_string(id) + ".jpg"));
        c.history.Remove(name);
        c.media.Remove(name);
        if (ownsId) DeleteFilmFolder(TrailerFolderPath(c.dataFolder, id));
        return true;
    }
    // The remaining views drop the entry from their own list and delete no film files; a name that
    // is not there returns false.
    case ViewUpcomingList:
        if (!c.upcoming.FindExact(name)) return false;
        c.upcoming.Remove(name, true);
        return true;
    case ViewGimmeList:
        if (!c.gimme.FindExact(name)) return false;
        c.gimme.RemoveName(name);
        return true;
    case ViewImportedGimmeList:
        if (!c.importedGimme.FindExact(name)) return false;
        c.importedGimme.RemoveName(name);
        return true;
    default: return false;
    }
}

std::string WebSearchAddress(const std::string& base, const std::string& title)
{
    // The length of the scheme prefix, 7 or 8, doubles as the index where the host begins; 0 means
    // that neither prefix was found.
    size_t scheme = StartsWithNoCase(base, "http://") ? 7 : StartsWithNoCase(base, "https://") ? 8 : 0;
    // An empty result stands for an unusable base: no known scheme, nothing after it, or a slash
    // where the host should begin. The size test comes before the index, so base[scheme] is read
    // only when it exists.
    if (scheme == 0 || base.size() == scheme || base[scheme] == '/') return std::string();
    std::string address = base;
    // A base with or without its closing slash gives the same address.
    if (address.back() != '/') address += '/';
    return address + "M/Tsearch?" + EscapeTitleQuery(title);
}
