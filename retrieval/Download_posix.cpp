// The native build has no HTTP client: a download fails as a machine
// without an internet service would. Tests install downloaders of their own.
#include "retrieval/WebClient.h"

namespace {

class NoNetworkDownloader : public Downloader {
public:
    int Download(const std::string&, const std::string&, int) override
    {
        ShowDownloadError(InitializationErrorText(0));
        return kDownloadFailed;
    }
};

}  // namespace

Downloader& PlatformDownloader()
{
    static NoNetworkDownloader downloader;
    return downloader;
}
