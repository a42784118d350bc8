#pragma once

#include <string>
#include <vector>

namespace Engine {

// Rows of cells, as a plain holder.
struct CsvTable {
    std::vector<std::vector<std::string>> m_strRows;
};

}  // namespace Engine
