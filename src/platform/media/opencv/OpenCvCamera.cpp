// The camera through OpenCV's video layer, built as a library of its own that the program loads
// on first use (see CameraLibrary.h). A plain C interface, so nothing of OpenCV crosses over.
#include <cstddef>
#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

extern "C" {

__attribute__((visibility("default"))) void* toyphone_camera_open(int index) {
    auto* capture = new cv::VideoCapture(index, cv::CAP_V4L2);
    if (capture->isOpened()) return capture;
    delete capture;
    return nullptr;
}

__attribute__((visibility("default"))) int toyphone_camera_read(void* device, uint8_t* rgba, size_t capacity,
                                                                int* width, int* height) {
    auto* capture = static_cast<cv::VideoCapture*>(device);
    cv::Mat frame;
    if (!capture || !capture->read(frame) || frame.empty()) return 0;
    *width = frame.cols;
    *height = frame.rows;
    if (capacity < static_cast<size_t>(frame.cols) * frame.rows * 4) return 0;
    cv::Mat out(frame.rows, frame.cols, CV_8UC4, rgba);
    cv::cvtColor(frame, out, frame.channels() == 1 ? cv::COLOR_GRAY2RGBA : cv::COLOR_BGR2RGBA);
    return 1;
}

__attribute__((visibility("default"))) void toyphone_camera_close(void* device) {
    delete static_cast<cv::VideoCapture*>(device);
}
}
