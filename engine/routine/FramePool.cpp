#include "engine/routine/FramePool.h"

#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock*& Head(std::size_t cls) {
    static FreeBlock* heads[kClasses] = {};
    return heads[cls];
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    std::size_t cls = ClassOf(size);
    if (cls >= kClasses) return ::operator new(size);
    FreeBlock*& head = Head(cls);
    if (head) {
        FreeBlock* b = head;
        head = b->next;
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
    auto* b = static_cast<FreeBlock*>(block);
    b->next = Head(cls);
    Head(cls) = b;
}

}  // namespace engine
