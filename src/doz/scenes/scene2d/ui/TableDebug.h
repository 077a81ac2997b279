#pragma once

#include <array>
#include <string_view>

#include "doz/utils/Enums.h"

namespace doz::scenes::scene2d::ui {

/// What a table's debug outlines show; Table::Debug. In its own header so that the stage can
/// name it without the table.
enum class TableDebug { none, all, table, cell, actor };

}  // namespace doz::scenes::scene2d::ui

template <>
struct doz::utils::EnumTraits<doz::scenes::scene2d::ui::TableDebug> {
    static constexpr std::string_view typeName = "Table.Debug";
    static constexpr std::array<std::string_view, 5> names{"none", "all", "table", "cell", "actor"};
};
