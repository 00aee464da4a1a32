// Shared set-up of the side-list and profile tests: the layouts of a
// Config.ini read afresh into the current set, and the data folder pointed
// at a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "store/DataConfig.h"
#include "tests/support/CurrentLayouts.h"
#include "tests/support/TestSupport.h"

namespace side_test {

// Reads `folder`\Config.ini into Config and the current set, replacing
// whatever layouts an earlier test left.
inline void LoadLayouts(const std::string& folder) { ASSERT_TRUE(testing_support::ReadLayouts(folder)) << folder; }

// The shipped Config.ini (control characters as delimiters), and the same
// layouts with '^', '|' and '<', for tests that write records by hand.
inline std::string DistFolder() { return testing_support::SourcePath("dist"); }
inline std::string CaretFolder() { return testing_support::FixturePath("layouts\\caret"); }
inline std::string Layout2Folder() { return testing_support::FixturePath("side-lists\\layout2"); }
inline std::string GoldenPath(const std::string& layout, const std::string& file)
{
    return testing_support::FixturePath("side-lists\\" + layout + "\\" + file);
}

// Points Config.dataFolder at a folder for the test's lifetime.
class DataFolderScope {
public:
    explicit DataFolderScope(const std::string& folder) : saved_(Config.dataFolder) { Config.dataFolder = folder; }
    ~DataFolderScope() { Config.dataFolder = saved_; }

private:
    std::string saved_;
};

}  // namespace side_test
