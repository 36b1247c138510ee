#pragma once

// Running another program over a file in a test: whether it is installed, and what it prints.
#include <cstdio>
#include <cstdlib>
#include <string>

inline bool ProgramAvailable(const std::string& check)
{
    return std::system((check + " >/dev/null 2>&1").c_str()) == 0;
}

struct TPeerOutput {
    int Status = -1;
    std::string Output;
};

// Runs a shell command and collects its standard output and error.
inline TPeerOutput RunPeer(const std::string& command)
{
    TPeerOutput result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, n);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
