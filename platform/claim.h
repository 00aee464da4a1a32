// The claim a running copy holds on a profile folder, so that two copies
// never work on one profile and save over each other's changes. A claim is
// a named system object per folder (its full path, letter case folded, as
// the file system compares names); the system lets go of it when the copy
// ends or dies, so a crashed copy never blocks the next start.
#pragma once

#include <memory>
#include <string>

#include "platform/ui.h"

namespace claim {

class ProfileClaim {
public:
    ProfileClaim();
    ~ProfileClaim();
    ProfileClaim(ProfileClaim&& other) noexcept;
    ProfileClaim& operator=(ProfileClaim&& other) noexcept;
    ProfileClaim(const ProfileClaim&) = delete;
    ProfileClaim& operator=(const ProfileClaim&) = delete;

    bool Held() const;
    // The window that a later start on the same folder brings forward.
    void PublishWindow(ui::Window window);
    void Release();

    // The system objects of a held claim; each platform half defines it and
    // how it is let go.
    struct Impl;
    struct Letgo {
        void operator()(Impl* impl) const;
    };
    explicit ProfileClaim(Impl* impl);

private:
    std::unique_ptr<Impl, Letgo> impl_;
};

enum class TakeResult {
    kTaken,          // `out` holds the claim now
    kHeldByAnother,  // a running copy holds it
    kUnavailable,    // the system refused the object: nobody can be told apart
};
// Takes the claim on `folder` for the calling thread (the GUI thread, which
// releases it too). A thread that holds it already takes it again.
TakeResult Take(const std::string& folder, ProfileClaim& out);

// Brings forward the window published by the copy that holds the claim on
// `folder` (its active pop-up, when one is open). False when there is no
// such window yet, or it is gone.
bool BringHolderForward(const std::string& folder);

// What tells two folders' claims apart: 16 hexadecimal digits of the
// folder's resolved path with letter case folded. Equal keys are one claim.
std::string FolderKey(const std::string& folder);

// The hash both halves make FolderKey with, over the folded path.
std::string ClaimKey(const std::u16string& foldedPath);

}  // namespace claim
