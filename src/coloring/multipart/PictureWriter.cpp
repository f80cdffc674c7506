/*
 * Encodes pictures as PNG and writes them on one background thread, so that the caller only queues
 * them. The thread starts with the first job and takes jobs in order; one mutex guards the queue
 * and the flags, while one condition announces new work and the other finished work.
 */
#include "coloring/multipart/PictureWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/system/Files.h"

namespace {

class Worker {
public:
    // Pictures still queued are written before the join returns, because Run obeys the stop flag
    // only when the queue is empty.
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }

    void Push(Image picture, std::string path) {
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back({std::move(picture), std::move(path)});
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        _wake.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(_mutex);
        // An empty queue is not enough: the job being written has already left it, and _busy
        // stands for that one.
        _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
    }

    int Finished() {
        std::lock_guard lock(_mutex);
        return _finished;
    }

private:
    struct Job {
        Image picture;
        std::string path;
    };

    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_jobs.empty()) return;  // stopping with nothing left to write
            Job job = std::move(_jobs.front());
            _jobs.pop_front();
            _busy = true;
            // Encoding and disk access run unlocked, so Push never waits for them.
            lock.unlock();
            const std::vector<uint8_t> bytes = job.picture.EncodePng();
            if (bytes.empty())
                LogSink::Error("PictureWriter: " + job.path + ": nothing to encode; not saved");
            else if (Files::WriteBytes(job.path, bytes))
                LogSink::Info("File saved at: " + job.path);
            lock.lock();
            _busy = false;
            // Failed jobs count as well, so this is the number of jobs handled, not of files
            // written.
            ++_finished;
            _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _jobs;
    std::thread _thread;
    bool _busy = false;
    bool _stop = false;
    int _finished = 0;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void PictureWriter::Write(Image picture, std::string path) {
    TheWorker().Push(std::move(picture), std::move(path));
}

void PictureWriter::WaitIdle() {
    TheWorker().WaitIdle();
}

int PictureWriter::Finished() {
    return TheWorker().Finished();
}
