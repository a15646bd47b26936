#pragma once
// A text that owns a buffer of exactly its length: no terminator and no spare room, so making one
// asks the allocator for the text's length and nothing more. Where the system needs a terminated
// text, the caller makes that copy itself.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace lumi::rt {

class OwnedText {
public:
    OwnedText() = default;

    // A copy of `text` in a new buffer of text.size() bytes; the empty text allocates nothing.
    static OwnedText copy_of(std::string_view text) {
        OwnedText owned;
        if (text.empty()) return owned;
        owned.bytes_.reset(new char[text.size()]);
        std::memcpy(owned.bytes_.get(), text.data(), text.size());
        owned.size_ = text.size();
        return owned;
    }

    std::string_view view() const noexcept { return {bytes_.get(), size_}; }
    std::size_t size() const noexcept { return size_; }

    friend bool operator==(const OwnedText& a, std::string_view b) noexcept {
        return a.view() == b;
    }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

}  // namespace lumi::rt
