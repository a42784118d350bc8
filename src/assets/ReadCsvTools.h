#pragma once
// Comma-separated tables cut into cells: rows end at any carriage return or line feed
// (empty lines dropped), cells at every comma (no quoting: quotes are cell text).
// Data rows are counted from the data row given to the constructor; an empty cell reads
// as "0", a cell outside the table as "".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ReadCsvTools {
public:
    // loadKind != 0: `pathOrText` is the table text; 0: a built-in text resource path.
    // Row numbers count from 1.
    ReadCsvTools(const std::string& pathOrText, std::int32_t headRow, std::int32_t dataRow, std::int32_t loadKind);

    void LoadCsvByData(std::string_view text);
    void LoadCvs(const std::string& path);

    std::int32_t GetRowsCount() const { return m_count; }
    std::int32_t GetColumnCount() const { return m_colCount; }
    std::string GetDataByRowAndCol(std::int32_t row, std::int32_t col) const;
    std::string GetDataByRowAndName(std::int32_t row, std::string_view name) const;

    // Cells are views into m_text, which copies of the table share and never change.
    std::vector<std::vector<std::string_view>> m_strArray;
    std::shared_ptr<const std::string> m_text;
    std::int32_t m_headIndex = 0;
    std::int32_t m_dataIndex = 0;
    std::string m_path;
    std::int32_t m_count = 0;
    std::int32_t m_colCount = 0;
};

}  // namespace Engine
