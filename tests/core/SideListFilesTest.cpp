// The six side-list files read and written back byte for byte, in the
// shipped layout and in a second one with other delimiters and orders.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/files.h"
#include "store/BrokenLinkList.h"
#include "store/ExportTemplateList.h"
#include "store/HistoryList.h"
#include "store/IMDbList.h"
#include "store/Settings.h"
#include "store/TrailerList.h"
#include "tests/core/SideListSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;

namespace {

// Loads the golden file into a fresh list and saves it into `folder`.
using RoundTrip = std::function<int(const std::string& golden)>;

struct FileCase {
    const char* file;
    RoundTrip roundTrip;
};

const FileCase kCases[] = {
    {"History.dat", [](const std::string& g) { HistoryList l; l.Load(g, HistoryFormat); return l.Save(Config.DataFilePath(kHistoryFile), HistoryFormat); }},
    {"IMDb.dat", [](const std::string& g) { IMDbList l; l.Load(g, IMDbFormat); return l.Save(Config.DataFilePath(kIMDbFile), IMDbFormat); }},
    {"ExportTemplates.dat",
     [](const std::string& g) {
         ExportTemplateList l;
         l.Clear();  // as a restore reads it: the file's built-in records as they stand
         l.Load(g, ExportTemplatesFormat);
         return l.Save(Config.DataFilePath(kExportTemplatesFile), ExportTemplatesFormat);
     }},
    {"BrokenLink.dat",
     [](const std::string& g) { BrokenLinkList l; l.Load(g, BrokenLinkFormat); return l.Save(Config.DataFilePath(kBrokenLinkFile), BrokenLinkFormat); }},
    {"Trailer.dat", [](const std::string& g) { TrailerList l; l.Load(g, TrailerFormat); return l.Save(Config.DataFilePath(kTrailerFile), TrailerFormat); }},
    {"Settings.dat", [](const std::string& g) { Settings s; s.Load(g, SettingsFormat); return s.Save(Config.DataFilePath(kSettingsFile), SettingsFormat); }},
};

void CheckLayout(const std::string& configFolder, const std::string& layout)
{
    side_test::LoadLayouts(configFolder);
    for (const FileCase& c : kCases) {
        TempFolder folder;
        side_test::DataFolderScope scope(folder.Path());
        std::string golden = side_test::GoldenPath(layout, c.file);
        ASSERT_EQ(0, c.roundTrip(golden)) << c.file;
        EXPECT_EQ(ReadFile(golden), ReadFile(folder / c.file)) << layout << " " << c.file;
        EXPECT_FALSE(files::Exists(folder / "Temp.dat"));
    }
}

}  // namespace

TEST(SideListFiles, RoundTripByteForByteInTheShippedLayout) { CheckLayout(side_test::DistFolder(), "dist"); }

TEST(SideListFiles, RoundTripByteForByteInASecondLayout)
{
    CheckLayout(side_test::Layout2Folder(), "layout2");
}
