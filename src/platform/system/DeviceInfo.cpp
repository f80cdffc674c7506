/*
 * Answers questions about the app, the machine, the clock, the network and the safe screen area.
 * Nearly everything goes through one State object, where a value set explicitly wins over what the
 * system reports; safe insets sit in a separate static. Machine details are detected on first
 * request and then kept, whereas time and network state are looked up on each call unless
 * overridden. Reset clears both statics.
 */
#include "platform/system/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace {
struct State {
    DeviceInfo::Application app;
    // Empty until Device detects it or SetDevice supplies it.
    std::optional<DeviceInfo::Machine> machine;
    std::function<std::time_t()> clock;
    std::optional<bool> reachable;
};
State& TheState() {
    static State state;
    return state;
}

std::string Trim(std::string s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    // Text made only of whitespace has no first character to find, so it must return before the
    // subtraction.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A file that cannot be opened yields an empty string, which DetectDevice treats as "unknown".
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

// The value after "key" and a colon (cpuinfo, meminfo) or an equals sign (os-release).
std::string ValueOf(const std::string& path, const std::string& key, char separator) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // Splits at the first separator only, so a value may contain further ones. Trimming the
        // key matters because cpuinfo pads it with tabs before the colon.
        size_t sep = line.find(separator);
        if (sep == std::string::npos || Trim(line.substr(0, sep)) != key) continue;
        std::string value = Trim(line.substr(sep + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return "";
}
}  // namespace

const DeviceInfo::Application& DeviceInfo::App() {
    return TheState().app;
}
void DeviceInfo::SetApp(Application app) {
    TheState().app = std::move(app);
}

bool DeviceInfo::LoadAppConfig(const std::string& path) {
    std::string error;
    Json doc = Json::ParseFile(path, &error);
    if (!error.empty() || !doc.IsObject()) {
        LogSink::Error("DeviceInfo: cannot use app config '" + path +
                       "': " + (error.empty() ? "not an object" : error));
        return false;
    }
    // Edits go to a copy, and SetApp runs only after all keys have passed. A bad "version"
    // therefore also discards an identifier already read from the same file.
    Application app = App();
    std::pair<const char*, std::string*> keys[] = {{"applicationIdentifier", &app.identifier},
                                                   {"version", &app.version},
                                                   {"productName", &app.productName}};
    for (auto& [key, field] : keys) {
        const Json* v = doc.Find(key);
        if (!v) continue;
        if (!v->IsString() || v->AsString().empty()) {
            LogSink::Error("DeviceInfo: '" + path + "' line " + std::to_string(v->Line()) + ": \"" + key +
                           "\" must be a non-empty string");
            return false;
        }
        *field = v->AsString();
    }
    SetApp(std::move(app));
    return true;
}

DeviceInfo::Machine DeviceInfo::DetectDevice() {
    Machine m;
    utsname uts{};
    bool haveUname = ::uname(&uts) == 0;

    std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/class/dmi/id/product_name");
    m.deviceModel = Trim(vendor + " " + product);
    // Without DMI data the name falls back to the architecture, for example "x86_64 PC".
    if (m.deviceModel.empty()) m.deviceModel = haveUname ? std::string(uts.machine) + " PC" : "PC";

    m.processorType = ValueOf("/proc/cpuinfo", "model name", ':');
    if (m.processorType.empty() && haveUname) m.processorType = uts.machine;

    std::string distro = ValueOf("/etc/os-release", "PRETTY_NAME", '=');
    std::string kernel = haveUname ? std::string(uts.sysname) + " " + uts.release : "Linux";
    m.operatingSystem = distro.empty() ? kernel : distro + " (" + kernel + ")";

    std::istringstream mem(ValueOf("/proc/meminfo", "MemTotal", ':'));  // "16314044 kB"
    long long kb = 0;
    // Extraction stops at the space before "kB". 16314044 / 1024 gives 15931 MB, rounded down; if
    // the entry is absent, kb is 0.
    mem >> kb;
    m.systemMemoryMB = static_cast<int>(kb / 1024);
    return m;
}

const DeviceInfo::Machine& DeviceInfo::Device() {
    State& s = TheState();
    // Detection reads several system files, so it runs once and later calls reuse the result.
    if (!s.machine) s.machine = DetectDevice();
    return *s.machine;
}

void DeviceInfo::SetDevice(Machine machine) {
    TheState().machine = std::move(machine);
}

std::tm DeviceInfo::LocalTime() {
    auto& clock = TheState().clock;
    std::time_t now = clock ? clock() : std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

void DeviceInfo::SetClock(std::function<std::time_t()> clock) {
    TheState().clock = std::move(clock);
}

bool DeviceInfo::IsInternetReachable() {
    // Tests whether an override exists, not its value, so an override of false is returned as
    // false instead of falling through to the routing tables.
    if (auto& r = TheState().reachable) return *r;
    // A default route (destination 00000000) is what a phone's "reachable via network" means.
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        // The destination is the second column, in hexadecimal; one default route is enough.
        if (fields >> iface >> destination && destination == "00000000") return true;
    }
    std::ifstream routes6("/proc/net/ipv6_route");
    while (std::getline(routes6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, skip, iface;
        if (!(fields >> destination >> prefix)) continue;
        // Skips source, source prefix, next hop, metric, reference count, use count and flags to
        // reach the device name in the tenth column.
        for (int i = 0; i < 7; ++i) fields >> skip;
        // The kernel keeps an "unreachable" default on the loopback device; that is no network.
        if (fields >> iface && prefix == "00" && destination == std::string(32, '0') && iface != "lo")
            return true;
    }
    return false;
}

void DeviceInfo::SetInternetReachable(bool reachable) {
    TheState().reachable = reachable;
}
void DeviceInfo::ClearInternetReachableOverride() {
    TheState().reachable.reset();
}

namespace {
DeviceInfo::SafeInsets& Insets() {
    static DeviceInfo::SafeInsets insets;
    return insets;
}
}  // namespace

void DeviceInfo::SetSafeInsets(SafeInsets insets) {
    Insets() = insets;
}

DeviceInfo::SafeInsets DeviceInfo::GetSafeInsets() {
    return Insets();
}

DeviceInfo::SafeArea DeviceInfo::GetSafeArea(int screenWidth, int screenHeight) {
    auto clamp = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    const SafeInsets& in = Insets();
    // The second inset of each pair gets only what the first leaves, so the size never goes
    // negative: on a 100-pixel width, left 80 and right 50 become 80 and 20, leaving width 0.
    int l = clamp(in.left, screenWidth), r = clamp(in.right, screenWidth - l);
    int b = clamp(in.bottom, screenHeight), t = clamp(in.top, screenHeight - b);
    // The origin is bottom-left, so the bottom inset becomes y and the top inset only shortens the
    // height.
    return {l, b, screenWidth - l - r, screenHeight - b - t};
}

void DeviceInfo::Reset() {
    // Also drops the cached machine, the replaced clock and the network override, so the next
    // Device call detects again.
    TheState() = State{};
    Insets() = {};
}
