#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace net {

// A first-in first-out queue in a ring that keeps its storage: once it has grown to the usual
// backlog, pushing allocates nothing. It grows (doubling) rather than drop anything. A slot is
// handed out as it was left, so a slot's own storage (an encoded message's bytes) is reused.
template <typename T>
class Ring {
  public:
    explicit Ring(std::size_t capacity = 16) : slots_(capacity > 0 ? capacity : 1) {}

    // The new last slot, still holding what it held before: the caller fills it in.
    T& PushSlot() {
        if (count_ == slots_.size()) Grow();
        T& slot = slots_[(head_ + count_) % slots_.size()];
        ++count_;
        return slot;
    }
    void Push(const T& value) { PushSlot() = value; }
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }
    std::size_t Capacity() const { return slots_.size(); }
    // The oldest entry; valid until the next Push or Pop.
    T& Front() { return slots_[head_]; }
    const T& Front() const { return slots_[head_]; }
    void Pop() {
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }
    void Clear() { head_ = count_ = 0; }

  private:
    void Grow() {
        std::vector<T> bigger(slots_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i)
            bigger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        slots_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace net
