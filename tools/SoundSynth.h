#pragma once
// The small synthesiser the sound generator builds its sounds with: seeded noise, filters,
// oscillators with gliding pitch, envelopes, and mixing into buffers of float samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace by::synth {

constexpr float kPi = 3.14159265358979f;

// Deterministic noise: the same seed gives the same sound on every machine.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    float Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float Noise() { return Uniform() * 2.0f - 1.0f; }

  private:
    uint64_t state_;
};

// A mono sound being built, at a fixed rate.
struct Buffer {
    int rate = 44100;
    std::vector<float> s;

    Buffer(int sampleRate, float seconds)
        : rate(sampleRate), s(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.0f) {}
    int size() const { return static_cast<int>(s.size()); }
    float seconds() const { return static_cast<float>(s.size()) / rate; }
    float T(int i) const { return static_cast<float>(i) / rate; }
    int At(float seconds) const { return std::clamp(static_cast<int>(seconds * rate), 0, size()); }

    // Adds another buffer (same rate) starting at a time, scaled; a looped buffer wraps the
    // tail that runs past its end round to its start.
    void Mix(const Buffer& other, float start, float gain = 1.0f, bool wrap = false) {
        int at = static_cast<int>(std::lround(start * rate));
        for (int i = 0; i < other.size(); ++i) {
            int j = at + i;
            if (wrap) j %= size();
            if (j >= 0 && j < size()) s[j] += other.s[i] * gain;
        }
    }
    float Peak() const {
        float p = 0.0f;
        for (float v : s) p = std::max(p, std::fabs(v));
        return p;
    }
    void Normalize(float peak) {
        float p = Peak();
        if (p > 0.0f)
            for (float& v : s) v *= peak / p;
    }
    // Short fades at both ends so a one-shot neither starts nor stops with a click.
    void FadeEnds(float in = 0.002f, float out = 0.01f) {
        int a = std::min(size(), static_cast<int>(in * rate));
        int b = std::min(size(), static_cast<int>(out * rate));
        for (int i = 0; i < a; ++i) s[i] *= static_cast<float>(i) / a;
        for (int i = 0; i < b; ++i) s[size() - 1 - i] *= static_cast<float>(i) / b;
    }
};

// Attack (linear) then exponential decay with time constant tau.
inline float Hit(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Rises over attack, holds, and falls smoothly over release, ending at length.
inline float Swell(float t, float attack, float length, float release) {
    if (t < 0.0f || t > length) return 0.0f;
    float a = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
    float r = release > 0.0f ? std::min((length - t) / release, 1.0f) : 1.0f;
    // Raised-cosine edges are gentler on the ear than straight ramps.
    return (0.5f - 0.5f * std::cos(kPi * a)) * (0.5f - 0.5f * std::cos(kPi * r));
}

// Resonant filter (Chamberlin state variable) whose cutoff may change every sample.
class Svf {
  public:
    explicit Svf(float q = 0.7f) : damp_(1.0f / q) {}
    struct Out {
        float low, band, high;
    };
    Out Step(float in, float cutoff, int rate) {
        float f = 2.0f * std::sin(kPi * std::min(cutoff, rate * 0.2f) / rate);
        // Two half steps keep the filter stable near its upper cutoffs.
        Out o{};
        for (int k = 0; k < 2; ++k) {
            low_ += 0.5f * f * band_;
            float high = in - low_ - damp_ * band_;
            band_ += 0.5f * f * high;
            o = {low_, band_, high};
        }
        return o;
    }

  private:
    float damp_;
    float low_ = 0.0f, band_ = 0.0f;
};

// An oscillator whose frequency may glide; returns the phase in cycles.
class Phase {
  public:
    float Step(float hz, int rate) {
        float p = phase_;
        phase_ += hz / rate;
        phase_ -= std::floor(phase_);
        return p;
    }

  private:
    float phase_ = 0.0f;
};

inline float Sine(float cycles) {
    return std::sin(2.0f * kPi * cycles);
}

// A pitch gliding exponentially from one frequency toward another with time constant tau.
inline float Glide(float t, float from, float to, float tau) {
    return to + (from - to) * std::exp(-t / tau);
}

// Soft saturation, for a little warmth and grit.
inline float Drive(float v, float amount) {
    return std::tanh(v * amount) / std::tanh(amount);
}

inline float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

}  // namespace by::synth
