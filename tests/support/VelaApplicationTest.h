#pragma once

#include <QApplication>
#include <gtest/gtest.h>

// A test of the application's windows: each test runs with an application object of its own, as
// the program has one.
class VelaApplicationTest : public ::testing::Test {
protected:
    int Argc = 1;
    char Name[5] = "vela";
    char* Argv[2] = {Name, nullptr};
    QApplication App{Argc, Argv};
};
