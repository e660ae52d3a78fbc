#pragma once
// The placeable objects, characters and cars, built of boxes like the world's blocks: chunky,
// a few bold colours each, readable from across a room. Units are blocks; every model stands
// on y = 0, faces +z and is centred on x = z = 0. Boxes of different colours never share a
// face's plane where both show, so nothing flickers.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "BoxArt.h"

namespace by::boxart {

namespace design {

using V = Vector3;

// --- Objects ---

inline Model Chair() {
    Model m{"chair", {}};
    const uint32_t leg = 0x8a5a32, wood = 0xb57b46, cushion = 0xc8453a;
    Part& b = m.AddPart("Body", "", {0, 0, 0});
    for (float z : {-0.25f, 0.18f}) b.AddPair({-0.25f, 0, z}, {-0.18f, 0.42f, z + 0.07f}, leg);
    b.Add({-0.25f, 0.42f, -0.25f}, {0.25f, 0.48f, 0.25f}, wood);
    b.Add({-0.21f, 0.47f, -0.17f}, {0.21f, 0.52f, 0.22f}, cushion);
    // The back rises on the -z side: two posts, two slats and a top rail.
    b.AddPair({-0.25f, 0.48f, -0.25f}, {-0.18f, 0.84f, -0.18f}, leg);
    b.Add({-0.18f, 0.58f, -0.235f}, {0.18f, 0.64f, -0.195f}, wood);
    b.Add({-0.18f, 0.7f, -0.235f}, {0.18f, 0.76f, -0.195f}, wood);
    b.Add({-0.26f, 0.84f, -0.26f}, {0.26f, 0.9f, -0.17f}, wood);
    return m;
}

inline Model Table() {
    Model m{"table", {}};
    const uint32_t leg = 0x8f5d34, top = 0xc08a52, apron = 0xa06c3c;
    Part& b = m.AddPart("Body", "", {0, 0, 0});
    for (float z : {-0.32f, 0.24f}) b.AddPair({-0.47f, 0, z}, {-0.39f, 0.68f, z + 0.08f}, leg);
    b.Add({-0.44f, 0.6f, -0.29f}, {0.44f, 0.685f, 0.29f}, apron);
    b.Add({-0.5f, 0.68f, -0.36f}, {0.5f, 0.76f, 0.36f}, top);
    // A runner down the middle and a mug on it.
    b.Add({-0.14f, 0.76f, -0.37f}, {0.14f, 0.775f, 0.37f}, 0xe9e2cf);
    b.Add({0.18f, 0.76f, 0.02f}, {0.28f, 0.88f, 0.12f}, 0x4a90c8);
    b.Add({0.28f, 0.79f, 0.055f}, {0.31f, 0.85f, 0.085f}, 0x4a90c8);
    return m;
}

inline Model Sofa() {
    Model m{"sofa", {}};
    const uint32_t cover = 0x3f70b0, cushion = 0x5a8fcf, foot = 0x3a2a1e;
    Part& b = m.AddPart("Body", "", {0, 0, 0});
    for (float z : {-0.38f, 0.3f}) b.AddPair({-0.78f, 0, z}, {-0.7f, 0.1f, z + 0.08f}, foot);
    b.Add({-0.8f, 0.1f, -0.4f}, {0.8f, 0.4f, 0.4f}, cover);
    b.Add({-0.8f, 0.4f, -0.4f}, {0.8f, 0.85f, -0.2f}, cover);       // back
    b.AddPair({-0.8f, 0.4f, -0.2f}, {-0.62f, 0.64f, 0.4f}, cover);  // arms
    b.AddPair({-0.81f, 0.62f, -0.21f}, {-0.61f, 0.67f, 0.41f}, cushion);
    b.Add({-0.615f, 0.4f, -0.2f}, {-0.005f, 0.53f, 0.395f}, cushion);  // seats
    b.Add({0.005f, 0.4f, -0.2f}, {0.615f, 0.53f, 0.395f}, cushion);
    b.Add({-0.6f, 0.53f, -0.2f}, {-0.015f, 0.8f, -0.1f}, cushion);  // back cushions
    b.Add({0.015f, 0.53f, -0.2f}, {0.6f, 0.8f, -0.1f}, cushion);
    b.Add({0.3f, 0.53f, -0.1f}, {0.52f, 0.72f, -0.03f}, 0xf2c14e);  // a throw pillow
    return m;
}

inline Model Lamp() {
    Model m{"lamp", {}};
    const uint32_t brass = 0xc9a55a, shade = 0xf6e7b8, shadeTop = 0xfff3d0;
    Part& b = m.AddPart("Body", "", {0, 0, 0});
    b.Add({-0.17f, 0, -0.17f}, {0.17f, 0.05f, 0.17f}, 0x3a3a42);
    b.Add({-0.1f, 0.05f, -0.1f}, {0.1f, 0.09f, 0.1f}, brass);
    b.Add({-0.03f, 0.09f, -0.03f}, {0.03f, 1.22f, 0.03f}, brass);
    b.Add({-0.06f, 1.14f, -0.06f}, {0.06f, 1.22f, 0.06f}, 0xfff8e0);  // the bulb below the shade
    // The shade narrows upward in three steps.
    b.Add({-0.22f, 1.2f, -0.22f}, {0.22f, 1.32f, 0.22f}, shade);
    b.Add({-0.185f, 1.32f, -0.185f}, {0.185f, 1.43f, 0.185f}, shade);
    b.Add({-0.15f, 1.43f, -0.15f}, {0.15f, 1.52f, 0.15f}, shadeTop);
    b.Add({-0.025f, 1.52f, -0.025f}, {0.025f, 1.56f, 0.025f}, brass);
    return m;
}

inline Model Crate() {
    Model m{"crate", {}};
    // Cell (3, 2) of the atlas: the world's crate block (assets/blocks.txt).
    m.AddPart("Body", "", {0, 0, 0}).AddCell({-0.4f, 0, -0.4f}, {0.4f, 0.8f, 0.4f}, 3, 2);
    return m;
}

// A round thing of radius r from y0 to y1 as a plus of two boxes and a square between, so it
// reads as an octagon from above.
inline void Round(Part& p, float r, float y0, float y1, uint32_t rgb, float cx = 0, float cz = 0) {
    float a = r * 0.42f, d = r * 0.84f;
    p.Add({cx - r, y0, cz - a}, {cx + r, y1, cz + a}, rgb);
    p.Add({cx - a, y0, cz - r}, {cx + a, y1, cz + r}, rgb);
    p.Add({cx - d, y0, cz - d}, {cx + d, y1, cz + d}, rgb);
}

inline Model Barrel() {
    Model m{"barrel", {}};
    const uint32_t wood = 0xa0642f, hoop = 0x5c5c66, lid = 0x7e4c26;
    Part& b = m.AddPart("Body", "", {0, 0, 0});
    Round(b, 0.27f, 0, 0.12f, wood);
    Round(b, 0.3f, 0.12f, 0.78f, wood);
    Round(b, 0.27f, 0.78f, 0.9f, wood);
    Round(b, 0.31f, 0.16f, 0.22f, hoop);
    Round(b, 0.31f, 0.68f, 0.74f, hoop);
    Round(b, 0.22f, 0.9f, 0.915f, lid);
    b.Add({-0.04f, 0.915f, -0.12f}, {0.04f, 0.93f, 0.12f}, 0x3a2616);  // the bung
    return m;
}

inline Model PottedTree() {
    Model m{"potted_tree", {}};
    const uint32_t pot = 0xc0643a, rim = 0xd27a4c, trunk = 0x7a5030;
    const uint32_t leaf = 0x4f9a3a, leafLight = 0x67b84a, leafDark = 0x3e7f2f;
    Part& b = m.AddPart("Body", "", {0, 0, 0});
    b.Add({-0.18f, 0, -0.18f}, {0.18f, 0.28f, 0.18f}, pot);
    b.Add({-0.22f, 0.26f, -0.22f}, {0.22f, 0.35f, 0.22f}, rim);
    b.Add({-0.18f, 0.35f, -0.18f}, {0.18f, 0.36f, 0.18f}, 0x4a3020);  // soil
    b.Add({-0.045f, 0.36f, -0.045f}, {0.045f, 0.78f, 0.045f}, trunk);
    b.Add({-0.045f, 0.55f, 0.03f}, {0.13f, 0.6f, 0.08f}, trunk);  // a branch
    b.Add({-0.26f, 0.7f, -0.25f}, {0.25f, 1.1f, 0.26f}, leaf);
    b.Add({-0.33f, 0.77f, -0.13f}, {-0.12f, 1.0f, 0.15f}, leafDark);
    b.Add({0.09f, 0.84f, -0.31f}, {0.31f, 1.04f, -0.07f}, leafLight);
    b.Add({0.06f, 0.74f, 0.09f}, {0.29f, 0.95f, 0.32f}, leafLight);
    b.Add({-0.15f, 1.09f, -0.12f}, {0.13f, 1.23f, 0.16f}, leafLight);
    b.Add({0.1f, 0.56f, 0.05f}, {0.22f, 0.67f, 0.17f}, leaf);  // leaves on the branch
    return m;
}

// A beach ball of small cubes: every cube of a 10 x 10 x 10 grid inside the sphere, coloured
// as a checker of cubes two wide, runs of one colour along x merged into one box. Its pivot is its
// centre, so it can roll.
inline Model Ball() {
    Model m{"ball", {}};
    constexpr int n = 10;
    constexpr float radius = 0.3f, cell = 2 * radius / n;
    const uint32_t white = 0xf4f1ea;
    const uint32_t colours[3] = {0xe0403a, 0x3a78d0, 0xf2c230};  // middle, then out
    Part& b = m.AddPart("Body", "", {0, radius, 0});
    auto centre = [&](int i) { return (static_cast<float>(i) + 0.5f) * cell - radius; };
    auto inside = [&](int x, int y, int z) {
        if (x < 0 || y < 0 || z < 0 || x >= n || y >= n || z >= n) return false;
        float cx = centre(x), cy = centre(y), cz = centre(z);
        return cx * cx + cy * cy + cz * cz <= radius * radius * 1.02f;
    };
    auto colourAt = [&](int x, int y, int z) {
        int cx = x / 2, cy = y / 2, cz = z / 2;
        return (cx + cy + cz) % 2 ? white : colours[std::abs(cy - 2) % 3];  // bands
    };
    for (int y = 0; y < n; ++y)
        for (int z = 0; z < n; ++z) {
            // Hidden cubes take the colour before them so the runs merge.
            int start = -1;
            uint32_t runColour = 0;
            auto close = [&](int end) {
                if (start >= 0)
                    b.Add({centre(start) - cell / 2, centre(y) - cell / 2, centre(z) - cell / 2},
                          {centre(end) + cell / 2, centre(y) + cell / 2, centre(z) + cell / 2},
                          runColour);
                start = -1;
            };
            for (int x = 0; x <= n; ++x) {
                if (!inside(x, y, z)) {
                    close(x - 1);
                    continue;
                }
                bool hidden = inside(x - 1, y, z) && inside(x + 1, y, z) && inside(x, y - 1, z) &&
                              inside(x, y + 1, z) && inside(x, y, z - 1) && inside(x, y, z + 1);
                uint32_t c = hidden && start >= 0 ? runColour : colourAt(x, y, z);
                if (start >= 0 && c != runColour) close(x - 1);
                if (start < 0) start = x, runColour = c;
            }
        }
    return m;
}

// --- Characters ---

struct Figure {
    float hip;        // height of the hips: the legs' length
    float torso;      // height of the body
    float halfWidth;  // of the body
    float halfDepth;  // of the body
    float head;       // edge of the head's cube
    float armLength;  // from the shoulder
    float armHalf;    // half the arm's thickness
};

struct Outfit {
    uint32_t skin, hair, shirt, sleeves, trousers, shoes;
};

// The parts the walk cycle moves: legs hang from the hips and arms from the shoulders, both
// pivoting at their top, so turning them about x swings them. Left is -x (the figure faces
// +z). The head turns about the neck.
inline Model Person(const std::string& name, const Figure& f, const Outfit& o) {
    Model m{name, {}};
    const float top = f.hip + f.torso;
    Part& body = m.AddPart("Body", "", {0, 0, 0});
    body.Add({-f.halfWidth, f.hip, -f.halfDepth}, {f.halfWidth, top, f.halfDepth}, o.shirt);

    const float legHalf = f.halfWidth * 0.5f - 0.008f, legDepth = f.halfDepth * 0.85f;
    for (const char* leg : {"LeftLeg", "RightLeg"}) {
        float x = (leg[0] == 'L' ? -1.0f : 1.0f) * f.halfWidth * 0.5f;
        Part& p = m.AddPart(leg, "Body", {x, f.hip, 0});
        p.Add({-legHalf, -f.hip + 0.08f, -legDepth}, {legHalf, 0, legDepth}, o.trousers);
        p.Add({-legHalf - 0.008f, -f.hip, -legDepth - 0.008f},
              {legHalf + 0.008f, -f.hip + 0.09f, legDepth + 0.04f}, o.shoes);
    }

    const float shoulder = top - 0.05f;
    for (const char* arm : {"LeftArm", "RightArm"}) {
        float x = (arm[0] == 'L' ? -1.0f : 1.0f) * (f.halfWidth + f.armHalf + 0.004f);
        Part& p = m.AddPart(arm, "Body", {x, shoulder, 0});
        p.Add({-f.armHalf, -f.armLength + 0.07f, -f.armHalf}, {f.armHalf, 0.05f, f.armHalf},
              o.sleeves);
        p.Add({-f.armHalf + 0.005f, -f.armLength, -f.armHalf + 0.005f},
              {f.armHalf - 0.005f, -f.armLength + 0.075f, f.armHalf - 0.005f}, o.skin);
    }

    // The face looks along +z: two eyes a little proud of the head's front.
    const float h = f.head, hz = h * 0.5f;
    Part& head = m.AddPart("Head", "Body", {0, top, 0});
    head.Add({-h * 0.5f, 0, -hz}, {h * 0.5f, h, hz}, o.skin);
    const float eye = h * 0.16f;
    head.AddPair({-h * 0.3f, h * 0.45f, hz - 0.005f},
                 {-h * 0.3f + eye, h * 0.45f + eye * 1.2f, hz + 0.012f}, 0x1e1a1a);
    head.Add({-h * 0.12f, h * 0.22f, hz - 0.005f}, {h * 0.12f, h * 0.27f, hz + 0.008f}, 0xb0574a);
    // Hair on top and at the back.
    head.Add({-h * 0.52f, h * 0.86f, -hz - 0.02f}, {h * 0.52f, h + 0.04f, hz + 0.02f}, o.hair);
    head.Add({-h * 0.52f, h * 0.35f, -hz - 0.02f}, {h * 0.52f, h * 0.86f, -hz + h * 0.2f}, o.hair);
    return m;
}

inline Part& PartOf(Model& m, const char* name) {
    for (Part& p : m.parts)
        if (p.name == name) return p;
    return m.parts.front();
}

constexpr Figure kAdult{0.72f, 0.52f, 0.22f, 0.13f, 0.36f, 0.56f, 0.065f};
constexpr Figure kChild{0.42f, 0.36f, 0.16f, 0.1f, 0.34f, 0.36f, 0.05f};

inline Model Farmer() {
    Model m =
        Person("farmer", kAdult, {0xe8b48a, 0x6b4226, 0xc0453b, 0xc0453b, 0x3f5f9a, 0x5a3a22});
    const Figure& f = kAdult;
    const uint32_t denim = 0x3f5f9a, straw = 0xe6c86e;
    Part& body = PartOf(m, "Body");
    // Dungarees: a bib on the front, straps over the shoulders, checks on the shirt.
    body.Add({-0.15f, f.hip, f.halfDepth - 0.01f}, {0.15f, f.hip + 0.36f, f.halfDepth + 0.015f},
             denim);
    body.Add({-f.halfWidth - 0.004f, f.hip, -f.halfDepth - 0.004f},
             {f.halfWidth + 0.004f, f.hip + 0.12f, f.halfDepth + 0.004f}, denim);
    body.AddPair({-0.15f, f.hip + 0.36f, f.halfDepth - 0.01f},
                 {-0.1f, f.hip + f.torso + 0.005f, f.halfDepth + 0.015f}, denim);
    body.AddPair({-0.15f, f.hip + f.torso - 0.01f, -f.halfDepth - 0.015f},
                 {-0.1f, f.hip + f.torso + 0.005f, f.halfDepth + 0.015f}, denim);
    body.Add({-0.06f, f.hip + 0.2f, f.halfDepth + 0.015f},
             {0.06f, f.hip + 0.3f, f.halfDepth + 0.025f},
             0x35507f);  // pocket
    for (float y : {f.hip + 0.2f, f.hip + 0.38f})
        body.AddPair({-f.halfWidth - 0.006f, y, -f.halfDepth - 0.006f},
                     {-0.15f, y + 0.04f, f.halfDepth + 0.006f}, 0x8e2f2a);
    // A straw hat with a red band, and a moustache.
    Part& head = PartOf(m, "Head");
    const float h = f.head;
    head.Add({-0.3f, h + 0.01f, -0.29f}, {0.3f, h + 0.05f, 0.31f}, straw);
    head.Add({-0.19f, h + 0.05f, -0.18f}, {0.19f, h + 0.1f, 0.2f}, 0xb8433a);
    head.Add({-0.18f, h + 0.1f, -0.17f}, {0.18f, h + 0.17f, 0.19f}, straw);
    head.Add({-0.09f, h * 0.3f, h * 0.5f - 0.005f}, {0.09f, h * 0.36f, h * 0.5f + 0.02f}, 0x6b4226);
    return m;
}

inline Model Builder() {
    Model m =
        Person("builder", kAdult, {0xc98e62, 0x2e211a, 0x5b7fa6, 0x5b7fa6, 0x34507a, 0x6b4a2a});
    const Figure& f = kAdult;
    const uint32_t vest = 0xf07a1e, stripe = 0xe8ead8;
    Part& body = PartOf(m, "Body");
    // A high-visibility vest, open at the front, with two light stripes all round.
    body.AddPair({-f.halfWidth - 0.006f, f.hip + 0.06f, -f.halfDepth - 0.006f},
                 {-0.05f, f.hip + f.torso + 0.006f, f.halfDepth + 0.006f}, vest);
    for (float y : {f.hip + 0.14f, f.hip + 0.3f})
        body.AddPair({-f.halfWidth - 0.012f, y, -f.halfDepth - 0.012f},
                     {-0.05f, y + 0.045f, f.halfDepth + 0.012f}, stripe);
    // A tool belt with a hammer hanging at the right hip.
    body.Add({-f.halfWidth - 0.01f, f.hip, -f.halfDepth - 0.01f},
             {f.halfWidth + 0.01f, f.hip + 0.06f, f.halfDepth + 0.01f}, 0x5a3b1e);
    body.Add({0.12f, f.hip - 0.1f, f.halfDepth - 0.02f},
             {0.15f, f.hip + 0.02f, f.halfDepth + 0.03f}, 0x8a5a32);
    body.Add({0.09f, f.hip - 0.13f, f.halfDepth - 0.03f},
             {0.18f, f.hip - 0.09f, f.halfDepth + 0.04f}, 0x8c8f96);
    // A yellow hard hat with a peak at the front, and eyebrows.
    Part& head = PartOf(m, "Head");
    const float h = f.head;
    head.Add({-0.21f, h * 0.8f, -0.21f}, {0.21f, h + 0.08f, 0.21f}, 0xf3c020);
    head.Add({-0.15f, h + 0.08f, -0.15f}, {0.15f, h + 0.12f, 0.15f}, 0xf3c020);
    head.Add({-0.21f, h * 0.8f, 0.21f}, {0.21f, h * 0.8f + 0.035f, 0.3f}, 0xe0ac10);
    head.Add({-0.02f, h * 0.8f + 0.035f, -0.22f}, {0.02f, h + 0.125f, 0.22f}, 0xe0ac10);
    head.AddPair({-0.125f, h * 0.67f, h * 0.5f - 0.005f}, {-0.04f, h * 0.7f, h * 0.5f + 0.015f},
                 0x2e211a);
    return m;
}

inline Model Explorer() {
    Model m =
        Person("explorer", kAdult, {0xf0c39a, 0xd9b25a, 0xc2a15e, 0xc2a15e, 0x7b6a3e, 0x5a3a22});
    const Figure& f = kAdult;
    const uint32_t pocket = 0xa8884a, pack = 0x7a4e2a, strap = 0x5a3820;
    Part& body = PartOf(m, "Body");
    body.AddPair({-0.17f, f.hip + 0.28f, f.halfDepth - 0.005f},
                 {-0.06f, f.hip + 0.4f, f.halfDepth + 0.015f}, pocket);
    // A backpack on the back and its straps over the shoulders.
    body.Add({-0.16f, f.hip + 0.1f, -f.halfDepth - 0.14f},
             {0.16f, f.hip + 0.46f, -f.halfDepth + 0.01f}, pack);
    body.Add({-0.12f, f.hip + 0.12f, -f.halfDepth - 0.17f},
             {0.12f, f.hip + 0.28f, -f.halfDepth - 0.13f}, 0x8e5e34);
    body.AddPair({-0.16f, f.hip + 0.12f, f.halfDepth - 0.005f},
                 {-0.12f, f.hip + f.torso + 0.01f, f.halfDepth + 0.02f}, strap);
    body.AddPair({-0.16f, f.hip + f.torso - 0.01f, -f.halfDepth - 0.02f},
                 {-0.12f, f.hip + f.torso + 0.01f, f.halfDepth + 0.02f}, strap);
    // Binoculars on the chest.
    body.AddPair({-0.07f, f.hip + 0.1f, f.halfDepth + 0.01f},
                 {-0.015f, f.hip + 0.2f, f.halfDepth + 0.07f}, 0x2a2a2e);
    // Shorts over bare knees and long socks: the legs' lower half shows skin and wool.
    for (const char* leg : {"LeftLeg", "RightLeg"}) {
        Part& p = PartOf(m, leg);
        float half = f.halfWidth * 0.5f - 0.008f, depth = f.halfDepth * 0.85f;
        p.boxes.front().lo.y = -f.hip * 0.5f;
        p.Add({-half + 0.01f, -f.hip * 0.5f - 0.2f, -depth + 0.01f},
              {half - 0.01f, -f.hip * 0.5f + 0.01f, depth - 0.01f}, 0xf0c39a);
        p.Add({-half, -f.hip + 0.08f, -depth}, {half, -f.hip * 0.5f - 0.2f, depth}, 0xe6dccb);
    }
    // A pith helmet with a dark band.
    Part& head = PartOf(m, "Head");
    const float h = f.head;
    head.Add({-0.27f, h * 0.85f, -0.27f}, {0.27f, h * 0.85f + 0.035f, 0.29f}, 0xd8c79a);
    head.Add({-0.2f, h * 0.85f + 0.035f, -0.19f}, {0.2f, h + 0.06f, 0.21f}, 0x7a5a3a);
    head.Add({-0.19f, h + 0.06f, -0.18f}, {0.19f, h + 0.13f, 0.2f}, 0xd8c79a);
    head.Add({-0.12f, h + 0.13f, -0.11f}, {0.12f, h + 0.17f, 0.13f}, 0xd8c79a);
    return m;
}

inline Model Kid() {
    Model m = Person("kid", kChild, {0xf2c8a0, 0x3a2618, 0x4caf50, 0x4caf50, 0x3f6fb5, 0xf0f0f0});
    const Figure& f = kChild;
    Part& body = PartOf(m, "Body");
    body.Add({-f.halfWidth - 0.005f, f.hip + 0.14f, -f.halfDepth - 0.005f},
             {f.halfWidth + 0.005f, f.hip + 0.2f, f.halfDepth + 0.005f}, 0xf5d33a);
    for (const char* arm : {"LeftArm", "RightArm"}) {
        Part& p = PartOf(m, arm);
        // Short sleeves: the arm below them is bare.
        p.boxes.front().lo.y = -0.13f;
        p.Add({-f.armHalf + 0.004f, -f.armLength + 0.07f, -f.armHalf + 0.004f},
              {f.armHalf - 0.004f, -0.12f, f.armHalf - 0.004f}, 0xf2c8a0);
    }
    for (const char* leg : {"LeftLeg", "RightLeg"}) {
        Part& p = PartOf(m, leg);
        float half = f.halfWidth * 0.5f - 0.008f, depth = f.halfDepth * 0.85f;
        p.boxes.front().lo.y = -0.18f;  // shorts
        p.Add({-half + 0.006f, -f.hip + 0.08f, -depth + 0.006f},
              {half - 0.006f, -0.17f, depth - 0.006f}, 0xf2c8a0);
        p.Add({-half - 0.01f, -f.hip + 0.085f, -depth - 0.01f},
              {half + 0.01f, -f.hip + 0.11f, depth + 0.045f},
              0xd84040);  // red laces band on the trainers
    }
    // A red cap with its peak to the front.
    Part& head = PartOf(m, "Head");
    const float h = f.head;
    head.Add({-0.19f, h * 0.8f, -0.2f}, {0.19f, h + 0.06f, 0.2f}, 0xd83a3a);
    head.Add({-0.15f, h * 0.8f, 0.2f}, {0.15f, h * 0.8f + 0.03f, 0.32f}, 0xb82a2a);
    // Freckles.
    head.AddPair({-h * 0.32f, h * 0.33f, h * 0.5f - 0.005f},
                 {-h * 0.27f, h * 0.37f, h * 0.5f + 0.006f}, 0xd08a64);
    return m;
}

// --- Cars ---

// A wheel about its centre: a tyre rounded by a plus of boxes, seen side on, with a hub cap on
// the outside (side -1 for the car's left, +1 for its right).
inline void Wheel(Part& p, float radius, float halfWidth, float side) {
    const uint32_t tyre = 0x26262b, hub = 0xc8c8ce;
    float a = radius * 0.55f, d = radius * 0.84f;
    p.Add({-halfWidth, -radius, -a}, {halfWidth, radius, a}, tyre);
    p.Add({-halfWidth, -a, -radius}, {halfWidth, a, radius}, tyre);
    p.Add({-halfWidth, -d, -d}, {halfWidth, d, d}, tyre);
    // Slabs on the outer face: the hub cap and its nut, showing the wheel turn as it rolls.
    auto slab = [&](float from, float to, float r, uint32_t rgb) {
        float x0 = side * from, x1 = side * to;
        p.Add({std::min(x0, x1), -r, -r}, {std::max(x0, x1), r, r}, rgb);
    };
    slab(halfWidth - 0.01f, halfWidth + 0.015f, radius * 0.42f, hub);
    slab(halfWidth, halfWidth + 0.025f, radius * 0.15f, 0x8a8a92);
}

inline void Wheels(Model& m, float radius, float halfWidth, float x, float front, float back) {
    struct Place {
        const char* name;
        float x, z;
    } places[] = {
        {"WheelFL", -x, front}, {"WheelFR", x, front}, {"WheelBL", -x, back}, {"WheelBR", x, back}};
    for (const Place& w : places)
        Wheel(m.AddPart(w.name, "Body", {w.x, radius, w.z}), radius, halfWidth, w.x < 0 ? -1 : 1);
}

// The driver's place: where the player's middle goes while riding. The player is a capsule
// 1.8 tall with the eye 0.7 above its middle, so a middle at 0.55 puts the eye at about 1.25,
// under the roof and above the bonnet.
inline void Seat(Model& m, Vector3 at) {
    m.AddPart("Seat", "Body", at);
}

inline Model CarRed() {
    Model m{"car_red", {}};
    const uint32_t paint = 0xd23c32, dark = 0x9e2a24, glass = 0x9fd3e8, trim = 0x3a3a40;
    Part& b = m.AddPart("Body", "", {0, 0, 0});
    b.Add({-0.72f, 0.22f, -1.45f}, {0.72f, 0.72f, 1.45f}, paint);
    b.Add({-0.73f, 0.2f, 1.42f}, {0.73f, 0.36f, 1.52f}, trim);  // bumpers
    b.Add({-0.73f, 0.2f, -1.52f}, {0.73f, 0.36f, -1.42f}, trim);
    b.AddPair({-0.725f, 0.36f, -1.35f}, {-0.715f, 0.42f, 1.35f}, dark);  // a stripe down each side
    // The cabin, a hatchback's: long roof, upright tail.
    b.Add({-0.64f, 0.72f, -1.3f}, {0.64f, 1.35f, 0.3f}, paint);
    b.Add({-0.67f, 1.33f, -1.33f}, {0.67f, 1.4f, 0.34f}, dark);
    b.Add({-0.56f, 0.8f, 0.29f}, {0.56f, 1.28f, 0.32f}, glass);          // windscreen
    b.Add({-0.52f, 0.86f, -1.32f}, {0.52f, 1.26f, -1.29f}, glass);       // rear window
    b.AddPair({-0.655f, 0.82f, -0.42f}, {-0.635f, 1.27f, 0.2f}, glass);  // side windows
    b.AddPair({-0.655f, 0.82f, -1.2f}, {-0.635f, 1.27f, -0.52f}, glass);
    b.AddPair({-0.62f, 0.5f, 1.44f}, {-0.4f, 0.63f, 1.47f}, 0xfff2b0);      // head lamps
    b.Add({-0.26f, 0.42f, 1.445f}, {0.26f, 0.6f, 1.465f}, trim);            // grille
    b.AddPair({-0.64f, 0.52f, -1.47f}, {-0.44f, 0.64f, -1.44f}, 0xb01818);  // tail lamps
    b.AddPair({-0.78f, 1.02f, 0.16f}, {-0.64f, 1.1f, 0.26f}, trim);         // mirrors
    // Black wheel arches above the wheels.
    for (float z : {-1.0f, 1.0f})
        b.AddPair({-0.73f, 0.55f, z - 0.4f}, {-0.7f, 0.72f, z + 0.4f}, 0x2e2e33);
    Wheels(m, 0.32f, 0.11f, 0.68f, 1.0f, -1.0f);
    Seat(m, {-0.3f, 0.55f, -0.3f});
    return m;
}

inline Model CarBlue() {
    Model m{"car_blue", {}};
    const uint32_t paint = 0x3a6fc4, dark = 0x2a5298, trim = 0x34343a, seat = 0x4a3a30;
    Part& b = m.AddPart("Body", "", {0, 0, 0});
    // An open jeep: a tub for the seats, a tall square bonnet, a roll bar and a spare wheel.
    b.Add({-0.72f, 0.28f, -1.45f}, {0.72f, 0.55f, 0.38f}, paint);       // the tub's floor
    b.AddPair({-0.72f, 0.55f, -1.45f}, {-0.62f, 0.95f, 0.38f}, paint);  // its sides
    b.Add({-0.62f, 0.55f, -1.45f}, {0.62f, 0.95f, -1.35f}, paint);      // its back
    b.AddPair({-0.73f, 0.88f, -1.46f}, {-0.61f, 0.96f, 0.39f}, dark);   // rails along the top
    b.Add({-0.72f, 0.28f, 0.38f}, {0.72f, 0.92f, 1.45f}, paint);        // bonnet
    b.Add({-0.66f, 0.92f, 0.45f}, {0.66f, 0.94f, 1.38f}, dark);
    // A grille of upright slats between round-ish lamps.
    for (int i = 0; i < 5; ++i) {
        float x = -0.24f + 0.12f * static_cast<float>(i);
        b.Add({x - 0.035f, 0.45f, 1.445f}, {x + 0.035f, 0.82f, 1.47f}, trim);
    }
    b.AddPair({-0.6f, 0.62f, 1.445f}, {-0.42f, 0.8f, 1.47f}, 0xfff2b0);
    b.Add({-0.78f, 0.26f, 1.45f}, {0.78f, 0.4f, 1.58f}, trim);  // bumper
    b.Add({-0.74f, 0.26f, -1.52f}, {0.74f, 0.38f, -1.45f}, trim);
    // Mudguards over the wheels.
    for (float z : {-1.0f, 1.0f})
        b.AddPair({-0.82f, 0.78f, z - 0.44f}, {-0.58f, 0.84f, z + 0.44f}, dark);
    // The windscreen folded down flat on the bonnet, so the driver sees out over it.
    b.Add({-0.66f, 0.94f, 0.42f}, {0.66f, 0.975f, 0.48f}, trim);
    b.Add({-0.66f, 0.94f, 0.84f}, {0.66f, 0.975f, 0.9f}, trim);
    b.AddPair({-0.66f, 0.94f, 0.48f}, {-0.6f, 0.975f, 0.84f}, trim);
    b.Add({-0.6f, 0.94f, 0.48f}, {0.6f, 0.955f, 0.84f}, 0x9fd3e8);
    // Two seats and the steering wheel in front of the left one.
    for (float x : {-0.32f, 0.32f}) {
        b.Add({x - 0.22f, 0.55f, -0.55f}, {x + 0.22f, 0.72f, -0.05f}, seat);
        b.Add({x - 0.22f, 0.55f, -0.68f}, {x + 0.22f, 1.08f, -0.55f}, seat);
    }
    b.Add({-0.45f, 0.86f, 0.2f}, {-0.19f, 0.89f, 0.23f}, trim);
    b.Add({-0.45f, 1.08f, 0.2f}, {-0.19f, 1.11f, 0.23f}, trim);
    b.Add({-0.45f, 0.89f, 0.2f}, {-0.42f, 1.08f, 0.23f}, trim);
    b.Add({-0.22f, 0.89f, 0.2f}, {-0.19f, 1.08f, 0.23f}, trim);
    b.Add({-0.335f, 0.96f, 0.23f}, {-0.305f, 0.99f, 0.38f}, trim);  // the column
    // The roll bar behind the seats.
    b.AddPair({-0.68f, 0.95f, -0.88f}, {-0.6f, 1.4f, -0.8f}, trim);
    b.Add({-0.68f, 1.34f, -0.88f}, {0.68f, 1.4f, -0.8f}, trim);
    // The spare wheel on the back.
    b.Add({-0.24f, 0.42f, -1.6f}, {0.24f, 0.9f, -1.52f}, 0x26262b);
    b.Add({-0.19f, 0.37f, -1.6f}, {0.19f, 0.95f, -1.52f}, 0x26262b);
    b.Add({-0.1f, 0.56f, -1.62f}, {0.1f, 0.76f, -1.6f}, 0xc8c8ce);
    Wheels(m, 0.34f, 0.12f, 0.68f, 1.0f, -1.0f);
    Seat(m, {-0.32f, 0.55f, -0.3f});
    return m;
}

}  // namespace design

// Every model in the catalogue's order: objects, characters, cars.
inline std::vector<Model> AllModels() {
    using namespace design;
    return {Chair(), Table(),  Sofa(),    Lamp(),     Crate(), Barrel(), PottedTree(),
            Ball(),  Farmer(), Builder(), Explorer(), Kid(),   CarRed(), CarBlue()};
}

}  // namespace by::boxart
