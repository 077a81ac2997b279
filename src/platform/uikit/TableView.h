#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/Subview.h"

namespace platform::uikit {

/// A list of one-line rows. The data source gives the row count and each row's text when the
/// list reloads; a touch on a row chooses it. Main thread only.
class TableView : public Subview {
public:
    explicit TableView(Rect frame) : Subview(frame) {}

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

    void setDataSource(std::function<int32_t()> rowCount, std::function<std::u16string(int32_t)> rowText);
    /// Told the chosen row.
    void setDidSelectRow(std::function<void(int32_t)> selected) { didSelect_ = std::move(selected); }

    /// Asks the data source again.
    void reloadData();
    /// The rows as last loaded.
    const std::vector<std::u16string>& rows() const { return rows_; }
    /// Chooses a row, as a touch on it does.
    void selectRow(int32_t row);
    /// The selected row, or -1.
    int32_t selectedRow() const { return selected_; }
    void deselectRow() { selected_ = -1; }

    void touchedAt(Point point) override;

private:
    double rowHeight_ = 44;
    bool scrollEnabled_ = true;
    std::function<int32_t()> rowCount_;
    std::function<std::u16string(int32_t)> rowText_;
    std::function<void(int32_t)> didSelect_;
    std::vector<std::u16string> rows_;
    int32_t selected_ = -1;
};

}  // namespace platform::uikit
