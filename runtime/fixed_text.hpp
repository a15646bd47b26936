#pragma once
// A text composed in a fixed buffer, without allocating: for reports that must not allocate
// (allocation failures, signal handlers). Appending past the end keeps what fits and remembers
// the overflow.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lumi::rt {

template <std::size_t N>
class FixedText {
public:
    FixedText& append(std::string_view text) noexcept {
        const std::size_t room = N - size_;
        const std::size_t n = text.size() < room ? text.size() : room;
        if (n != 0) std::memcpy(bytes_.data() + size_, text.data(), n);
        size_ += n;
        overflowed_ = overflowed_ || n < text.size();
        return *this;
    }
    FixedText& append_decimal(std::uint64_t value) noexcept {
        std::array<char, 20> digits{};
        std::size_t count = 0;
        do {
            digits[digits.size() - 1 - count] = static_cast<char>('0' + value % 10);
            value /= 10;
            ++count;
        } while (value != 0);
        return append({digits.data() + digits.size() - count, count});
    }
    std::string_view view() const noexcept { return {bytes_.data(), size_}; }
    bool overflowed() const noexcept { return overflowed_; }

private:
    std::array<char, N> bytes_{};
    std::size_t size_ = 0;
    bool overflowed_ = false;
};

}  // namespace lumi::rt
