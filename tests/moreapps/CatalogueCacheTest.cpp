/*
 * Runs a MoreAppsHandler against a scripted local HTTP server and checks what it ends up with: the
 * list in memory, the show flag, the stored version and the cached files. Each case builds its own
 * fixture, scripts the replies, then calls Start and waits with Settle before it looks at results.
 * Most start-up scenarios run the handler once beforehand, so the second start meets a filled
 * cache. The request log tells whether the network was used.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "MoreAppsFixture.h"
#include "moreapps/IconImage.h"
#include "moreapps/MoreAppData.h"
#include "platform/system/Files.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* Offline = "http://127.0.0.1:1";  // nothing listens there: refused at once

// Returns paths relative to dir. A missing directory sets ec and yields the end iterator, so the
// list comes back empty. Directory order is unspecified, hence the sort; it compares bytes, which
// puts 'P' ahead of 'g' in the expected lists.
std::vector<std::string> FilesUnder(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) out.push_back(fs::relative(it->path(), dir).string());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST(MoreAppsCache, AGoodCatalogueRoundTripsThroughTheServerIntoTheCache) {
    MoreAppsFixture f;
    MoreAppsHandler* m = f.Start();
    ASSERT_TRUE(f.Settle(m));
    EXPECT_TRUE(m->CanShowMoreApps);
    ASSERT_EQ(m->GetMoreApps().size(), 3u);
    EXPECT_EQ(m->GetMoreApps()[1].spriteName, "duck.png");
    EXPECT_EQ(m->GetMoreApps()[1].storeLink, "https://toyphone.example/duck.png");
    EXPECT_EQ(f.StoredVersion(), "v1");
    for (const char* icon : {"cow.png", "duck.png", "frog.png"}) {
        Image img;
        ASSERT_TRUE(Image::LoadPng(f.Cache(icon), img)) << icon;
        EXPECT_EQ(img.width, 256);
        EXPECT_EQ(img.height, 256);
        EXPECT_NE(MoreAppsHandler::LoadSprite(icon), nullptr);
    }
    EXPECT_TRUE(Files::Exists(f.Cache("PemkoZubblegames_Android.json")));
}

TEST(MoreAppsCache, StartUpScenarios) {
    enum Scenario {
        SameComplete,
        SameIconMissing,
        NewVersion,
        IconFails,
        OfflineCached,
        OfflineEmpty,
        EmptyList,
        Damaged
    };
    // Each row holds the outcome of the start under test. IconFails keeps v1 although the server
    // already offers v2, and EmptyList keeps v1 against v3: a version counts as stored only after
    // a complete, non-empty download.
    struct Case {
        Scenario scenario;
        bool catalogueFetched;
        size_t entries;
        bool canShow;
        std::string version;
    } cases[] = {
        {SameComplete, false, 3, true, "v1"},  {SameIconMissing, true, 3, true, "v1"},
        {NewVersion, true, 2, true, "v2"},     {IconFails, true, 1, false, "v1"},
        {OfflineCached, false, 3, true, "v1"}, {OfflineEmpty, false, 0, false, ""},
        {EmptyList, true, 0, false, "v1"},     {Damaged, false, 0, false, "v1"},
    };
    for (const Case& c : cases) {
        // The enum prints as its number, so a trace of 3 means IconFails.
        SCOPED_TRACE(c.scenario);
        MoreAppsFixture f;
        if (c.scenario != OfflineEmpty) {
            ASSERT_TRUE(f.Settle(f.Start()));  // an earlier run filled the cache with v1
            f.Restart();
        }
        std::string base = f.server.Url();
        switch (c.scenario) {
            case SameIconMissing:
                // The version still matches here, so it is the missing icon file that must bring
                // on the catalogue request.
                fs::remove(f.Cache("duck.png"));
                break;
            case NewVersion:
                f.Publish("v2", {"cow.png", "pig.png"});
                break;
            case IconFails:
                f.Publish("v2", {"cow.png", "duck.png", "frog.png"});
                // Set replaces the whole reply for a path, so it comes after Publish to make the
                // 404 win.
                f.server.Set("/icons/duck.png", {404, "text/plain", "gone"});
                break;
            case OfflineCached:
            case OfflineEmpty:
            case Damaged:
                base = Offline;
                break;
            case EmptyList:
                f.server.Set(MoreAppsFixture::Version, {200, "text/plain", "v3"});
                f.server.Set(MoreAppsFixture::Catalogue, {200, "application/json", R"({"moreApps": []})"});
                break;
            default:
                break;
        }
        // Cut-off JSON, written between the two runs. With the server out of reach nothing can
        // replace it, so the list must come out empty.
        if (c.scenario == Damaged)
            Files::WriteText(f.Cache("PemkoZubblegames_Android.json"), "{\"moreApps\": [");
        // Drops what the first run asked for, so the counts below belong to the second start
        // alone.
        f.server.ClearRequests();
        MoreAppsHandler* m = f.Start(base);
        ASSERT_TRUE(f.Settle(m));
        EXPECT_EQ(f.server.Count(MoreAppsFixture::Catalogue) > 0, c.catalogueFetched);
        if (!c.catalogueFetched) {
            // Offline never reaches this server, so its log stays empty; SameComplete asks for the
            // version, finds v1 again and stops after one request.
            EXPECT_EQ(f.server.Requests().size(), base == Offline ? 0u : 1u) << "the version only";
        }
        EXPECT_EQ(m->GetMoreApps().size(), c.entries);
        EXPECT_EQ(m->CanShowMoreApps, c.canShow);
        EXPECT_EQ(f.StoredVersion(), c.version);
        if (c.scenario == OfflineCached) {
            EXPECT_TRUE(f.h->Logged("Version check failed"));
        }
        if (c.scenario == IconFails) {
            EXPECT_EQ(f.server.Count("/icons/frog.png"), 0) << "the download stops at the failed icon";
            // The next start repeats the whole download, and this time it succeeds.
            f.server.Set("/icons/duck.png", {200, "image/png", MoreAppsFixture::Png(10, 10)});
            f.Restart();
            // Without this the cow.png count could include the failed start as well.
            f.server.ClearRequests();
            MoreAppsHandler* again = f.Start();
            ASSERT_TRUE(f.Settle(again));
            EXPECT_EQ(f.server.Count("/icons/cow.png"), 1);
            EXPECT_TRUE(again->CanShowMoreApps);
            EXPECT_EQ(f.StoredVersion(), "v2");
        }
    }
}

TEST(MoreAppsCache, EveryBadReplyLeavesTheFeatureOffAndTheVersionUnstored) {
    struct Case {
        std::string what;
        std::string path;  // the resource that answers badly
        // Filled by position: status, content type, body, delay in ms, truncated. So 3000 is a
        // delay, and "0, true" means no delay but only half the body.
        CatalogueServer::Reply reply;
    } cases[] = {
        {"slow catalogue", MoreAppsFixture::Catalogue, {200, "application/json", "{}", 3000}},
        {"truncated catalogue",
         MoreAppsFixture::Catalogue,
         {200, "application/json", std::string(400, ' ') + "{}", 0, true}},
        {"oversized catalogue",
         MoreAppsFixture::Catalogue,
         {200, "application/json", std::string(MoreAppData::MaxBytes + 10, ' ')}},
        {"catalogue of the wrong type", MoreAppsFixture::Catalogue, {200, "text/html", "<html>hello</html>"}},
        {"server error", MoreAppsFixture::Catalogue, {500, "text/plain", "oops"}},
        {"truncated icon", "/icons/duck.png", {200, "image/png", MoreAppsFixture::Png(64, 64), 0, true}},
        {"icon of the wrong type", "/icons/duck.png", {200, "text/html", "<html>not a picture</html>"}},
        {"oversized icon", "/icons/duck.png", {200, "image/png", MoreAppsFixture::Png(5000, 4)}},
        {"icon too big to fetch",
         "/icons/duck.png",
         {200, "image/png", std::string(IconImage::MaxBytes + 1, 'x')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoreAppsFixture f;
        // Other paths keep the fixture's replies, so just one resource is bad in each case.
        f.server.Set(c.path, c.reply);
        MoreAppsHandler* m = f.Start();
        ASSERT_TRUE(f.Settle(m));
        EXPECT_FALSE(m->CanShowMoreApps);
        EXPECT_EQ(f.StoredVersion(), "");
        EXPECT_FALSE(Files::Exists(f.Cache("duck.png")));
    }
}

TEST(MoreAppsCache, HostileIconNamesNeverBecomePathsOutsideTheCache) {
    MoreAppsFixture f;
    const std::string icons = f.server.Url("/icons/");
    std::string list = R"({"imageLink": ")" + icons + R"("}, {"imageLink": ")" + icons + R"(."},
        {"imageLink": ")" +
                       icons + R"(.."}, {"imageLink": ")" + icons + R"(..\\..\\x.png"},
        {"imageLink": ")" +
                       icons + R"(a\u0000b.png"}, {"imageLink": ")" + icons + std::string(300, 'n') + R"("},
        {"imageLink": ")" +
                       icons + R"(.profile"}, {"imageLink": ")" + icons +
                       R"(good.png", "storeLink": "https://s/good"})";
    f.server.Set(MoreAppsFixture::Catalogue, {200, "application/json", "{\"moreApps\": [" + list + "]}"});
    f.server.Set("/icons/good.png", {200, "image/png", MoreAppsFixture::Png(8, 8)});
    MoreAppsHandler* m = f.Start();
    ASSERT_TRUE(f.Settle(m));
    ASSERT_EQ(m->GetMoreApps().size(), 1u);
    EXPECT_EQ(m->GetMoreApps()[0].spriteName, "good.png");
    EXPECT_TRUE(m->CanShowMoreApps);
    // Lists the folder above the cache, so a file that climbed one level would show up too.
    EXPECT_EQ(FilesUnder(f.data + "/Storage"),
              (std::vector<std::string>{"MoreApps/PemkoZubblegames_Android.json", "MoreApps/good.png"}));
    // Covers the names that begin with a dot; the rest are left to the entry count and the file
    // list.
    for (const std::string& p : f.server.Requests()) EXPECT_EQ(p.find("/icons/."), std::string::npos) << p;
    EXPECT_EQ(MoreAppsHandler::LoadSprite("../prefs.json"), nullptr);
    EXPECT_EQ(MoreAppsHandler::CachePath(".."), std::nullopt);
}

TEST(MoreAppsCache, EntriesWithTheSameFileNameShareOneCacheFile) {
    MoreAppsFixture f;
    // The folders differ but the last path segment does not, so both entries map to same.png and
    // both stay in the list.
    std::string list = "{\"imageLink\": \"" + f.server.Url("/a/same.png") + "\"}, {\"imageLink\": \"" +
                       f.server.Url("/b/same.png") + "\"}";
    f.server.Set(MoreAppsFixture::Catalogue, {200, "application/json", "{\"moreApps\": [" + list + "]}"});
    f.server.Set("/a/same.png", {200, "image/png", MoreAppsFixture::Png(8, 8)});
    f.server.Set("/b/same.png", {200, "image/png", MoreAppsFixture::Png(9, 9)});
    MoreAppsHandler* m = f.Start();
    ASSERT_TRUE(f.Settle(m));
    EXPECT_EQ(m->GetMoreApps().size(), 2u);
    EXPECT_TRUE(m->CanShowMoreApps);
    EXPECT_EQ(FilesUnder(f.Cache()), (std::vector<std::string>{"PemkoZubblegames_Android.json", "same.png"}));
}

TEST(MoreAppsCache, NoAddressMeansNoTrafficAndTheCacheAlone) {
    MoreAppsFixture f;
    MoreAppsHandler* m = f.Start("");
    ASSERT_TRUE(f.Settle(m));
    EXPECT_TRUE(f.server.Requests().empty());
    EXPECT_FALSE(m->CanShowMoreApps);
}
