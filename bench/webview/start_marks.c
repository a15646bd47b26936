/* Marks of the steps of a WebKitGTK program's start, taken from outside: preloaded into the UI
 * process (LD_PRELOAD), this library stands in front of the GTK, GIO, WebKit, loader and thread
 * calls that the client and the bare program make while they start, and writes the time of each
 * call's beginning and end to the file that START_MARKS names, one "<seconds> <step>" line each,
 * in CLOCK_MONOTONIC seconds. The programs run unchanged: each call goes on to the real one.
 *
 * Only the first call of each function is marked (the steps of one start, not every later use),
 * except the libraries loaded at run time and the processes started, each of which is. In the
 * program (the first process that has WebKit loaded) its own variables are removed from the
 * environment at once, so that the processes the program starts run without it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

static int marks = -1;
/* Set when the C library starts the program: calls before are the libraries' own. */
static int program_started;

static void mark(const char* step, const char* detail) {
    if (marks < 0) return;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    char line[256];
    const int length = snprintf(line, sizeof line, "%ld.%09ld %s%s%s\n", (long)t.tv_sec, t.tv_nsec,
                                step, detail[0] ? " " : "", detail);
    if (length <= 0) return;
    const size_t size = (size_t)length < sizeof line ? (size_t)length : sizeof line - 1;
    (void)!write(marks, line, size);
}

__attribute__((constructor)) static void open_marks(void) {
    /* A launcher before the program (setpriv, ...) passes the preload on untouched. The
     * function asked for is one that this library does not stand in front of itself. */
    if (dlsym(RTLD_DEFAULT, "webkit_get_major_version") == NULL) return;
    const char* path = getenv("START_MARKS");
    if (path != NULL) marks = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    unsetenv("START_MARKS");
    unsetenv("LD_PRELOAD");
}

/* `variable`: the function that `name` stands for after this library, found on its first use.
 * Copied, as an object pointer may not be converted to a function pointer. */
#define LOOK_UP(variable, name)                                        \
    static __typeof__ (&(name))(variable);                             \
    if ((variable) == NULL) {                                          \
        void* const found = dlsym(RTLD_NEXT, #name);                   \
        memcpy((void*)&(variable), (const void*)&found, sizeof found); \
    }
#define REAL(name) LOOK_UP(real, name)

/* 1 on the function's first call, 0 after. The start's calls come from its main thread. */
#define FIRST_CALL()                  \
    static int called_before;         \
    const int first = !called_before; \
    called_before = 1

#define MARKED(type, name, parameters, arguments) \
    type name parameters {                        \
        REAL(name)                                \
        FIRST_CALL();                             \
        if (first) mark(#name, "");               \
        type result = real arguments;             \
        if (first) mark(#name, "returned");       \
        return result;                            \
    }

#define MARKED_VOID(name, parameters, arguments) \
    void name parameters {                       \
        REAL(name)                               \
        FIRST_CALL();                            \
        if (first) mark(#name, "");              \
        real arguments;                          \
        if (first) mark(#name, "returned");      \
    }

/* The libraries are loaded, relocated and initialised when the C library starts the program. */
typedef int program_main(int, char**, char**);
int __libc_start_main(program_main* program, int argc, char** argv, void (*init)(void),
                      void (*fini)(void), void (*loader_fini)(void), void* stack_end);
int __libc_start_main(program_main* program, int argc, char** argv, void (*init)(void),
                      void (*fini)(void), void (*loader_fini)(void), void* stack_end) {
    REAL(__libc_start_main)
    mark("__libc_start_main", "");
    program_started = 1;
    return real(program, argc, argv, init, fini, loader_fini, stack_end);
}

/* Threads: the client's context thread is the first that the program starts and joins. */
int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                   void* argument) {
    REAL(pthread_create)
    if (!program_started) return real(thread, attributes, routine, argument);
    FIRST_CALL();
    if (first) mark("pthread_create", "");
    const int result = real(thread, attributes, routine, argument);
    if (first) mark("pthread_create", "returned");
    return result;
}
MARKED(int, pthread_join, (pthread_t thread, void** value), (thread, value))

/* Libraries loaded at run time (GL drivers, GIO modules, ...), each by its name. */
void* dlopen(const char* file, int mode) {
    REAL(dlopen)
    if (!program_started) return real(file, mode);
    const char* slash = file == NULL ? NULL : strrchr(file, '/');
    const char* base = file == NULL ? "(the program)" : slash != NULL ? slash + 1 : file;
    char name[160];
    snprintf(name, sizeof name, "%s%s", base, gettid() == getpid() ? "" : " (on a thread)");
    mark("dlopen", name);
    void* library = real(file, mode);
    mark("dlopen returned", name);
    return library;
}

/* GTK: its start, the window, its showing, the loop. */
MARKED(gboolean, gtk_init_check, (int* argc, char*** argv), (argc, argv))
MARKED_VOID(gtk_init, (int* argc, char*** argv), (argc, argv))
MARKED(GtkWidget*, gtk_window_new, (GtkWindowType type), (type))
MARKED_VOID(gtk_widget_show_all, (GtkWidget * widget), (widget))
MARKED_VOID(gtk_window_present, (GtkWindow * window), (window))
MARKED_VOID(gtk_main, (void), ())

/* What GTK's and GIO's defaults bring with them the first time: the theme and its settings,
 * the TLS, proxy and network modules, the settings store, the session bus. */
MARKED(GtkSettings*, gtk_settings_get_default, (void), ())
MARKED(GTlsBackend*, g_tls_backend_get_default, (void), ())
MARKED(GProxyResolver*, g_proxy_resolver_get_default, (void), ())
MARKED(GNetworkMonitor*, g_network_monitor_get_default, (void), ())
MARKED(GSettings*, g_settings_new, (const gchar* schema), (schema))
MARKED(GDBusConnection*, g_bus_get_sync, (GBusType type, GCancellable* cancellable, GError** error),
       (type, cancellable, error))

/* WebKit: the web context, the web view, the load. */
MARKED(WebKitWebContext*, webkit_web_context_get_default, (void), ())
MARKED(WebKitWebContext*, webkit_web_context_new_with_website_data_manager,
       (WebKitWebsiteDataManager * manager), (manager))
MARKED_VOID(webkit_web_context_register_uri_scheme,
            (WebKitWebContext * context, const char* scheme,
             WebKitURISchemeRequestCallback callback, gpointer data, GDestroyNotify destroy),
            (context, scheme, callback, data, destroy))
MARKED(WebKitUserContentManager*, webkit_user_content_manager_new, (void), ())
MARKED(GtkWidget*, webkit_web_view_new, (void), ())

static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    (void)view;
    (void)data;
    static const char* const names[] = {"load started", "load redirected", "load committed",
                                        "load finished"};
    if ((unsigned)event < sizeof names / sizeof names[0]) mark(names[event], "(UI process)");
}

/* The load, and the UI process's view of its progress. */
void webkit_web_view_load_uri(WebKitWebView* view, const gchar* address) {
    REAL(webkit_web_view_load_uri)
    FIRST_CALL();
    if (first) {
        mark("webkit_web_view_load_uri", "");
        /* Looked up like every GLib function here: this library links nothing but the C
         * library, so that it loads nothing into a launcher. */
        LOOK_UP(connect, g_signal_connect_data)
        connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL, NULL, 0);
    }
    real(view, address);
    if (first) mark("webkit_web_view_load_uri", "returned");
}

/* Every process WebKit starts (network, web, the sandbox's launcher), by the program's name. */
GSubprocess* g_subprocess_launcher_spawnv(GSubprocessLauncher* launcher, const gchar* const* argv,
                                          GError** error) {
    REAL(g_subprocess_launcher_spawnv)
    /* The sandbox's launcher runs WebKit's program named further on. */
    const char* program = argv[0];
    for (const gchar* const* argument = argv; *argument != NULL; ++argument) {
        if (strstr(*argument, "WebKit") != NULL) program = *argument;
    }
    const char* slash = strrchr(program, '/');
    char detail[160];
    snprintf(detail, sizeof detail, "%s%s", slash != NULL ? slash + 1 : program,
             program != argv[0] ? " (sandboxed)" : "");
    mark("spawn", detail);
    GSubprocess* process = real(launcher, argv, error);
    mark("spawn returned", detail);
    return process;
}
