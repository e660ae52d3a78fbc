// Synthesises every sound of the game from code and writes them as Ogg Vorbis under
// assets/sounds/: the interface click, block placing and breaking and footsteps for each
// family of blocks, water, jumping and landing, the arcade set, the menu music and the levels'
// music. Each sound has its own fixed seed, so a rerun writes the same sounds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "SoundSynth.h"
#include "platform/audio/OggVorbisWriter.h"

namespace {

using by::synth::Buffer;
using by::synth::Drive;
using by::synth::Glide;
using by::synth::Hit;
using by::synth::kPi;
using by::synth::NoteHz;
using by::synth::Phase;
using by::synth::Rng;
using by::synth::Sine;
using by::synth::Svf;
using by::synth::Swell;

constexpr int kRate = 44100;

// ---- Building blocks -------------------------------------------------------------------

// A struck body: a pitched thump that drops a little as it starts, and a few ringing
// partials above it that die away sooner.
struct Body {
    float hz = 150.0f;
    float startRatio = 1.3f;  // the pitch starts this much higher and drops onto hz
    float dropTau = 0.015f;
    float tau = 0.05f;
    std::vector<std::pair<float, float>> partials;  // frequency ratio, gain
    float partialTau = 0.03f;
};

void AddBody(Buffer& b, float start, float gain, const Body& body) {
    Phase base;
    std::vector<Phase> rings(body.partials.size());
    for (int i = b.At(start); i < b.size(); ++i) {
        float t = b.T(i) - start;
        float env = Hit(t, 0.001f, body.tau);
        if (env < 1e-4f && t > 0.01f) break;
        float hz = Glide(t, body.hz * body.startRatio, body.hz, body.dropTau);
        float v = Sine(base.Step(hz, b.rate)) * env;
        float ringEnv = Hit(t, 0.001f, body.partialTau);
        for (size_t k = 0; k < body.partials.size(); ++k)
            v += Sine(rings[k].Step(hz * body.partials[k].first, b.rate)) *
                 body.partials[k].second * ringEnv;
        b.s[i] += v * gain;
    }
}

enum class Pass { Low, Band, High };

// Noise through a resonant filter whose cutoff glides from c0 to c1 (time constant glide),
// shaped by a hit envelope.
struct NoiseShape {
    Pass pass = Pass::Band;
    float c0 = 1000.0f, c1 = 1000.0f, glide = 0.05f;
    float q = 1.0f;
    float attack = 0.002f, tau = 0.05f;
    float length = 1.0f;  // no longer than this
};

void AddNoise(Buffer& b, Rng& rng, float start, float gain, const NoiseShape& n) {
    Svf f(n.q);
    for (int i = b.At(start); i < b.size(); ++i) {
        float t = b.T(i) - start;
        if (t > n.length) break;
        float env = Hit(t, n.attack, n.tau) * Swell(t, 0.0f, n.length, 0.01f);
        auto o = f.Step(rng.Noise(), Glide(t, n.c0, n.c1, n.glide), b.rate);
        float v = n.pass == Pass::Low ? o.low : n.pass == Pass::High ? o.high : o.band;
        b.s[i] += v * env * gain;
    }
}

// Tiny bursts of filtered noise scattered over a span: crackle, rustle, crunch, debris.
struct Grains {
    int count = 20;
    float span = 0.1f;
    float lo = 2000.0f, hi = 5000.0f;  // cutoff range
    float minLen = 0.003f, maxLen = 0.01f;
    float fade = 1.0f;  // later grains are quieter by up to this part
};

void AddGrains(Buffer& b, Rng& rng, float start, float gain, const Grains& g) {
    for (int k = 0; k < g.count; ++k) {
        float u = rng.Uniform();
        float at = start + g.span * u * u;  // denser near the start
        float len = rng.Range(g.minLen, g.maxLen);
        NoiseShape n;
        n.c0 = n.c1 = rng.Range(g.lo, g.hi);
        n.q = 1.5f;
        n.attack = 0.0005f;
        n.tau = len * 0.4f;
        n.length = len;
        AddNoise(b, rng, at, gain * rng.Range(0.4f, 1.0f) * (1.0f - g.fade * u), n);
    }
}

// A plucked or struck tone with a few harmonics, each dying faster than the one below.
void AddPluck(Buffer& b, float start, float hz, float gain, float tau,
              const std::vector<float>& harmonics, float attack = 0.003f) {
    std::vector<Phase> ph(harmonics.size());
    for (int i = b.At(start); i < b.size(); ++i) {
        float t = b.T(i) - start;
        if (t > 12.0f * tau) break;
        float v = 0.0f;
        for (size_t k = 0; k < harmonics.size(); ++k) {
            float partTau = tau / (1.0f + 0.6f * static_cast<float>(k));
            v += Sine(ph[k].Step(hz * static_cast<float>(k + 1), b.rate)) * harmonics[k] *
                 Hit(t, attack, partTau);
        }
        b.s[i] += v * gain;
    }
}

// A struck bell: a clean fundamental, an octave and a slightly stretched twelfth.
void AddChime(Buffer& b, float start, float hz, float gain, float tau) {
    Phase p1, p2, p3;
    for (int i = b.At(start); i < b.size(); ++i) {
        float t = b.T(i) - start;
        if (t > 10.0f * tau) break;
        float v = Sine(p1.Step(hz, b.rate)) * Hit(t, 0.002f, tau) +
                  0.35f * Sine(p2.Step(hz * 2.0f, b.rate)) * Hit(t, 0.001f, tau * 0.5f) +
                  0.15f * Sine(p3.Step(hz * 3.01f, b.rate)) * Hit(t, 0.001f, tau * 0.3f);
        b.s[i] += v * gain;
    }
}

// ---- Blocks ----------------------------------------------------------------------------

Buffer PlaceStone(Rng& rng) {
    Buffer b(kRate, 0.24f);
    AddBody(b, 0.0f, 0.9f,
            {150.0f, 1.4f, 0.012f, 0.05f, {{2.3f, 0.35f}, {3.9f, 0.2f}, {5.4f, 0.1f}}, 0.03f});
    AddNoise(b, rng, 0.0f, 0.8f,
             {Pass::Band, 4200.0f, 3500.0f, 0.01f, 1.2f, 0.0005f, 0.006f, 0.05f});
    AddNoise(b, rng, 0.0f, 0.35f, {Pass::Band, 1300.0f, 700.0f, 0.03f, 1.0f, 0.001f, 0.03f, 0.2f});
    b.Normalize(0.85f);
    return b;
}

Buffer BreakStone(Rng& rng) {
    Buffer b(kRate, 0.4f);
    AddBody(b, 0.0f, 0.7f, {120.0f, 1.3f, 0.015f, 0.06f, {{2.1f, 0.3f}, {3.3f, 0.2f}}, 0.04f});
    AddNoise(b, rng, 0.0f, 0.6f,
             {Pass::Band, 3800.0f, 3000.0f, 0.02f, 1.0f, 0.0005f, 0.008f, 0.05f});
    AddNoise(b, rng, 0.005f, 0.35f,
             {Pass::Band, 1000.0f, 450.0f, 0.1f, 0.9f, 0.003f, 0.09f, 0.35f});
    AddGrains(b, rng, 0.01f, 0.55f, {16, 0.28f, 1400.0f, 4500.0f, 0.008f, 0.03f, 0.8f});
    b.Normalize(0.85f);
    return b;
}

Buffer PlaceWood(Rng& rng) {
    Buffer b(kRate, 0.26f);
    AddBody(b, 0.0f, 1.0f, {200.0f, 1.25f, 0.012f, 0.07f, {{1.52f, 0.45f}, {2.45f, 0.2f}}, 0.05f});
    AddNoise(b, rng, 0.0f, 0.4f, {Pass::Band, 620.0f, 560.0f, 0.05f, 3.0f, 0.001f, 0.04f, 0.2f});
    AddNoise(b, rng, 0.0f, 0.3f,
             {Pass::Band, 2600.0f, 2200.0f, 0.01f, 1.2f, 0.0005f, 0.004f, 0.03f});
    b.Normalize(0.85f);
    return b;
}

Buffer BreakWood(Rng& rng) {
    Buffer b(kRate, 0.42f);
    AddNoise(b, rng, 0.0f, 0.8f, {Pass::High, 2500.0f, 2500.0f, 0.1f, 0.8f, 0.0003f, 0.01f, 0.06f});
    AddBody(b, 0.0f, 0.7f, {300.0f, 1.2f, 0.01f, 0.05f, {{1.6f, 0.4f}, {2.7f, 0.2f}}, 0.04f});
    AddBody(b, 0.065f, 0.45f, {250.0f, 1.2f, 0.01f, 0.05f, {{1.5f, 0.4f}}, 0.04f});
    AddGrains(b, rng, 0.01f, 0.45f, {9, 0.22f, 1800.0f, 3600.0f, 0.006f, 0.02f, 0.7f});
    b.Normalize(0.85f);
    return b;
}

Buffer PlaceGrass(Rng& rng) {
    Buffer b(kRate, 0.26f);
    AddBody(b, 0.0f, 0.45f, {95.0f, 1.3f, 0.01f, 0.04f, {}, 0.03f});
    AddNoise(b, rng, 0.0f, 0.3f, {Pass::Band, 3200.0f, 2600.0f, 0.1f, 0.8f, 0.015f, 0.07f, 0.24f});
    AddGrains(b, rng, 0.0f, 0.3f, {40, 0.18f, 2500.0f, 6000.0f, 0.004f, 0.01f, 0.8f});
    b.Normalize(0.75f);
    return b;
}

Buffer BreakGrass(Rng& rng) {
    Buffer b(kRate, 0.36f);
    AddBody(b, 0.0f, 0.35f, {180.0f, 1.2f, 0.01f, 0.02f, {}, 0.02f});
    AddNoise(b, rng, 0.0f, 0.3f, {Pass::Band, 3600.0f, 2200.0f, 0.15f, 0.8f, 0.02f, 0.1f, 0.34f});
    AddGrains(b, rng, 0.0f, 0.3f, {60, 0.3f, 2200.0f, 6500.0f, 0.004f, 0.012f, 0.8f});
    b.Normalize(0.75f);
    return b;
}

Buffer PlaceSand(Rng& rng) {
    Buffer b(kRate, 0.26f);
    AddBody(b, 0.0f, 0.4f, {110.0f, 1.3f, 0.01f, 0.03f, {}, 0.03f});
    AddNoise(b, rng, 0.0f, 0.3f, {Pass::Band, 2600.0f, 2000.0f, 0.1f, 0.7f, 0.005f, 0.07f, 0.24f});
    AddGrains(b, rng, 0.0f, 0.4f, {70, 0.2f, 1200.0f, 3800.0f, 0.002f, 0.006f, 0.7f});
    b.Normalize(0.75f);
    return b;
}

Buffer BreakSand(Rng& rng) {
    Buffer b(kRate, 0.38f);
    AddBody(b, 0.0f, 0.25f, {100.0f, 1.3f, 0.01f, 0.03f, {}, 0.03f});
    AddNoise(b, rng, 0.0f, 0.35f,
             {Pass::Band, 3800.0f, 1500.0f, 0.12f, 0.7f, 0.004f, 0.12f, 0.36f});
    AddGrains(b, rng, 0.0f, 0.4f, {90, 0.3f, 1200.0f, 3800.0f, 0.002f, 0.006f, 0.8f});
    b.Normalize(0.75f);
    return b;
}

// ---- Footsteps: softer and shorter than placing, varied by their seed ----------------------

Buffer StepStone(Rng& rng) {
    Buffer b(kRate, 0.13f);
    float p = rng.Range(0.9f, 1.1f);
    AddBody(b, 0.0f, 0.5f, {180.0f * p, 1.3f, 0.01f, 0.025f, {{2.6f, 0.2f}}, 0.02f});
    AddNoise(b, rng, 0.0f, 0.4f,
             {Pass::Band, 3500.0f * p, 3000.0f, 0.01f, 1.2f, 0.0005f, 0.004f, 0.03f});
    AddNoise(b, rng, 0.004f, 0.15f,
             {Pass::Band, 1800.0f, 1200.0f, 0.03f, 0.8f, 0.004f, 0.03f, 0.12f});
    b.Normalize(0.5f);
    return b;
}

Buffer StepWood(Rng& rng) {
    Buffer b(kRate, 0.15f);
    float p = rng.Range(0.9f, 1.1f);
    AddBody(b, 0.0f, 0.6f, {190.0f * p, 1.2f, 0.01f, 0.045f, {{1.5f, 0.35f}}, 0.035f});
    AddNoise(b, rng, 0.0f, 0.25f,
             {Pass::Band, 2200.0f * p, 2000.0f, 0.01f, 1.2f, 0.0005f, 0.003f, 0.03f});
    b.Normalize(0.5f);
    return b;
}

Buffer StepGrass(Rng& rng) {
    Buffer b(kRate, 0.17f);
    float p = rng.Range(0.9f, 1.1f);
    AddBody(b, 0.0f, 0.35f, {80.0f * p, 1.3f, 0.01f, 0.03f, {}, 0.03f});
    AddNoise(b, rng, 0.0f, 0.2f,
             {Pass::Band, 2600.0f * p, 2000.0f, 0.08f, 0.8f, 0.01f, 0.05f, 0.16f});
    AddGrains(b, rng, 0.0f, 0.25f, {25, 0.1f, 2500.0f, 5500.0f, 0.003f, 0.009f, 0.8f});
    b.Normalize(0.42f);
    return b;
}

Buffer StepSand(Rng& rng) {
    Buffer b(kRate, 0.17f);
    float p = rng.Range(0.9f, 1.1f);
    AddBody(b, 0.0f, 0.35f, {100.0f * p, 1.3f, 0.01f, 0.025f, {}, 0.03f});
    AddNoise(b, rng, 0.0f, 0.25f,
             {Pass::Band, 2200.0f * p, 1800.0f, 0.1f, 0.7f, 0.004f, 0.05f, 0.16f});
    AddGrains(b, rng, 0.0f, 0.35f, {45, 0.12f, 1200.0f, 3500.0f, 0.002f, 0.006f, 0.7f});
    b.Normalize(0.42f);
    return b;
}

// ---- The player ----------------------------------------------------------------------------

Buffer Splash(Rng& rng) {
    Buffer b(kRate, 0.75f);
    AddBody(b, 0.0f, 0.4f, {90.0f, 1.5f, 0.02f, 0.08f, {}, 0.05f});
    AddNoise(b, rng, 0.0f, 0.7f, {Pass::Low, 2600.0f, 700.0f, 0.12f, 0.9f, 0.005f, 0.12f, 0.6f});
    AddNoise(b, rng, 0.01f, 0.3f, {Pass::Band, 4200.0f, 3000.0f, 0.2f, 0.8f, 0.01f, 0.18f, 0.6f});
    // Bubbles: short rising blips.
    for (int k = 0; k < 14; ++k) {
        float at = rng.Range(0.04f, 0.5f);
        float f0 = rng.Range(350.0f, 900.0f);
        float len = rng.Range(0.03f, 0.06f);
        float gain = rng.Range(0.12f, 0.28f) * (1.0f - at);
        Phase ph;
        for (int i = b.At(at); i < b.At(at + len); ++i) {
            float t = b.T(i) - at;
            float hz = f0 * (1.0f + 0.8f * t / len);
            b.s[i] += Sine(ph.Step(hz, b.rate)) * Hit(t, 0.002f, len * 0.35f) * gain;
        }
    }
    b.Normalize(0.7f);
    return b;
}

Buffer Jump(Rng& rng) {
    Buffer b(kRate, 0.22f);
    AddNoise(b, rng, 0.0f, 0.2f, {Pass::Band, 2000.0f, 1600.0f, 0.01f, 1.0f, 0.001f, 0.02f, 0.05f});
    Svf whoosh(1.2f);
    Phase tone;
    for (int i = 0; i < b.size(); ++i) {
        float t = b.T(i);
        float env = Swell(t, 0.05f, 0.21f, 0.13f);
        float cutoff = 600.0f + 1400.0f * std::min(t / 0.15f, 1.0f);
        b.s[i] += whoosh.Step(rng.Noise(), cutoff, b.rate).band * env * 0.5f;
        b.s[i] += Sine(tone.Step(Glide(t, 260.0f, 430.0f, 0.06f), b.rate)) *
                  Swell(t, 0.01f, 0.13f, 0.09f) * 0.12f;
    }
    b.Normalize(0.42f);
    return b;
}

Buffer Land(Rng& rng) {
    Buffer b(kRate, 0.26f);
    AddBody(b, 0.0f, 0.9f, {60.0f, 1.6f, 0.02f, 0.06f, {{2.2f, 0.15f}}, 0.03f});
    AddNoise(b, rng, 0.0f, 0.5f, {Pass::Low, 900.0f, 500.0f, 0.03f, 0.8f, 0.002f, 0.04f, 0.2f});
    AddGrains(b, rng, 0.005f, 0.2f, {10, 0.06f, 1500.0f, 4000.0f, 0.003f, 0.01f, 0.6f});
    b.Normalize(0.6f);
    return b;
}

Buffer UiClick(Rng& rng) {
    Buffer b(kRate, 0.06f);
    Phase a, c, low;
    for (int i = 0; i < b.size(); ++i) {
        float t = b.T(i);
        b.s[i] += Sine(a.Step(1500.0f, b.rate)) * Hit(t, 0.0005f, 0.008f);
        b.s[i] += Sine(c.Step(3030.0f, b.rate)) * Hit(t, 0.0003f, 0.004f) * 0.35f;
        b.s[i] += Sine(low.Step(420.0f, b.rate)) * Hit(t, 0.0008f, 0.01f) * 0.3f;
    }
    AddNoise(b, rng, 0.0f, 0.2f,
             {Pass::Band, 5000.0f, 5000.0f, 0.01f, 1.0f, 0.0002f, 0.002f, 0.01f});
    b.Normalize(0.45f);
    return b;
}

// ---- The arcade ----------------------------------------------------------------------------

// Noise filtered as if it had always been playing: the filter runs over the loop twice and
// keeps the second pass, so the end flows into the start.
std::vector<float> LoopedNoise(Rng& rng, int n, float cutoff, int rate) {
    std::vector<float> white(static_cast<size_t>(n));
    for (float& v : white) v = rng.Noise();
    std::vector<float> out(white.size());
    Svf f(0.7f);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i) out[i] = f.Step(white[i], cutoff, rate).low;
    return out;
}

Buffer EngineLoop(Rng& rng) {
    // Every frequency fits a whole number of cycles into the loop, so it joins seamlessly.
    constexpr float kLength = 2.0f;
    constexpr float kBase = 46.0f;  // 92 cycles a loop
    constexpr float kThrob = 5.0f;  // 10 throbs a loop
    Buffer b(kRate, kLength);
    std::vector<float> phases;
    for (int k = 1; k <= 14; ++k) phases.push_back(rng.Uniform());
    std::vector<float> rumble = LoopedNoise(rng, b.size(), 260.0f, b.rate);
    for (int i = 0; i < b.size(); ++i) {
        float t = b.T(i);
        float v = 0.0f;
        for (int k = 1; k <= 14; ++k)
            v += Sine(kBase * k * t + phases[k - 1]) / std::pow(static_cast<float>(k), 0.9f);
        float pulse = 0.5f + 0.5f * Sine(kThrob * t);
        float throb = 0.6f + 0.4f * pulse * pulse;
        b.s[i] = Drive((0.35f * v + 2.5f * rumble[i]) * throb, 1.6f);
    }
    b.Normalize(0.45f);
    return b;
}

Buffer RockImpact(Rng& rng) {
    Buffer b(kRate, 0.6f);
    AddBody(b, 0.0f, 1.0f, {44.0f, 1.7f, 0.02f, 0.1f, {{1.7f, 0.3f}, {2.9f, 0.15f}}, 0.06f});
    AddNoise(b, rng, 0.0f, 0.7f, {Pass::Low, 1300.0f, 300.0f, 0.06f, 0.9f, 0.002f, 0.1f, 0.5f});
    AddGrains(b, rng, 0.03f, 0.35f, {20, 0.35f, 800.0f, 3000.0f, 0.01f, 0.035f, 0.9f});
    for (float& v : b.s) v = Drive(v, 1.3f);
    b.Normalize(0.9f);
    return b;
}

Buffer Score(Rng&) {
    Buffer b(kRate, 0.5f);
    AddChime(b, 0.0f, NoteHz(83), 0.6f, 0.07f);   // B5
    AddChime(b, 0.07f, NoteHz(88), 0.8f, 0.13f);  // E6
    b.Normalize(0.55f);
    b.FadeEnds();
    return b;
}

Buffer Bonus(Rng& rng) {
    Buffer b(kRate, 0.85f);
    const int notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int k = 0; k < 4; ++k)
        AddChime(b, 0.06f * k, NoteHz(notes[k]), 0.6f + 0.1f * k, k == 3 ? 0.28f : 0.08f);
    // A little sparkle over the top.
    AddGrains(b, rng, 0.18f, 0.05f, {24, 0.45f, 6000.0f, 9000.0f, 0.003f, 0.008f, 0.9f});
    b.Normalize(0.6f);
    b.FadeEnds();
    return b;
}

Buffer AlarmLoop(Rng&) {
    // Two beeps a second, high then low; each rises from and falls to silence, so the loop
    // joins without a click.
    Buffer b(kRate, 1.0f);
    const float tones[] = {880.0f, 660.0f};
    const float harmonics[] = {1.0f, 0.28f, 0.12f, 0.05f};  // odd ones: a soft square
    for (int half = 0; half < 2; ++half) {
        float start = 0.5f * half;
        for (int i = b.At(start); i < b.At(start + 0.5f); ++i) {
            float t = b.T(i) - start;
            float env = Swell(t, 0.015f, 0.42f, 0.05f);
            float v = 0.0f;
            for (int k = 0; k < 4; ++k) v += harmonics[k] * Sine(tones[half] * (2 * k + 1) * t);
            b.s[i] = v * env;
        }
    }
    b.Normalize(0.32f);
    return b;
}

Buffer RecordJingle(Rng&) {
    Buffer b(kRate, 1.7f);
    const std::vector<float> harmonics = {1.0f, 0.35f, 0.19f, 0.12f, 0.08f, 0.05f};
    const int rising[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) AddPluck(b, 0.11f * k, NoteHz(rising[k]), 0.5f, 0.25f, harmonics);
    for (int note : {84, 88, 91}) AddPluck(b, 0.48f, NoteHz(note), 0.4f, 0.5f, harmonics);
    AddChime(b, 0.48f, NoteHz(96), 0.25f, 0.4f);  // C7 ringing above the chord
    b.Normalize(0.65f);
    b.FadeEnds();
    return b;
}

// ---- Music ---------------------------------------------------------------------------------

struct Stereo {
    Buffer left, right;
    Stereo(int rate, float seconds) : left(rate, seconds), right(rate, seconds) {}
};

// Four bars of calm chords with a plucked pattern over them. Every note's tail runs past the
// loop's end round to its start, so the loop joins without a seam.
Stereo MenuMusic() {
    constexpr float kBeat = 0.6f;  // 100 beats a minute
    constexpr float kBar = 4.0f * kBeat;
    constexpr int kBars = 4;
    const int rate = 32000;
    Stereo out(rate, kBar * kBars);
    const std::vector<std::vector<int>> chords = {
        {60, 64, 67, 71},  // Cmaj7
        {57, 60, 64, 67},  // Am7
        {53, 57, 60, 64},  // Fmaj7
        {55, 59, 62, 64},  // G6
    };
    const int roots[] = {48, 45, 41, 43};
    const int pattern[] = {0, 1, 2, 3, 2, 1, 3, 2};

    for (int bar = 0; bar < kBars; ++bar) {
        float start = bar * kBar;
        // The pad: soft tones slightly detuned between the ears, for width.
        for (int note : chords[bar]) {
            float hz = NoteHz(note);
            for (int side = 0; side < 2; ++side) {
                Buffer tone(rate, kBar + 1.2f);
                float detune = side == 0 ? 0.998f : 1.002f;
                Phase p1, p2, p3;
                for (int i = 0; i < tone.size(); ++i) {
                    float t = tone.T(i);
                    float env = Swell(t, 0.5f, kBar + 1.2f, 1.0f);
                    tone.s[i] = (Sine(p1.Step(hz * detune, rate)) +
                                 0.25f * Sine(p2.Step(hz * 2.0f * detune, rate)) +
                                 0.08f * Sine(p3.Step(hz * 3.0f, rate))) *
                                env;
                }
                (side == 0 ? out.left : out.right)
                    .Mix(tone, start - 0.3f + kBar * kBars, 0.05f, true);
            }
        }
        // The bass on beats one and three.
        for (int beat : {0, 2}) {
            Buffer bass(rate, 2.5f);
            AddPluck(bass, 0.0f, NoteHz(roots[bar]), 1.0f, 0.35f, {1.0f, 0.3f, 0.08f}, 0.006f);
            out.left.Mix(bass, start + beat * kBeat, 0.22f, true);
            out.right.Mix(bass, start + beat * kBeat, 0.22f, true);
        }
        // The pattern in eighths, an octave up, from ear to ear.
        for (int step = 0; step < 8; ++step) {
            int note = chords[bar][pattern[step]] + 12;
            // The last eighth of every other bar rests, so the line breathes.
            if (step == 7 && bar % 2 == 1) continue;
            Buffer pluck(rate, 2.0f);
            AddPluck(pluck, 0.0f, NoteHz(note), 1.0f, 0.3f, {1.0f, 0.12f, 0.0f, 0.22f}, 0.004f);
            float pan = step % 2 == 0 ? 0.35f : 0.65f;
            float at = start + step * kBeat * 0.5f;
            float accent = step == 0 ? 1.0f : 0.75f;
            out.left.Mix(pluck, at, 0.16f * accent * (1.0f - pan), true);
            out.right.Mix(pluck, at, 0.16f * accent * pan, true);
        }
    }
    // A soft echo three eighths behind, bouncing between the ears; running it over the loop
    // twice gives the start the echoes of the end.
    int delay = static_cast<int>(kBeat * 1.5f * rate);
    int n = out.left.size();
    std::vector<float> echoL(n, 0.0f), echoR(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            int j = (i - delay + n) % n;
            echoL[i] = 0.3f * (out.right.s[j] + echoR[j]);
            echoR[i] = 0.3f * (out.left.s[j] + echoL[j]);
        }
    }
    for (int i = 0; i < n; ++i) {
        out.left.s[i] += echoL[i];
        out.right.s[i] += echoR[i];
    }
    float peak = std::max(out.left.Peak(), out.right.Peak());
    for (int i = 0; i < n; ++i) {
        out.left.s[i] *= 0.5f / peak;
        out.right.s[i] *= 0.5f / peak;
    }
    return out;
}

// The levels' tune: eight bars at 137 beats a minute in A minor, a kick on every beat, a
// snare on two and four, off-beat hats, a bass in eighths and an arpeggio that joins in the
// second half. Every hit is mixed round the loop's end, so the loop joins without a seam.
uint64_t SeedOf(const std::string& name);

Stereo LevelMusic() {
    constexpr float kBeat = 60.0f / 137.0f;
    constexpr float kBar = 4.0f * kBeat;
    constexpr int kBars = 8;
    const int rate = 32000;
    Stereo out(rate, kBar * kBars);
    Rng rng(SeedOf("music_levels"));
    const std::vector<std::vector<int>> chords = {
        {57, 60, 64},  // Am
        {53, 57, 60},  // F
        {48, 52, 55},  // C
        {55, 59, 62},  // G
    };
    const int roots[] = {45, 41, 48, 43};
    auto both = [&](const Buffer& b, float at, float gain, float pan = 0.5f) {
        out.left.Mix(b, at, gain * (1.0f - pan) * 2.0f, true);
        out.right.Mix(b, at, gain * pan * 2.0f, true);
    };

    Buffer kick(rate, 0.4f);
    {
        Phase p;
        for (int i = 0; i < kick.size(); ++i) {
            float t = kick.T(i);
            kick.s[i] = Sine(p.Step(Glide(t, 140.0f, 48.0f, 0.03f), rate)) * Hit(t, 0.001f, 0.09f);
        }
    }
    Buffer snare(rate, 0.3f);
    AddNoise(snare, rng, 0.0f, 0.9f,
             {Pass::Band, 2600.0f, 1800.0f, 0.05f, 0.9f, 0.001f, 0.06f, 0.3f});
    AddPluck(snare, 0.0f, 190.0f, 0.35f, 0.04f, {1.0f, 0.3f});
    Buffer hat(rate, 0.08f);
    AddNoise(hat, rng, 0.0f, 0.6f,
             {Pass::High, 8000.0f, 8000.0f, 0.05f, 1.2f, 0.0005f, 0.015f, 0.08f});

    for (int bar = 0; bar < kBars; ++bar) {
        float start = bar * kBar;
        int chord = bar % 4;
        for (int beat = 0; beat < 4; ++beat) {
            float at = start + beat * kBeat;
            both(kick, at, 0.5f);
            if (beat % 2 == 1) both(snare, at, 0.28f);
            both(hat, at + kBeat * 0.5f, 0.12f, beat % 2 == 0 ? 0.35f : 0.65f);
        }
        // The bass: the root in eighths, the octave on the last one of the bar.
        for (int step = 0; step < 8; ++step) {
            Buffer bass(rate, 0.6f);
            int note = roots[chord] + (step == 7 ? 12 : 0);
            AddPluck(bass, 0.0f, NoteHz(note), 1.0f, 0.12f, {1.0f, 0.5f, 0.25f, 0.1f}, 0.003f);
            for (float& v : bass.s) v = Drive(v, 1.8f);
            both(bass, start + step * kBeat * 0.5f, 0.2f);
        }
        // A short stab of the chord on the first beat.
        for (int note : chords[chord]) {
            Buffer stab(rate, 1.0f);
            AddPluck(stab, 0.0f, NoteHz(note + 12), 1.0f, 0.18f, {1.0f, 0.4f, 0.2f}, 0.004f);
            both(stab, start, 0.07f);
        }
        // The arpeggio in sixteenths joins in the second half.
        if (bar < 4) continue;
        for (int step = 0; step < 16; ++step) {
            const std::vector<int>& c = chords[chord];
            int note = c[static_cast<size_t>(step % 3)] + 12 * (1 + step / 8);
            Buffer arp(rate, 0.5f);
            AddPluck(arp, 0.0f, NoteHz(note), 1.0f, 0.07f, {1.0f, 0.0f, 0.3f, 0.0f, 0.1f}, 0.002f);
            both(arp, start + step * kBeat * 0.25f, 0.09f, step % 2 == 0 ? 0.3f : 0.7f);
        }
    }
    float peak = std::max(out.left.Peak(), out.right.Peak());
    for (int i = 0; i < out.left.size(); ++i) {
        out.left.s[i] *= 0.55f / peak;
        out.right.s[i] *= 0.55f / peak;
    }
    return out;
}

// ---- Output --------------------------------------------------------------------------------

by::PcmData ToPcm(const std::vector<const Buffer*>& channels) {
    by::PcmData pcm;
    pcm.channels = static_cast<int>(channels.size());
    pcm.frequency = channels[0]->rate;
    int n = channels[0]->size();
    pcm.samples.resize(static_cast<size_t>(n) * pcm.channels);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < pcm.channels; ++c) {
            float v = std::clamp(channels[c]->s[i], -1.0f, 1.0f);
            pcm.samples[static_cast<size_t>(i) * pcm.channels + c] =
                static_cast<int16_t>(std::lround(v * 32767.0f));
        }
    return pcm;
}

uint64_t SeedOf(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

bool Write(const std::string& name, const by::PcmData& pcm, float quality) {
    std::string path = std::string(BLOCKYARD_ASSETS_DIR) + "/sounds/" + name + ".ogg";
    std::string error;
    if (!by::WriteOggVorbis(path, pcm, quality, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::printf("wrote %s (%.2f s)\n", path.c_str(), pcm.length());
    return true;
}

struct Recipe {
    std::string name;
    std::function<Buffer(Rng&)> make;
    bool loop = false;  // a loop keeps its ends as they are: they join each other
};

}  // namespace

int main() {
    std::vector<Recipe> recipes = {
        {"ui_click", UiClick},
        {"place_stone", PlaceStone},
        {"break_stone", BreakStone},
        {"place_wood", PlaceWood},
        {"break_wood", BreakWood},
        {"place_grass", PlaceGrass},
        {"break_grass", BreakGrass},
        {"place_sand", PlaceSand},
        {"break_sand", BreakSand},
        {"splash", Splash},
        {"jump", Jump},
        {"land", Land},
        {"arcade_engine_loop", EngineLoop, true},
        {"arcade_rock_impact", RockImpact},
        {"arcade_score", Score},
        {"arcade_bonus", Bonus},
        {"arcade_alarm_loop", AlarmLoop, true},
        {"arcade_record", RecordJingle},
    };
    const std::pair<const char*, Buffer (*)(Rng&)> steps[] = {
        {"stone", StepStone}, {"wood", StepWood}, {"grass", StepGrass}, {"sand", StepSand}};
    for (const auto& [family, make] : steps)
        for (int v = 1; v <= 3; ++v)
            recipes.push_back({std::string("step_") + family + "_" + std::to_string(v), make});

    bool ok = true;
    for (const Recipe& r : recipes) {
        Rng rng(SeedOf(r.name));
        Buffer b = r.make(rng);
        if (!r.loop) b.FadeEnds();
        // Loops are coded finer: coding noise at the join is heard once every round.
        ok &= Write(r.name, ToPcm({&b}), r.loop ? 0.7f : 0.3f);
    }
    Stereo music = MenuMusic();
    ok &= Write("music_menu", ToPcm({&music.left, &music.right}), 0.1f);
    Stereo levels = LevelMusic();
    ok &= Write("music_levels", ToPcm({&levels.left, &levels.right}), 0.2f);
    return ok ? 0 : 1;
}
