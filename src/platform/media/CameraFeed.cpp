#include "platform/media/CameraFeed.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/media/CameraBackend.h"

namespace fs = std::filesystem;

namespace {
std::string& OverrideSource() {
    static std::string source;
    return source;
}

// The /dev/video numbers that capture pictures, asked of the driver without starting a stream
// (many webcams add a second, metadata-only node, which is no camera).
std::vector<int> CaptureNodes() {
    std::vector<int> nodes;
    std::error_code ec;
    for (auto& e : fs::directory_iterator("/dev", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("video", 0) != 0 || name.size() == 5) continue;
        const int fd = ::open(e.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;  // not ours to read: as good as no camera
        v4l2_capability cap{};
        const bool capture = ::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0 &&
                             ((cap.capabilities & V4L2_CAP_DEVICE_CAPS ? cap.device_caps : cap.capabilities) &
                              V4L2_CAP_VIDEO_CAPTURE);
        ::close(fd);
        if (capture) nodes.push_back(std::atoi(name.c_str() + 5));
    }
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

// Hands the picture's buffer over (and takes the old one back to be refilled).
void ToImage(CameraPicture& picture, Image& out) {
    out.width = picture.width;
    out.height = picture.height;
    std::swap(out.pixels, picture.rgba);
}

bool IsPicture(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}
}  // namespace

// ---- detector -------------------------------------------------------------------------------

struct FaceDetector::Models {
    std::unique_ptr<FaceModel> model;
};

std::string FaceDetector::ModelFolder() {
    return "/usr/share/opencv4/haarcascades";
}

FaceDetector::FaceDetector() : _models(std::make_unique<Models>()) {
    const std::string faces = ModelFolder() + "/haarcascade_frontalface_default.xml";
    const std::string eyes = ModelFolder() + "/haarcascade_eye.xml";
    CameraBackend* backend = CameraBackend::Get();
    if (!backend) return;  // the missing plugin has said so
    if (fs::exists(faces)) _models->model = backend->LoadFaceModel(faces, fs::exists(eyes) ? eyes : "");
    if (!_models->model)
        LogSink::Warning("Face detector: no face model at " + faces + "; no faces will be found");
}

FaceDetector::~FaceDetector() = default;

bool FaceDetector::Loaded() const {
    return _models->model != nullptr;
}

std::vector<FaceBox> FaceDetector::Detect(const Image& picture) {
    if (!_models->model || picture.Empty()) return {};
    return _models->model->Detect(picture.pixels.data(), picture.width, picture.height);
}

// ---- worker ---------------------------------------------------------------------------------

struct CameraFeed::Worker {
    Options options;
    CameraBackend* backend = nullptr;
    std::unique_ptr<CameraCapture> capture;
    std::vector<std::string> pictures;  // a folder source
    size_t nextPicture = 0;
    bool isFile = false;

    bool deviceOpenPending = false;
    int node = 0;  // the /dev/video number of the webcam
    std::atomic<bool> opening{true};
    std::atomic<bool> failed{false};
    std::thread thread;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable wake;
    CameraFrame mailbox;
    bool fresh = false;
    uint64_t produced = 0;

    bool OpenSource() {
        const std::string& src = options.source;
        if (src.empty()) {
            const std::vector<int> nodes = CaptureNodes();
            if (options.device < 0 || options.device >= static_cast<int>(nodes.size())) {
                LogSink::Warning("Camera: no readable capture device /dev/video* (camera " +
                                 std::to_string(options.device) + ")");
                return false;
            }
            node = nodes[static_cast<size_t>(options.device)];
            if (!(backend = CameraBackend::Get())) return false;
            // Some drivers take seconds to open, or never return: the worker opens the
            // device, so the frame never waits on it.
            deviceOpenPending = true;
            return true;
        }
        isFile = true;
        if (fs::is_directory(src)) {
            std::error_code ec;
            for (auto& e : fs::directory_iterator(src, ec))
                if (e.is_regular_file() && IsPicture(e.path())) pictures.push_back(e.path().string());
            std::sort(pictures.begin(), pictures.end());
            if (pictures.empty()) {
                LogSink::Warning("Camera: no PNG or JPEG pictures in " + src);
                return false;
            }
            return (backend = CameraBackend::Get()) != nullptr;
        }
        if (!fs::is_regular_file(src)) {
            LogSink::Warning("Camera: no file at " + src);
            return false;
        }
        if (!(backend = CameraBackend::Get())) return false;
        std::string why;
        capture = backend->OpenFile(src, why);
        if (!capture) {
            LogSink::Warning("Camera: " + src + " did not open" + (why.empty() ? "" : ": " + why));
            return false;
        }
        // A video plays at its own rate; set before the worker starts, read by both sides after.
        const double fps = capture->FramesPerSecond();
        if (fps > 1 && fps < 121) options.framesPerSecond = fps;
        return true;
    }

    bool Read(CameraPicture& out) {
        if (!pictures.empty()) {
            const bool ok = backend->ReadPicture(pictures[nextPicture], out);
            nextPicture = (nextPicture + 1) % pictures.size();
            return ok;
        }
        if (!capture) return false;
        if (capture->Read(out)) return true;
        if (!isFile) return false;
        // A file stands in for a camera that never ends: round again.
        capture->Rewind();
        return capture->Read(out);
    }

    // Pictures read so far, and how many are due on the clock (files that follow the clock).
    uint64_t read = 0;
    double clock = 0;
    bool clockSet = false;
    std::condition_variable published;

    uint64_t DueLocked() const { return static_cast<uint64_t>(clock * options.framesPerSecond) + 1; }

    void Publish(CameraFrame& frame) {
        std::lock_guard lock(mutex);
        frame.number = ++produced;
        std::swap(mailbox, frame);
        fresh = true;
        published.notify_all();
    }

    bool OpenDevice() {
        std::string why;
        capture = backend->OpenDevice(node, 640, 480, why);
        if (capture) return true;
        LogSink::Warning("Camera: the webcam /dev/video" + std::to_string(node) + " did not open" +
                         (why.empty() ? "" : ": " + why));
        return false;
    }

    void Run() {
        if (deviceOpenPending) {
            const bool ok = OpenDevice();
            opening = false;
            if (!ok) {
                failed = true;
                return;
            }
        }
        FaceDetector detector;
        CameraPicture picture;
        CameraFrame frame;
        const auto period = std::chrono::duration<double>(1.0 / std::max(1.0, options.framesPerSecond));
        auto next = std::chrono::steady_clock::now();
        int failures = 0;
        while (!stop) {
            if (options.followClock && isFile) {
                // The picture due at the game's clock: skip what is behind, detect on that one.
                uint64_t due;
                {
                    std::unique_lock lock(mutex);
                    wake.wait(lock, [this] { return stop || (clockSet && DueLocked() > read); });
                    if (stop) break;
                    due = DueLocked();
                }
                bool ok = false;
                for (uint64_t n = read; n < due && !stop; ++n) ok = Read(picture);
                if (ok) {
                    ToImage(picture, frame.picture);
                    frame.faces =
                        options.detectFaces ? detector.Detect(frame.picture) : std::vector<FaceBox>{};
                }
                std::lock_guard lock(mutex);
                read = due;  // only the worker writes it, always under the lock
                if (ok) {
                    frame.number = ++produced;
                    std::swap(mailbox, frame);
                    fresh = true;
                }
                published.notify_all();
                continue;
            }
            if (!Read(picture)) {
                // A webcam that stops giving pictures (unplugged) leaves the last one shown.
                if (++failures == 30) LogSink::Warning("Camera: the device stopped giving pictures");
            } else {
                failures = 0;
                ToImage(picture, frame.picture);
                frame.faces = options.detectFaces ? detector.Detect(frame.picture) : std::vector<FaceBox>{};
                Publish(frame);
            }
            // A webcam paces itself; a file is played at its own rate.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            std::unique_lock lock(mutex);
            if (isFile || failures > 0)
                wake.wait_until(lock, next, [this] { return stop.load(); });
            else
                next = std::chrono::steady_clock::now();
        }
        capture.reset();
    }
};

CameraFeed::CameraFeed() = default;
CameraFeed::~CameraFeed() {
    Close();
}

bool CameraFeed::Open(const Options& options) {
    Close();
    auto worker = std::make_shared<Worker>();
    worker->options = options;
    if (!worker->OpenSource()) return false;
    if (!worker->deviceOpenPending) worker->opening = false;
    _worker = worker;
    // The thread holds the worker too: a device that never finishes opening can be left behind.
    _worker->thread = std::thread([worker] { worker->Run(); });
    return true;
}

void CameraFeed::Close() {
    if (!_worker) return;
    {
        std::lock_guard lock(_worker->mutex);
        _worker->stop = true;
    }
    _worker->wake.notify_all();
    if (_worker->thread.joinable()) {
        if (_worker->opening)
            _worker->thread.detach();  // stuck in the driver; it stops on its own once it returns
        else
            _worker->thread.join();
    }
    _worker.reset();
}

bool CameraFeed::Failed() const {
    return _worker && _worker->failed;
}

bool CameraFeed::IsOpen() const {
    return _worker != nullptr;
}

bool CameraFeed::TakeLatest(CameraFrame& out) {
    if (!_worker) return false;
    std::lock_guard lock(_worker->mutex);
    if (!_worker->fresh) return false;
    std::swap(out, _worker->mailbox);
    _worker->fresh = false;
    return true;
}

bool CameraFeed::TakeFrameAt(double seconds, CameraFrame& out, double timeoutSeconds) {
    if (!_worker) return false;
    Worker& w = *_worker;
    {
        std::unique_lock lock(w.mutex);
        w.clock = std::max(0.0, seconds);
        w.clockSet = true;
        const uint64_t due = w.DueLocked();
        w.wake.notify_all();
        // Wait until the worker has read up to the due picture and published it.
        w.published.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                             [&] { return w.read >= due || w.stop; });
    }
    return TakeLatest(out);
}

bool CameraFeed::HasCamera() {
    if (!CameraBackend::Present()) return false;
    const bool model = fs::exists(FaceDetector::ModelFolder() + "/haarcascade_frontalface_default.xml");
    if (!OverrideSource().empty()) return model && fs::exists(OverrideSource());
    return model && !CaptureNodes().empty();
}

int CameraFeed::DeviceCount() {
    if (!OverrideSource().empty()) return 1;
    return static_cast<int>(CaptureNodes().size());
}

void CameraFeed::SetSourceOverride(std::string source) {
    OverrideSource() = std::move(source);
}
const std::string& CameraFeed::SourceOverride() {
    return OverrideSource();
}
