#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/RunState.h"
#include "platform/bridge/NativeMessageReceiver.h"
#include "platform/bridge/NativeObject.h"
#include "platform/core/Component.h"

namespace by {

// The consent scene's asker: it asks the consent library for the user's choice, turns the
// answer into the consent status every advert request reads, and moves on to start-up.
class MyConsent : public Component, public NativeMessageReceiver {
  public:
    static constexpr int32_t UNKNOWN = 0;
    static constexpr int32_t NON_PERSONALIZED = 1;
    static constexpr int32_t PERSONALIZED = 2;
    static constexpr const char* kLibraryClass = "net.tolvar.consentbridge.MyConsent";
    // How long the scene waits for a known answer while no form of the library is up.
    static constexpr float kAnswerTimeout = 10.0f;

    static inline int32_t myConsentStatus = UNKNOWN;
    static inline bool isRequestLocationInEeaOrUnknown = true;
    static inline bool displayFormAnyway = false;
    static inline const RunStateReset runStateReset{"MyConsent", [] {
                                                        myConsentStatus = UNKNOWN;
                                                        isRequestLocationInEeaOrUnknown = true;
                                                        displayFormAnyway = false;
                                                    }};

    std::shared_ptr<NativeObject> myConsentObject;
    std::string next_scene = "init";

    void Start() override;
    void Update() override;
    bool OnNativeMessage(const std::string& method, const std::string& text) override;
    void MyConsentMessage(const std::string& msg);

  private:
    bool LibraryShowsForm() const;
    void MoveOn();
    float waited_ = 0.0f;
    bool movedOn_ = false;
};

}  // namespace by
