/*
 * Sets the bar to rocks divided by rocksLimit each frame, so 15 of 60 gives 0.25.
 */
#include "arcade/CountRocksPB.h"

#include "arcade/Exec.h"
#include "arcade/ProgressBar.h"
#include "platform/core/GameObject.h"

namespace by {

void CountRocksPB::Update() {
    auto* bar = gameObject().GetComponent<ProgressBar>();
    // A limit of 0 would divide by zero; the bar keeps its last value instead.
    if (!bar || !Exec::instance || Exec::instance->rocksLimit <= 0) return;
    bar->val =
        static_cast<float>(Exec::instance->rocks) / static_cast<float>(Exec::instance->rocksLimit);
}

}  // namespace by
