// asset_table_generator --output FILE [--hash-key HEX] [--function NAME] [--stored KEY=FILE]...
//                       KEY=FILE...
// Compresses each page, lays out the table's perfect hash maps and writes them as a C++ source.
// A page given with --stored keeps the file's bytes as its stored body, compressed or not: test
// tables use it for bodies that do not decode.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/asset_table/page_compression.hpp"
#include "tools/asset_table/perfect_hash_layout.hpp"
#include "tools/asset_table/table_writer.hpp"

namespace {

using lumi::tools::StoredPage;

// The key both maps start from; a fixed value keeps the output the same on every build.
constexpr std::uint64_t default_hash_key = 0xe207de9eb6020399ULL;

// Parsed command line. `hash_key` and `function` keep their defaults unless their option appears.
// `pages` keeps command-line order, and that order later becomes the `body_N` numbering in the
// generated source.
struct Arguments {
    std::string output;
    std::uint64_t hash_key = default_hash_key;
    std::string function = "embedded_asset_table";
    struct Page {
        std::string key;
        std::string file;
        bool stored = false;  // the file is the stored body as it stands
    };
    std::vector<Page> pages;
};

// Splits at the first '=', so "a=b=c" gives key "a" and file "b=c". An argument without '=' is not
// a page, while an empty key or an empty file name is still accepted here.
std::optional<Arguments::Page> page_argument(std::string_view argument, bool stored) {
    const auto equals = argument.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Arguments::Page{std::string(argument.substr(0, equals)),
                           std::string(argument.substr(equals + 1)), stored};
}

int fail(const std::string& message) {
    std::fprintf(stderr, "asset_table_generator: %s\n", message.c_str());
    return 1;
}

// Options and pages may come in any order, and a repeated option overwrites the earlier value. An
// option given as the last argument has no value, so it falls through to `page_argument` and fails
// unless it holds '='. Any unrecognised argument, or a missing --output, gives nothing.
std::optional<Arguments> parse_arguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--output" && i + 1 < argc) {
            arguments.output = argv[++i];
        } else if (argument == "--function" && i + 1 < argc) {
            arguments.function = argv[++i];
        } else if (argument == "--hash-key" && i + 1 < argc) {
            std::string_view text = argv[++i];
            if (text.starts_with("0x")) text.remove_prefix(2);
            // Base 16 with an optional "0x" prefix. `from_chars` rejects a sign and any value over
            // 64 bits, and the end check rejects trailing characters such as the "g" in "0x12g".
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), arguments.hash_key, 16);
            if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        } else if (argument == "--stored" && i + 1 < argc) {
            auto page = page_argument(argv[++i], true);
            if (!page) return std::nullopt;
            arguments.pages.push_back(std::move(*page));
        } else if (auto page = page_argument(argument, false)) {
            arguments.pages.push_back(std::move(*page));
        } else {
            return std::nullopt;
        }
    }
    if (arguments.output.empty()) return std::nullopt;
    return arguments;
}

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Reads the whole file as raw bytes; an empty file yields an empty vector, not a failure.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = parse_arguments(argc, argv);
    if (!arguments)
        return fail(
            "usage: --output FILE [--hash-key HEX] [--function NAME] [--stored KEY=FILE]... "
            "KEY=FILE...");

    std::vector<StoredPage> pages;
    for (const auto& page : arguments->pages) {
        auto bytes = read_file(page.file);
        if (!bytes) return fail("cannot read " + page.file);
        // Stored pages skip compression so their bytes reach the table unchanged; a failed
        // compression leaves nothing, which the next check reports.
        if (!page.stored) bytes = lumi::tools::compress_page(*bytes);
        if (!bytes) return fail("cannot compress " + page.file);
        pages.push_back(StoredPage{page.key, std::move(*bytes)});
    }

    // `keys` only views the strings owned by `pages`, so `pages` must stay alive and unchanged
    // while the layout is computed. Duplicate page keys are rejected by `lay_out_perfect_hash` and
    // reported through `debug_form`.
    std::vector<std::string_view> keys;
    for (const auto& page : pages) keys.push_back(page.path);
    const auto assets_layout = lumi::tools::lay_out_perfect_hash(keys, arguments->hash_key);
    if (!assets_layout) return fail(debug_form(assets_layout.error()));
    // Laid out over no keys, this map holds only its hash key, which is the same starting key the
    // assets map uses.
    const auto page_hash_layout = lumi::tools::lay_out_perfect_hash({}, arguments->hash_key);
    if (!page_hash_layout) return fail(debug_form(page_hash_layout.error()));

    const std::string source = lumi::tools::write_asset_table_source(
        pages, *assets_layout, *page_hash_layout, arguments->function);
    // `trunc` empties an existing output file. A failed open leaves the stream bad, so the flush
    // check reports it as a write failure.
    std::ofstream out(arguments->output, std::ios::binary | std::ios::trunc);
    out << source;
    if (!out.flush()) return fail("cannot write " + arguments->output);
    return 0;
}
