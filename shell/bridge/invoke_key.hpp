#pragma once
// The per-run invoke key: 32 bytes from the operating system's random source, drawn once when the
// shell starts. Only the bridge script's isolated world holds it; a message that does not carry
// it reaches no module.

#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace vitrail::bridge {

class InvokeKey {
public:
    static constexpr std::size_t size = 32;
    using Bytes = std::array<std::uint8_t, size>;

    // A fresh key, or the error text when the random source cannot be read: the shell then
    // refuses to start rather than run with a key that could be guessed.
    static std::expected<InvokeKey, std::string> generate();

    explicit InvokeKey(const Bytes& bytes);

    // The key as the bridge script carries it: 64 lowercase hexadecimal digits.
    const std::string& text() const noexcept { return text_; }

    // Whether `sent` is the key's text. The time taken depends only on the length of `sent`,
    // never on how much of it is right.
    bool matches(std::string_view sent) const noexcept;

private:
    std::string text_;
};

}  // namespace vitrail::bridge
