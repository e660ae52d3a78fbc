#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "world/Change.h"

namespace by {

// The ordered list of recorded block edits. Order is meaningful: of two records of one cell
// the later one counts. Besides the order, the log keeps each chunk's records and each cell's
// records linked, so that a chunk replays only its own records and an edit finds the cell's
// earlier record at once, however many edits the rest of the world holds.
class ChangeLog {
    static constexpr uint32_t kNone = 0xffffffffu;

    struct Node {
        Change change;
        uint32_t prev = kNone, next = kNone;            // log order
        uint32_t chunkPrev = kNone, chunkNext = kNone;  // log order within the chunk
        uint32_t cellNext = kNone;                      // log order within the cell
        bool indexed = false;                           // reachable by chunk and cell
    };

  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Change;
        using difference_type = std::ptrdiff_t;
        using pointer = const Change*;
        using reference = const Change&;

        const_iterator() = default;
        reference operator*() const { return (*nodes_)[at_].change; }
        pointer operator->() const { return &(*nodes_)[at_].change; }
        const_iterator& operator++() {
            at_ = (*nodes_)[at_].next;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& o) const { return at_ == o.at_; }

      private:
        friend class ChangeLog;
        const_iterator(const std::vector<Node>* nodes, uint32_t at) : nodes_(nodes), at_(at) {}
        const std::vector<Node>* nodes_ = nullptr;
        uint32_t at_ = kNone;
    };

    // Appends the record as it is, even when the cell already has one (loading, imports).
    void push_back(const Change& change);
    // Drops the earliest record of the same cell of the same chunk, then appends: the cell
    // moves to the end of the log with its newest content.
    void Record(const Change& change);
    void clear();
    // Counts the clears: a new or loaded world starts a new generation of the log, which edits
    // made in an earlier one can tell.
    uint64_t generation() const { return generation_; }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const_iterator begin() const { return {&nodes_, head_}; }
    const_iterator end() const { return {&nodes_, kNone}; }
    const Change& front() const { return nodes_[head_].change; }
    const Change& back() const { return nodes_[tail_].change; }

    // Calls visit(const Change&) for every record of the chunk with this origin, in log order.
    template <class Visit>
    void ForEachInChunk(Vector2 chunkOrigin, Visit&& visit) const {
        auto key = MakeChunkKey(chunkOrigin);
        if (!key.valid) return;
        auto it = chunks_.find(key);
        if (it == chunks_.end()) return;
        for (uint32_t i = it->second.head; i != kNone; i = nodes_[i].chunkNext)
            visit(nodes_[i].change);
    }

  private:
    // Float components compared for equality: -0 and +0 are one key; NaN equals nothing.
    struct ChunkKey {
        uint32_t x = 0, z = 0;
        bool valid = true;
        bool operator==(const ChunkKey& o) const { return x == o.x && z == o.z; }
    };
    struct CellKey {
        ChunkKey chunk;
        uint32_t px = 0, py = 0, pz = 0;
        bool valid = true;
        bool operator==(const CellKey& o) const {
            return chunk == o.chunk && px == o.px && py == o.py && pz == o.pz;
        }
    };
    struct ChunkKeyHash {
        size_t operator()(const ChunkKey& k) const;
    };
    struct CellKeyHash {
        size_t operator()(const CellKey& k) const;
    };
    struct Chain {
        uint32_t head = kNone, tail = kNone;
    };

    static ChunkKey MakeChunkKey(Vector2 chunk);
    static CellKey MakeCellKey(const Change& change);
    uint32_t Allocate(const Change& change);
    void Remove(uint32_t index, const CellKey& cell);

    std::vector<Node> nodes_;
    std::vector<uint32_t> free_;
    uint32_t head_ = kNone, tail_ = kNone;
    size_t size_ = 0;
    uint64_t generation_ = 0;
    std::unordered_map<ChunkKey, Chain, ChunkKeyHash> chunks_;
    std::unordered_map<CellKey, Chain, CellKeyHash> cells_;
};

}  // namespace by
