/*
 * Holds one craft row as plain values, with a table that ties each JSON key to the member it fills
 * and a one-line text form for output. The reader takes the key table from jsonFields and writes
 * through its member pointers, so the struct holds no parsing code. ToString then prints whatever
 * the members hold at that moment.
 */
#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct CraftDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string Item;
    // Kept as the raw text of the row, like the size and offset strings below; nothing in this
    // struct splits or checks it.
    std::string Materials;
    std::int32_t PlayerLevel = 0;
    std::int32_t Limit = 0;
    // This and the next five members are full integers, not bool, so values other than 0 and 1 are
    // kept as read.
    std::int32_t Placable = 0;
    std::int32_t Eatable = 0;
    std::int32_t HasTabletop = 0;
    std::int32_t CanPlace = 0;
    std::int32_t WallDecor = 0;
    std::int32_t IsRug = 0;
    std::string Description;
    std::string Effect;
    std::string HorizontalSize;
    std::string TableSize;
    std::string Offsets;
    double Zoom = 0.0;

    // Placeholders are filled by position, so the 18 labels and 18 arguments must stay in the same
    // order; swapping two integers would still compile and print under the wrong labels.
    std::string ToString() const {
        return fmt::format(
            "ID: {},Item_ID: {},Item: {},Materials: {},PlayerLevel: {},Limit: {},Placable: {},Eatable: {},HasTabletop: "
            "{},CanPlace: {},WallDecor: {},IsRug: {},Description: {},Effect: {},HorizontalSize: {},TableSize: {},Offsets: "
            "{},Zoom: {}",
            ID, Item_ID, Item, Materials, PlayerLevel, Limit, Placable, Eatable, HasTabletop, CanPlace, WallDecor, IsRug,
            Description, Effect, HorizontalSize, TableSize, Offsets, Zoom);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        // A tuple is used because the entries point to members of different types: integer, string
        // and double.
        return std::make_tuple(
            platform::json::field("ID", &CraftDataDefine::ID), platform::json::field("Item_ID", &CraftDataDefine::Item_ID),
            platform::json::field("Item", &CraftDataDefine::Item),
            platform::json::field("Materials", &CraftDataDefine::Materials),
            platform::json::field("PlayerLevel", &CraftDataDefine::PlayerLevel),
            platform::json::field("Limit", &CraftDataDefine::Limit),
            platform::json::field("Placable", &CraftDataDefine::Placable),
            platform::json::field("Eatable", &CraftDataDefine::Eatable),
            platform::json::field("HasTabletop", &CraftDataDefine::HasTabletop),
            platform::json::field("CanPlace", &CraftDataDefine::CanPlace),
            platform::json::field("WallDecor", &CraftDataDefine::WallDecor),
            platform::json::field("IsRug", &CraftDataDefine::IsRug),
            platform::json::field("Description", &CraftDataDefine::Description),
            platform::json::field("Effect", &CraftDataDefine::Effect),
            platform::json::field("HorizontalSize", &CraftDataDefine::HorizontalSize),
            platform::json::field("TableSize", &CraftDataDefine::TableSize),
            platform::json::field("Offsets", &CraftDataDefine::Offsets), platform::json::field("Zoom", &CraftDataDefine::Zoom));
    }
};

}  // namespace gyro
