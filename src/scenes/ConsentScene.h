#pragma once

namespace by {

class Scene;

// "consent": the first scene. It asks the consent library for the user's choice (the
// library's form shows over it when it needs one) and then moves on to start-up.
void BuildConsentScene(Scene& scene);

}  // namespace by
