#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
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
    // moves to the end of the log with its newest content. While records of RecordLater
    // wait, it waits behind them.
    void Record(const Change& change);
    // Record for each change in turn. Faster for a run of cells (a box fill's row): their
    // index slots are fetched from memory together instead of one after the other.
    void RecordAll(std::span<const Change> changes);
    // The same as RecordAll, done later: the records are written down at once and recorded by
    // Settle, or as soon as anything reads or edits the log otherwise, which sees the same log
    // as after RecordAll. A box fill's many cells then cost their frame little more than
    // writing them down.
    void RecordLater(std::span<const Change> changes);
    // The same, taking the list over: when nothing waits it is kept as it is, not copied. The
    // list is left empty (with the room of an earlier one).
    void RecordLaterFrom(std::vector<Change>& changes);
    // Records up to `records` of those waiting; true when none wait.
    bool Settle(size_t records);
    bool settled() const { return laterAt_ == later_.size(); }
    void clear();
    // Counts the clears: a new or loaded world starts a new generation of the log, which edits
    // made in an earlier one can tell.
    uint64_t generation() const { return generation_; }

    size_t size() const {
        SettleAll();
        return size_;
    }
    bool empty() const { return size_ == 0 && settled(); }
    const_iterator begin() const {
        SettleAll();
        return {&nodes_, head_};
    }
    const_iterator end() const { return {&nodes_, kNone}; }
    const Change& front() const {
        SettleAll();
        return nodes_[head_].change;
    }
    const Change& back() const {
        SettleAll();
        return nodes_[tail_].change;
    }

    // Calls visit(const Change&) for every record of the chunk with this origin, in log order.
    template <class Visit>
    void ForEachInChunk(Vector2 chunkOrigin, Visit&& visit) const {
        SettleAll();
        ReplayChunk(chunkOrigin, visit);
    }
    // The same without settling first: the records of RecordLater still waiting come after
    // the earlier records of their cells, which settling would drop. Written into cells in
    // this order they leave each cell as the settled log would.
    template <class Visit>
    void ReplayChunk(Vector2 chunkOrigin, Visit&& visit) const {
        auto key = MakeChunkKey(chunkOrigin);
        if (!key.valid) return;
        auto it = chunks_.find(key);
        if (it != chunks_.end())
            for (uint32_t i = it->second.head; i != kNone; i = nodes_[i].chunkNext)
                visit(nodes_[i].change);
        for (size_t i = laterAt_; i < later_.size(); ++i) {
            const ChunkKey k = MakeChunkKey(later_[i].chunk);
            // As the settled log, which leaves a record naming no cell out of its chunk.
            if (k.valid && k == key && !NamesNoCell(MakeCellKey(later_[i]))) visit(later_[i]);
        }
    }

  private:
    // Float components compared for equality: -0 and +0 are one key; NaN equals nothing.
    // Made only by MakeChunkKey and MakeCellKey, which set every field: left without
    // initialisers, a batch of keys costs nothing to lay out.
    struct ChunkKey {
        uint32_t x, z;
        bool valid;
        bool operator==(const ChunkKey& o) const { return x == o.x && z == o.z; }
    };
    struct CellKey {
        ChunkKey chunk;
        uint32_t px, py, pz;
        bool operator==(const CellKey& o) const {
            return chunk == o.chunk && px == o.px && py == o.py && pz == o.pz;
        }
    };
    struct ChunkKeyHash {
        size_t operator()(const ChunkKey& k) const;
    };
    struct Chain {
        uint32_t head = kNone, tail = kNone;
    };
    // Each cell's earliest record in one open table (linear probing, at most half full), eight
    // bytes a slot so that a box fill's cells stay in the fast caches: an edit finds its cell's
    // record with one hash and mostly one slot, the key being the record's own, and makes none
    // of the allocations a node-based map makes per cell. A cell that has a record keeps one
    // until the log is cleared, so nothing is ever taken out.
    struct CellSlot {
        uint32_t head = kNone;  // the cell's earliest record; kNone for an unused slot
        uint32_t tag = 0;       // the upper half of the cell's hash
    };

    static ChunkKey MakeChunkKey(Vector2 chunk);
    static CellKey MakeCellKey(const Change& change);
    // A key with NaN in it names no cell: such a record is in the log's order only.
    static bool NamesNoCell(const CellKey& cell);
    uint32_t Allocate(const Change& change);
    // The chunk's chain, made when missing; the last one asked for is kept at hand.
    Chain& ChunkChain(const ChunkKey& key);
    void LinkAtEnd(uint32_t index, Chain& chunk);
    void UnlinkFromOrder(uint32_t index, Chain& chunk);

    // The cell table.
    static size_t SlotHash(const CellKey& cell);
    static bool SameCell(const Change& record, const CellKey& cell);
    CellSlot* FindCell(const CellKey& cell, size_t hash);
    // The cell's slot, taken for this new record when the cell has none (then its head is the
    // record already).
    CellSlot& CellOf(const CellKey& cell, size_t hash, uint32_t record);
    void RecordKeyed(const Change& change, const CellKey& cell, size_t hash);
    // Reading settles what waits. Only a log that was changed has anything waiting, and a
    // const log is never changed, so this writes nothing into a const object.
    void SettleAll() const {
        if (!settled()) const_cast<ChangeLog*>(this)->Settle(static_cast<size_t>(-1));
    }
    void PushKeyed(const Change& change, const CellKey& cell, size_t hash);
    void GrowCells();

    std::vector<Node> nodes_;
    std::vector<uint32_t> free_;
    uint32_t head_ = kNone, tail_ = kNone;
    size_t size_ = 0;
    uint64_t generation_ = 0;
    std::unordered_map<ChunkKey, Chain, ChunkKeyHash> chunks_;
    ChunkKey lastChunkKey_{0, 0, false};
    Chain* lastChunk_ = nullptr;
    std::vector<CellSlot> cells_;  // empty, or a power of two long
    size_t cellCount_ = 0;
    std::vector<Change> later_;  // RecordLater's records; those from laterAt_ on still wait
    size_t laterAt_ = 0;
};

}  // namespace by
