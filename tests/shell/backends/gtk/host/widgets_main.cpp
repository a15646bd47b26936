// GTK needs its display before any widget is made; the test runs on an X server of its own.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display: run this test under xvfb-run\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
