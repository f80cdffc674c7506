#pragma once
#include <string>
#include <vector>

// `--frame-stats`: what frames cost, per scene, written to the log when the scene ends and when
// the program does. For each drawn frame: the time since the previous drawn one (what the eye
// sees as the frame rate) and the wall time of its step (game logic, drawing and presenting,
// without the pacing sleep); for the scene, the process's CPU time over its wall time (all
// threads, the rasteriser's too). Figures for benchmarks, which read the line; nothing acts on
// them.
class FrameStats {
public:
    void BeginScene(std::string name, double wallNow, double cpuNow);
    // One frame stepped: its step's wall seconds, whether it drew (and only the part of the screen
    // that changed), and the clocks after it.
    void Frame(double stepSeconds, bool drew, double wallNow, bool inPart = false);
    // "frame stats 'Game': 1204 frames drawn in 20.03 s (60.1 fps), interval p50 16.6 p99 18.0 ms,
    //  step p50 7.9 p99 12.3 ms, 1.21 cores; 800 drawn in part, step p50 5.1 p99 9.0 ms"; empty
    //  when the scene drew nothing.
    std::string Report(double wallNow, double cpuNow) const;

    // The value below which `share` (0..1) of the samples fall (nearest rank); 0 when empty.
    static double Percentile(std::vector<double> samples, double share);
    // The process's CPU seconds so far, every thread.
    static double ProcessCpuSeconds();

private:
    std::string _scene;
    double _wallStart = 0, _cpuStart = 0, _lastDrawn = -1;
    std::vector<double> _intervals, _steps, _partSteps;
    long _drawn = 0;
};
