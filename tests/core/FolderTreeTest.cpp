// Deleting and copying folder trees, and links inside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "store/FolderTree.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Builds a tree with two nested levels, a file on each level and one empty file without an
// extension. An ASSERT that fails here leaves only this helper, and the calling test goes on.
void MakeTree(const std::string& root)
{
    ASSERT_TRUE(files::MakeFolder(root));
    ASSERT_TRUE(files::MakeFolder(root + "\\Covers"));
    ASSERT_TRUE(files::MakeFolder(root + "\\Covers\\deep"));
    WriteFile(root + "\\a.dat", "A");
    WriteFile(root + "\\Covers\\1.jpg", "jpeg");
    WriteFile(root + "\\Covers\\deep\\x", "");
}

#ifndef _WIN32
// The tests write paths with backslashes, which std::filesystem takes as ordinary characters
// outside Windows. Paths handed to it directly need this conversion.
std::filesystem::path Native(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}
#endif

}  // namespace

TEST(FolderTree, CopiesEverythingIntoTheTargetAndDeletesWholeTrees)
{
    TempFolder temp;
    std::string source = temp / "src", target = temp / "dst";
    MakeTree(source);
    // The target has to exist before the copy. The call with a missing target further down returns
    // 1.
    ASSERT_TRUE(files::MakeFolder(target));
    WriteFile(target + "\\a.dat", "old");
    // Walking the trees must not leave the process in another folder.
    std::string before = files::CurrentFolder();
    ASSERT_EQ(0, CopyFolderTree(source, target));
    EXPECT_EQ("A", ReadFile(target + "\\a.dat"));  // overwritten
    EXPECT_EQ("jpeg", ReadFile(target + "\\Covers\\1.jpg"));
    EXPECT_TRUE(files::Exists(target + "\\Covers\\deep\\x"));
    EXPECT_EQ(before, files::CurrentFolder());

    EXPECT_EQ(0, DeleteFolderTree(source));
    EXPECT_FALSE(files::Exists(source));
    // 0 means success and 1 failure, and a tree that no longer exists counts as a failure.
    EXPECT_EQ(1, DeleteFolderTree(source));  // gone already
    EXPECT_EQ(1, CopyFolderTree(source, target));
    EXPECT_EQ(1, CopyFolderTree(target, temp / "missing"));
    // An empty path is refused and not taken as the current folder.
    EXPECT_EQ(1, DeleteFolderTree(""));
}

#ifndef _WIN32
TEST(FolderTree, LinksAreRemovedOrCopiedButNeverFollowed)
{
    TempFolder temp;
    std::string outside = temp / "outside";
    ASSERT_TRUE(files::MakeFolder(outside));
    WriteFile(outside + "\\precious", "keep me");
    std::string tree = temp / "tree";
    MakeTree(tree);
    // One link leads to a folder and one to a file, both outside the tree, so following either
    // would reach files that do not belong to it.
    std::filesystem::create_directory_symlink(Native(outside), Native(tree + "\\linked"));
    std::filesystem::create_symlink(Native(outside + "\\precious"), Native(tree + "\\file-link"));

    std::string copy = temp / "copy";
    ASSERT_TRUE(files::MakeFolder(copy));
    ASSERT_EQ(0, CopyFolderTree(tree, copy));
    // The copy must hold links again. Had they been followed, a real folder and a real file would
    // stand here.
    EXPECT_TRUE(std::filesystem::is_symlink(Native(copy + "\\linked")));
    EXPECT_TRUE(std::filesystem::is_symlink(Native(copy + "\\file-link")));

    // Both trees contain links to the outside folder, so either deletion would destroy the
    // precious file if it went through a link.
    ASSERT_EQ(0, DeleteFolderTree(tree));
    ASSERT_EQ(0, DeleteFolderTree(copy));
    EXPECT_EQ("keep me", ReadFile(outside + "\\precious"));

    // A link given as the tree itself goes, its target stays.
    std::filesystem::create_directory_symlink(Native(outside), Native(temp / "top-link"));
    ASSERT_EQ(0, DeleteFolderTree(temp / "top-link"));
    EXPECT_FALSE(files::Exists(temp / "top-link"));
    EXPECT_EQ("keep me", ReadFile(outside + "\\precious"));
}
#endif
