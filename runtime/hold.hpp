#pragma once
// A hold on a record that counts its holders atomically. Copying a hold adds a holder; the last
// holder to let go calls the record's own release (`R::release_last`).

#include <atomic>
#include <cstdint>
#include <utility>

namespace lumi::rt {

// The count a holder-counted record embeds; it starts with one holder, its maker.
class HolderCount {
public:
    explicit HolderCount(std::uint32_t initial = 1) noexcept : count_(initial) {}
    void add() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
    // True when the caller was the last holder.
    bool drop() noexcept { return count_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
    std::uint32_t load() const noexcept { return count_.load(std::memory_order_acquire); }

private:
    std::atomic<std::uint32_t> count_;
};

template <class R>
class Hold {
public:
    Hold() noexcept = default;
    // Takes over a hold that the record already counts (its maker's).
    static Hold adopt(R* record) noexcept {
        Hold hold;
        hold.record_ = record;
        return hold;
    }
    Hold(const Hold& other) noexcept : record_(other.record_) {
        if (record_ != nullptr) record_->holders.add();
    }
    Hold(Hold&& other) noexcept : record_(std::exchange(other.record_, nullptr)) {}
    Hold& operator=(Hold other) noexcept {
        std::swap(record_, other.record_);
        return *this;
    }
    ~Hold() { reset(); }

    // Lets go of the record; the last holder releases it.
    void reset() noexcept {
        R* record = std::exchange(record_, nullptr);
        if (record != nullptr && record->holders.drop()) R::release_last(record);
    }
    R* get() const noexcept { return record_; }
    R* operator->() const noexcept { return record_; }
    R& operator*() const noexcept { return *record_; }
    explicit operator bool() const noexcept { return record_ != nullptr; }

private:
    R* record_ = nullptr;
};

}  // namespace lumi::rt
