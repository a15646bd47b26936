/* Watches the display for the first top-level window that a program maps, and writes on standard
 * output when it was mapped and when it was first painted, in seconds of CLOCK_MONOTONIC (the
 * clock of Python's time.monotonic(), so the benchmark can set them beside its own times):
 *
 *   ready <t> -                 the watch is in place; start the program now
 *   mapped <t> <w>x<h>          the window was mapped
 *   painted <t> <#RRGGBB|mixed> no pixel of the window's area shows the empty screen's black any
 *                               more; its colour when the area is of one colour
 *   shows <t> <#RRGGBB>         the area turned to another one colour (black too, by now)
 *   page <t> mixed              the area first shows more than one colour: the page is on
 *                               screen; the watch ends here
 *
 * A virtual display without a window manager shows top-level windows as the root's children and
 * its empty screen as black. The screen's changes come as damage of the root, so the pixels are
 * read only when something was drawn, through shared memory, and nothing polls. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

/* The watch gives up when nothing is painted for this long. */
enum { quiet_limit_ms = 60000 };

struct area {
    Window window;
    int x, y, width, height; /* on the screen, clipped to it */
    XImage* image;
    XShmSegmentInfo segment;
};

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void release_image(Display* display, struct area* area) {
    if (area->image == NULL) return;
    XShmDetach(display, &area->segment);
    XDestroyImage(area->image);
    shmdt(area->segment.shmaddr);
    area->image = NULL;
}

/* Takes the window's place on the screen and a shared image of its size. */
static int place(Display* display, struct area* area) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, area->window, &attributes)) return 0;
    const int screen_width = DisplayWidth(display, DefaultScreen(display));
    const int screen_height = DisplayHeight(display, DefaultScreen(display));
    const int x = attributes.x < 0 ? 0 : attributes.x;
    const int y = attributes.y < 0 ? 0 : attributes.y;
    const int right = attributes.x + attributes.width;
    const int bottom = attributes.y + attributes.height;
    const int width = (right > screen_width ? screen_width : right) - x;
    const int height = (bottom > screen_height ? screen_height : bottom) - y;
    if (width <= 0 || height <= 0) return 0;
    if (area->image != NULL && width == area->width && height == area->height) {
        area->x = x;
        area->y = y;
        return 1;
    }
    release_image(display, area);
    const int screen = DefaultScreen(display);
    area->image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  (unsigned)DefaultDepth(display, screen), ZPixmap, NULL,
                                  &area->segment, (unsigned)width, (unsigned)height);
    if (area->image == NULL || area->image->bits_per_pixel != 32) return 0;
    area->segment.shmid =
        shmget(IPC_PRIVATE, (size_t)area->image->bytes_per_line * (size_t)height, IPC_CREAT | 0600);
    if (area->segment.shmid < 0) return 0;
    area->segment.shmaddr = area->image->data = shmat(area->segment.shmid, NULL, 0);
    /* Marked for removal now: it goes when both sides have detached, however this ends. */
    shmctl(area->segment.shmid, IPC_RMID, NULL);
    area->segment.readOnly = False;
    if (area->segment.shmaddr == (void*)-1 || !XShmAttach(display, &area->segment)) return 0;
    area->x = x;
    area->y = y;
    area->width = width;
    area->height = height;
    return 1;
}

/* The colour at (x, y) of a 32-bit image in the display's byte order, which is this host's. */
static uint32_t pixel_at(const XImage* image, int x, int y) {
    uint32_t pixel;
    memcpy(&pixel, image->data + (long)y * image->bytes_per_line + (long)x * 4, sizeof pixel);
    return pixel & 0xFFFFFFu;
}

/* What the area shows: its one colour or several (-1); or, until it is first painted, that the
 * empty screen's black shows somewhere in it (-2). Black drawn later is a colour like another. */
enum { several = -1, unpainted = -2 };
static long shown(Display* display, struct area* area, int painted) {
    if (!XShmGetImage(display, DefaultRootWindow(display), area->image, area->x, area->y,
                      AllPlanes))
        return unpainted;
    const uint32_t first = pixel_at(area->image, 0, 0);
    int uniform = 1;
    for (int row = 0; row < area->height; ++row) {
        for (int column = 0; column < area->width; ++column) {
            const uint32_t rgb = pixel_at(area->image, column, row);
            if (rgb == 0 && !painted) return unpainted;
            uniform &= rgb == first;
        }
    }
    return uniform ? (long)first : several;
}

static void tell(const char* what, double at, long colour) {
    if (colour == several)
        printf("%s %.6f mixed\n", what, at);
    else
        printf("%s %.6f #%06lX\n", what, at, (unsigned long)colour);
    fflush(stdout);
}

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fputs("window_watch: cannot open the display\n", stderr);
        return 2;
    }
    int damage_event, damage_error, major, minor;
    Bool pixmaps;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error) ||
        !XShmQueryVersion(display, &major, &minor, &pixmaps)) {
        fputs("window_watch: the display lacks the Damage or the MIT-SHM extension\n", stderr);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
    XSync(display, False);
    printf("ready %.6f -\n", now());
    fflush(stdout);

    struct area area = {0};
    long last = unpainted;
    struct pollfd connection = {.fd = ConnectionNumber(display), .events = POLLIN};
    for (;;) {
        if (XPending(display) == 0 && poll(&connection, 1, quiet_limit_ms) <= 0) return 1;
        XEvent event;
        XNextEvent(display, &event);
        const double at = now();
        int look = 0;
        if (event.type == MapNotify && area.window == None && !event.xmap.override_redirect &&
            event.xmap.event == root) {
            area.window = event.xmap.window;
            if (!place(display, &area)) {
                fputs("window_watch: the window's area cannot be read\n", stderr);
                return 1;
            }
            printf("mapped %.6f %dx%d\n", at, area.width, area.height);
            fflush(stdout);
            look = 1;
        } else if (event.type == ConfigureNotify && area.window != None &&
                   event.xconfigure.window == area.window) {
            look = place(display, &area);
        } else if (event.type == damage_event + XDamageNotify) {
            XDamageSubtract(display, damage, None, None);
            look = area.window != None;
        }
        if (!look) continue;
        const long colour = shown(display, &area, last != unpainted);
        if (colour == unpainted || colour == last) continue;
        tell(last == unpainted ? "painted" : "shows", at, colour);
        last = colour;
        if (colour == several) {
            tell("page", at, colour);
            release_image(display, &area);
            XCloseDisplay(display);
            return 0;
        }
    }
}
