#pragma once
// The map with text keys ordered byte by byte (as unsigned values, a key that is a prefix of
// another first). Its insert takes key and value over and hands back the value that an equal key
// held; the map keeps the key it stored and lets the one passed in go.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lumi::maps {

template <class V>
class OrderedMap {
    // std::char_traits<char> compares as unsigned char, so std::less<> is the byte order.
    using Storage = std::map<std::string, V, std::less<>>;

public:
    using value_type = typename Storage::value_type;
    using const_iterator = typename Storage::const_iterator;

    OrderedMap() = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    OrderedMap(const OrderedMap&) = default;
    OrderedMap& operator=(const OrderedMap&) = default;

    std::optional<V> insert(std::string key, V value) {
        auto at = entries_.lower_bound(key);
        if (at != entries_.end() && at->first == key) {
            std::optional<V> replaced(std::move(at->second));
            at->second = std::move(value);
            return replaced;  // `key` goes out of scope here; the stored key stays
        }
        entries_.emplace_hint(at, std::move(key), std::move(value));
        return std::nullopt;
    }

    const V* find(std::string_view key) const {
        auto at = entries_.find(key);
        return at == entries_.end() ? nullptr : &at->second;
    }
    bool contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }

    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }

    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    Storage entries_;
};

}  // namespace lumi::maps
