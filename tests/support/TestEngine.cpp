#include "support/TestEngine.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "platform/core/Time.h"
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
    Application::SetPersistentDataPath(dataDir_);
    Application::SetEditor(false);
    Prefs::ResetForTests();
    Debug::SetEcho(std::getenv("BLOCKYARD_TEST_LOG") != nullptr);
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    setenv("BLOCKYARD_NO_URL_HANDLER", "1", 1);
    Input::Reset();
    engine = std::make_unique<Engine>();
    // Input is part of every frame; tests inject events and step.
    engine->AddSubsystem(std::make_unique<InputSystem>());
}

void EngineTest::TearDown() {
    engine.reset();
    Input::Reset();
    Time::Reset();
    Debug::ClearCaptured();
    Prefs::ResetForTests();
    CurrentDir().reset();
}

}  // namespace by::test
