/*
 * Fills the player level records, checks that they form an unbroken sequence, and resolves the
 * equipment keys of a level into records on request.
 */
#include "game/config/PlayerLevelTemplate.h"

#include "engine/core/Log.h"
#include "game/config/EquipTemplate.h"
#include "game/config/TreeTemplate.h"

namespace grove {

void PlayerLevelTemplate::Read(const TableRow& row) {
    i_PlayerLevel = row.Int(1);
    i_Capacitylncreased = row.Int(2);
    i_NeedExp = row.Int(3);
    i_MapSize = row.Float(4);
    i_Gold = row.Text(5);
    unlockTree = row.Ref<TreeTemplate>(6, "unlockTree");
    // Kept as plain keys; EquipTemplates looks them up on each call, so parsing this column does
    // not touch the equipment table.
    equipKey = row.TextList(7);
    i_Boxkey = row.Int(8);
    TaskMaxCount = row.Int(9);
    TaskProb = row.Int(10);
    GoldTaskChance = row.Int(11);
}

void PlayerLevelTemplate::AfterParse() {
    int expected = 1;
    for (const Ptr& row : msData) {
        // The key is compared as text, so "01" is reported even when the level cell reads 1.
        if (row->key != std::to_string(expected) || row->i_PlayerLevel != expected)
            engine::Log::Error("PlayerLevelTemplate: row \"" + row->key + "\" (level " +
                               std::to_string(row->i_PlayerLevel) + ") where level " +
                               std::to_string(expected) + " was expected");
        // Continues from the level found, so one gap gives one message: for rows 1, 2, 4, 5 only
        // row 4 is reported.
        expected = row->i_PlayerLevel + 1;
    }
}

std::vector<std::shared_ptr<EquipTemplate>> PlayerLevelTemplate::EquipTemplates() const {
    std::vector<std::shared_ptr<EquipTemplate>> items;
    for (const std::string& equip : equipKey) {
        if (auto item = EquipTemplate::Tem(equip))
            items.push_back(std::move(item));
        else
            engine::Log::Error("PlayerLevelTemplate: the equipKey column names \"" + equip +
                               "\", which no EquipTemplate row has");
    }
    return items;
}

}  // namespace grove
