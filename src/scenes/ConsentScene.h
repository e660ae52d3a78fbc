#pragma once

namespace by {

class Scene;

// The consent scene "consent": the first scene of a run.
void BuildConsentScene(Scene& scene);

}  // namespace by
