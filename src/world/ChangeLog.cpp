#include "world/ChangeLog.h"

#include <bit>
#include <cmath>

namespace by {

namespace {

uint32_t KeyBits(float v, bool& valid) {
    if (std::isnan(v)) valid = false;
    return std::bit_cast<uint32_t>(v + 0.0f);  // -0 becomes +0
}

size_t Mix(size_t h, uint32_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

size_t ChangeLog::ChunkKeyHash::operator()(const ChunkKey& k) const {
    return Mix(Mix(0, k.x), k.z);
}

size_t ChangeLog::CellKeyHash::operator()(const CellKey& k) const {
    return Mix(Mix(Mix(Mix(Mix(0, k.chunk.x), k.chunk.z), k.px), k.py), k.pz);
}

ChangeLog::ChunkKey ChangeLog::MakeChunkKey(Vector2 chunk) {
    ChunkKey key;
    key.x = KeyBits(chunk.x, key.valid);
    key.z = KeyBits(chunk.y, key.valid);
    return key;
}

ChangeLog::CellKey ChangeLog::MakeCellKey(const Change& change) {
    CellKey key;
    key.chunk = MakeChunkKey(change.chunk);
    key.valid = key.chunk.valid;
    key.px = KeyBits(change.pos.x, key.valid);
    key.py = KeyBits(change.pos.y, key.valid);
    key.pz = KeyBits(change.pos.z, key.valid);
    return key;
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

void ChangeLog::push_back(const Change& change) {
    uint32_t index = Allocate(change);
    Node& node = nodes_[index];
    node.prev = tail_;
    if (tail_ != kNone)
        nodes_[tail_].next = index;
    else
        head_ = index;
    tail_ = index;
    ++size_;

    CellKey cell = MakeCellKey(change);
    if (!cell.valid) return;  // a record with NaN in it names no chunk and no cell
    node.indexed = true;
    Chain& chunk = chunks_[cell.chunk];
    node.chunkPrev = chunk.tail;
    if (chunk.tail != kNone)
        nodes_[chunk.tail].chunkNext = index;
    else
        chunk.head = index;
    chunk.tail = index;

    Chain& chain = cells_[cell];
    if (chain.tail != kNone)
        nodes_[chain.tail].cellNext = index;
    else
        chain.head = index;
    chain.tail = index;
}

void ChangeLog::Record(const Change& change) {
    CellKey cell = MakeCellKey(change);
    if (cell.valid) {
        auto it = cells_.find(cell);
        if (it != cells_.end()) Remove(it->second.head, cell);
    }
    push_back(change);
}

void ChangeLog::Remove(uint32_t index, const CellKey& cell) {
    Node& node = nodes_[index];
    if (node.prev != kNone)
        nodes_[node.prev].next = node.next;
    else
        head_ = node.next;
    if (node.next != kNone)
        nodes_[node.next].prev = node.prev;
    else
        tail_ = node.prev;

    if (node.indexed) {
        auto chunkIt = chunks_.find(cell.chunk);
        Chain& chunk = chunkIt->second;
        if (node.chunkPrev != kNone)
            nodes_[node.chunkPrev].chunkNext = node.chunkNext;
        else
            chunk.head = node.chunkNext;
        if (node.chunkNext != kNone)
            nodes_[node.chunkNext].chunkPrev = node.chunkPrev;
        else
            chunk.tail = node.chunkPrev;
        if (chunk.head == kNone) chunks_.erase(chunkIt);

        // Only the earliest record of a cell is ever removed.
        auto cellIt = cells_.find(cell);
        cellIt->second.head = node.cellNext;
        if (cellIt->second.head == kNone) cells_.erase(cellIt);
    }
    free_.push_back(index);
    --size_;
}

void ChangeLog::clear() {
    std::vector<Node>().swap(nodes_);
    std::vector<uint32_t>().swap(free_);
    head_ = tail_ = kNone;
    size_ = 0;
    chunks_.clear();
    cells_.clear();
    ++generation_;
}

}  // namespace by
