#pragma once
#include <functional>
#include <memory>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdUnit.h"
#include "platform/core/Subsystem.h"

namespace by {

// The advertising network as the game's advert code sees it, behind the wrappers of
// MobileAds. Everything is called on the main thread; the events come back later, through
// MainThread, never from inside these calls.
class AdService : public Subsystem {
  public:
    // Starts the service; done(ready) runs once, later.
    virtual void Initialize(std::function<void(bool ready)> done) = 0;
    // Device pixels per density-independent pixel.
    virtual float pixelScale() const;
    virtual void Load(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) = 0;
    // Full-screen adverts: shows a loaded one. Banners: lets a loaded one be seen.
    virtual void Show(const std::shared_ptr<AdUnit>& unit) = 0;
    virtual void Hide(const std::shared_ptr<AdUnit>& unit) = 0;
    virtual void Destroy(const std::shared_ptr<AdUnit>& unit) = 0;
};

}  // namespace by
