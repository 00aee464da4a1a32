// A downloader for tests: serves the pages of tests/fixtures/pages as the
// film-database site under a made-up base address, records every address
// asked for, and fails where told. Installed while it lives.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "retrieval/WebClient.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// Stands in for the network: the constructor installs the object, and Download answers from memory
// or fixture files through the same chunk and store functions for each body. A call logs the
// address, picks a route, then either fails with the route's result or loads the body and stores
// it at the given path. Routes added by a test are looked up before the built-in address scheme.
// One mutex guards both the routes and the log, so a test may read the log while another thread
// downloads.
class FakeDownloader : public Downloader {
public:
    static constexpr const char* kBase = "http://films.test/";

    FakeDownloader() { SetDownloader(this); }
    // Null is installed here, not the downloader that was there before, so two instances must not
    // overlap.
    ~FakeDownloader() override { SetDownloader(nullptr); }
    FakeDownloader(const FakeDownloader&) = delete;
    FakeDownloader& operator=(const FakeDownloader&) = delete;

    // `url` answers with the fixture page (relative to tests/fixtures/pages),
    // with a literal body, or with a failure result (1 shows the message a
    // failed connection shows, 2 is silent).
    void ServePage(const std::string& url, const std::string& fixture) { Add({url, fixture, "", 0, true}); }
    void ServeBody(const std::string& url, const std::string& body) { Add({url, "", body, 0, false}); }
    void Fail(const std::string& url, int result) { Add({url, "", "", result, false}); }

    struct Request {
        std::string url;
        int binary;
        bool operator==(const Request& o) const { return url == o.url && binary == o.binary; }
    };
    std::vector<Request> Requests() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    std::vector<std::string> Urls() const
    {
        std::vector<std::string> urls;
        // Requests() takes the lock and returns a copy. Holding mutex_ here as well would
        // deadlock, as std::mutex is not recursive.
        for (const Request& r : Requests()) urls.push_back(r.url);
        return urls;
    }
    void ClearRequests()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.clear();
    }

    // Besides the routes added, the base address serves "title/ID/",
    // "title/ID/plotsummary" and "covers/NAME" from the fixtures, as the
    // local test server does.
    int Download(const std::string& path, const std::string& url, int binary) override
    {
        Route route;
        {
            // The lock covers only the log and the lookup. Find returns a copy, so the messages
            // and file work below run unlocked, even if a route is added meanwhile.
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back({url, binary});
            route = Find(url);
        }
        if (route.result != 0) {
            if (route.result == kDownloadFailed) ShowDownloadError(ConnectErrorText(12029));
            return route.result;
        }
        std::string body = route.body;
        if (route.fromFixture) {
            std::string file = FixturePath("pages\\" + route.fixture);
            if (!files::Exists(file)) {
                ShowDownloadError(HttpStatusErrorText(404));
                return kDownloadFailed;
            }
            body = ReadFile(file);
            // The search resumes where the replacement begins, which ends because kBase does not
            // contain the marker. Links in a page thus lead back to this downloader.
            for (size_t at = body.find("@BASE@"); at != std::string::npos; at = body.find("@BASE@", at))
                body.replace(at, 6, kBase);
        }
        std::string stored;
        // The last chunk is the remainder: with chunks of 1000, a body of 2500 goes as 1000, 1000
        // and 500. An empty body skips the loop and is stored empty.
        for (size_t at = 0; at < body.size(); at += kDownloadChunk)
            AppendDownloadChunk(stored, body.data() + at, std::min(kDownloadChunk, body.size() - at), binary);
        return StoreDownload(path, stored) == 0 ? kDownloaded : kDownloadFailed;
    }

private:
    struct Route {
        std::string url, fixture, body;
        int result = 0;
        bool fromFixture = false;
    };

    void Add(Route route)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_.push_back(std::move(route));
    }

    Route Find(const std::string& url) const
    {
        // The first match wins, so adding a second route for the same address changes nothing.
        for (const Route& r : routes_)
            if (r.url == url) return r;
        std::string base = kBase;
        Route route;
        route.fromFixture = true;
        if (url.compare(0, base.size(), base) != 0) {
            route.result = kHostNotResolved;
            route.fromFixture = false;
            return route;
        }
        std::string rest = url.substr(base.size());
        std::vector<std::string> parts;
        // Empty parts are dropped: "title/42/" gives "title" and "42", the same as without the
        // last slash, and so "title-42.html".
        for (size_t start = 0; start <= rest.size();) {
            size_t slash = rest.find('/', start);
            if (slash == std::string::npos) slash = rest.size();
            if (slash > start) parts.push_back(rest.substr(start, slash - start));
            start = slash + 1;
        }
        if (parts.size() == 2 && parts[0] == "title")
            route.fixture = "title-" + parts[1] + ".html";
        else if (parts.size() == 3 && parts[0] == "title" && parts[2] == "plotsummary")
            route.fixture = "plotsummary-" + parts[1] + ".html";
        else if (parts.size() == 2 && parts[0] == "covers")
            route.fixture = "covers\\" + parts[1];
        else
            route.fixture = "no-such-page";
        return route;
    }

    mutable std::mutex mutex_;
    std::vector<Route> routes_;
    std::vector<Request> requests_;
};

}  // namespace testing_support
