#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace by::test {

// A fresh engine for each test: an empty scene, a new temporary data folder, settings
// empty, the log captured (and quiet), time reset. Step frames at a fixed frame time.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void Step(int frames = 1, float dt = 1.0f / 60.0f) { engine->RunFrames(frames, dt); }
    // What every run of a test is given after the run-wide state was reset: its own data
    // folder, the log captured (echoed with BLOCKYARD_TEST_LOG set), no desktop URL handler.
    void ConfigureRun();
    const std::string& dataDir() const { return dataDir_; }

    std::unique_ptr<Engine> engine;

  private:
    std::string dataDir_;
};

// A temporary folder removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace by::test
