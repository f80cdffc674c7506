/*
 * Runs the more-apps handler against a local server, with real files and real waiting. The
 * constructor publishes a catalogue and then begins the first run; a test calls Start to create
 * the handler and Settle to step frames until its work is over. Restart replaces the harness but
 * keeps the server and the folder, so pointers to scene objects from the earlier run must not be
 * used after it.
 */
#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "CatalogueServer.h"
#include "moreapps/MoreAppsHandler.h"
#include "platform/core/Image.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/system/Preferences.h"
#include "platform/system/WebClient.h"
#include "support/Harness.h"

// A catalogue server with a good catalogue of three icons, a data folder that outlives one
// "run" of the app (so a restart finds its cache), and a way to start the handler and wait, in
// real time, until its check and download have ended.
struct MoreAppsFixture {
    static constexpr const char* Version = MoreAppsHandler::VersionFilePath;
    static constexpr const char* Catalogue = MoreAppsHandler::CatalogueFilePath;

    std::string data;
    CatalogueServer server;
    std::unique_ptr<Harness> h;

    MoreAppsFixture() {
        // The process id keeps parallel test processes apart, and the counter keeps fixtures
        // within one process apart.
        data = (std::filesystem::temp_directory_path() /
                ("toyphone-moreapps-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++)))
                   .string();
        std::filesystem::create_directories(data);
        Publish("v1", {"cow.png", "duck.png", "frog.png"});
        Restart();
    }
    ~MoreAppsFixture() {
        WebClient::Shutdown();
        h.reset();
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    static int& Counter() {
        static int n = 0;
        return n;
    }

    static std::string Png(int w, int h, uint32_t rgba = 0xFF8FABFF) {
        std::vector<uint8_t> b = Image(w, h, rgba).EncodePng();
        return std::string(b.begin(), b.end());
    }
    std::string Entry(const std::string& icon, const std::string& store = "") const {
        return "{\"imageLink\": \"" + server.Url("/icons/" + icon) + "\", \"storeLink\": \"" +
               (store.empty() ? "https://toyphone.example/" + icon : store) + "\"}";
    }
    void Publish(const std::string& version, const std::vector<std::string>& icons) {
        server.Set(Version, {200, "text/plain", version});
        std::string list;
        for (const std::string& i : icons) {
            list += (list.empty() ? "" : ",") + Entry(i);
            server.Set("/icons/" + i, {200, "image/png", Png(64, 48)});
        }
        server.Set(Catalogue, {200, "application/json", "{\"moreApps\": [" + list + "]}"});
    }

    // A new run of the app over the same data folder.
    void Restart() {
        WebClient::Shutdown();
        h.reset();
        h = std::make_unique<Harness>(0.05f);
        Paths::SetDataDir(data);
        // Reloaded only once the data folder is set, so that the shared preferences are read again
        // with this path in place.
        Preferences::Shared().Reload();
    }
    MoreAppsHandler* Start(const std::string& baseUrl) {
        auto* m = SceneObject::Create("MoreAppsHandler")->AddComponent<MoreAppsHandler>();
        m->baseUrl = baseUrl;
        // Well below the 10 seconds Pump waits by default, so a request that times out can still
        // end within the wait.
        m->requestTimeoutSeconds = 2;
        return m;
    }
    MoreAppsHandler* Start() { return Start(server.Url()); }
    template <class F>
    bool Pump(F done, double seconds = 10) {
        // The condition is tested before the deadline and before any step, so one that already
        // holds returns true without running a frame.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            h->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Both parts are needed: a finished check may have begun a download that is still running.
    bool Settle(MoreAppsHandler* m) {
        return Pump([m] { return m->CheckDone() && !m->IsDownloading(); });
    }
    std::string Cache(const std::string& name = "") const { return data + "/Storage/MoreApps/" + name; }
    std::string StoredVersion() const { return Preferences::Shared().GetString("MoreAppsVersion", ""); }
};
