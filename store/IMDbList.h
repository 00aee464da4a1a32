// Film-database data: one record per film in "IMDb.dat" (layout IMDbFormat),
// the record of the film on show (CurrentIMDbRecord), the codec of the
// alternative titles and the actor, director and year searches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/ApartLoad.h"
#include "store/DataConfig.h"
#include "platform/files.h"
#include "store/FirstIndex.h"
#include "store/RecordText.h"

// The texts of a loaded record point into the file text its list keeps
// (store/RecordText.h); a copy of a record owns its texts.
struct IMDbRecord {
    RecordText AGN;  // the movie number as decimal text
    RecordText Title;
    RecordText AKA;  // one title per line, lines separated by CR LF
    RecordText Year;
    RecordText Director;
    RecordText Genre;
    RecordText Tagline;
    RecordText Summary;
    RecordText Language;
    RecordText Runtime;
    RecordText Actors;  // "Name, Name, ..."
    RecordText MPAA;
    RecordText Rating;
    RecordText VoteCount;
    RecordText URL;
    int16_t Exclude = 0;  // 1: left out of mass updates

    // Empties Title to URL and the flag; AGN stays until the next Get.
    void Clear();
};

struct IMDbEntry {
    RecordText MovieName;  // the key: the title exactly as in the main list
    IMDbRecord data;
};

namespace listfile {
class FieldPlan;
}

// A start loads it apart (store/ApartLoad.h): each member settles a
// pending load first.
class IMDbList : public listfile::ApartGate<IMDbList> {
public:
    IMDbList() = default;
    IMDbList(const IMDbList&) = delete;
    IMDbList& operator=(const IMDbList&) = delete;

    // Replaces every text and the flag of the entry with that name (its place
    // stays), or appends a new entry. The texts come in the file's key order.
    void Set(const std::string& movieName, const std::string& agn, const std::string& title, const std::string& aka,
             const std::string& year, const std::string& director, const std::string& tagline,
             const std::string& summary, const std::string& genre, const std::string& actors, const std::string& mpaa,
             const std::string& language, const std::string& runtime, const std::string& rating,
             const std::string& voteCount, const std::string& url, int16_t exclude);
    void Set(const std::string& movieName, const IMDbRecord& data);
    // Copies the entry into `out` (1), or leaves it alone (0) when absent.
    int Get(const std::string& movieName, IMDbRecord& out);
    // The same into CurrentIMDbRecord.
    int Get(const std::string& movieName);
    void Remove(const std::string& movieName);
    void Rename(const std::string& oldName, const std::string& newName);
    void SetExclude(const std::string& movieName, int16_t flag);
    const IMDbEntry* Find(const std::string& movieName);

    // The names of the entries that match, in list order (each once); the
    // database search shows them in its list box.
    std::vector<std::string> FindByActor(const std::string& pattern, int level) const;
    std::vector<std::string> FindByDirector(const std::string& pattern, int level) const;
    std::vector<std::string> FindByYear(const std::string& year) const;

    int Load(const std::string& path, const FileFormat& format);
    // The same for a file's text already in memory.
    void LoadText(std::string_view text, const FileFormat& format);
    // Writes the list to `path` ("IMDb.dat" of the data folder). 0 done, 1 failed
    // (message shown, the file left as it was).
    int Save(const std::string& path, const FileFormat& format) const;
    int BuildText(const FileFormat& format, std::string& text) const;
    void Clear();

    size_t Count() const
    {
        Settle();
        return entries_.size();
    }
    const std::vector<std::unique_ptr<IMDbEntry>>& Entries() const
    {
        Settle();
        return entries_;
    }

    // 1 while the film-database page is typed by hand ("Internal"); never stored.
    int16_t InternalMode = 0;

private:
    struct NameOf {
        std::string_view operator()(const IMDbEntry& e) const { return e.MovieName.view(); }
    };
    IMDbEntry* FindEntry(const std::string& name) { return index_.Find(entries_, name); }
    void InsertSorted(std::unique_ptr<IMDbEntry> entry);
    // Fills `entry` from one record text of a file text the list keeps, which
    // its texts point into: 0 to keep it. The alternative titles stay framed
    // until DecodeKeptAka.
    static int ParseEntry(std::string_view text, const listfile::FieldPlan& plan, IMDbEntry& entry);
    // Loads the records of a file text, which the list keeps.
    void LoadKept(files::FileText&& file, const FileFormat& format, const std::string& path);
    // Places the entries of a load, as InsertSorted of each in turn would.
    void TakeLoaded(std::vector<std::unique_ptr<IMDbEntry>> batch);

    friend class listfile::ApartGate<IMDbList>;
    void TakeOver(IMDbList& loaded);

    // The texts of the files loaded since the last Clear, which loaded
    // entries point into; declared before the entries so that it outlives them.
    std::vector<files::FileText> kept_;
    std::vector<std::unique_ptr<IMDbEntry>> entries_;
    size_t sortedPrefix_ = 0;
    FirstIndex<IMDbEntry, std::string, NameOf> index_;
};

// The actor text cut into names: at each comma, one blank after it dropped,
// names cut to 99 characters, at most 300 names.
std::vector<std::string> SplitActors(std::string_view actors);

// The alternative titles between memory (CR LF lines) and the stored form
// (each item framed by IMDbFormat's FieldSubDelimit). The list's own load and
// save frame them with the FieldSubDelimit of the layout they read or write.
std::string EncodeAkaList(std::string_view text);
void DecodeAkaList(std::string& text);
// The same with an explicit sub-delimiter.
std::string EncodeAkaList(std::string_view text, char subDelimit);
void DecodeAkaList(std::string& text, char subDelimit);

extern IMDbList IMDbDataList;
extern IMDbRecord CurrentIMDbRecord;
