// The media retrieval: asks for one video file per CD of a film, probes each,
// derives the running time and video bit rate, and stores the film's media
// record. It runs on a worker thread; everything that touches a window, the
// lists or the current records is handed to the GUI thread.
#pragma once

#include <functional>
#include <string>

#include "platform/ui.h"
#include "store/MediaList.h"

// What the retrieval needs from the window that runs it. Every step but the
// probes runs through onGuiThread.
struct MediaRetrievalSteps {
    // Runs `change` on the GUI thread and returns once it has run.
    std::function<void(const std::function<void()>& change)> onGuiThread;
    // Asks for the file of CD `cd` (0 the first); false when cancelled.
    std::function<bool(int cd, std::string& path)> askFile;
    // Creates, shows and paints the wait box.
    std::function<void()> showWait;
    // Removes the wait box (when there is one) and sets the arrow cursor.
    std::function<void()> removeWait;
    // Shows the finished values and the two derived ones on the page.
    std::function<void(const MediaInfo& info)> show;
    // Whether the page is still open: a window closed while the worker ran
    // has emptied the current record, which then stays empty.
    std::function<bool()> pageOpen;
    // Owns the question for the next CD (the technical page).
    ui::Window owner = nullptr;
};

enum MediaRetrievalResult {
    kMediaStored = 0,
    kMediaStopped = 1,       // cancelled, or a probe failed: nothing stored
    kMediaNothingProbed = 2  // no file was an AVI or MPEG file: nothing stored
};

// The whole retrieval for a film of `disc` CDs (the page's text), stored
// under `movieName`. Runs on the worker thread.
int RunMediaRetrieval(const MediaRetrievalSteps& steps, const std::string& disc, const std::string& movieName);

// Probes one CD's file by the end of its name: "avi" and "divx" as AVI,
// "mpg" and "mpeg" as MPEG (ignoring case); other files are not probed.
// 0 go on (also when not probed), 1 the probe failed (message shown).
int ProbeVideoFile(const std::string& path, MediaInfo& info, int cd);

// After the last CD: Time, and for AVI files and MPEG files of variable
// rate the video bit rate, from the running seconds and the video bytes of
// all CDs. A value that cannot be worked out (a running time or a byte count
// not read) is left empty.
void DeriveMediaTotals(MediaInfo& info);
// Lays a reading over the film's stored values: every text the probes read
// replaces the stored one, the rest stay; a length known from neither is
// "N/A". The totals and flags are the reading's.
void MergeMediaReading(const MediaInfo& read, MediaInfo& stored);

extern const char* const kNextCdFormat;   // "Please Enter CD #%i"
extern const char* const kNextCdCaption;  // "Info Retrieval"
