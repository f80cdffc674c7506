// The camera plugin: OpenCV's capture, picture files and Haar cascades behind CameraBackend.
// Built as its own shared object (libtoyphone_camera.so) so that the program starts without
// loading OpenCV; nothing here may throw through the boundary.
#include <algorithm>
#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>
#include <opencv2/videoio.hpp>

#include "platform/media/CameraBackend.h"

namespace {
// A picture from OpenCV (BGR or grey, top row first) as ours (RGBA, bottom row first).
void ToPicture(const cv::Mat& bgr, CameraPicture& out) {
    out.width = bgr.cols;
    out.height = bgr.rows;
    out.rgba.resize(static_cast<size_t>(bgr.cols) * bgr.rows * 4);
    // This Mat borrows out.rgba, so the resize must come first. For 8-bit input cvtColor finds the
    // size and type it needs and writes straight into that memory.
    cv::Mat rgba(bgr.rows, bgr.cols, CV_8UC4, out.rgba.data());
    cv::cvtColor(bgr, rgba, bgr.channels() == 1 ? cv::COLOR_GRAY2RGBA : cv::COLOR_BGR2RGBA);
    cv::flip(rgba, rgba, 0);
}

// One open file or device. OpenCV's exceptions are caught in each method and become false, 0 or no
// effect.
class OpenCvCapture final : public CameraCapture {
public:
    cv::VideoCapture capture;
    cv::Mat bgr;

    bool Read(CameraPicture& out) override {
        try {
            // The end of a file, a failed grab and an empty picture look the same to the caller;
            // out is then left untouched.
            if (!capture.read(bgr) || bgr.empty()) return false;
            ToPicture(bgr, out);
            return true;
        } catch (const cv::Exception&) {
            return false;
        }
    }
    void Rewind() override {
        try {
            capture.set(cv::CAP_PROP_POS_FRAMES, 0);
        } catch (const cv::Exception&) {
        }
    }
    double FramesPerSecond() const override {
        try {
            return capture.get(cv::CAP_PROP_FPS);
        } catch (const cv::Exception&) {
            return 0;
        }
    }
};

// Finds faces with one Haar cascade and, when a second is loaded, estimates their tilt from the
// eyes.
class OpenCvFaceModel final : public FaceModel {
public:
    cv::CascadeClassifier faces, eyes;

    std::vector<FaceBox> Detect(const uint8_t* pixels, int width, int height) override {
        std::vector<FaceBox> found;
        try {
            // Wraps the caller's pixels without copying; the const_cast is tolerable because they
            // are only read from here on.
            cv::Mat rgba(height, width, CV_8UC4, const_cast<uint8_t*>(pixels));
            // Half size is plenty for a face that fills a selfie and keeps detection a few ms.
            const double scale = width > 400 ? 0.5 : 1.0;
            cv::Mat grey, small;
            cv::cvtColor(rgba, grey, cv::COLOR_RGBA2GRAY);
            // The input has its bottom row first. The cascades need upright faces, and the boxes
            // come out with a top-left origin.
            cv::flip(grey, grey, 0);
            cv::resize(grey, small, cv::Size(), scale, scale, cv::INTER_AREA);
            // Spreads the contrast, so that dim or flat lighting hides fewer faces.
            cv::equalizeHist(small, small);
            std::vector<cv::Rect> rects;
            // The minimum of 40 applies to the scaled picture: at half size, faces under about 80
            // pixels of the original are not looked for.
            faces.detectMultiScale(small, rects, 1.15, 4, 0, cv::Size(40, 40));
            // Biggest first, the order FaceTracker relies on when it takes the front box.
            std::sort(rects.begin(), rects.end(),
                      [](const cv::Rect& a, const cv::Rect& b) { return a.area() > b.area(); });
            for (const cv::Rect& r : rects) {
                // Dividing by the scale returns to full-size pixels: x = 60 at scale 0.5 becomes
                // 120. Roll stays 0 unless two usable eyes are found.
                FaceBox box{float(r.x / scale), float(r.y / scale), float(r.width / scale),
                            float(r.height / scale), 0};
                if (!eyes.empty()) {
                    // Eyes live in the upper half; the line between the two biggest gives the tilt.
                    cv::Rect upper(r.x, r.y, r.width, r.height / 2);
                    std::vector<cv::Rect> found_eyes;
                    // Eye boxes are relative to this upper half; only their differences are used,
                    // so the offset need not be added back.
                    eyes.detectMultiScale(small(upper), found_eyes, 1.1, 3, 0,
                                          cv::Size(r.width / 8, r.width / 8));
                    if (found_eyes.size() >= 2) {
                        std::sort(found_eyes.begin(), found_eyes.end(),
                                  [](auto& a, auto& b) { return a.area() > b.area(); });
                        const cv::Rect& e0 = found_eyes[0];
                        const cv::Rect& e1 = found_eyes[1];
                        cv::Point2f a(e0.x + e0.width * 0.5f, e0.y + e0.height * 0.5f);
                        cv::Point2f b(e1.x + e1.width * 0.5f, e1.y + e1.height * 0.5f);
                        // Ordered left to right, so the angle stays within 90 degrees either way
                        // whichever eye was bigger.
                        if (a.x > b.x) std::swap(a, b);
                        // Eyes closer than a fifth of the face's width are likely a false pair. In
                        // a face 100 wide, centres (20,30) and (60,40) are 40 apart and give
                        // atan2(10, 40), about 14 degrees; positive means the right-hand eye is
                        // lower.
                        if (b.x - a.x > r.width * 0.2f)
                            box.roll = float(std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI);
                    }
                }
                found.push_back(box);
            }
        } catch (const cv::Exception&) {
            // A failure midway drops the faces already found, so callers never get a partial list.
            found.clear();
        }
        return found;
    }
};

class OpenCvBackend final : public CameraBackend {
public:
    std::unique_ptr<CameraCapture> OpenFile(const std::string& path, std::string& error) override {
        auto c = std::make_unique<OpenCvCapture>();
        try {
            c->capture.open(path, cv::CAP_FFMPEG);
        } catch (const cv::Exception& e) {
            error = e.what();
            return nullptr;
        }
        // Here error keeps what the caller put in it; only an exception fills it.
        if (!c->capture.isOpened()) return nullptr;
        return c;
    }

    std::unique_ptr<CameraCapture> OpenDevice(int node, int width, int height, std::string& error) override {
        auto c = std::make_unique<OpenCvCapture>();
        try {
            c->capture.open(node, cv::CAP_V4L2);
            if (!c->capture.isOpened()) return nullptr;
            // The size is a request that the driver may not meet exactly; ToPicture takes its size
            // from the picture actually delivered.
            c->capture.set(cv::CAP_PROP_FRAME_WIDTH, width);
            c->capture.set(cv::CAP_PROP_FRAME_HEIGHT, height);
        } catch (const cv::Exception& e) {
            error = e.what();
            return nullptr;
        }
        return c;
    }

    bool ReadPicture(const std::string& path, CameraPicture& out) override {
        try {
            // IMREAD_COLOR gives three BGR channels even for grey files and drops transparency; a
            // missing or unreadable file gives an empty Mat.
            cv::Mat bgr = cv::imread(path, cv::IMREAD_COLOR);
            if (bgr.empty()) return false;
            ToPicture(bgr, out);
            return true;
        } catch (const cv::Exception&) {
            return false;
        }
    }

    std::unique_ptr<FaceModel> LoadFaceModel(const std::string& faces, const std::string& eyes) override {
        auto m = std::make_unique<OpenCvFaceModel>();
        try {
            if (!m->faces.load(faces)) return nullptr;
            m->eyes.load(eyes);  // optional: without it, faces have no roll
        } catch (const cv::Exception&) {
            // If the exception came from loading the eyes, the faces are already in place and the
            // model is still usable.
            if (m->faces.empty()) return nullptr;
        }
        return m;
    }
};
}  // namespace

// Plain C linkage keeps the symbol name unmangled, and default visibility exports it. The backend
// is built on the first call and owned here, so callers must not delete it.
extern "C" __attribute__((visibility("default"))) CameraBackend* ToyPhoneCameraBackend() {
    static OpenCvBackend backend;
    return &backend;
}
