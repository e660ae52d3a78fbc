#pragma once

namespace by {

// What one frame cost the graphics card.
struct RenderStats {
    int drawCalls = 0;        // every draw of the frame: sky, shadow map, scene, interface
    long triangles = 0;       // triangles of all those draws
    int shadowDrawCalls = 0;  // the part of drawCalls spent on the shadow map
    int objects = 0;          // scene objects drawn
    int culled = 0;           // scene objects left out because the camera cannot see them
    int flushes = 0;          // times the scene was handed to the rasteriser before the end
};

}  // namespace by
