#pragma once
#include <vector>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace by {

// The template meshes of the shaped blocks, in the order chair, table, fence, books. Each is
// modelled with z up and its footprint centred on the origin.
class SingleBlocks : public Component {
  public:
    static inline SingleBlocks* instance = nullptr;
    static inline const RunStateReset runStateReset{"SingleBlocks", [] { instance = nullptr; }};

    std::vector<MeshPtr> meshes;

    void Start() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace by
