// The six side-list files read and written back byte for byte, in the
// shipped layout and in a second one with other delimiters and orders.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "store/BrokenLinkList.h"
#include "store/ExportTemplateList.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/Settings.h"
#include "store/TrailerList.h"
#include "tests/core/SideListSupport.h"
#include "tests/support/AllocationFaults.h"

using testing_support::ReadFile;
using testing_support::TempFolder;

namespace {

// Loads the golden file into a fresh list and saves it into `folder`.
using RoundTrip = std::function<int(const std::string& golden)>;

// The name in `file` is used twice: to find the golden file under the layout's fixture folder and
// to find the saved file in the temporary data folder. It must therefore equal the name the
// matching Config.DataFilePath index yields.
struct FileCase {
    const char* file;
    RoundTrip roundTrip;
};

const FileCase kCases[] = {
    {"History.dat",
     [](const std::string& g) {
         HistoryList l;
         l.Load(g, HistoryFormat);
         return l.Save(Config.DataFilePath(kHistoryFile), HistoryFormat);
     }},
    {"IMDb.dat",
     [](const std::string& g) {
         IMDbList l;
         l.Load(g, IMDbFormat);
         return l.Save(Config.DataFilePath(kIMDbFile), IMDbFormat);
     }},
    {"ExportTemplates.dat",
     [](const std::string& g) {
         ExportTemplateList l;
         l.Clear();  // as a restore reads it: the file's built-in records as they stand
         l.Load(g, ExportTemplatesFormat);
         return l.Save(Config.DataFilePath(kExportTemplatesFile), ExportTemplatesFormat);
     }},
    {"BrokenLink.dat",
     [](const std::string& g) {
         BrokenLinkList l;
         l.Load(g, BrokenLinkFormat);
         return l.Save(Config.DataFilePath(kBrokenLinkFile), BrokenLinkFormat);
     }},
    {"Trailer.dat",
     [](const std::string& g) {
         TrailerList l;
         l.Load(g, TrailerFormat);
         return l.Save(Config.DataFilePath(kTrailerFile), TrailerFormat);
     }},
    {"Settings.dat",
     [](const std::string& g) {
         Settings s;
         s.Load(g, SettingsFormat);
         return s.Save(Config.DataFilePath(kSettingsFile), SettingsFormat);
     }},
};

void CheckLayout(const std::string& configFolder, const std::string& layout)
{
    side_test::LoadLayouts(configFolder);
    for (const FileCase& c : kCases) {
        // Each case gets its own folder, so no file of an earlier case can satisfy a later
        // comparison. The scope is declared after the folder and so ends first, putting
        // Config.dataFolder back while the folder object still exists.
        TempFolder folder;
        side_test::DataFolderScope scope(folder.Path());
        std::string golden = side_test::GoldenPath(layout, c.file);
        // Only the save's result comes back. The lambda drops the load's result, so a golden file
        // that fails to load shows up as a byte mismatch below.
        ASSERT_EQ(0, c.roundTrip(golden)) << c.file;
        EXPECT_EQ(ReadFile(golden), ReadFile(folder / c.file)) << layout << " " << c.file;
        EXPECT_FALSE(files::Exists(folder / "Temp.dat"));
    }
}

}  // namespace

TEST(SideListFiles, RoundTripByteForByteInTheShippedLayout) { CheckLayout(side_test::DistFolder(), "dist"); }

TEST(SideListFiles, RoundTripByteForByteInASecondLayout) { CheckLayout(side_test::Layout2Folder(), "layout2"); }

// Memory that runs out anywhere in a side list's load or save: the message
// once, the result 1, and the program goes on (no exception leaves); a save
// leaves the file as it was.
template <class List>
void CheckOutOfMemory(const char* file, const FileFormat& format, int index,
                      const std::function<void(List&)>& prepare = nullptr)
{
    TempFolder folder;
    side_test::DataFolderScope scope(folder.Path());
    std::string golden = side_test::GoldenPath("dist", file);
    std::string path = Config.DataFilePath(index);
    int failedLoads = 0, failedSaves = 0;
    // The number of allocations allowed before the failure grows by one each pass, so every
    // allocation of the load fails once. If a load makes five, passes 0 to 4 fail and pass 5 ends
    // the loop.
    for (size_t successes = 0;; ++successes) {
        // A new list each pass keeps whatever a failed load left behind out of the next attempt.
        List list;
        if (prepare) prepare(list);
        ui::Recorder boxes;
        // -1 is neither of the two valid results, so a call that throws before assigning is caught
        // by the checks below as well.
        int result = -1;
        // Created after the list, its preparation and the recorder, so that the failure falls in
        // the load and not in the set-up.
        testing_support::FailingAllocations fail(successes);
        EXPECT_NO_THROW(result = list.Load(golden, format)) << file << " after " << successes;
        if (!fail.Failed()) {
            EXPECT_EQ(0, result) << file;
            EXPECT_EQ(0u, boxes.Count()) << file;
            break;
        }
        ++failedLoads;
        EXPECT_EQ(1, result) << file << " after " << successes;
        // Fatal, because LastText on the next line needs a recorded box.
        ASSERT_EQ(1u, boxes.Count()) << file << " after " << successes;
        EXPECT_EQ(ui::kOutOfMemoryText, boxes.LastText()) << file;
    }
    // Loaded once without faults and then saved again and again. A failed save must leave the list
    // whole too, or the final comparison with the golden file breaks.
    List list;
    if (prepare) prepare(list);
    ASSERT_EQ(0, list.Load(golden, format));
    // Known contents that no save writes, so a failed save that touched the file is noticed.
    testing_support::WriteFile(path, "as it was");
    for (size_t successes = 0;; ++successes) {
        ui::Recorder boxes;
        int result = -1;
        testing_support::FailingAllocations fail(successes);
        EXPECT_NO_THROW(result = list.Save(path, format)) << file << " after " << successes;
        if (!fail.Failed()) {
            EXPECT_EQ(0, result) << file;
            break;
        }
        ++failedSaves;
        EXPECT_EQ(1, result) << file << " after " << successes;
        ASSERT_EQ(1u, boxes.Count()) << file << " after " << successes;
        EXPECT_EQ(ui::kOutOfMemoryText, boxes.LastText()) << file;
        EXPECT_EQ("as it was", ReadFile(path)) << file;
        EXPECT_FALSE(files::Exists(folder / "Temp.dat")) << file;
    }
    // The pass that ended the loop saved successfully, so the marker text must now be replaced by
    // the golden bytes.
    EXPECT_EQ(ReadFile(golden), ReadFile(path)) << file;
    // Guards against an empty test: if no allocation ever failed, both loops would end in their
    // first pass with the counts at 0.
    EXPECT_GT(failedLoads, 2) << file;
    EXPECT_GT(failedSaves, 0) << file;
}

TEST(SideListFiles, MemoryRunningOutInALoadOrSaveIsToldAndTheProgramGoesOn)
{
    side_test::LoadLayouts(side_test::DistFolder());
    CheckOutOfMemory<HistoryList>("History.dat", HistoryFormat, kHistoryFile);
    CheckOutOfMemory<IMDbList>("IMDb.dat", IMDbFormat, kIMDbFile);
    CheckOutOfMemory<ExportTemplateList>("ExportTemplates.dat", ExportTemplatesFormat, kExportTemplatesFile,
                                         [](ExportTemplateList& l) { l.Clear(); });
    CheckOutOfMemory<BrokenLinkList>("BrokenLink.dat", BrokenLinkFormat, kBrokenLinkFile);
    CheckOutOfMemory<TrailerList>("Trailer.dat", TrailerFormat, kTrailerFile);
    CheckOutOfMemory<Settings>("Settings.dat", SettingsFormat, kSettingsFile);
}
