#include "assets/ReadCsvTools.h"

#include <cstring>

#include "frame/ResourcesLoad.h"
#include "platform/log/Log.h"

namespace Engine {

ReadCsvTools::ReadCsvTools(const std::string& pathOrText, std::int32_t headRow, std::int32_t dataRow, std::int32_t loadKind)
    : m_headIndex(headRow - 1), m_dataIndex(dataRow - 1) {
    if (loadKind != 0) LoadCsvByData(pathOrText);
    else LoadCvs(pathOrText);
}

void ReadCsvTools::LoadCvs(const std::string& path) {
    m_path = path;
    auto text = gyro::ResourcesLoad::Load<platform::TextAsset>(path);
    if (!text) {
        platform::log::errorf("CSV table {} is not a built-in text; the table is empty", path);
        LoadCsvByData("");
        return;
    }
    LoadCsvByData(text->text());
}

void ReadCsvTools::LoadCsvByData(std::string_view text) {
    m_strArray.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
        if (lineEnd > p) {
            auto& row = m_strArray.emplace_back();
            const char* cell = p;
            for (;;) {
                const void* comma = std::memchr(cell, ',', static_cast<std::size_t>(lineEnd - cell));
                const char* cellEnd = comma ? static_cast<const char*>(comma) : lineEnd;
                row.emplace_back(cell, cellEnd);
                if (!comma) break;
                cell = cellEnd + 1;
            }
        }
        p = lineEnd + 1;
    }
    m_count = 0;
    m_colCount = 0;
    if (!m_strArray.empty()) {
        m_colCount = static_cast<std::int32_t>(m_strArray.front().size());
        m_count = static_cast<std::int32_t>(m_strArray.size()) - m_dataIndex;
    }
}

std::string ReadCsvTools::GetDataByRowAndCol(std::int32_t row, std::int32_t col) const {
    const long long index = static_cast<long long>(m_dataIndex) + row;
    if (index < 0 || index >= static_cast<long long>(m_strArray.size()) || col < 0 || col >= m_colCount) return "";
    const auto& cells = m_strArray[static_cast<std::size_t>(index)];
    // A row shorter than the first one has no such cell.
    if (static_cast<std::size_t>(col) >= cells.size()) return "";
    const std::string& cell = cells[static_cast<std::size_t>(col)];
    return cell.empty() ? "0" : cell;
}

std::string ReadCsvTools::GetDataByRowAndName(std::int32_t row, std::string_view name) const {
    if (m_headIndex < 0 || m_headIndex >= static_cast<std::int32_t>(m_strArray.size())) return "";
    const auto& head = m_strArray[static_cast<std::size_t>(m_headIndex)];
    for (std::size_t c = 0; c < head.size(); ++c)
        if (head[c] == name) return GetDataByRowAndCol(row, static_cast<std::int32_t>(c));
    return "";
}

}  // namespace Engine
