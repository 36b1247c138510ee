// Linked into every test program: the sanitizer settings and the headless Qt platform, so that a
// test program behaves the same under ctest, from a shell, or in a debugger.
#include <cstdlib>

extern "C" const char* __lsan_default_suppressions()
{
    // Leaks inside system libraries that Qt loads (font configuration, GLib, D-Bus, the printing
    // system's per-thread globals); never project code.
    return "leak:libcups.so\n"
           "leak:libfontconfig.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libdbus-1.so\n";
}

// Thread-local storage is not taken as a root of live pointers: reading the dynamic thread-local
// blocks of the image plugins Qt loads crashed the leak checker at exit. This can only add reports,
// never hide one; the project's thread-local caches are destroyed before the check runs.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {

const bool QtPlatformChosen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

} // namespace
