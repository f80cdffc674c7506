#pragma once

// The program's entry: parses the command line, boots the start-up scene and runs the frame loop.
class Application {
public:
    static int Main(int argc, char** argv);
};
