#include "shell/modules/path/path_module.hpp"

#include <algorithm>
#include <string>

#include "context/catalogue/modules/path.hpp"
#include "shell/modules/calls/arguments.hpp"
#include "shell/modules/calls/table_module.hpp"
#include "shell/modules/host.hpp"
#include "shell/modules/host/directories.hpp"
#include "shell/modules/message.hpp"
#include "shell/modules/path/path_rules.hpp"

namespace vitrail::modules {
namespace {

using host::BaseDirectory;

struct DirectoryName {
    std::string_view name;
    BaseDirectory directory;
};

// The names pages use, in the order the README lists them.
constexpr DirectoryName directory_names[] = {
    {"appData", BaseDirectory::app_data},     {"appLocalData", BaseDirectory::app_local_data},
    {"appConfig", BaseDirectory::app_config}, {"appCache", BaseDirectory::app_cache},
    {"appLog", BaseDirectory::app_log},       {"home", BaseDirectory::home},
    {"desktop", BaseDirectory::desktop},      {"documents", BaseDirectory::documents},
    {"downloads", BaseDirectory::downloads},  {"pictures", BaseDirectory::pictures},
    {"music", BaseDirectory::music},          {"videos", BaseDirectory::videos},
    {"templates", BaseDirectory::templates},  {"public", BaseDirectory::public_share},
    {"runtime", BaseDirectory::runtime},      {"temp", BaseDirectory::temp},
    {"fonts", BaseDirectory::fonts},          {"cache", BaseDirectory::cache},
    {"config", BaseDirectory::config},        {"data", BaseDirectory::data},
    {"localData", BaseDirectory::local_data}, {"state", BaseDirectory::state},
};

std::string known_directory_names() {
    std::string names;
    for (const DirectoryName& entry : directory_names)
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

Answer failed(const ArgumentReader& in) { return std::unexpected(*in.error()); }

Answer from(std::expected<std::string, std::string> result) {
    if (!result) return std::unexpected(std::move(result.error()));
    return *std::move(result);
}

// The commands that take one path and answer one text or flag.
template <auto rule>
Answer of_one_path(Host&, const Call& call) {
    ArgumentReader in(call.args);
    std::string path = in.text("path");
    if (in.error()) return failed(in);
    return rule(path);
}

Answer basename(Host&, const Call& call) {
    ArgumentReader in(call.args);
    std::string path = in.text("path");
    std::string extension = in.optional_text("ext").value_or("");
    if (in.error()) return failed(in);
    return path_rules::basename(path, extension);
}

Answer join(Host&, const Call& call) {
    ArgumentReader in(call.args);
    std::vector<std::string> paths = in.texts("paths");
    if (in.error()) return failed(in);
    return path_rules::join(paths);
}

Answer resolve(Host&, const Call& call) {
    ArgumentReader in(call.args);
    std::vector<std::string> paths = in.texts("paths");
    if (in.error()) return failed(in);
    return from(path_rules::resolve(paths));
}

Answer resolve_directory(Host& host, const Call& call) {
    ArgumentReader in(call.args);
    std::string name = in.text("directory");
    std::optional<std::string> relative = in.optional_text("path");
    auto known = std::ranges::find(directory_names, name, &DirectoryName::name);
    if (known == std::end(directory_names))
        in.fail("the argument 'directory' must be one of " + known_directory_names());
    if (in.error()) return failed(in);
    if (host.directories == nullptr) return missing_facet("base directories");
    std::optional<std::string> directory = host.directories->resolve(known->directory);
    if (!directory)
        return std::unexpected(message("the directory '", name, "' is not known on this system"));
    if (!relative) return *std::move(directory);
    return from(path_rules::below(*directory, *relative));
}

constexpr Command commands[] = {
    {"basename", basename},
    {"dirname", of_one_path<path_rules::dirname>},
    {"extname", of_one_path<path_rules::extname>},
    {"is_absolute", of_one_path<path_rules::is_absolute>},
    {"join", join},
    {"normalize", of_one_path<path_rules::normalize>},
    {"resolve", resolve},
    {"resolve_directory", resolve_directory},
};

}  // namespace

std::unique_ptr<Module> make_path_module() {
    return std::make_unique<TableModule>(lumi::context::modules::path::name, commands,
                                         Resources::unused);
}

}  // namespace vitrail::modules
