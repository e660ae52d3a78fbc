#include "tests/support/TestEngine.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/input/Input.h"

namespace by::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "blockyard-test-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {
std::unique_ptr<TempDir>& CurrentDir() {
    static std::unique_ptr<TempDir> d;
    return d;
}
}  // namespace

void EngineTest::SetUp() {
    CurrentDir() = std::make_unique<TempDir>();
    dataDir_ = CurrentDir()->path();
    // Every test starts as a fresh run would, whatever the last one left behind.
    RunState::ResetAll();
    ConfigureRun();
    engine = std::make_unique<Engine>();
    // Input is part of every frame; tests inject events and step.
    engine->AddSubsystem(std::make_unique<InputSystem>());
}

void EngineTest::ConfigureRun() {
    Application::SetPersistentDataPath(dataDir_);
    Debug::SetEcho(std::getenv("BLOCKYARD_TEST_LOG") != nullptr);
    Debug::SetCapture(true);
    setenv("BLOCKYARD_NO_URL_HANDLER", "1", 1);
}

void EngineTest::TearDown() {
    engine.reset();
    // Nothing of this test's run (singletons pointing into its scene, held keys, settings)
    // reaches code that runs between tests.
    RunState::ResetAll();
    CurrentDir().reset();
}

}  // namespace by::test
