#pragma once
// Where the game keeps the player's data (saves, settings) and finds its install tree.

#include <string>

namespace platform {

struct Paths {
    // $XDG_DATA_HOME/gyrotube, else ~/.local/share/gyrotube, unless set (--data-dir).
    static const std::string& dataDir();
    static void setDataDir(std::string dir);
    // Makes sure the data folder exists; false (and a logged error) when it cannot be made.
    static bool ensureDataDir();
};

}  // namespace platform
