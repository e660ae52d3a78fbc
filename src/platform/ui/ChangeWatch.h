#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace by {

// What a canvas's drawing was made from, as one stream of values: written while recording
// (after the canvas was laid out and drawn) and, on a later frame, read back in the same order
// against the live values. Any value that differs, or a stream that ends early or late, counts
// as a change. Values are compared bit for bit, so a change that keeps the value (setting the
// same colour again) is no change, and nothing is taken on trust from a pointer alone: a new
// object that happens to take the memory of an old one is told apart by what it holds.
class ChangeWatch {
  public:
    void StartRecording() {
        bytes_.clear();
        recording_ = true;
        changed_ = false;
        inLook_ = false;
    }
    void StartComparing() {
        read_ = 0;
        recording_ = false;
        changed_ = bytes_.empty();
        inLook_ = false;
        differing_.clear();
    }
    bool recording() const { return recording_; }
    // While comparing: a value differed (the stream stops meaning anything from there on).
    bool changed() const { return changed_; }
    // Ends a comparison: a stream with values left over changed too.
    bool Finish() {
        if (!recording_ && read_ != bytes_.size()) changed_ = true;
        return changed_;
    }

    // Plain values without padding: numbers, flags, pointers, and structs of floats.
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof(T));
    }
    void Add(bool b) { Add(static_cast<uint8_t>(b ? 1 : 0)); }
    void Add(const std::string& s) {
        Add(static_cast<uint64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    // Comparing: the value recorded at this point, read without comparing (for what the
    // stream says about itself, such as a component's kind), or false when the stream ran out.
    template <class T>
    bool Next(T& out) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (changed_ || read_ + sizeof(T) > bytes_.size()) {
            changed_ = true;
            return false;
        }
        std::memcpy(&out, bytes_.data() + read_, sizeof(T));
        read_ += sizeof(T);
        return true;
    }
    void MarkChanged() { changed_ = true; }

    // A graphic's look: the values between BeginLook and EndLook. Comparing, a look that
    // differs is not a change of the stream (the caller redraws that graphic alone); EndLook
    // says whether it differed and reads on past the recorded look, however long either is.
    void BeginLook() {
        if (recording_) {
            lookStart_ = bytes_.size();
            Add(uint32_t{0});
            return;
        }
        lookLength_ = read_;
        uint32_t length = 0;
        if (!Next(length)) return;
        if (read_ + length > bytes_.size()) {
            changed_ = true;
            return;
        }
        lookEnd_ = read_ + length;
        inLook_ = true;
        lookDiffers_ = false;
    }
    bool EndLook() {
        if (recording_) {
            auto length = static_cast<uint32_t>(bytes_.size() - lookStart_ - sizeof(uint32_t));
            std::memcpy(bytes_.data() + lookStart_, &length, sizeof length);
            return false;
        }
        if (!inLook_) return false;
        inLook_ = false;
        bool differs = lookDiffers_ || read_ != lookEnd_;
        read_ = lookEnd_;
        if (differs) differing_.push_back({lookLength_, lookEnd_});
        return differs;
    }
    // Comparing: how many recorded looks differed.
    size_t differingLooks() const { return differing_.size(); }
    // Puts a look recorded on its own (by a watch holding nothing else) in place of the n-th
    // recorded look that differed: with nothing else different, the stream is then what a new
    // recording would give. Replace the last first, as the places after one move.
    void ReplaceLook(size_t n, const ChangeWatch& look) {
        const auto [lengthAt, end] = differing_[n];
        const size_t start = lengthAt + sizeof(uint32_t);
        bytes_.erase(bytes_.begin() + static_cast<std::ptrdiff_t>(start),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(end));
        bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(start), look.bytes_.begin(),
                      look.bytes_.end());
        auto length = static_cast<uint32_t>(look.bytes_.size());
        std::memcpy(bytes_.data() + lengthAt, &length, sizeof length);
        differing_.resize(n);
    }

    bool operator==(const ChangeWatch& o) const { return bytes_ == o.bytes_; }
    void swap(ChangeWatch& o) { bytes_.swap(o.bytes_); }

  private:
    void Bytes(const void* p, size_t n) {
        if (recording_) {
            const auto* b = static_cast<const uint8_t*>(p);
            bytes_.insert(bytes_.end(), b, b + n);
            return;
        }
        if (changed_) return;
        if (inLook_) {
            if (lookDiffers_) return;
            if (read_ + n > lookEnd_ || !Same(bytes_.data() + read_, p, n)) {
                lookDiffers_ = true;
                return;
            }
            read_ += n;
            return;
        }
        if (read_ + n > bytes_.size() || !Same(bytes_.data() + read_, p, n)) {
            changed_ = true;
            return;
        }
        read_ += n;
    }
    // Equality alone, word by word: inlined for the small fixed sizes the watch compares,
    // where a call to memcmp costs more than the comparison.
    static bool Same(const uint8_t* a, const void* bp, size_t n) {
        const auto* b = static_cast<const uint8_t*>(bp);
        uint64_t diff = 0;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            diff |= x ^ y;
        }
        for (; i < n; ++i) diff |= static_cast<uint64_t>(a[i] ^ b[i]);
        return diff == 0;
    }

    std::vector<uint8_t> bytes_;
    size_t read_ = 0;
    size_t lookStart_ = 0, lookEnd_ = 0, lookLength_ = 0;
    std::vector<std::pair<size_t, size_t>> differing_;
    bool recording_ = true;
    bool changed_ = false;
    bool inLook_ = false, lookDiffers_ = false;
};

}  // namespace by
