/*
 * Runs the more-apps catalogue from version check to finished list. Start launches VersionCheck,
 * which either builds the list from disk or goes on to Download; both get their replies through
 * Fetch, one request at a time. Download writes the catalogue copy first, then stores each icon
 * and hands it to the scroll list. Later starts judge the cache by that copy, and LoadSprite reads
 * the stored icons back. CachePath guards the file names used for both reading and writing.
 */
#include "moreapps/MoreAppsHandler.h"

#include "framework/StorageManager.h"
#include "moreapps/IconImage.h"
#include "moreapps/MoreAppData.h"
#include "moreapps/MoreAppsScrollHandler.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/system/Files.h"
#include "platform/system/Preferences.h"

namespace {
// Filled by Module's init and read by BaseUrl, so init has to run before Start for the flag to
// count. It is file-wide because init has no handler instance to write to.
std::string gUrlOverride;  // --more-apps-url
constexpr size_t MaxVersionBytes = 1024;

}  // namespace

void MoreAppsHandler::Reflect(ClassBuilder<MoreAppsHandler>& t) {
    t.Field("baseUrl", &MoreAppsHandler::baseUrl)
        .Field("requestTimeoutSeconds", &MoreAppsHandler::requestTimeoutSeconds);
}

std::string MoreAppsHandler::BaseUrl() const {
    // Trailing slashes go because both server paths begin with "/"; a base ending in "//" loses
    // both.
    std::string url = gUrlOverride.empty() ? baseUrl : gUrlOverride;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string MoreAppsHandler::GetFileName(const std::string& link) {
    // A refused name becomes the empty string, which CachePath refuses in turn, so callers need no
    // check of their own in between.
    return CacheNameOf(link).value_or("");
}

std::optional<std::string> MoreAppsHandler::CachePath(const std::string& fileName) {
    // CacheNameOf looks only past the last slash and would accept "a/b.png" for its "b.png", so a
    // slash needs its own test here.
    if (!CacheNameOf(fileName) || fileName.find('/') != std::string::npos) return std::nullopt;
    return Files::SafeJoin(StorageManager::ExternalLocation() + "MoreApps", fileName);
}

void MoreAppsHandler::Start() {
    // Has to be set before the routine starts: Download and CachedCatalogue both find the
    // catalogue copy through it, and an empty name gives no path.
    _jsonLocalPath = GetFileName(CatalogueFilePath);
    StartRoutine(VersionCheck());
}

void MoreAppsHandler::OnDestroy() {
    _request.Cancel();
    SingletonComponent::OnDestroy();
}

// Sends one request and suspends until its callback has filled `out`. The caller and the callback
// share `out` and `done`, so a reply that comes after this routine has ended still writes to live
// memory.
Routine MoreAppsHandler::Fetch(std::string url, size_t maxBytes, std::shared_ptr<WebResponse> out) {
    auto done = std::make_shared<bool>(false);
    // The third value is the request timeout capped at 10: the default 20 gives 10, while a
    // timeout of 5 gives 5.
    WebRequest request{url, requestTimeoutSeconds, std::min(10.0, static_cast<double>(requestTimeoutSeconds)),
                       maxBytes};
    // There is a single handle, and OnDestroy cancels only what it holds. Fetches must therefore
    // be awaited one after another; a parallel one would replace the handle of the first.
    _request = WebClient::Get(request, [out, done](const WebResponse& r) {
        *out = r;
        *done = true;
    });
    // The frame keeps `done` alive; the wait holds a plain pointer, as a temporary with an owning
    // capture may be destroyed twice by GCC 12's coroutine lowering.
    const bool* finished = done.get();
    co_await Wait::Until([finished] { return *finished; });
}

// Ends in one of three ways: no version from the server, so a complete cache is used whatever its
// version; the stored version matches and the cache is complete, so nothing is downloaded;
// otherwise the catalogue is downloaded.
Routine MoreAppsHandler::VersionCheck() {
    const std::string base = BaseUrl();
    bool ok = false;
    if (base.empty()) {
        LogSink::Info("More apps: no catalogue address is set; only the cache is used");
    } else {
        auto reply = std::make_shared<WebResponse>();
        co_await Fetch(base + VersionFilePath, MaxVersionBytes, reply);
        if (reply->Ok()) {
            ok = true;
            _latestVersion = reply->body;
            LogSink::Info("Latest version: " + Printable(_latestVersion));
        } else {
            LogSink::Info("More apps: " + base + VersionFilePath + ": " + reply->error);
        }
    }
    if (!ok) {
        LogSink::Info("Version check failed");
        // With an incomplete cache the list stays empty and CanShowMoreApps keeps its initial
        // false.
        if (IsCacheComplete()) BuildListFromCache();
        _checkDone = true;
        co_return;
    }
    const std::string stored = Preferences::Shared().GetString(MoreAppVersionPref, "");
    if (_latestVersion == stored) {
        if (IsCacheComplete()) {
            BuildListFromCache();
            _checkDone = true;
            co_return;
        }
        // Reached only when the version matches but the cache lacks a piece; a changed version
        // goes to the download without this erase.
        StorageManager::EraseEverything();
    }
    _downloading = true;
    // Must be set before Download is awaited. The scroll list waits for CheckDone before it
    // becomes ready, and Download waits for the list to be ready, so setting it afterwards would
    // leave each waiting for the other.
    _checkDone = true;
    co_await Download();
    _downloading = false;
}

// Fetches the catalogue, then its icons in order, stopping at the first failure. Each early return
// leaves the stored version untouched and turns CanShowMoreApps off, though icons already streamed
// stay in the list.
Routine MoreAppsHandler::Download() {
    LogSink::Info("Downloading more apps");
    const std::string url = BaseUrl() + CatalogueFilePath;
    auto reply = std::make_shared<WebResponse>();
    co_await Fetch(url, MoreAppData::MaxBytes, reply);
    if (!reply->Ok()) {
        LogSink::Info("Failed to get json");
        LogSink::Warning("More apps: " + url + ": " + reply->error);
        CanShowMoreApps = false;
        co_return;
    }
    std::optional<MoreAppData> data = MoreAppData::Parse(reply->body, url);
    if (!data) {
        CanShowMoreApps = false;
        co_return;
    }
    std::optional<std::string> copy = CachePath(_jsonLocalPath);
    // Written before the icons because IsCacheComplete learns from this copy which icons to look
    // for. It is the reply's raw text, so reading it back goes through the same Parse.
    if (!copy || !Files::WriteText(*copy, reply->body)) {
        LogSink::Warning("More apps: the catalogue copy could not be written; the download stops");
        CanShowMoreApps = false;
        co_return;
    }
    for (const MoreAppData::MoreApp& entry : data->moreApps) {
        const std::string name = GetFileName(entry.imageLink);
        auto icon = std::make_shared<WebResponse>();
        co_await Fetch(entry.imageLink, IconImage::MaxBytes, icon);
        if (!icon->Ok() || !StoreIcon(name, *icon, entry.imageLink)) {
            if (!icon->Ok())
                LogSink::Warning("More apps: icon " + Printable(entry.imageLink) + ": " + icon->error);
            CanShowMoreApps = false;
            co_return;
        }
        MoreApp app{name, entry.storeLink};
        if (MoreAppsScrollHandler::Instance())
            co_await Wait::Until([] {
                // The instance is looked up again on each poll, since the list may be destroyed
                // during the wait; its absence ends the wait as well.
                MoreAppsScrollHandler* s = MoreAppsScrollHandler::Instance();
                return !s || s->IsReady();
            });
        // Added only after the wait: a list that is still starting lays out all of GetMoreApps
        // itself, so an entry pushed earlier would appear there and again through
        // InstantiateMoreApp.
        _moreApps.push_back(app);
        if (MoreAppsScrollHandler* s = MoreAppsScrollHandler::Instance()) s->InstantiateMoreApp(app);
    }
    // Checks the files on disk before recording the version. BuildListFromCache then replaces the
    // streamed entries with the cached ones and sets CanShowMoreApps, which nothing earlier in the
    // download turns on.
    if (IsCacheComplete()) {
        Preferences::Shared().SetString(MoreAppVersionPref, _latestVersion);
        BuildListFromCache();
    }
}

// Decodes, resizes and re-encodes before writing, so the file holds PNG data whatever its name
// says: a 512x300 JPEG called "cat.jpg" is stored as a 256x256 PNG under that same name.
bool MoreAppsHandler::StoreIcon(const std::string& name, const WebResponse& reply, const std::string& url) {
    std::optional<Image> image = IconImage::Decode(reinterpret_cast<const uint8_t*>(reply.body.data()),
                                                   reply.body.size(), Printable(url));
    if (!image) return false;
    std::vector<uint8_t> png = IconImage::Resize(*image, Dimension, Dimension).EncodePng();
    std::optional<std::string> path = CachePath(name);
    if (png.empty() || !path || !Files::WriteBytes(*path, png)) {
        LogSink::Warning("More apps: icon " + Printable(name) + " could not be stored; the download stops");
        return false;
    }
    return true;
}

// Gives nothing when the copy is absent, unreadable or refused by Parse, so callers treat all
// three as having no cache.
std::optional<MoreAppData> MoreAppsHandler::CachedCatalogue() const {
    std::optional<std::string> copy = CachePath(_jsonLocalPath);
    if (!copy || !Files::Exists(*copy)) return std::nullopt;
    std::optional<std::string> text = Files::ReadText(*copy);
    if (!text) return std::nullopt;
    return MoreAppData::Parse(*text, "the cached catalogue " + *copy);
}

// Tests that the icon files exist without opening them; decoding waits until LoadSprite. One
// missing icon makes the whole cache incomplete.
bool MoreAppsHandler::IsCacheComplete() const {
    std::optional<MoreAppData> data = CachedCatalogue();
    if (!data) return false;
    for (const MoreAppData::MoreApp& e : data->moreApps) {
        std::optional<std::string> icon = CachePath(GetFileName(e.imageLink));
        if (!icon || !Files::Exists(*icon)) return false;
    }
    return true;
}

void MoreAppsHandler::BuildListFromCache() {
    std::optional<MoreAppData> data = CachedCatalogue();
    // Cleared even when no catalogue can be read, so the list and CanShowMoreApps change together:
    // no data means an empty list and false.
    _moreApps.clear();
    if (data)
        for (const MoreAppData::MoreApp& e : data->moreApps)
            _moreApps.push_back({GetFileName(e.imageLink), e.storeLink});
    CanShowMoreApps = data.has_value();
}

// Reads and decodes the file anew on each call. Any failure gives null, on which MoreAppIcons::Add
// keeps the template's own picture.
std::shared_ptr<Sprite> MoreAppsHandler::LoadSprite(const std::string& spriteName) {
    std::optional<std::string> path = CachePath(spriteName);
    if (!path || !Files::Exists(*path)) return nullptr;
    std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(*path);
    if (!bytes) return nullptr;
    std::optional<Image> image = IconImage::Decode(bytes->data(), bytes->size(), *path);
    if (!image) return nullptr;
    auto texture = Texture::FromImage(std::move(*image), "MoreApps/" + spriteName);
    if (!texture) return nullptr;
    return Sprite::Create(texture);
}

AppModule MoreAppsHandler::Module() {
    return {
        .name = "more-apps",
        .flags =
            {{"--more-apps-url", "URL",
              "the cross-promotion server's base address (http or https); none by default, so nothing is "
              "fetched"}},
        .init =
            [](const CommandLine& cl) {
                gUrlOverride = cl.Get("--more-apps-url");
                return true;
            },
    };
}
