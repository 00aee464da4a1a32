// The claim in the native build: an advisory lock (flock) on a small file of
// the temporary folder named after the folder's key. The system drops the
// lock when its descriptor closes, also when the process dies; two
// descriptors of one process already exclude each other.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/claim.h"

namespace claim {

namespace {

std::u16string FoldedPath(const std::string& folder)
{
    std::u16string folded;
    for (char c : folder) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        folded.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    while (folded.size() > 1 && folded.back() == u'/') folded.pop_back();
    return folded;
}

std::string LockPath(const std::string& folder)
{
    const char* temp = std::getenv("TMPDIR");
    std::string base = temp && *temp ? temp : "/tmp";
    return base + "/frameshelf-claim-" + FolderKey(folder) + ".lock";
}

}  // namespace

std::string FolderKey(const std::string& folder) { return ClaimKey(FoldedPath(folder)); }

struct ProfileClaim::Impl {
    int descriptor = -1;
    ~Impl()
    {
        if (descriptor >= 0) ::close(descriptor);
    }
};

void ProfileClaim::Letgo::operator()(Impl* impl) const { delete impl; }

// The native build has no windows to bring forward.
void ProfileClaim::PublishWindow(ui::Window) {}
bool BringHolderForward(const std::string&) { return false; }

TakeResult Take(const std::string& folder, ProfileClaim& out)
{
    int descriptor = ::open(LockPath(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return TakeResult::kUnavailable;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(descriptor);
        return error == EWOULDBLOCK ? TakeResult::kHeldByAnother : TakeResult::kUnavailable;
    }
    auto* impl = new ProfileClaim::Impl;
    impl->descriptor = descriptor;
    out = ProfileClaim(impl);
    return TakeResult::kTaken;
}

}  // namespace claim
