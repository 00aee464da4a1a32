// Downloads through the current downloader, the site's addresses and the
// page files of a retrieval.
#include "retrieval/WebClient.h"

#include <atomic>
#include <cstring>

#include "platform/files.h"
#include "platform/ui.h"
#include "store/TextUtil.h"

const char* const kUserAgent = "Frameshelf";
const char* const kDownloadTooLargeText = "Unable To Process Internet Request; The Download Is Too Large.";
const char* const kDownloadCutShortText = "Unable To Process Internet Request; The Download Was Cut Short.";
const char* const kInvalidAddressText = "Unable To Process Internet Request; Invalid Address.";
const char* const kHostNotResolvedText = "host name not resolved";

namespace {

std::atomic<Downloader*> installedDownloader{nullptr};
std::atomic<uint32_t> connectTimeoutMs{kConnectTimeoutMs};
std::atomic<uint32_t> receiveTimeoutMs{kReceiveTimeoutMs};
thread_local QuietDownloads* quietDownloads = nullptr;
const char* const kRequestPrefix = "Unable To Process Internet Request; ";

std::string WithNumber(const char* prefix, long number) { return prefix + std::to_string(number); }

// Spelled-out ASCII ranges keep the answer independent of the locale, so an accented letter is
// always escaped.
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

bool EndsWithNoCase(const std::string& text, const char* tail)
{
    size_t length = std::strlen(tail);
    // The length test comes first because the subtraction would wrap for a text shorter than the
    // tail.
    return text.size() >= length && EqualsNoCase(std::string_view(text).substr(text.size() - length), tail);
}

}  // namespace

DownloadTimeouts CurrentDownloadTimeouts() { return {connectTimeoutMs.load(), receiveTimeoutMs.load()}; }

void SetDownloadTimeouts(DownloadTimeouts timeouts)
{
    connectTimeoutMs.store(timeouts.connectMs);
    receiveTimeoutMs.store(timeouts.receiveMs);
}

// The object must stay alive until it has been replaced and the downloads already using it have
// ended.
void SetDownloader(Downloader* downloader) { installedDownloader.store(downloader); }

bool IsLoopbackHost(const std::string& host)
{
    if (EqualsNoCase(host, "localhost") || host == "::1" || host == "[::1]") return true;
    // 127.0.0.0/8 in four decimal parts.
    int parts = 0;
    size_t at = 0;
    while (at <= host.size()) {
        size_t end = host.find('.', at);
        if (end == std::string::npos) end = host.size();
        std::string part = host.substr(at, end - at);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        if (std::stoi(part) > 255 || (parts == 0 && part != "127")) return false;
        ++parts;
        at = end + 1;
    }
    return parts == 4;
}

QuietDownloads::QuietDownloads() : outer_(quietDownloads) { quietDownloads = this; }

QuietDownloads::~QuietDownloads() { quietDownloads = outer_; }

std::string QuietDownloads::Reason(const Failure& failure)
{
    size_t prefix = std::strlen(kRequestPrefix);
    return failure.text.compare(0, prefix, kRequestPrefix) == 0 ? failure.text.substr(prefix) : failure.text;
}

int DownloadUrl(const std::string& path, const std::string& url, int binary)
{
    int result = kDownloadFailed;
    if (url.empty() || url.size() > kMaxUrlLength) {
        // The site's address and a stored film URL are the user's data;
        // nothing longer than a browser would send is passed on.
        ShowDownloadError(kInvalidAddressText);
    } else {
        Downloader* downloader = installedDownloader.load();
        result = (downloader ? *downloader : PlatformDownloader()).Download(path, url, binary);
    }
    if (QuietDownloads* quiet = quietDownloads) {
        if (result != kDownloaded) {
            std::string text = quiet->shown_;
            if (text.empty()) text = result == kHostNotResolved ? kHostNotResolvedText : "download failed";
            quiet->failures_.push_back({binary != 0, text});
        }
        quiet->shown_.clear();
    }
    return result;
}

void AppendDownloadChunk(std::string& body, const char* data, size_t size, int binary)
{
    if (!binary) {
        const void* nul = std::memchr(data, '\0', size);
        // Only this chunk is cut: the text chunk "ab\0cd" adds "ab", and the next chunk is
        // appended after it. A binary body keeps all five bytes.
        if (nul) size = static_cast<size_t>(static_cast<const char*>(nul) - data);
    }
    body.append(data, size);
}

int StoreDownload(const std::string& path, const std::string& body)
{
    // The body goes to the ".part" name first, so a failed write does not leave half a page under
    // the real name.
    if (files::WriteFileReplacing(path, path + ".part", body)) return 0;
    ShowDownloadError("Unable To Process Internet Request; Unable To Write " + path);
    return 1;
}

void ShowDownloadError(const std::string& text)
{
    if (QuietDownloads* quiet = quietDownloads) {
        if (quiet->shown_.empty()) quiet->shown_ = text;
        return;
    }
    ui::Message(nullptr, text.c_str(), nullptr, ui::kOk);
}

std::string InitializationErrorText(long error)
{
    return WithNumber("Unable To Process Internet Request; Initialization Error: ", error);
}
std::string OptionsErrorText(long error) { return WithNumber("Options Error: ", error); }
std::string ConnectErrorText(long error)
{
    return WithNumber("Unable To Process Internet Request; Connect Error: ", error);
}
std::string HttpStatusErrorText(long status)
{
    return WithNumber("Unable To Process Internet Request; HTTP Status: ", status);
}
std::string ReadErrorText(long error) { return WithNumber("Unable To Process Internet Request; Read Error: ", error); }

std::string EscapeTitleQuery(const std::string& title)
{
    std::string query;
    std::string rest = title;
    // "Matrix, The" becomes "The%20Matrix": the five characters of the tail are cut off and the
    // article is put in front, already escaped. At most one article moves.
    if (EndsWithNoCase(rest, ", The")) {
        query = "The%20";
        rest.resize(rest.size() - 5);
    } else if (EndsWithNoCase(rest, ", A")) {
        query = "A%20";
        rest.resize(rest.size() - 3);
    }
    static const char kHex[] = "0123456789ABCDEF";
    // The byte must be unsigned: 0xE9 gives the indexes 14 and 9, hence "%E9", whereas a negative
    // char would index outside the table.
    for (unsigned char c : rest) {
        if (IsUnreserved(c)) {
            query += static_cast<char>(c);
        } else {
            query += '%';
            query += kHex[c >> 4];
            query += kHex[c & 15];
        }
    }
    return query;
}

std::string SearchUrl(const std::string& baseUrl, const std::string& title)
{
    // Nothing is put between the two parts, so `baseUrl` has to end in '/'.
    return baseUrl + "find?tt=on;mx=20;q=" + EscapeTitleQuery(title);
}

std::string TitleUrl(const std::string& baseUrl, const std::string& titleId) { return baseUrl + "title/" + titleId; }

// The search, the preview and the chosen title all download to this one file, so each fetch
// replaces the page before; callers work on the returned text.
std::string FirstPagePath(const std::string& profileFolder) { return files::JoinPath(profileFolder, "FirstPage.txt"); }
std::string SummaryPagePath(const std::string& profileFolder) { return files::JoinPath(profileFolder, "Summary.txt"); }

int ReadWholeFile(const std::string& path, std::string& out)
{
    // The whole file: a byte of value 255 is a letter of the page's code
    // page, not the end of the text.
    out.clear();
    return files::ReadWholeFile(path, out) ? 0 : 1;
}

bool FetchPage(const std::string& path, const std::string& url, std::string& page)
{
    page.clear();
    files::Delete(path);
    // Both kinds of failure become false here, and an unresolved host has shown no message, so a
    // caller cannot assume the user was told.
    if (DownloadUrl(path, url, 0) != kDownloaded) return false;
    return ReadWholeFile(path, page) == 0;
}
