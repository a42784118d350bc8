#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct CraftDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string Item;
    std::string Materials;
    std::int32_t PlayerLevel = 0;
    std::int32_t Limit = 0;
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

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Item: {},Materials: {},PlayerLevel: {},Limit: {},Placable: {},Eatable: {},HasTabletop: {},CanPlace: {},WallDecor: {},IsRug: {},Description: {},Effect: {},HorizontalSize: {},TableSize: {},Offsets: {},Zoom: {}", ID, Item_ID, Item, Materials, PlayerLevel, Limit, Placable, Eatable, HasTabletop, CanPlace, WallDecor, IsRug, Description, Effect, HorizontalSize, TableSize, Offsets, Zoom);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static CraftDataDefine fromJson(const nlohmann::json& j) {
        CraftDataDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.Item = j.value("Item", r.Item);
        r.Materials = j.value("Materials", r.Materials);
        r.PlayerLevel = j.value("PlayerLevel", r.PlayerLevel);
        r.Limit = j.value("Limit", r.Limit);
        r.Placable = j.value("Placable", r.Placable);
        r.Eatable = j.value("Eatable", r.Eatable);
        r.HasTabletop = j.value("HasTabletop", r.HasTabletop);
        r.CanPlace = j.value("CanPlace", r.CanPlace);
        r.WallDecor = j.value("WallDecor", r.WallDecor);
        r.IsRug = j.value("IsRug", r.IsRug);
        r.Description = j.value("Description", r.Description);
        r.Effect = j.value("Effect", r.Effect);
        r.HorizontalSize = j.value("HorizontalSize", r.HorizontalSize);
        r.TableSize = j.value("TableSize", r.TableSize);
        r.Offsets = j.value("Offsets", r.Offsets);
        r.Zoom = j.value("Zoom", r.Zoom);
        return r;
    }
};

}  // namespace gyro
