// The Wine prefix's default browser in the scenarios: appends the address it is asked to open,
// one a line, to the file that LUMIDRAFT_OPENED_URLS names, and opens nothing.

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LUMIDRAFT_OPENED_URLS", path, MAX_PATH);
    if (argc < 2 || length == 0 || length >= MAX_PATH) return 1;
    FILE* file = _wfopen(path, L"ab");
    if (file == nullptr) return 1;
    char text[4096];
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, text, sizeof text, nullptr, nullptr);
    if (bytes > 1) std::fprintf(file, "%s\n", text);
    std::fclose(file);
    return 0;
}
