/*
 * Collects the timings of drawn frames for one scene and turns them into a single log line.
 * BeginScene clears the samples and stores the starting clocks, Frame adds samples, and Report
 * reads them without changing anything, so it can be asked more than once. The caller passes in
 * the wall and CPU clocks, and both must be in seconds.
 */
#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

void FrameStats::BeginScene(std::string name, double wallNow, double cpuNow) {
    _scene = std::move(name);
    _wallStart = wallNow;
    _cpuStart = cpuNow;
    // Negative means no frame drawn yet, so the first one adds a step but no interval.
    _lastDrawn = -1;
    _intervals.clear();
    _steps.clear();
    _partSteps.clear();
    _drawn = 0;
}

void FrameStats::Frame(double stepSeconds, bool drew, double wallNow, bool inPart) {
    // A skipped frame leaves _lastDrawn alone, so the next interval spans the whole gap between
    // two drawn frames.
    if (!drew) return;
    ++_drawn;
    _steps.push_back(stepSeconds);
    if (inPart) _partSteps.push_back(stepSeconds);
    if (_lastDrawn >= 0) _intervals.push_back(wallNow - _lastDrawn);
    _lastDrawn = wallNow;
}

std::string FrameStats::Report(double wallNow, double cpuNow) const {
    if (_drawn == 0) return "";
    // Keeps the divisions below finite when the report is asked for at the moment the scene began.
    const double wall = std::max(1e-9, wallNow - _wallStart);
    char line[400];
    int n = std::snprintf(
        line, sizeof line,
        "frame stats '%s': %ld frames drawn in %.2f s (%.1f fps), interval p50 %.1f p99 %.1f ms, "
        "step p50 %.1f p99 %.1f ms, %.2f cores",
        _scene.c_str(), _drawn, wall, _drawn / wall, 1e3 * Percentile(_intervals, 0.5),
        1e3 * Percentile(_intervals, 0.99), 1e3 * Percentile(_steps, 0.5), 1e3 * Percentile(_steps, 0.99),
        (cpuNow - _cpuStart) / wall);
    // snprintf returns the length it wanted, which can exceed the buffer; adding to the line then
    // would write past its end.
    if (!_partSteps.empty() && n > 0 && static_cast<size_t>(n) < sizeof line)
        std::snprintf(line + n, sizeof line - static_cast<size_t>(n),
                      "; %zu drawn in part, step p50 %.1f p99 %.1f ms", _partSteps.size(),
                      1e3 * Percentile(_partSteps, 0.5), 1e3 * Percentile(_partSteps, 0.99));
    return line;
}

double FrameStats::Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    const size_t rank = static_cast<size_t>(std::ceil(std::clamp(share, 0.0, 1.0) * samples.size()));
    const size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
    return samples[index];
}

double FrameStats::ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}
