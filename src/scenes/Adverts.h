#pragma once

namespace by {

class GetRewardButton;
class Scene;
class Transform;
struct Place;

// The advert parts scenes carry.

// The SDK's start with the ids file and the three advert controllers (one of each lives for
// the run; copies in later scenes remove themselves), and an interstitial asked for ahead.
void AddAdverts(Scene& scene);
// AddAdverts and the banner seen in this scene (the menu calls it too).
void AddBanner(Scene& scene);
// The privacy-options button under parent.
void AddPrivacyButton(Transform* parent, const Place& place);
// The rewarded continue of a game-over screen under parent: the video button with its
// countdown bar and the use-reward button.
GetRewardButton* AddRewardOffer(Transform* parent, const Place& place);

}  // namespace by
