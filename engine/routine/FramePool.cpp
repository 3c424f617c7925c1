/*
 * Serves memory blocks from one free list per 64-byte size class and falls back to the heap when a
 * list is empty or the size is too big. A freed block goes to the list its size selects, so Free
 * needs the size that Allocate got. The lists are static and unlocked, so callers must share one
 * thread.
 */
#include "engine/routine/FramePool.h"

#include <new>

namespace engine {

namespace {

constexpr std::size_t kGranule = 64;
// Class 63 is the last pooled one, so the limit is 63 * 64 = 4032 bytes; 4096 gives class 64 and
// uses the heap.
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled

struct FreeBlock {
    FreeBlock* next;
};

struct FreeList {
    FreeBlock* head = nullptr;
    std::size_t count = 0;
};

FreeList& ListOf(std::size_t cls) {
    static FreeList lists[kClasses] = {};
    return lists[cls];
}

// Rounds up: 64 bytes give class 1, 65 give class 2, a block of 128 bytes.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

void Push(FreeList& list, void* block) {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = list.head;
    list.head = b;
    ++list.count;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    std::size_t cls = ClassOf(size);
    if (cls >= kClasses) return ::operator new(size);
    FreeList& list = ListOf(cls);
    if (FreeBlock* b = list.head) {
        list.head = b->next;
        --list.count;
        return b;
    }
    return ::operator new(cls * kGranule);
}

void FramePool::Free(void* block, std::size_t size) {
    if (!block) return;
    std::size_t cls = ClassOf(size);
    if (cls >= kClasses) {
        ::operator delete(block);
        return;
    }
    Push(ListOf(cls), block);
}

void FramePool::Reserve(std::size_t largestFrame, std::size_t count) {
    const std::size_t last = ClassOf(largestFrame);
    for (std::size_t cls = 1; cls <= last && cls < kClasses; ++cls) {
        FreeList& list = ListOf(cls);
        const std::size_t blockBytes = cls * kGranule;
        while (list.count < count) Push(list, ::operator new(blockBytes));
    }
}

std::size_t FramePool::FreeBlocks(std::size_t size) {
    std::size_t cls = ClassOf(size);
    return cls < kClasses ? ListOf(cls).count : 0;
}

}  // namespace engine
