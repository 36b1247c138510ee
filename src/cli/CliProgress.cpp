#include "cli/CliProgress.h"

#include "platform/TextCodec.h"

#include <csignal>
#include <cstdio>
#include <string>

namespace {

volatile std::sig_atomic_t Interrupted = 0;

extern "C" void OnInterrupt(int) { Interrupted = 1; }

// Writes the whole line at once, without the buffering of the streams the command writes.
void WriteError(const std::string& Text)
{
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
}

} // namespace

// The stop asked for by Ctrl+C stays asked for: work begun after it (the save after a load) stops too.
bool TCliProgress::CancelRequested() { return Interrupted != 0 || TGdDisplayedProgress::CancelRequested(); }

void TCliProgress::Refresh()
{
    if (!FShown) return;
    const TGdProgressThrottle& state = State();
    std::string line = "\r" + WideToUtf8(state.Caption());
    if (state.Amount() > 0) line += " " + std::to_string(state.PerMille() / 10) + "%";
    WriteError(line + "\x1b[K");
}

void TCliProgress::Hide()
{
    if (FShown) WriteError("\r\x1b[K");
}

TCliProgress& CliProgress()
{
    static TCliProgress progress;
    return progress;
}

void CatchInterrupt()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool CliInterrupted() { return Interrupted != 0; }
