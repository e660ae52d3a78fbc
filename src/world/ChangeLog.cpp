#include "world/ChangeLog.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace by {

namespace {

// A float's bits with -0 made +0, so that the two zeros are one key.
uint32_t KeyBits(float v) {
    return std::bit_cast<uint32_t>(v + 0.0f);
}

bool IsNaNBits(uint32_t bits) {
    return (bits & 0x7fffffffu) > 0x7f800000u;
}

size_t Mix(size_t h, uint32_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

constexpr size_t kFirstCellSlots = 64;

}  // namespace

size_t ChangeLog::ChunkKeyHash::operator()(const ChunkKey& k) const {
    return Mix(Mix(0, k.x), k.z);
}

size_t ChangeLog::SlotHash(const CellKey& cell) {
    // Three independent products, the high half folded down, then mixed once more: the float
    // bits of small whole numbers are all in the upper bits of their words.
    const uint64_t a =
        (uint64_t{cell.chunk.x} | uint64_t{cell.chunk.z} << 32) * 0x9e3779b97f4a7c15ull;
    const uint64_t b = (uint64_t{cell.px} | uint64_t{cell.py} << 32) * 0xc2b2ae3d27d4eb4full;
    const uint64_t c = uint64_t{cell.pz} * 0x165667b19e3779f9ull;
    uint64_t h = a ^ b ^ c;
    h ^= h >> 32;
    h *= 0xff51afd7ed558ccdull;
    return static_cast<size_t>(h ^ h >> 29);
}

ChangeLog::ChunkKey ChangeLog::MakeChunkKey(Vector2 chunk) {
    ChunkKey key;
    key.x = KeyBits(chunk.x);
    key.z = KeyBits(chunk.y);
    key.valid = !(IsNaNBits(key.x) | IsNaNBits(key.z));
    return key;
}

ChangeLog::CellKey ChangeLog::MakeCellKey(const Change& change) {
    CellKey key;
    key.chunk = MakeChunkKey(change.chunk);
    key.px = KeyBits(change.pos.x);
    key.py = KeyBits(change.pos.y);
    key.pz = KeyBits(change.pos.z);
    return key;
}

bool ChangeLog::NamesNoCell(const CellKey& cell) {
    return !cell.chunk.valid || IsNaNBits(cell.px) || IsNaNBits(cell.py) || IsNaNBits(cell.pz);
}

[[gnu::always_inline]] inline bool ChangeLog::SameCell(const Change& record, const CellKey& cell) {
    // Bits of a stored record's floats, which hold no NaN: compared as floats, -0 and +0 are
    // one, as their keys are.
    return record.pos.x == std::bit_cast<float>(cell.px) &&
           record.pos.y == std::bit_cast<float>(cell.py) &&
           record.pos.z == std::bit_cast<float>(cell.pz) &&
           record.chunk.x == std::bit_cast<float>(cell.chunk.x) &&
           record.chunk.y == std::bit_cast<float>(cell.chunk.z);
}

[[gnu::always_inline]] inline ChangeLog::CellSlot* ChangeLog::FindCell(const CellKey& cell,
                                                                       size_t hash) {
    if (cells_.empty()) return nullptr;
    const size_t mask = cells_.size() - 1;
    const auto tag = static_cast<uint32_t>(hash >> 32);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        CellSlot& s = cells_[i];
        if (s.head == kNone) return nullptr;
        if (s.tag == tag && SameCell(nodes_[s.head].change, cell)) return &s;
    }
}

ChangeLog::CellSlot& ChangeLog::CellOf(const CellKey& cell, size_t hash, uint32_t record) {
    if ((cellCount_ + 1) * 2 > cells_.size()) GrowCells();
    const size_t mask = cells_.size() - 1;
    const auto tag = static_cast<uint32_t>(hash >> 32);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        CellSlot& s = cells_[i];
        if (s.head == kNone) {
            s = {record, tag};
            ++cellCount_;
            return s;
        }
        if (s.tag == tag && SameCell(nodes_[s.head].change, cell)) return s;
    }
}

void ChangeLog::GrowCells() {
    std::vector<CellSlot> old = std::move(cells_);
    cells_.assign(old.empty() ? kFirstCellSlots : old.size() * 2, CellSlot{});
    const size_t mask = cells_.size() - 1;
    for (const CellSlot& s : old) {
        if (s.head == kNone) continue;
        size_t i = SlotHash(MakeCellKey(nodes_[s.head].change)) & mask;
        while (cells_[i].head != kNone) i = (i + 1) & mask;
        cells_[i] = s;
    }
}

[[gnu::always_inline]] inline ChangeLog::Chain& ChangeLog::ChunkChain(const ChunkKey& key) {
    // Edits come in runs within one chunk (a box fill, a chunk's replay).
    if (lastChunk_ && key == lastChunkKey_) return *lastChunk_;
    Chain& chain = chunks_[key];
    lastChunkKey_ = key;
    lastChunk_ = &chain;
    return chain;
}

uint32_t ChangeLog::Allocate(const Change& change) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        nodes_[index] = Node{};
    } else {
        index = static_cast<uint32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    nodes_[index].change = change;
    return index;
}

[[gnu::always_inline]] inline void ChangeLog::LinkAtEnd(uint32_t index, Chain& chunk) {
    Node& node = nodes_[index];
    node.prev = tail_;
    node.next = kNone;
    if (tail_ != kNone)
        nodes_[tail_].next = index;
    else
        head_ = index;
    tail_ = index;
    node.chunkPrev = chunk.tail;
    node.chunkNext = kNone;
    if (chunk.tail != kNone)
        nodes_[chunk.tail].chunkNext = index;
    else
        chunk.head = index;
    chunk.tail = index;
}

[[gnu::always_inline]] inline void ChangeLog::UnlinkFromOrder(uint32_t index, Chain& chunk) {
    const Node& node = nodes_[index];
    if (node.prev != kNone)
        nodes_[node.prev].next = node.next;
    else
        head_ = node.next;
    if (node.next != kNone)
        nodes_[node.next].prev = node.prev;
    else
        tail_ = node.prev;
    if (node.chunkPrev != kNone)
        nodes_[node.chunkPrev].chunkNext = node.chunkNext;
    else
        chunk.head = node.chunkNext;
    if (node.chunkNext != kNone)
        nodes_[node.chunkNext].chunkPrev = node.chunkPrev;
    else
        chunk.tail = node.chunkPrev;
}

void ChangeLog::push_back(const Change& change) {
    SettleAll();
    const CellKey cell = MakeCellKey(change);
    PushKeyed(change, cell, SlotHash(cell));
}

void ChangeLog::PushKeyed(const Change& change, const CellKey& cell, size_t hash) {
    uint32_t index = Allocate(change);
    Node& node = nodes_[index];
    ++size_;
    if (NamesNoCell(cell)) {
        // A record with NaN in it names no chunk and no cell: it is only in the log's order.
        node.prev = tail_;
        if (tail_ != kNone)
            nodes_[tail_].next = index;
        else
            head_ = index;
        tail_ = index;
        return;
    }
    node.indexed = true;
    LinkAtEnd(index, ChunkChain(cell.chunk));
    CellSlot& slot = CellOf(cell, hash, index);
    if (slot.head == index) return;  // the cell's first record
    // A duplicate (loading, imports) goes to the end of the cell's records.
    uint32_t last = slot.head;
    while (nodes_[last].cellNext != kNone) last = nodes_[last].cellNext;
    nodes_[last].cellNext = index;
}

void ChangeLog::Record(const Change& change) {
    // Behind records that wait, a record waits too: settled in order, it comes out the same,
    // and an edit made just after a box fill does not take in the whole fill first.
    if (!settled()) {
        later_.push_back(change);
        return;
    }
    const CellKey cell = MakeCellKey(change);
    RecordKeyed(change, cell, SlotHash(cell));
}

void ChangeLog::RecordAll(std::span<const Change> changes) {
    if (!settled()) {
        RecordLater(changes);
        return;
    }
    constexpr size_t kAhead = 32;
    CellKey keys[kAhead];
    size_t hashes[kAhead];
    for (size_t at = 0; at < changes.size(); at += kAhead) {
        const size_t n = std::min(kAhead, changes.size() - at);
        const size_t mask = cells_.empty() ? 0 : cells_.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            keys[i] = MakeCellKey(changes[at + i]);
            hashes[i] = SlotHash(keys[i]);
            if (mask) __builtin_prefetch(&cells_[hashes[i] & mask]);
        }
        for (size_t i = 0; i < n; ++i) RecordKeyed(changes[at + i], keys[i], hashes[i]);
    }
}

[[gnu::always_inline]] inline void ChangeLog::RecordKeyed(const Change& change, const CellKey& cell,
                                                          size_t hash) {
    // A key with NaN in it matches no record, as NaN equals nothing.
    if (CellSlot* slot = FindCell(cell, hash)) {
        const uint32_t earliest = slot->head;
        Chain& chunk = ChunkChain(cell.chunk);
        UnlinkFromOrder(earliest, chunk);
        if (nodes_[earliest].cellNext == kNone) {
            // The cell's only record moves to the end with its new content.
            nodes_[earliest].change = change;
            LinkAtEnd(earliest, chunk);
            return;
        }
        // An appended duplicate stays; the earliest goes, and the new record follows it.
        slot->head = nodes_[earliest].cellNext;
        free_.push_back(earliest);
        --size_;
    }
    PushKeyed(change, cell, hash);
}

void ChangeLog::RecordLater(std::span<const Change> changes) {
    later_.insert(later_.end(), changes.begin(), changes.end());
}

void ChangeLog::RecordLaterFrom(std::vector<Change>& changes) {
    if (!settled()) {
        RecordLater(std::span<const Change>(changes));
        changes.clear();
        return;
    }
    later_.clear();
    laterAt_ = 0;
    later_.swap(changes);
    changes.clear();
}

bool ChangeLog::Settle(size_t records) {
    constexpr size_t kAhead = 32;
    CellKey keys[kAhead];
    size_t hashes[kAhead];
    while (!settled() && records > 0) {
        const size_t n = std::min({kAhead, records, later_.size() - laterAt_});
        const size_t mask = cells_.empty() ? 0 : cells_.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            keys[i] = MakeCellKey(later_[laterAt_ + i]);
            hashes[i] = SlotHash(keys[i]);
            if (mask) __builtin_prefetch(&cells_[hashes[i] & mask]);
        }
        for (size_t i = 0; i < n; ++i) RecordKeyed(later_[laterAt_ + i], keys[i], hashes[i]);
        laterAt_ += n;
        records -= n;
    }
    if (!settled()) return false;
    later_.clear();  // the room stays for the next fill
    laterAt_ = 0;
    return true;
}

void ChangeLog::clear() {
    later_.clear();
    laterAt_ = 0;
    std::vector<Node>().swap(nodes_);
    std::vector<uint32_t>().swap(free_);
    head_ = tail_ = kNone;
    size_ = 0;
    chunks_.clear();
    lastChunk_ = nullptr;
    std::vector<CellSlot>().swap(cells_);
    cellCount_ = 0;
    ++generation_;
}

}  // namespace by
