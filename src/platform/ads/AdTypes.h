#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The values an ad SDK trades in. Sizes are in density-independent points, as the phone SDKs
// define them; a banner's pixel size comes from the view (WidthPx, HeightPx).

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    enum class Kind { Standard, MediumRectangle, Leaderboard, AnchoredAdaptive };
    Kind kind = Kind::Standard;
    int width = 320;  // points
    int height = 50;

    static AdSize Banner() { return {Kind::Standard, 320, 50}; }
    static AdSize MediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
    static AdSize Leaderboard() { return {Kind::Leaderboard, 728, 90}; }
    // An anchored adaptive banner is as wide as asked and about a sixth as high, within the
    // heights the formats allow.
    static AdSize AnchoredAdaptive(int widthPoints);
    bool operator==(const AdSize&) const = default;
};

// The tags every request carries. A request is what the SDK sees of the app's audience.
struct AdRequest {
    bool childDirected = true;
    bool underAgeOfConsent = false;
};

struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct AdapterStatus {
    std::string name;
    bool ready = false;
};

struct InitializationStatus {
    std::vector<AdapterStatus> adapters;
};

// Points to pixels on this screen: a phone's short side counts as 360 points, a tablet's as 768.
float AdPixelsPerPoint();
