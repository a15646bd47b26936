#include "shell/backends/gtk/download_bar.hpp"

#include "shell/backends/gtk/gobject_ref.hpp"

namespace vitrail::gtk {
namespace {

// Room for a long name, never so much that it pushes the buttons out of a small window.
constexpr int widest_name_in_characters = 40;

std::string size_text(std::uint64_t bytes) { return GCharPtr(g_format_size(bytes)).get(); }

GtkLabel* name_label(const std::string& name) {
    auto* label = GTK_LABEL(gtk_label_new(name.c_str()));
    gtk_label_set_ellipsize(label, PANGO_ELLIPSIZE_MIDDLE);
    gtk_label_set_max_width_chars(label, widest_name_in_characters);
    gtk_label_set_xalign(label, 0);
    g_autoptr(PangoAttrList) bold = pango_attr_list_new();
    pango_attr_list_insert(bold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    gtk_label_set_attributes(label, bold);
    return label;
}

// The theme's own colours, whatever the window's background: a window may be dark under a light
// theme (its `backgroundColor`), and the bar must read well on either. A failed row keeps the
// theme's error colours.
constexpr const char* bar_css =
    "box { background-color: @theme_bg_color; color: @theme_fg_color; }";

void style(GtkBox* rows) {
    auto provider = adopt(gtk_css_provider_new());
    g_autoptr(GError) error = nullptr;
    if (gtk_css_provider_load_from_data(provider.get(), bar_css, -1, &error) == FALSE) {
        // The text is the shell's own; a refusal is the shell's fault, and no page hears of it.
        g_warning("the download bar's colours cannot be set: %s", error->message);
        return;
    }
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(rows)),
                                   GTK_STYLE_PROVIDER(provider.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void ended(const DownloadRow& row) {
    gtk_widget_hide(GTK_WIDGET(row.progress));
    gtk_info_bar_set_show_close_button(row.bar, TRUE);
}

}  // namespace

DownloadBar::DownloadBar(GtkBox* layout)
    : rows_(GTK_BOX(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0))) {
    // Not shown with the rest of the window: only once it has something to say.
    gtk_widget_set_no_show_all(GTK_WIDGET(rows_), TRUE);
    style(rows_);
    gtk_box_pack_end(layout, GTK_WIDGET(rows_), FALSE, FALSE, 0);
}

DownloadRow add_download_row(const DownloadBar& bar, const std::string& name) {
    DownloadRow row{
        .bar = GTK_INFO_BAR(gtk_info_bar_new()),
        .status = GTK_LABEL(gtk_label_new(nullptr)),
        .progress = GTK_PROGRESS_BAR(gtk_progress_bar_new()),
    };
    gtk_info_bar_set_message_type(row.bar, GTK_MESSAGE_OTHER);
    auto* content = GTK_BOX(gtk_info_bar_get_content_area(row.bar));
    gtk_box_set_spacing(content, 12);
    gtk_box_pack_start(content, GTK_WIDGET(name_label(name)), FALSE, FALSE, 0);
    gtk_widget_set_valign(GTK_WIDGET(row.progress), GTK_ALIGN_CENTER);
    gtk_box_pack_start(content, GTK_WIDGET(row.progress), TRUE, TRUE, 0);
    gtk_label_set_xalign(row.status, 0);
    gtk_box_pack_start(content, GTK_WIDGET(row.status), FALSE, FALSE, 0);
    gtk_box_pack_start(bar.rows(), GTK_WIDGET(row.bar), FALSE, FALSE, 0);
    gtk_widget_show_all(GTK_WIDGET(row.bar));
    gtk_widget_show(GTK_WIDGET(bar.rows()));
    return row;
}

void show_progress(const DownloadRow& row, std::uint64_t received, std::uint64_t total) {
    if (total == 0) {
        gtk_progress_bar_pulse(row.progress);
        gtk_label_set_text(row.status, size_text(received).c_str());
        return;
    }
    gtk_progress_bar_set_fraction(row.progress, static_cast<double>(received) / total);
    gtk_label_set_text(row.status, (size_text(received) + " / " + size_text(total)).c_str());
}

void show_finished(const DownloadRow& row, std::uint64_t size, const DownloadWords& words) {
    ended(row);
    const std::string text = std::string(words.downloaded) + " (" + size_text(size) + ")";
    gtk_label_set_text(row.status, text.c_str());
    gtk_info_bar_add_button(row.bar, std::string(words.show_in_folder).c_str(),
                            show_in_folder_response);
}

void show_failed(const DownloadRow& row, std::string_view reason, const char* detail,
                 const DownloadWords& words) {
    ended(row);
    gtk_info_bar_set_message_type(row.bar, GTK_MESSAGE_ERROR);
    const std::string text = std::string(words.failed) + std::string(reason);
    gtk_label_set_text(row.status, text.c_str());
    gtk_widget_set_tooltip_text(GTK_WIDGET(row.status), detail);
}

void remove_download_row(const DownloadBar& bar, const DownloadRow& row) {
    gtk_widget_destroy(GTK_WIDGET(row.bar));
    g_autoptr(GList) left = gtk_container_get_children(GTK_CONTAINER(bar.rows()));
    if (left == nullptr) gtk_widget_hide(GTK_WIDGET(bar.rows()));
}

}  // namespace vitrail::gtk
