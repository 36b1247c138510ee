// vela_peak_runner PEAK_FILE PROGRAM [ARGUMENTS...]: runs PROGRAM with its standard streams and
// writes its peak resident memory in KiB to PEAK_FILE; exits with its status.
//
// The peak a parent reads from wait4 includes what the parent itself had resident when a vfork
// style spawn executed the child, so a large test process would be counted against the program it
// runs. This runner is small, so the figure it reports is the program's own.
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: vela_peak_runner PEAK_FILE PROGRAM [ARGUMENTS...]\n");
        return 125;
    }
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::perror(argv[2]);
        return 126;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return 125;
    FILE* peak = std::fopen(argv[1], "w");
    if (peak == nullptr || std::fprintf(peak, "%ld\n", usage.ru_maxrss) < 0 || std::fclose(peak) != 0) return 125;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
