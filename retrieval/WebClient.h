// The program's HTTP client as the rest of the program sees it: downloading
// a page or a picture into a file through a replaceable downloader, the
// addresses of the film-database site, and the page files of a retrieval.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Results of DownloadUrl and of every Downloader.
enum DownloadResult : int {
    kDownloaded = 0,
    kDownloadFailed = 1,   // a message box was shown
    kHostNotResolved = 2,  // nothing shown
};

// Limits that keep a hostile or broken server from filling memory or disk.
constexpr size_t kMaxUrlLength = 2048;
constexpr size_t kMaxPageBytes = 4u << 20;   // text downloads
constexpr size_t kMaxCoverBytes = 2u << 20;  // binary downloads
constexpr size_t kDownloadChunk = 1024;
constexpr uint32_t kConnectTimeoutMs = 60000;
constexpr uint32_t kReceiveTimeoutMs = 60000;
extern const char* const kUserAgent;  // "Frameshelf"

// The time-outs the downloader sets on its handles: kConnectTimeoutMs and
// kReceiveTimeoutMs unless a test shortens them.
struct DownloadTimeouts {
    uint32_t connectMs = kConnectTimeoutMs;
    uint32_t receiveMs = kReceiveTimeoutMs;
};
DownloadTimeouts CurrentDownloadTimeouts();
void SetDownloadTimeouts(DownloadTimeouts timeouts);

// Fetches `url` into the file `path`: binary 1 keeps the bytes, 0 is a text
// download in which a NUL byte ends the text of its 1024-byte chunk. The file
// is replaced only by a complete, successful transfer.
class Downloader {
public:
    virtual ~Downloader() = default;
    virtual int Download(const std::string& path, const std::string& url, int binary) = 0;
};

// The platform's own downloader (WinINet on Windows; elsewhere one that
// always fails, since the native build has no HTTP client).
Downloader& PlatformDownloader();
// True for a host that names this machine: "localhost", 127.x.x.x or ::1.
bool IsLoopbackHost(const std::string& host);
// Replaces the downloader for the whole process; null restores the
// platform's own. Tests install fakes here.
void SetDownloader(Downloader* downloader);

// Refuses addresses above kMaxUrlLength (message shown, 1), else hands the
// download to the current downloader.
int DownloadUrl(const std::string& path, const std::string& url, int binary);

// What a downloader does with the body it received: a text body keeps each
// chunk's bytes up to its first NUL. Appended to `body`.
void AppendDownloadChunk(std::string& body, const char* data, size_t size, int binary);
// Writes a complete body through "<path>.part" and only then replaces the
// target. 0 done; 1 the file could not be written (message shown, the old
// file kept).
int StoreDownload(const std::string& path, const std::string& body);
// The most a download of that kind may bring.
inline size_t DownloadCap(int binary) { return binary ? kMaxCoverBytes : kMaxPageBytes; }

// While one lives on a thread, that thread's failed downloads show no
// message: each is kept, with the message it would have shown, for the
// caller to report. A mass run's films fail this way, so that the run goes
// on and names them at its end.
class QuietDownloads {
public:
    struct Failure {
        bool binary = false;  // a picture (a cover), not a page
        std::string text;     // the message, or kHostNotResolvedText
    };
    QuietDownloads();
    ~QuietDownloads();
    QuietDownloads(const QuietDownloads&) = delete;
    QuietDownloads& operator=(const QuietDownloads&) = delete;

    const std::vector<Failure>& Failures() const { return failures_; }
    // The failure as a run's summary names it: the message without its
    // "Unable To Process Internet Request; " ("HTTP Status: 404").
    static std::string Reason(const Failure& failure);

private:
    friend void ShowDownloadError(const std::string& text);
    friend int DownloadUrl(const std::string& path, const std::string& url, int binary);
    QuietDownloads* outer_;
    std::string shown_;  // the message of the download under way
    std::vector<Failure> failures_;
};
extern const char* const kHostNotResolvedText;  // "host name not resolved"

// The messages of a failed download (no owner, caption or icon), unless
// QuietDownloads keeps them.
void ShowDownloadError(const std::string& text);
std::string InitializationErrorText(long error);
std::string OptionsErrorText(long error);
std::string ConnectErrorText(long error);
std::string HttpStatusErrorText(long status);
std::string ReadErrorText(long error);
extern const char* const kDownloadTooLargeText;
extern const char* const kDownloadCutShortText;
extern const char* const kInvalidAddressText;

// Film-database addresses -----------------------------------------------------

// The title as a search query: a trailing ", The" or ", A" (any case) moves to
// the front as "The " or "A "; every byte outside the unreserved characters is
// percent-encoded, so a blank reads "%20".
std::string EscapeTitleQuery(const std::string& title);
// "<base>find?tt=on;mx=20;q=<escaped title>".
std::string SearchUrl(const std::string& baseUrl, const std::string& title);
// "<base>title/<id>".
std::string TitleUrl(const std::string& baseUrl, const std::string& titleId);

// Files of a retrieval in the profile folder.
std::string FirstPagePath(const std::string& profileFolder);    // "FirstPage.txt"
std::string SummaryPagePath(const std::string& profileFolder);  // "Summary.txt"

// Reads a downloaded page into `out`. 0 read (an empty file gives ""), 1 the
// file cannot be opened.
int ReadWholeFile(const std::string& path, std::string& out);
// Deletes `path`, downloads `url` into it as text and reads it back. False
// when the download failed or the file cannot be read; an older file of
// that name is never read in its place.
bool FetchPage(const std::string& path, const std::string& url, std::string& page);
