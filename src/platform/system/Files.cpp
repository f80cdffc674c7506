/*
 * Reads and writes whole files, and vets names before they are joined to a folder. ReadText and
 * ReadBytes share ReadWhole, WriteText and WriteBytes share WriteAtomically, and Copy chains a
 * read to a write, so its target is replaced by rename too. The only state that outlives a call is
 * the counter that numbers temporary files. Fail logs the reason; the caller sees just false or an
 * empty optional.
 */
#include "platform/system/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace fs = std::filesystem;

namespace {
void Fail(const char* what, const std::string& path, const std::string& reason) {
    LogSink::Error(std::string("Files: cannot ") + what + " '" + path + "': " + reason);
}

std::string ParentOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// write may take only part of the data: if 4 of 10 bytes go out, the loop runs again for the other
// 6.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAtomically(const std::string& path, const char* data, size_t size) {
    std::string folder = ParentOf(path);
    if (!Files::CreateDirectories(folder)) return false;
    static std::atomic<unsigned> counter{0};
    // The temporary sits beside the target because rename works only within one file system.
    // Process id and counter keep concurrent writers apart, and O_EXCL refuses a name already
    // present. Preferences reads the pid after ".tmp." to find leftovers, so the two must change
    // together.
    std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("write", path, std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on a
    // file with missing content.
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    // Taken now, because close and unlink below may overwrite errno.
    std::string reason = ok ? "" : std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Fail("write", path, reason);
        return false;
    }
    // The rename itself lives in the folder; without this a power cut can bring back the old file.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

template <typename Container>
std::optional<Container> ReadWhole(const std::string& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (!fs::exists(status)) return std::nullopt;  // absent is an answer, not a fault
    if (!fs::is_regular_file(status)) {
        Fail("read", path, "not a regular file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("read", path, std::strerror(errno));
        return std::nullopt;
    }
    Container out;
    // The last read is usually short and fails, yet gcount still gives its bytes: 70000 bytes
    // arrive as 65536 and then 4464, and the next read yields 0 and ends the loop.
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) out.insert(out.end(), buf, buf + in.gcount());
    // Reaching the end also sets the fail bit, so only bad tells a real fault.
    if (in.bad()) {
        Fail("read", path, "read error");
        return std::nullopt;
    }
    return out;
}
}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path)) {
        Fail("create folder", path, ec ? ec.message() : "a file is in the way");
        return false;
    }
    return true;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

bool Files::WriteText(const std::string& path, std::string_view text) {
    return WriteAtomically(path, text.data(), text.size());
}

bool Files::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::Copy(const std::string& from, const std::string& to) {
    auto bytes = ReadBytes(from);
    return bytes && WriteBytes(to, *bytes);
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link is removed and its target stays. A folder
    // or missing path gives false with no log line.
    auto status = fs::symlink_status(path, ec);
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) return false;
    if (!fs::remove(path, ec)) {
        if (ec) Fail("delete", path, ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> Files::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Files::SafeJoin(const std::string& folder, const std::string& relative) {
    auto refuse = [&](const char* why) -> std::optional<std::string> {
        LogSink::Warning("Files: refused name '" + relative + "' under '" + folder + "': " + why);
        return std::nullopt;
    };
    if (relative.empty() || relative.front() == '/') return refuse("not a relative path");
    size_t start = 0;
    // The test is <= so that an empty last segment is checked too: for "a/" the first pass tests
    // "a" and sets start to 2, equal to the size, and the second tests "".
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        if (!Paths::IsSafeName(relative.substr(start, slash - start))) return refuse("unsafe path segment");
        start = slash + 1;
    }
    // Symbolic links inside the folder could still lead out of it.
    std::error_code ec;
    fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    // A trailing slash leaves an empty last component: "/data/" is "/", "data", "", which would
    // not match "/", "data", "x" below.
    if (base.filename().empty()) base = base.parent_path();
    fs::path joined = fs::weakly_canonical(base / relative, ec);
    if (ec) return refuse("path cannot be resolved");
    // Compares whole components; a string prefix test would take "/data2/x" for a path inside
    // "/data".
    auto [b, j] = std::mismatch(base.begin(), base.end(), joined.begin(), joined.end());
    if (b != base.end()) return refuse("leaves the folder");
    std::string head = folder;
    while (head.size() > 1 && head.back() == '/') head.pop_back();
    return head + "/" + relative;
}
