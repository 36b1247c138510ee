#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <functional>

// Runs Body on a thread whose stack holds a few hundred frames at most.
inline void RunOnSmallStack(std::function<void()> Body)
{
    constexpr std::size_t StackBytes = 256 * 1024;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, StackBytes), 0);
    pthread_t thread;
    const auto run = [](void* argument) -> void* {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &Body), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
