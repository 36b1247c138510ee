#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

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
