#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/app/Application.h"

#include "framework/SingletonComponent.h"
#include "moreapps/MoreApp.h"
#include "platform/core/ClassDB.h"
#include "platform/system/WebClient.h"

class Sprite;
struct MoreAppData;

// Keeps the more-apps catalogue of the cross-promotion server cached under the data folder.
// Each start reads a small version file; a new version, or a cache with a piece missing, means
// the catalogue and every icon are fetched again (icons stored as 256x256 PNGs), and the version
// is stored only once every icon is in, so an interrupted download is repeated next time. Offline
// or when the server fails, a complete cache still gives the list. The server's address is a
// setting (`baseUrl`, or `--more-apps-url`); without one nothing is fetched.
class MoreAppsHandler : public SingletonComponent<MoreAppsHandler> {
public:
    static constexpr const char* LocalPath = "MoreApps/";
    // The program module behind --more-apps-url, which overrides `baseUrl`.
    static AppModule Module();
    static constexpr const char* MoreAppVersionPref = "MoreAppsVersion";
    static constexpr int Dimension = 256;
    static constexpr const char* VersionFilePath = "/versionInfo/PemkoZubblegames_Android.txt";
    static constexpr const char* CatalogueFilePath = "/Json/PemkoZubblegames_Android.json";

    std::string baseUrl;
    float requestTimeoutSeconds = 20;
    bool CanShowMoreApps = false;

    const std::vector<MoreApp>& GetMoreApps() const { return _moreApps; }
    // The version check has ended: the list came from the cache, a download started, or it failed.
    bool CheckDone() const { return _checkDone; }
    bool IsDownloading() const { return _downloading; }
    static std::shared_ptr<Sprite> LoadSprite(const std::string& spriteName);
    // Where an icon (or the catalogue copy) of this name lives; nothing for a name that could
    // leave the cache folder.
    static std::optional<std::string> CachePath(const std::string& fileName);
    static std::string GetFileName(const std::string& link);
    std::string BaseUrl() const;

    void Start() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<MoreAppsHandler>& t);

private:
    Routine VersionCheck();
    Routine Download();
    Routine Fetch(std::string url, size_t maxBytes, std::shared_ptr<WebResponse> out);
    bool IsCacheComplete() const;
    std::optional<MoreAppData> CachedCatalogue() const;
    void BuildListFromCache();
    bool StoreIcon(const std::string& name, const WebResponse& reply, const std::string& url);

    std::vector<MoreApp> _moreApps;
    std::string _latestVersion;
    std::string _jsonLocalPath;
    bool _checkDone = false;
    bool _downloading = false;
    WebRequestHandle _request;
};
