// The program's own collection; see Collection.h.
#include "app/Collection.h"

#include "store/BrokenLinkList.h"
#include "store/DataConfig.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/MediaList.h"
#include "store/MovieList.h"
#include "store/StringList.h"
#include "store/TrailerList.h"

// Binds the global lists into one Collection of references, so a command given it changes the
// globals themselves; only dataFolder and the vector of layout pointers are built anew at each
// call.
Collection TheCollection()
{
    // The values go in by member order, and four of them are MovieList references, so two swapped
    // lines would still compile.
    return Collection{MainMovieList,
                      UpcomingList,
                      GimmeList,
                      ImportedGimmeList,
                      FreeMovieNumbers,
                      MovieHistory,
                      IMDbDataList,
                      MediaRecords,
                      Trailers,
                      GenreNames,
                      LocationNames,
                      MediumNames,
                      UpcomingLocationNames,
                      Config.dataFolder,
                      MainListFormat,
                      {&MainListFormat, &UpcomingFormat, &HistoryFormat, &IMDbFormat, &MediaFormat}};
}
