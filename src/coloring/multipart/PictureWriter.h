#pragma once
#include <string>

#include "platform/core/Image.h"

// Writes coloured pictures to disk on a worker thread, so that PNG encoding (tens of
// milliseconds for a big picture) never holds up a frame. Each write is atomic (temporary file,
// fsync, rename: Files::WriteBytes), so a program killed half-way leaves the previous file
// whole. Writes run one at a time in the order asked; the worker finishes what is queued
// before the program exits.
class PictureWriter {
public:
    static void Write(Image picture, std::string path);
    // Blocks until every queued write has finished (tests, benchmarks, shutdown).
    static void WaitIdle();
    // Writes finished so far in this run, successful or not.
    static int Finished();
};
