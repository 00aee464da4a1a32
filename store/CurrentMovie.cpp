// CurrentMovie and the look-ups that fill it.
#include "store/CurrentMovie.h"

#include "store/KeyValueList.h"

// Copies chosen fields of a film record into one shared global, CurrentMovie, which each function
// here changes in place. Nothing resets it between calls, so a field that a look-up does not set
// still holds what an earlier caller left there.
MovieView CurrentMovie;

int SetCurrentNameByAgn(const MovieList& list, int32_t id)
{
    // The list's look-up only returns a pointer; on null the function leaves before writing, so a
    // miss keeps the film that was current.
    const MovieRecord* r = list.FindByAgn(id);
    if (!r) return 0;
    CurrentMovie.MovieName = r->MovieName;
    return 1;
}

int SetCurrentNameByUgn(const MovieList& list, const std::string& text)
{
    const MovieRecord* r = list.FindByUgn(text);
    if (!r) return 0;
    CurrentMovie.MovieName = r->MovieName;
    return 1;
}

void SetCurrentNameAndLocation(const MovieList& list, const std::string& name)
{
    if (const MovieRecord* r = list.FindAnyCase(name)) {
        // The match ignores case, so the list's own spelling replaces the one the caller passed.
        CurrentMovie.MovieName = r->MovieName;
        CurrentMovie.Location = r->Location;
    }
}

void SetCurrentSideView(const MovieList& list, const std::string& name)
{
    if (const MovieRecord* r = list.FindExact(name)) {
        CurrentMovie.MovieName = r->MovieName;
        CurrentMovie.Location = r->Location;
        // Emptied so that the genre and presence of the film shown before do not appear beside
        // this one.
        CurrentMovie.Genre.clear();
        CurrentMovie.Presence.clear();
    }
}

void SetCurrentToMainListFilm(const std::string& name)
{
    if (const MovieRecord* r = MainMovieList.FindAnyCase(name)) {
        CurrentMovie.MovieName = r->MovieName;
        CurrentMovie.Genre = r->Genre;
        CurrentMovie.Presence = r->Presence;
        CurrentMovie.Location = r->Location;
        CurrentMovie.Medium = r->Medium;
        // The key is the name as the caller spelled it, not r->MovieName.
        if (const std::string* comment = OldComments.Lookup(name)) CurrentMovie.Comments = *comment;
        CurrentMovie.AGN = r->AGN;
        return;
    }
    CurrentMovie.MovieName = name;
    CurrentMovie.Genre = "Unknown";
    CurrentMovie.Presence = "Unknown";
    CurrentMovie.Location = "Unknown";
    CurrentMovie.Medium = "Unknown";
    CurrentMovie.AGN = 0;
}

void SetCurrentToUpcomingFilm(const std::string& name)
{
    if (const MovieRecord* r = UpcomingList.FindAnyCase(name)) {
        CurrentMovie.MovieName = r->MovieName;
        CurrentMovie.Location = r->Location;
        return;
    }
    CurrentMovie.MovieName = name;
    CurrentMovie.Location = "Unknown";
}
