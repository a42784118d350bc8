/*
 * Cuts a text into rows of cells and answers look-ups by row number and column number or name.
 * Loading from a resource path ends in the same parser as loading from text, and each load
 * replaces the previous table. The cells are views, so the parser first takes its own copy of the
 * text for them to point into.
 */
#include "assets/ReadCsvTools.h"

#include <algorithm>
#include <cstring>

#include "frame/ResourcesLoad.h"
#include "platform/log/Log.h"

namespace Engine {

// Both indexes are set before the load starts, because the parser needs m_dataIndex to work out
// m_count.
ReadCsvTools::ReadCsvTools(const std::string& pathOrText, std::int32_t headRow, std::int32_t dataRow, std::int32_t loadKind)
    : m_headIndex(headRow - 1), m_dataIndex(dataRow - 1) {
    if (loadKind != 0)
        LoadCsvByData(pathOrText);
    else
        LoadCvs(pathOrText);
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

void ReadCsvTools::LoadCsvByData(std::string_view source) {
    m_strArray.clear();
    // The views were cleared above, before the text they point into is replaced. Holding the
    // string behind a shared pointer keeps its characters at one address even when the table is
    // copied or moved, which a short string stored inline would not do.
    m_text = std::make_shared<const std::string>(source);
    const std::string_view text(*m_text);
    const char* p = text.data();
    const char* end = p + text.size();
    std::size_t lines = 1;
    // Counts line feeds to size the outer vector in one go; a lone carriage return can still add
    // rows beyond that.
    for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(end - q)))); ++q) ++lines;
    m_strArray.reserve(lines);
    while (p < end) {
        // The line ends at the first carriage return or line feed; its commas size the row.
        const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char* lineEnd = nl ? static_cast<const char*>(nl) : end;
        if (const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(lineEnd - p))) lineEnd = static_cast<const char*>(cr);
        const std::size_t cells = 1 + static_cast<std::size_t>(std::count(p, lineEnd, ','));
        // Drops empty lines, which also absorbs the second half of "\r\n": in "a\r\nb" the row
        // ends at 1, the next line is empty at 2, and "b" starts at 3.
        if (lineEnd > p) {
            auto& row = m_strArray.emplace_back();
            row.reserve(cells);
            const char* cell = p;
            for (;;) {
                const void* comma = std::memchr(cell, ',', static_cast<std::size_t>(lineEnd - cell));
                const char* cellEnd = comma ? static_cast<const char*>(comma) : lineEnd;
                row.emplace_back(cell, static_cast<std::size_t>(cellEnd - cell));
                // The cell after the last comma is stored before leaving, so "a," gives two cells,
                // the second empty.
                if (!comma) break;
                cell = cellEnd + 1;
            }
        }
        p = lineEnd + 1;
    }
    m_count = 0;
    m_colCount = 0;
    if (!m_strArray.empty()) {
        // The first kept row sets the table's width; cells beyond it in longer rows are stored but
        // read as "".
        m_colCount = static_cast<std::int32_t>(m_strArray.front().size());
        // With ten kept rows and a constructor dataRow of 3, m_dataIndex is 2 and the count is 8.
        // Dropped empty lines take no row number.
        m_count = static_cast<std::int32_t>(m_strArray.size()) - m_dataIndex;
    }
}

std::string ReadCsvTools::GetDataByRowAndCol(std::int32_t row, std::int32_t col) const {
    // Added in 64 bits, so a huge `row` cannot overflow before the range check.
    const long long index = static_cast<long long>(m_dataIndex) + row;
    if (index < 0 || index >= static_cast<long long>(m_strArray.size()) || col < 0 || col >= m_colCount) return "";
    const auto& cells = m_strArray[static_cast<std::size_t>(index)];
    // A row shorter than the first one has no such cell.
    if (static_cast<std::size_t>(col) >= cells.size()) return "";
    const std::string_view cell = cells[static_cast<std::size_t>(col)];
    return cell.empty() ? std::string("0") : std::string(cell);
}

std::string ReadCsvTools::GetDataByRowAndName(std::int32_t row, std::string_view name) const {
    // A headRow of 0 gives index -1, and then every look-up by name answers "".
    if (m_headIndex < 0 || m_headIndex >= static_cast<std::int32_t>(m_strArray.size())) return "";
    const auto& head = m_strArray[static_cast<std::size_t>(m_headIndex)];
    for (std::size_t c = 0; c < head.size(); ++c)
        if (head[c] == name) return GetDataByRowAndCol(row, static_cast<std::int32_t>(c));
    return "";
}

}  // namespace Engine
