#pragma once
#include <ctime>
#include <functional>
#include <string>

// What the app may ask about itself and the machine it runs on.
//
// The application's identity (identifier, version, product name) is compiled in below as the
// defaults and can be replaced from a JSON document with the keys "applicationIdentifier",
// "version" and "productName" (the app loads content/config/app.json at start when it exists),
// so a store build can change it without a rebuild. The machine's values are read once from the
// running system: the DMI product name for the model, /proc/cpuinfo for the processor,
// uname and /etc/os-release for the OS, /proc/meminfo for the memory. Tests replace any of them.
class DeviceInfo {
public:
    struct Application {
        std::string identifier = "com.toyphone.babyphone";
        std::string version = "1.0.0";
        std::string productName = "Toy Phone";
    };
    struct Machine {
        std::string deviceModel;
        std::string processorType;
        std::string operatingSystem;
        int systemMemoryMB = 0;
    };
    struct SafeArea {
        int x = 0, y = 0, width = 0, height = 0;
    };

    static const Application& App();
    static void SetApp(Application app);
    // Missing keys keep their current value; a broken file is logged and changes nothing.
    static bool LoadAppConfig(const std::string& path);

    static const Machine& Device();
    static void SetDevice(Machine machine);
    static Machine DetectDevice();

    // Local wall-clock time; the clock can be replaced so that age checks see a fixed year.
    static std::tm LocalTime();
    static int CurrentYear() { return LocalTime().tm_year + 1900; }
    static void SetClock(std::function<std::time_t()> clock);  // empty: the system clock

    // Whether the network looks usable: a default route exists, unless set explicitly.
    static bool IsInternetReachable();
    static void SetInternetReachable(bool reachable);
    static void ClearInternetReachableOverride();

    // A desktop window has no notch or rounded corners: the whole screen is safe, unless insets
    // stand in for a phone's notch and rounded corners (`--safe-insets`, tests). Insets are
    // pixels from each edge; the area is in pixels with the origin bottom-left.
    struct SafeInsets {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    static void SetSafeInsets(SafeInsets insets);
    static SafeInsets GetSafeInsets();
    static SafeArea GetSafeArea(int screenWidth, int screenHeight);

    // Back to compiled-in and detected values (test fixtures).
    static void Reset();
};
