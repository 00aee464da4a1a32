// This copy's claim on its profile; see ProfileClaim.h.
#include "store/ProfileClaim.h"

#include <chrono>
#include <thread>

#include "platform/claim.h"

namespace {

struct ActiveClaim {
    claim::ProfileClaim claim;
    std::string key;  // the claimed folder's (claim::FolderKey)
    ui::Window window = nullptr;
};

ActiveClaim& Active()
{
    static ActiveClaim active;
    return active;
}

// Folders are told apart as the file system does: "anna" is Anna's.
bool IsActiveFolder(const std::string& folder)
{
    const ActiveClaim& active = Active();
    return !active.key.empty() && active.key == claim::FolderKey(folder);
}

}  // namespace

std::string ProfileOpenElsewhereText(const std::string& profileName)
{
    return "The profile \"" + profileName + "\" is already open in another running Frameshelf.";
}

int ClaimProfileFolder(const std::string& profileFolder)
{
    if (IsActiveFolder(profileFolder)) return 0;
    ActiveClaim& active = Active();
    claim::ProfileClaim fresh;
    switch (claim::Take(profileFolder, fresh)) {
    case claim::TakeResult::kHeldByAnother: return 1;
    case claim::TakeResult::kTaken:
    case claim::TakeResult::kUnavailable: break;
    }
    // The new claim first, then the old one goes: there is no moment in
    // which this copy holds neither.
    active.claim = std::move(fresh);
    active.key = claim::FolderKey(profileFolder);
    if (active.window) active.claim.PublishWindow(active.window);
    return 0;
}

bool ProfileFolderOpenElsewhere(const std::string& profileFolder)
{
    if (IsActiveFolder(profileFolder)) return false;
    claim::ProfileClaim probe;
    return claim::Take(profileFolder, probe) == claim::TakeResult::kHeldByAnother;
}

int ClaimProfileAtStart(const std::string& profileName, const std::string& profileFolder, int waitMs)
{
    const int kStepMs = 100;
    for (int waited = 0;; waited += kStepMs) {
        if (ClaimProfileFolder(profileFolder) == 0) return 0;
        if (claim::BringHolderForward(profileFolder)) return 1;
        if (waited >= waitMs) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    }
    ui::Message(nullptr, ProfileOpenElsewhereText(profileName).c_str(), nullptr, ui::kIconInformation);
    return 1;
}

void PublishProfileWindow(ui::Window window)
{
    ActiveClaim& active = Active();
    active.window = window;
    active.claim.PublishWindow(window);
}

void ReleaseProfileClaim()
{
    ActiveClaim& active = Active();
    active.claim.Release();
    active.key.clear();
    active.window = nullptr;
}
