/*
 * Carries out the path module's commands. Each command reads its arguments from the call, stops
 * with the reader's failure if one is missing or malformed, and otherwise hands the texts to
 * path_rules. The file system is consulted only for resolve's current directory and
 * resolve_directory's base directories. A stateless TableModule picks the command row by name.
 */
#include "shell/modules/path/path_module.hpp"

#include <algorithm>
#include <string>

#include "context/catalogue/modules/path.hpp"
#include "shell/modules/arguments.hpp"
#include "shell/modules/host/directories.hpp"
#include "shell/modules/host/facets.hpp"
#include "shell/modules/message.hpp"
#include "shell/modules/path/path_rules.hpp"
#include "shell/modules/table_module.hpp"

namespace vitrail::modules {
namespace {

using host::BaseDirectory;

// One row that pairs the name a page passes as "directory" with the host's base directory; rows
// are matched on `name`.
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

// The commands that take one path and answer one text or flag.
template <auto rule>
Answer of_one_path(host::Facets&, const Call& call) {
    // Every argument is read before in.error() is checked, so one check covers them all. Whatever
    // `rule` returns, a text or a flag, becomes the JSON reply.
    ArgumentReader in(call.args);
    std::string path = in.text("path");
    if (in.error()) return in.failure();
    return rule(path);
}

Answer basename(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    std::string path = in.text("path");
    // Without "ext" the extension is empty, which basename takes as nothing to strip, so "a.txt"
    // stays "a.txt".
    std::string extension = in.optional_text("ext").value_or("");
    if (in.error()) return in.failure();
    return path_rules::basename(path, extension);
}

Answer join(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    std::vector<std::string> paths = in.texts("paths");
    if (in.error()) return in.failure();
    // join cannot fail, so its text is the reply itself; resolve can, so its outcome goes through
    // answer_of.
    return path_rules::join(paths);
}

Answer resolve(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    std::vector<std::string> paths = in.texts("paths");
    if (in.error()) return in.failure();
    return answer_of(path_rules::resolve(paths));
}

Answer resolve_directory(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    // `known` is dereferenced only after in.error() is false, that is, once the name has matched a
    // row.
    const DirectoryName* known = in.one_of("directory", directory_names, &DirectoryName::name);
    std::optional<std::string> relative = in.optional_text("path");
    if (in.error()) return in.failure();
    // The module declares no Needs, so this command checks its facet itself and answers "this
    // shell has no base directories" without it.
    if (host.directories == nullptr) return missing_facet("base directories");
    std::optional<std::string> directory = host.directories->resolve(known->directory);
    if (!directory)
        return std::unexpected(
            message("the directory '", known->name, "' is not known on this system"));
    // Without "path", the base directory is answered as the host gave it, not tidied.
    if (!relative) return *std::move(directory);
    // joined_to refuses an absolute path but lets ".." climb, so "appData" with "../x" names an x
    // beside that directory.
    return answer_of(path_rules::joined_to(*directory, *relative));
}

// Searched front to back on name; the first row with a matching name is the one that runs.
constexpr Command<> commands[] = {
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
    return std::make_unique<TableModule<>>(lumi::context::modules::path::name, commands);
}

}  // namespace vitrail::modules
