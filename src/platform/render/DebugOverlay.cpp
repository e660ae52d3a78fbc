/*
 * Turns a frame's figures into text lines, and text lines into screen quads. One shared state
 * holds the visible flag, the inset and the keyed lines, and Reset puts all of it back to its
 * defaults. Lines reads the keyed lines and TextQuads only the inset; neither looks at the visible
 * flag, so both give output while the overlay is hidden.
 */
#include "platform/render/DebugOverlay.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/app/RunState.h"
#include "platform/math/Mathf.h"
#include "platform/render/FrameStats.h"

namespace by {

namespace {

struct State {
    bool visible = false;
    float topInset = 0.0f;
    std::vector<std::pair<std::string, std::string>> lines;
};

// Built on first use, so it does not depend on the order in which globals are set up.
State& S() {
    static State s;
    return s;
}

// All values arrive as doubles, so fmt must use floating-point conversions, with %.0f for counts.
// Text past 127 characters is cut.
std::string Format(const char* fmt, double a, double b = 0, double c = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

// stb_easy_font's vertices: x, y, z and four colour bytes.
struct FontVertex {
    float x, y, z;
    unsigned char rgba[4];
};

}  // namespace

bool DebugOverlay::visible() {
    return S().visible;
}
void DebugOverlay::SetVisible(bool on) {
    S().visible = on;
}

void DebugOverlay::SetTopInset(float pixels) {
    S().topInset = std::max(0.0f, pixels);
}

float DebugOverlay::topInset() {
    return S().topInset;
}

void DebugOverlay::SetLine(const std::string& key, const std::string& text) {
    // A known key is overwritten in place, which keeps its position in the overlay; the search is
    // linear.
    for (auto& [k, t] : S().lines) {
        if (k == key) {
            t = text;
            return;
        }
    }
    S().lines.emplace_back(key, text);
}

void DebugOverlay::RemoveLine(const std::string& key) {
    auto& l = S().lines;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& p) { return p.first == key; }),
            l.end());
}

namespace {
const RunStateReset kReset{"DebugOverlay", &DebugOverlay::Reset};
}  // namespace

void DebugOverlay::Reset() {
    S() = State{};
}

std::string DebugOverlay::Facing(Vector3 f) {
    Vector3 d = f.normalized();
    // With x before z the angle is 0 at +Z and grows toward +X: (1, 0, 0) gives 90, (-1, 0, 0)
    // gives -90 and so 270.
    float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    if (yaw < 0) yaw += 360.0f;
    // Rounding can leave d.y a hair beyond 1, where asin would return NaN.
    float pitch = std::asin(std::clamp(d.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    static const char* axes[] = {"+Z", "+X", "-Z", "-X"};
    // Each axis owns the 90 degrees centred on it. Yaw 350 gives 395 / 90, floored to 4, which the
    // remainder wraps to 0, +Z.
    int sector = static_cast<int>(std::floor((yaw + 45.0f) / 90.0f)) % 4;
    // Yaw 359.6 rounds to 360 and is shown as 0.
    long y = std::lround(yaw) % 360;
    return std::string(axes[sector]) + Format(" (yaw %.0f, pitch %.0f)", y, std::round(pitch));
}

std::vector<std::string> DebugOverlay::Lines(const FrameFigures& f) {
    std::vector<std::string> out;
    out.push_back(Format("fps %.1f (%.1f ms)", f.fps, f.frameMs));
    if (f.longestWallMs > 0.0f)
        out.push_back(
            Format("frame %.2f ms median, %.2f ms longest", f.medianWallMs, f.longestWallMs));
    if (f.residentMb > 0.0f) out.push_back(Format("memory %.0f MB", f.residentMb));
    if (f.hasCamera) {
        out.push_back(Format("position %.1f %.1f %.1f", f.position.x, f.position.y, f.position.z));
        out.push_back("facing " + Facing(f.forward));
    } else {
        out.push_back("no camera");
    }
    for (const auto& [key, text] : S().lines) out.push_back(key + " " + text);
    // Format takes at most three values, so the five counts need two calls.
    const RenderStats& r = f.render;
    out.push_back(Format("draws %.0f (shadow %.0f), triangles %.0f", r.drawCalls, r.shadowDrawCalls,
                         static_cast<double>(r.triangles)) +
                  Format(", objects %.0f, culled %.0f", r.objects, r.culled));
    return out;
}

std::vector<Quad2D> DebugOverlay::TextQuads(const std::vector<std::string>& lines, int screenHeight,
                                            float scale) {
    std::vector<Quad2D> out;
    if (lines.empty()) return out;
    const float margin = 4.0f * scale, lineHeight = 12.0f * scale;
    float widest = 0.0f;
    for (const std::string& l : lines)
        widest =
            std::max(widest, static_cast<float>(stb_easy_font_width(const_cast<char*>(l.c_str()))));
    // y grows upward, so the panel hangs down from top. At scale 2, three lines take 2 * 8 + 3 *
    // 24 = 88 pixels.
    float top = static_cast<float>(screenHeight) - S().topInset;
    float bottom = top - margin * 2.0f - lineHeight * static_cast<float>(lines.size());
    float right = widest * scale + margin * 2.0f;
    Quad2D panel;
    panel.corners[0] = {0, bottom};
    panel.corners[1] = {0, top};
    panel.corners[2] = {right, top};
    panel.corners[3] = {right, bottom};
    panel.color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    out.push_back(panel);
    // Reused for each line. Four vertices make a quad, so a line has room for 1024 quads; the font
    // stops when the buffer is full.
    std::vector<FontVertex> buffer(4096);
    unsigned char white[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        int quads =
            stb_easy_font_print(0, 0, const_cast<char*>(lines[i].c_str()), white, buffer.data(),
                                static_cast<int>(buffer.size() * sizeof(FontVertex)));
        // The font counts y downward from the line's top; the screen counts upward.
        float x0 = margin, y0 = top - margin - lineHeight * static_cast<float>(i);
        for (int q = 0; q < quads; ++q) {
            const FontVertex* v = &buffer[static_cast<size_t>(q) * 4];
            // Vertices run clockwise from the glyph piece's top-left, so 0 and 1 give the sides
            // and 0 and 2 the heights.
            float left = x0 + v[0].x * scale, rightX = x0 + v[1].x * scale;
            float upper = y0 - v[0].y * scale, lower = y0 - v[2].y * scale;
            Quad2D g;
            g.corners[0] = {left, lower};
            g.corners[1] = {left, upper};
            g.corners[2] = {rightX, upper};
            g.corners[3] = {rightX, lower};
            out.push_back(g);
        }
    }
    return out;
}

}  // namespace by
