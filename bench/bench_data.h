#pragma once
// Where the benchmarks find the real Shift-JIS dictionaries: $LEXI_DATA_DIR,
// else the data folder ./run prepares (${XDG_DATA_HOME:-~/.local/share}/lexidori).

#include <cstdlib>
#include <string>

inline std::string benchDataDir() {
    if (const char* dir = std::getenv("LEXI_DATA_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/lexidori";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/lexidori";
}
