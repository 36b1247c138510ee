// One application object for every test of this folder, created before the first test and
// destroyed after the last.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

class TQtApplicationEnvironment final : public testing::Environment {
public:
    void SetUp() override { FApp = std::make_unique<QApplication>(FArgc, FArgv); }
    void TearDown() override { FApp.reset(); }

private:
    int FArgc = 1;
    char FName[16] = "vela_tests";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<QApplication> FApp;
};

[[maybe_unused]] testing::Environment* const Registered = testing::AddGlobalTestEnvironment(new TQtApplicationEnvironment);

} // namespace
