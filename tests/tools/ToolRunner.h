/*
 * Lets the tool tests start a program without a shell, collect what it prints and read back a wave
 * file it wrote. Arguments go over as a vector, so blanks and quotes in them need no escaping.
 */
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

// Runs a program with an argument vector and returns its exit status; output goes to `output`.
inline int RunTool(const std::vector<std::string>& argv, std::string* output = nullptr) {
    int fds[2];
    // Close-on-exec keeps the child from inheriting the pipe's own descriptors; the copies made on
    // 1 and 2 below stay open in it.
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Returns an error number rather than setting errno. The name is looked up in PATH when it
    // holds no slash, as with "cmake".
    int err = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string text;
    char buf[4096];
    // Reads to the end before waiting, since a child that fills the pipe would block and never
    // exit. The end comes only because the parent has closed its own write end.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    if (output) *output = text;
    if (err != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 16-bit mono PCM as the synthesiser writes it (44-byte header).
struct Pcm {
    int rate = 0;
    std::vector<float> samples;
    // An unread file has rate 0 and gives 0 instead of a division by zero.
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
    static Pcm Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Pcm p;
        if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0) return p;
        auto u = [&](size_t at) { return static_cast<uint8_t>(b[at]); };
        // The sample rate, stored low byte first at offset 24: 0x44 0xAC 0 0 gives 44100.
        p.rate = u(24) | (u(25) << 8) | (u(26) << 16) | (u(27) << 24);
        // Two bytes make a sample, so an odd last byte is left out.
        for (size_t at = 44; at + 1 < b.size(); at += 2)
            p.samples.push_back(static_cast<int16_t>(u(at) | (u(at + 1) << 8)) / 32768.f);
        return p;
    }
};
