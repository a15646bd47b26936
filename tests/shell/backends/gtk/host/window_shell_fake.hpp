#pragma once
// Plain GtkWindows, each with the vertical box that the backend's windows have, standing in for
// the backend; it records what the menus ask of it. And the menus' reports, kept as the menu
// module keeps them.

#include <map>
#include <string>
#include <vector>

#include "shell/backends/gtk/host/window_shell.hpp"
#include "shell/modules/host/menus.hpp"

namespace vitrail::gtk {

class FakeWindowShell final : public WindowShell {
public:
    ~FakeWindowShell() override {
        while (!windows_.empty()) close(windows_.begin()->first);
    }

    GtkWindow* open(const std::string& label) {
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_box_pack_start(GTK_BOX(box), gtk_label_new("web view"), TRUE, TRUE, 0);
        gtk_container_add(GTK_CONTAINER(window), box);
        gtk_widget_show_all(window);
        windows_[label] = {GTK_WINDOW(window), GTK_BOX(box)};
        return GTK_WINDOW(window);
    }
    void close(const std::string& label) {
        auto found = windows_.find(label);
        GtkWidget* window = GTK_WIDGET(found->second.window);
        windows_.erase(found);
        gtk_widget_destroy(window);
    }

    GtkWindow* window(std::string_view label) override {
        auto found = windows_.find(std::string(label));
        return found == windows_.end() ? nullptr : found->second.window;
    }
    GtkBox* menu_box(std::string_view label) override {
        auto found = windows_.find(std::string(label));
        return found == windows_.end() ? nullptr : found->second.box;
    }
    std::vector<std::string> window_labels() override {
        std::vector<std::string> labels;
        for (const auto& [label, window] : windows_) labels.push_back(label);
        return labels;
    }
    void run_editing_command(std::string_view label, std::string_view command) override {
        editing.push_back(std::string(label) + " " + std::string(command));
    }
    void quit() override { ++quits; }

    std::vector<std::string> editing;
    int quits = 0;

private:
    struct Window {
        GtkWindow* window;
        GtkBox* box;
    };
    std::map<std::string, Window> windows_;
};

// Records each activation, and keeps a check item's new state in its node as the module does.
class RecordedActivations final : public host::MenuActivations {
public:
    struct Activation {
        std::string id;
        bool checked = false;
        friend bool operator==(const Activation&, const Activation&) = default;
    };

    void item_activated(host::MenuNode& item, bool checked) override {
        if (item.kind == host::MenuItemKind::check) item.checked = checked;
        reported.push_back({item.id, checked});
    }

    std::vector<Activation> reported;
};

}  // namespace vitrail::gtk
