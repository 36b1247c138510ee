#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fixture owning a fresh folder for each test's files, removed after the test.
class TTempDirTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "vela_test_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern + "/";
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // Writes Bytes to the file Name in the folder and gives its path.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Dir + name, std::ios::binary) << bytes;
        return Dir + name;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::string Dir; // ends with '/'
};
