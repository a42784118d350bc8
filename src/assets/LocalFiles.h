#pragma once
// What the asset loaders share for reading their files from the disk.

#include <string>

namespace Engine {

// The whole file into `out`; a file that cannot be read is logged ("<path> cannot be read: why")
// and gives false, leaving `out` as it was.
bool readLocalFile(const std::string& path, std::string& out);

// A location without its scheme ("file:///data/x" gives "/data/x"); a plain path stays as it is.
std::string pathOfUrl(const std::string& url);

}  // namespace Engine
