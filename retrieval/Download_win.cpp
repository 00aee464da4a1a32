// The WinINet downloader. A request goes through InternetConnect and
// HttpOpenRequest because only those handles honour the receive time-out,
// so a server that stalls ends the download instead of blocking for good.
// It goes through the system's proxy settings, as the user set them for
// every program, except to this machine itself.
#include "retrieval/WebClient.h"

#include <windows.h>
#include <wininet.h>

#include <vector>

#include "platform/handles_win.h"

namespace {

using InternetHandle = win::UniqueHandle<win::NullIsNone<HINTERNET, ::InternetCloseHandle>>;

// The value goes to WinINet by address with its size, and the parameter's own copy serves for
// that. On false the caller can still read the reason from GetLastError.
bool SetTimeout(HINTERNET handle, DWORD option, DWORD milliseconds)
{
    return InternetSetOptionA(handle, option, &milliseconds, sizeof milliseconds) != FALSE;
}

// Stops at the first option that is refused, so GetLastError still belongs to that one when the
// caller reports it. Sending has no limit of its own and takes the receive value.
bool SetTimeouts(HINTERNET handle, const DownloadTimeouts& timeouts)
{
    return SetTimeout(handle, INTERNET_OPTION_CONNECT_TIMEOUT, timeouts.connectMs) &&
           SetTimeout(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, timeouts.receiveMs) &&
           SetTimeout(handle, INTERNET_OPTION_SEND_TIMEOUT, timeouts.receiveMs);
}

// A connect or send failure: an unknown host is silent, the rest is shown.
int ConnectFailure(DWORD error)
{
    if (error == ERROR_INTERNET_NAME_NOT_RESOLVED) return kHostNotResolved;
    ShowDownloadError(ConnectErrorText(static_cast<long>(error)));
    return kDownloadFailed;
}

// What CrackUrl leaves for the later calls: once it returns true, neither host nor object is
// empty.
struct UrlParts {
    bool secure = false;
    std::string host;
    INTERNET_PORT port = 0;
    std::string object;  // path and query
};

// Only web addresses: a page cannot send the program to a file or another
// service.
bool CrackUrl(const std::string& url, UrlParts& parts)
{
    // No part of an address is longer than the address itself, so one buffer of its length plus a
    // terminator for each part is enough for any input.
    std::vector<char> host(url.size() + 1), path(url.size() + 1), extra(url.size() + 1);
    URL_COMPONENTSA components = {};
    components.dwStructSize = sizeof components;
    components.lpszHostName = host.data();
    components.dwHostNameLength = static_cast<DWORD>(host.size());
    components.lpszUrlPath = path.data();
    components.dwUrlPathLength = static_cast<DWORD>(path.size());
    components.lpszExtraInfo = extra.data();
    components.dwExtraInfoLength = static_cast<DWORD>(extra.size());
    if (!InternetCrackUrlA(url.c_str(), static_cast<DWORD>(url.size()), 0, &components)) return false;
    if (components.nScheme != INTERNET_SCHEME_HTTP && components.nScheme != INTERNET_SCHEME_HTTPS) return false;
    parts.secure = components.nScheme == INTERNET_SCHEME_HTTPS;
    parts.host.assign(host.data(), components.dwHostNameLength);
    parts.port = components.nPort;
    parts.object.assign(path.data(), components.dwUrlPathLength);
    parts.object.append(extra.data(), components.dwExtraInfoLength);
    if (parts.object.empty()) parts.object = "/";
    return !parts.host.empty();
}

// The flag makes WinINet turn the header into a number. False means the response has no such
// header or it could not be read as one, which is how a missing Content-Length is told from a
// length of 0.
bool QueryNumber(HINTERNET request, DWORD what, DWORD& value)
{
    DWORD size = sizeof value;
    DWORD index = 0;
    return HttpQueryInfoA(request, what | HTTP_QUERY_FLAG_NUMBER, &value, &size, &index) != FALSE;
}

// The system's proxy settings, except for this machine itself: Windows
// never sends loopback requests to a proxy, but Wine's WinINet would send
// them to http_proxy.
DWORD InternetAccessType(const std::string& host)
{
    return IsLoopbackHost(host) ? INTERNET_OPEN_TYPE_DIRECT : INTERNET_OPEN_TYPE_PRECONFIG;
}

// Keeps no members: all handles live inside one call and close in reverse order, request before
// connection before session, on every return. GetLastError is read before those closings can
// change it.
class WinInetDownloader : public Downloader {
public:
    int Download(const std::string& path, const std::string& url, int binary) override
    {
        UrlParts parts;
        if (!CrackUrl(url, parts)) {
            ShowDownloadError(kInvalidAddressText);
            return kDownloadFailed;
        }
        // The host decides between proxy and direct access, so the address has to be taken apart
        // before the session is opened.
        InternetHandle session(InternetOpenA(kUserAgent, InternetAccessType(parts.host), nullptr, nullptr, 0));
        if (!session) {
            ShowDownloadError(InitializationErrorText(static_cast<long>(GetLastError())));
            return kDownloadFailed;
        }
        DownloadTimeouts timeouts = CurrentDownloadTimeouts();
        if (!SetTimeout(session.Get(), INTERNET_OPTION_CONNECT_TIMEOUT, timeouts.connectMs)) {
            ShowDownloadError(OptionsErrorText(static_cast<long>(GetLastError())));
            return kDownloadFailed;
        }
        // For HTTP this only notes host and port; the network is first used by HttpSendRequestA,
        // so the time-outs set on the connection and the request are in place by then.
        InternetHandle connection(InternetConnectA(session.Get(), parts.host.c_str(), parts.port, nullptr, nullptr,
                                                   INTERNET_SERVICE_HTTP, 0, 0));
        if (!connection) return ConnectFailure(GetLastError());
        if (!SetTimeouts(connection.Get(), timeouts)) {
            ShowDownloadError(OptionsErrorText(static_cast<long>(GetLastError())));
            return kDownloadFailed;
        }
        // RELOAD and NO_CACHE_WRITE bypass the cache both ways: the answer comes from the server
        // and no copy is kept. NO_UI matters because errors are shown through ShowDownloadError.
        DWORD flags = INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                      INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | (parts.secure ? INTERNET_FLAG_SECURE : 0);
        InternetHandle request(
            HttpOpenRequestA(connection.Get(), "GET", parts.object.c_str(), nullptr, nullptr, nullptr, flags, 0));
        if (!request) return ConnectFailure(GetLastError());
        if (!SetTimeouts(request.Get(), timeouts)) {
            ShowDownloadError(OptionsErrorText(static_cast<long>(GetLastError())));
            return kDownloadFailed;
        }
        if (!HttpSendRequestA(request.Get(), nullptr, 0, nullptr, 0)) return ConnectFailure(GetLastError());

        DWORD status = 0;
        // An error page has a body too; without this test a 404 page would be stored as if it were
        // the file asked for.
        if (!QueryNumber(request.Get(), HTTP_QUERY_STATUS_CODE, status) || status < 200 || status > 299) {
            ShowDownloadError(HttpStatusErrorText(static_cast<long>(status)));
            return kDownloadFailed;
        }
        size_t cap = DownloadCap(binary);
        // A body announced as too large is refused before any of it is read. The announcement may
        // be missing, so the loop below counts for itself as well.
        DWORD announced = 0;
        bool hasLength = QueryNumber(request.Get(), HTTP_QUERY_CONTENT_LENGTH, announced);
        if (hasLength && announced > cap) {
            ShowDownloadError(kDownloadTooLargeText);
            return kDownloadFailed;
        }

        std::string body;
        // Counts the bytes as they arrive, separately from body, so the size checks do not depend
        // on what AppendDownloadChunk makes of them.
        size_t received = 0;
        char chunk[kDownloadChunk];
        while (true) {
            DWORD read = 0;
            if (!InternetReadFile(request.Get(), chunk, sizeof chunk, &read)) {
                ShowDownloadError(ReadErrorText(static_cast<long>(GetLastError())));
                return kDownloadFailed;
            }
            // A successful read of 0 bytes is the end of the body.
            if (read == 0) break;
            received += read;
            // Checked before the chunk is appended: with a cap of 1000, a total of exactly 1000
            // passes and 1001 ends the download.
            if (received > cap) {
                ShowDownloadError(kDownloadTooLargeText);
                return kDownloadFailed;
            }
            AppendDownloadChunk(body, chunk, read, binary);
        }
        // A dropped connection can look like a normal end: 5000 bytes announced and 4096 received
        // is a failure. Without an announced length there is nothing to compare.
        if (hasLength && received != announced) {
            ShowDownloadError(kDownloadCutShortText);
            return kDownloadFailed;
        }
        // The path is handed on only here, after every check, so a download that failed earlier
        // leaves whatever was stored there before untouched.
        return StoreDownload(path, body) == 0 ? kDownloaded : kDownloadFailed;
    }
};

}  // namespace

// The one instance is built on the first call and shared by reference; callers must not delete it.
Downloader& PlatformDownloader()
{
    static WinInetDownloader downloader;
    return downloader;
}
