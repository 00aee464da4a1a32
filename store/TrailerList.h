// The trailer list: per movie number the trailer paths or addresses the user
// recorded, kept in "Trailer.dat" (layout TrailerFormat). Trailer files may
// also lie in the film's folder "<profile>\Trailers\<number>"; the combo fill
// and the export links combine both sources.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/DataConfig.h"
#include "store/FirstIndex.h"

struct TrailerEntry {
    int32_t movieNumber = 0;
    std::vector<std::string> paths;  // new paths at the end
};

class TrailerList {
public:
    TrailerList() = default;
    TrailerList(const TrailerList&) = delete;
    TrailerList& operator=(const TrailerList&) = delete;

    void AddMovie(int32_t movieNumber);
    // Nothing when the entry holds the path already (letter case ignored) or
    // there is no entry.
    void AddPath(int32_t movieNumber, const std::string& path);
    void RemovePath(int32_t movieNumber, const std::string& path);
    void RemoveMovie(int32_t movieNumber);
    // The number when an entry has it, else 0.
    int32_t HasMovie(int32_t movieNumber);
    const TrailerEntry* Find(int32_t movieNumber);

    // The items of the trailer page's combo box: the folder's film files
    // (bare names), then the recorded paths, none twice (letter case ignored).
    // The film's trailer folder becomes the current folder, as the player
    // opens the files by their bare names. False, with nothing changed, when
    // the folder cannot be entered.
    bool FillCombo(int32_t movieNumber, std::vector<std::string>& items,
                   const std::string& profileFolder = std::string());
    // What "{EXPORT_TRAILERS}" links for the film: its recorded paths, then
    // the files of its trailer folder but "Thumbs.db" (full paths).
    std::vector<std::string> LinkPaths(int32_t movieNumber, const std::string& profileFolder = std::string());

    int Load(const std::string& path, const FileFormat& format);
    // The same on the text of a file already in memory.
    int LoadText(std::string_view text, const FileFormat& format);
    // Writes the list to `path` ("Trailer.dat" of the data folder). 0 done, 1 failed
    // (message shown, the file left as it was).
    int Save(const std::string& path, const FileFormat& format) const;
    int BuildText(const FileFormat& format, std::string& text) const;
    void Clear();

    size_t Count() const { return entries_.size(); }
    const std::vector<std::unique_ptr<TrailerEntry>>& Entries() const { return entries_; }

private:
    struct NumberOf {
        int32_t operator()(const TrailerEntry& e) const { return e.movieNumber; }
    };
    TrailerEntry* FindEntry(int32_t number) { return index_.Find(entries_, number); }
    void ParseRecord(std::string_view text, const FileFormat& format, const std::vector<int>& slots);

    std::vector<std::unique_ptr<TrailerEntry>> entries_;
    FirstIndex<TrailerEntry, int32_t, NumberOf> index_;
};

// "%s\Trailers\%i": the film's trailer folder in a profile folder.
std::string TrailerFolderPath(const std::string& profileFolder, int32_t movieNumber);

extern TrailerList Trailers;
