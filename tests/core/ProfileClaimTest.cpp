// A copy's claim on its profile folder: held by one copy at a time (another
// copy is a thread of its own here, holding its claim until told to let
// go), told apart without letter case, moved by a claim on another folder,
// and free again once its holder lets go.
#include "store/ProfileClaim.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/claim.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "tests/support/TestSupport.h"

namespace {

// Another running copy: takes the claim on its own thread and holds it
// until it ends.
class OtherCopy {
public:
    explicit OtherCopy(const std::string& folder)
    {
        thread_ = std::thread([this, folder] {
            claim::ProfileClaim held;
            claim::TakeResult result = claim::Take(folder, held);
            std::unique_lock<std::mutex> lock(mutex_);
            result_ = result;
            answered_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return ending_; });
            held.Release();
        });
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return answered_; });
    }
    ~OtherCopy()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    bool Holds() const { return result_ == claim::TakeResult::kTaken; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool answered_ = false, ending_ = false;
    claim::TakeResult result_ = claim::TakeResult::kUnavailable;
    std::thread thread_;
};

class ProfileClaimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anna = temp / "Anna";
        bea = temp / "Bea";
        files::MakeFolder(anna);
        files::MakeFolder(bea);
    }
    void TearDown() override { ReleaseProfileClaim(); }

    testing_support::TempFolder temp;
    std::string anna, bea;
};

TEST_F(ProfileClaimTest, AFolderThisCopyHoldsIsNoOtherCopys)
{
    ASSERT_EQ(0, ClaimProfileFolder(anna));
    EXPECT_EQ(0, ClaimProfileFolder(anna));
    EXPECT_FALSE(ProfileFolderOpenElsewhere(anna));
    OtherCopy other(anna);
    EXPECT_FALSE(other.Holds());
}

TEST_F(ProfileClaimTest, AFolderAnotherCopyHoldsIsRefusedInAnyLetterCase)
{
    ASSERT_EQ(0, ClaimProfileFolder(anna));
    OtherCopy other(bea);
    ASSERT_TRUE(other.Holds());
    std::string upper = temp / "BEA";
    for (const std::string& folder : {bea, upper, bea + "\\"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(claim::FolderKey(bea), claim::FolderKey(folder));
        EXPECT_TRUE(ProfileFolderOpenElsewhere(folder));
        EXPECT_EQ(1, ClaimProfileFolder(folder));
    }
    // This copy still holds its own.
    OtherCopy third(anna);
    EXPECT_FALSE(third.Holds());
    EXPECT_NE(claim::FolderKey(anna), claim::FolderKey(bea));
}

TEST_F(ProfileClaimTest, AClaimOnAnotherFolderLetsGoOfTheOldOne)
{
    ASSERT_EQ(0, ClaimProfileFolder(anna));
    ASSERT_EQ(0, ClaimProfileFolder(bea));
    OtherCopy onAnna(anna);
    EXPECT_TRUE(onAnna.Holds());
    OtherCopy onBea(bea);
    EXPECT_FALSE(onBea.Holds());
}

TEST_F(ProfileClaimTest, AStartWaitsForAHolderThenSaysSoOrTakesTheFreedClaim)
{
    ui::Recorder boxes;
    {
        OtherCopy other(anna);
        ASSERT_TRUE(other.Holds());
        // The native build has no window to bring forward: the start says so.
        EXPECT_EQ(1, ClaimProfileAtStart("Anna", anna, 0));
        EXPECT_EQ(std::vector<std::string>{"The profile \"Anna\" is already open in another running Frameshelf."},
                  boxes.Texts());
    }
    boxes.Clear();
    EXPECT_EQ(0, ClaimProfileAtStart("Anna", anna, 0));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_FALSE(OtherCopy(anna).Holds());
}

}  // namespace
