// The claim's portable half: the key of a folder.
#include "platform/claim.h"

#include <cstdint>

namespace claim {

std::string ClaimKey(const std::u16string& foldedPath)
{
    // FNV-1a over the UTF-16 units: the object's name stays short and free
    // of the backslashes a kernel object name may not hold.
    uint64_t hash = 14695981039346656037ull;
    for (char16_t unit : foldedPath) {
        hash ^= static_cast<uint8_t>(unit & 0xFF);
        hash *= 1099511628211ull;
        hash ^= static_cast<uint8_t>(unit >> 8);
        hash *= 1099511628211ull;
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string key(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) key[static_cast<size_t>(i)] = kDigits[hash & 0xF];
    return key;
}

ProfileClaim::ProfileClaim() = default;
ProfileClaim::ProfileClaim(Impl* impl) : impl_(impl) {}
ProfileClaim::ProfileClaim(ProfileClaim&& other) noexcept = default;
ProfileClaim& ProfileClaim::operator=(ProfileClaim&& other) noexcept = default;
ProfileClaim::~ProfileClaim() = default;
bool ProfileClaim::Held() const { return impl_ != nullptr; }
void ProfileClaim::Release() { impl_.reset(); }

}  // namespace claim
