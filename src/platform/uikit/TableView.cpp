/*
 * Caches the data source's row texts and turns touches into selections, checked against that
 * cache, so no row can be chosen before reloadData has filled it.
 */
#include "platform/uikit/TableView.h"

#include <cmath>

namespace platform::uikit {

void TableView::setDataSource(std::function<int32_t()> rowCount, std::function<std::u16string(int32_t)> rowText) {
    rowCount_ = std::move(rowCount);
    rowText_ = std::move(rowText);
}

void TableView::reloadData() {
    rows_.clear();
    if (!rowCount_ || !rowText_) return;
    const int32_t count = rowCount_();
    for (int32_t row = 0; row < count; ++row) rows_.push_back(rowText_(row));
}

void TableView::selectRow(int32_t row) {
    if (row < 0 || row >= static_cast<int32_t>(rows_.size())) return;
    selected_ = row;
    if (didSelect_) {
        // Runs a copy, so the callback may replace didSelect_ while it executes.
        const std::function<void(int32_t)> selected = didSelect_;
        selected(row);
    }
}

void TableView::touchedAt(Point point) {
    if (!(rowHeight_ > 0)) return;
    // With 44-point rows and a frame at y 100, a touch at y 190 gives floor(90 / 44) = 2, the
    // third row.
    const double row = std::floor((point.y - frame().y) / rowHeight_);
    if (row >= 0 && row < static_cast<double>(rows_.size())) selectRow(static_cast<int32_t>(row));
}

}  // namespace platform::uikit
