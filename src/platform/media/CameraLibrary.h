#pragma once
#include <cstdint>
#include <string>

// The camera's code lives in a library of its own (libtoyphone_opencv.so, beside the program),
// loaded on the first call here: OpenCV's video layer brings some 270 shared libraries with it,
// and a start that waits for all of them to load and relocate is a start a child waits for.
// Every function is safe from any thread; the library is loaded once and never unloaded.
class CameraLibrary {
public:
    // Whether the library is (or can now be) loaded; false after one log line naming the file.
    static bool Available();

    struct Device;  // an open camera
    // Opens camera `index` (V4L2); null when there is no such camera or it will not open. This
    // may block for seconds on some drivers: call it from a worker thread.
    static Device* Open(int index);
    // The next frame as RGBA rows, top row first, into `rgba` (at least width*height*4 bytes when
    // it fits in `capacity`); false when there is no frame or it does not fit (width and height
    // are still set, so the caller can grow its buffer and ask again).
    static bool Read(Device* device, uint8_t* rgba, size_t capacity, int& width, int& height);
    static void Close(Device* device);
};
