#pragma once

#include <memory>

// velacli ends right after its command, so what a command built is left for the system to take
// back at exit instead of being freed object by object: freeing a million cells took a fifth to a
// quarter of a run. Builds with the address sanitizer free everything, so that their leak checks
// still see every other allocation.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool FreedBeforeExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool FreedBeforeExit = true;
#else
inline constexpr bool FreedBeforeExit = false;
#endif
#else
inline constexpr bool FreedBeforeExit = false;
#endif

// Lets go of the objects without destroying them, unless FreedBeforeExit.
template <typename... T>
void LeaveToProcessEnd(std::unique_ptr<T>&... Objects)
{
    if constexpr (!FreedBeforeExit) (static_cast<void>(Objects.release()), ...);
}
