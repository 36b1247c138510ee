#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct TCliResult {
    int Status = -1;
    std::string Output; // standard output and standard error together
};

// Runs velacli with the given shell-quoted arguments and collects what it prints.
inline TCliResult RunCli(const std::string& arguments)
{
    const std::string command = std::string("'") + VELACLI_PATH + "' " + arguments + " 2>&1";
    TCliResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.Output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

struct TMeasuredCliResult : TCliResult {
    long PeakKiB = 0; // the peak resident memory of velacli itself
};

// Runs velacli directly (no shell), through the peak runner, and reports its own peak memory.
// Standard output goes to outputPath when given, else into Output with standard error.
inline TMeasuredCliResult RunCliMeasured(const std::vector<std::string>& arguments, const char* outputPath = nullptr)
{
    TMeasuredCliResult result;
    char peakPath[] = "/tmp/vela_peak_XXXXXX";
    const int peakFile = mkstemp(peakPath);
    if (peakFile < 0) return result;
    close(peakFile);
    int fds[2];
    if (pipe(fds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputPath != nullptr)
        posix_spawn_file_actions_addopen(&actions, 1, outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    else
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv{const_cast<char*>(VELA_PEAK_RUNNER_PATH), peakPath, const_cast<char*>(VELACLI_PATH)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VELA_PEAK_RUNNER_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::array<char, 4096> buffer{};
    ssize_t n;
    while ((n = read(fds[0], buffer.data(), buffer.size())) > 0) result.Output.append(buffer.data(), static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid) {
        result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (FILE* peak = std::fopen(peakPath, "r")) {
            if (std::fscanf(peak, "%ld", &result.PeakKiB) != 1) result.PeakKiB = 0;
            std::fclose(peak);
        }
    }
    unlink(peakPath);
    return result;
}
