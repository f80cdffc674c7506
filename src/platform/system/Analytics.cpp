#include "platform/system/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/system/DeviceInfo.h"

namespace {
std::vector<std::pair<int, Analytics::Listener>>& Listeners() {
    static std::vector<std::pair<int, Analytics::Listener>> listeners;
    return listeners;
}
int gNextId = 1;
bool gFailing = false;

// Appends `line` whole or not at all. A short write (a full disk) is cut back off, so the file
// never ends mid-line and the next line is never glued to half of one. The file is opened without
// following a symbolic link: the log stays inside the data folder. Returns why it failed.
std::string AppendLine(const std::string& path, const std::string& line) {
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string why;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else {
        std::string text = line + "\n";
        // A line an older build left unfinished is closed first, so this one stands on its own.
        char last = '\n';
        if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            text.insert(0, "\n");
        ssize_t n;
        do n = ::write(fd, text.data(), text.size());
        while (n < 0 && errno == EINTR);
        if (n != static_cast<ssize_t>(text.size())) {
            why = n < 0 ? std::strerror(errno) : "short write";
            if (n > 0 && ::ftruncate(fd, st.st_size) != 0)
                why += " (and the partial line could not be removed)";
        }
    }
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}
}  // namespace

std::string Analytics::FilePath() {
    return Paths::Data("analytics.jsonl");
}

void Analytics::LogEvent(const std::string& event, const std::string& param, const std::string& value) {
    std::tm t = DeviceInfo::LocalTime();
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &t);
    std::string line = "{\"event\": " + Json::Quote(event) + ", \"param\": " + Json::Quote(param) +
                       ", \"value\": " + Json::Quote(value) + ", \"time\": " + Json::Quote(when) + "}";
    LogSink::Info("analytics: " + line);
    if (std::string why = AppendLine(FilePath(), line); why.empty()) {
        gFailing = false;
    } else if (!gFailing) {  // once per run of failures, not once per event
        gFailing = true;
        LogSink::Error("analytics: cannot append to " + FilePath() + ": " + why + "; events are dropped");
    }
    auto copy = Listeners();
    for (auto& [id, fn] : copy) fn(event, param, value);
}

int Analytics::AddListener(Listener listener) {
    Listeners().emplace_back(gNextId, std::move(listener));
    return gNextId++;
}

void Analytics::RemoveListener(int id) {
    std::erase_if(Listeners(), [id](auto& p) { return p.first == id; });
}
