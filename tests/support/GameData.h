#pragma once
// A fresh, empty data folder for one test (the saves and settings go there), and a fresh run
// state that reads its record from it.

#include <string>

namespace testing_support {

// Makes a new empty folder under the system's temporary directory, points the game's data
// folder and preference store at it, and returns its path. `prefix` names the test family.
std::string freshDataDir(const std::string& prefix);

}  // namespace testing_support
