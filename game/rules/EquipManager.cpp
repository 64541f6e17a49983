/*
 * Keeps the player's equipment in memory and in the store, and applies the rules for wearing,
 * levelling, merging and salvaging it. Items are shared pointers: the inventory list and the worn
 * slots refer to the same objects, so a change to an item shows in both. A changing method checks
 * its input, alters the objects, saves the affected list and then runs the callbacks, so listeners
 * find the new state already in place. Gold and blueprints live outside this class, in the
 * currency counter or store and in the archive. Load has to run before the inventory is used, and
 * Awake does that.
 */
#include "game/rules/EquipManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/audio/SoundManager.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtilsStore.h"
#include "game/config/EquipTemplate.h"
#include "game/config/GameSetting.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/rules/Equation.h"
#include "game/rules/GameManager.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/save/LargeNumberController.h"

namespace grove {
namespace {

// Gold through the live counter, or through the stored amount while no counter exists.
std::string GoldKey() {
    return EnumString(LargeNumberType::Gold);
}

bool HasGold(int amount) {
    // The live counter answers with a yes or no, while the stored path yields a comparison result
    // in which zero or above means the amount is covered.
    if (CurrencyLargeNumber* counter = CurrencyLargeNumber::Instance(LargeNumberType::Gold))
        return counter->CompareTheSize(amount);
    return LargeNumberController::CompareTheSize(LargeNumberController::PlayerPrefsGet(GoldKey()), amount) >=
           0;
}

// Takes a signed amount: the sign picks adding or spending and the delta carries only the size, so
// -300 spends 300. It does not check that the gold suffices; the upgrade methods do so through
// HasGold before they get here.
void ChangeGold(int amount) {
    if (amount == 0) return;
    Scientific delta = LargeNumberController::ToScientificCountForTemp(std::to_string(std::abs(amount)));
    if (CurrencyLargeNumber* counter = CurrencyLargeNumber::Instance(LargeNumberType::Gold)) {
        if (amount > 0)
            counter->Add(delta);
        else
            counter->Use(delta);
        return;
    }
    // Without a counter the balance has to be read, changed and written back here.
    Scientific saved = LargeNumberController::PlayerPrefsGet(GoldKey());
    if (amount > 0)
        LargeNumberController::AddBalance(saved, delta);
    else
        LargeNumberController::SubBalance(saved, delta);
    LargeNumberController::PlayerPrefsSet(saved, GoldKey());
    GamePlayerPrefs::Save();
}

void PlayUpgradeSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("upgrade");
}

}  // namespace

// ---- loading and saving

void EquipManager::Awake() {
    // Loading comes first, so the level source registered next already finds the list filled. That
    // source holds a Ref to the manager and answers 0 once the manager is gone.
    Load();
    // The equipment achievement series measure the best level owned of each kind, and their
    // page hears of every inventory change.
    TaskProgress::SetEquipLevelSource([self = engine::Ref<EquipManager>(this)](EquipType kind) {
        return self ? self->GetEquipMaxLevelByType(kind) : 0;
    });
    AddCallback([](CallBackType) { TaskProgress::DoCallback(TaskPageType::TaskAchievements); }, this);
}

// Clearing both containers first makes a repeated call replace the state instead of adding to it.
// Pointers obtained before a reload no longer belong to the inventory, and UseEquipItem refuses
// them.
void EquipManager::Load() {
    lis_EquipDatas.clear();
    dic_UseingEquipDatas.clear();
    double idMax = GamePlayerPrefs::GetDouble(str_InstanceIDMax, 0);
    double seenMax = 0;
    // Collects the ids met so far, so the first item with an id wins and later ones are dropped.
    // An id is entered before quality and level are checked, so an item dropped for those still
    // blocks a later one with the same id.
    std::set<double> ids;
    for (EquipData& d : SKUtils::JsonLoadList<EquipData>(str_EquipList)) {
        std::string why;
        if (!d.tempData())
            why = "no equipment row";
        else if (!(d.instanceID > 0) || !ids.insert(d.instanceID).second)
            why = "a missing or repeated id";
        else if (d.quality < 0 || d.quality >= QualityCount())
            why = "quality " + std::to_string(d.quality) + " out of range";
        else if (d.level < 1 || d.level > LevelCap(d.quality))
            why = "level " + std::to_string(d.level) + " out of range";
        // A rejected entry is only skipped here; it leaves the store when the next SaveEquipList
        // writes the shorter list.
        if (!why.empty()) {
            engine::Log::Error("EquipManager: the stored item " + d.key + " is left out: " + why);
            continue;
        }
        seenMax = std::max(seenMax, d.instanceID);
        lis_EquipDatas.push_back(std::make_shared<EquipData>(d));
    }
    // Ids are never reused, even when the counter was lost.
    if (seenMax > idMax) GamePlayerPrefs::SetDouble(str_InstanceIDMax, seenMax);
    // Worn ids are resolved against the items just accepted, so this must follow the loop above.
    // Ids without an item are skipped, and when two worn items share a kind the first one keeps
    // the slot.
    for (double id : SKUtils::JsonLoadList<double>(str_UseingEquipList)) {
        Item d = Find(id);
        if (!d) continue;
        Item& slot = dic_UseingEquipDatas[d->equipType()];
        if (!slot) slot = d;
    }
}

// Writes the whole list by value, since the pointers themselves cannot be stored.
void EquipManager::SaveEquipList() const {
    std::vector<EquipData> list;
    list.reserve(lis_EquipDatas.size());
    for (const Item& d : lis_EquipDatas) list.push_back(*d);
    SKUtils::JsonSave(str_EquipList, list);
    GamePlayerPrefs::Save();
}

void EquipManager::SaveUseEquipList() const {
    // Only ids are written, without their kinds, because Load gets the slot back from each item's
    // own kind. Empty slots are left out.
    std::vector<double> ids;
    for (const auto& [type, d] : dic_UseingEquipDatas)
        if (d) ids.push_back(d->instanceID);
    SKUtils::JsonSave(str_UseingEquipList, ids);
    GamePlayerPrefs::Save();
}

// Takes the higher of the stored counter and the ids in use, plus one: a counter of 7 and an item
// with id 9 give 10. The const covers the members only, as the call does write to the store.
double EquipManager::NextInstanceID() const {
    double id = GamePlayerPrefs::GetDouble(str_InstanceIDMax, 0) + 1;
    for (const Item& d : lis_EquipDatas) id = std::max(id, d->instanceID + 1);
    // Written before the item, so a stop in between skips an id but never repeats one.
    GamePlayerPrefs::SetDouble(str_InstanceIDMax, id);
    return id;
}

// ---- inventory

EquipManager::Item EquipManager::AddEquip(const std::shared_ptr<EquipTemplate>& temp, int level, int quality,
                                          int count) {
    if (!temp) {
        engine::Log::Error("EquipManager: no equipment row for a new item");
        return nullptr;
    }
    // The cap depends on the quality, so level 15 is refused at quality 0 (cap 10) and accepted at
    // quality 1 (cap 20). Load applies the same limits, so an item let through here survives a
    // reload.
    if (quality < 0 || quality >= QualityCount() || level < 1 || level > LevelCap(quality)) {
        engine::Log::Error("EquipManager: no item " + temp->key + " of level " + std::to_string(level) +
                           " and quality " + std::to_string(quality));
        return nullptr;
    }
    auto d = std::make_shared<EquipData>();
    d->key = temp->key;
    d->instanceID = NextInstanceID();
    d->level = level;
    d->quality = quality;
    d->count = count;
    lis_EquipDatas.push_back(d);
    SaveEquipList();
    DoCallback(d->instanceID, CallBackType::Add);
    return d;
}

void EquipManager::RemoveEquip(double instanceId) {
    auto it = std::find_if(lis_EquipDatas.begin(), lis_EquipDatas.end(),
                           [&](const Item& d) { return d->instanceID == instanceId; });
    if (it == lis_EquipDatas.end()) return;
    // This copy of the pointer keeps the item alive after the erase, as its kind is still needed
    // for the slot and the last callback.
    Item d = *it;
    lis_EquipDatas.erase(it);
    SaveEquipList();
    // A removed item is taken off too, so no slot keeps an item that is gone.
    auto slot = dic_UseingEquipDatas.find(d->equipType());
    bool wasWorn = slot != dic_UseingEquipDatas.end() && slot->second == d;
    if (wasWorn) {
        slot->second = nullptr;
        SaveUseEquipList();
    }
    DoCallback(instanceId, CallBackType::Remove);
    // Listeners on the kind are told separately, since the removal above was announced under the
    // item's id.
    if (wasWorn) DoCallback(EnumString(d->equipType()), CallBackType::Use);
}

// Sets the level without charging anything. SpendAndLevel and SalvageEquip do the paying or
// refunding around it and rely on its saving and notifying.
void EquipManager::ChangeEquipToLevel(double instanceId, int level) {
    Item d = Find(instanceId);
    if (!d) return;
    if (level < 1 || level > LevelCap(d->quality)) {
        engine::Log::Error("EquipManager: level " + std::to_string(level) + " is out of range for " + d->key);
        return;
    }
    d->level = level;
    SaveEquipList();
    DoCallback(instanceId, CallBackType::Change);
}

void EquipManager::ChangeEquipToQuality(double instanceId, int quality) {
    Item d = Find(instanceId);
    if (!d) return;
    if (quality < 0 || quality >= QualityCount()) {
        engine::Log::Error("EquipManager: quality " + std::to_string(quality) + " is out of range for " +
                           d->key);
        return;
    }
    d->quality = quality;
    SaveEquipList();
    DoCallback(instanceId, CallBackType::Change);
}

EquipManager::Item EquipManager::Find(double instanceId) const {
    for (const Item& d : lis_EquipDatas)
        if (d->instanceID == instanceId) return d;
    return nullptr;
}

bool EquipManager::GetEquipByInstanceID(double instanceId, Item& out) const {
    out = Find(instanceId);
    return out != nullptr;
}

std::vector<EquipManager::Item> EquipManager::GetEquipByKey(std::string_view key) const {
    std::vector<Item> out;
    for (const Item& d : lis_EquipDatas)
        if (d->key == key) out.push_back(d);
    return out;
}

std::vector<EquipManager::Item> EquipManager::GetEquipByType(EquipType type) const {
    std::vector<Item> out;
    for (const Item& d : lis_EquipDatas)
        if (d->equipType() == type) out.push_back(d);
    return out;
}

// Owned items have at least level 1, so 0 means that none of this kind is owned. The achievement
// series read this through the source set in Awake.
int EquipManager::GetEquipMaxLevelByType(EquipType type) const {
    int best = 0;
    for (const Item& d : lis_EquipDatas)
        if (d->equipType() == type) best = std::max(best, d->level);
    return best;
}

std::vector<EquipManager::Item> EquipManager::SortedEquips() const {
    std::vector<Item> out = lis_EquipDatas;
    // A stable sort leaves items equal in kind, quality and level in creation order, so they do
    // not swap places between calls.
    std::stable_sort(out.begin(), out.end(),
                     [](const Item& a, const Item& b) { return EquipDisplayBefore(*a, *b); });
    return out;
}

// ---- worn slots

void EquipManager::UseEquipItem(const Item& d) {
    // Compares pointers, not ids: a copy of an owned item is refused, because a slot must share
    // its object with the inventory for level and quality changes to reach it.
    if (!d || Find(d->instanceID) != d) return;
    EquipType type = d->equipType();
    if (type == EquipType::None) return;
    // Overwrites whatever was worn in this slot; the single Use callback for the kind stands for
    // both the item taken off and the one put on.
    dic_UseingEquipDatas[type] = d;
    SaveUseEquipList();
    DoCallback(EnumString(type), CallBackType::Use);
}

void EquipManager::CancelUseEquipItem(EquipType type) {
    auto it = dic_UseingEquipDatas.find(type);
    if (it == dic_UseingEquipDatas.end() || !it->second) return;
    // The entry stays in the map with a null pointer, which is why readers of the map test the
    // pointer as well as the key.
    it->second = nullptr;
    SaveUseEquipList();
    DoCallback(EnumString(type), CallBackType::Use);
}

bool EquipManager::GetUseingEquipItem(EquipType type, double& instanceID) const {
    Item d;
    bool worn = GetUseingEquipItem(type, d);
    // Stands for an empty slot; accepted ids are above 0, so -1 cannot be mistaken for an item.
    instanceID = worn ? d->instanceID : -1;
    return worn;
}

bool EquipManager::GetUseingEquipItem(EquipType type, Item& out) const {
    auto it = dic_UseingEquipDatas.find(type);
    out = it == dic_UseingEquipDatas.end() ? nullptr : it->second;
    return out != nullptr;
}

// Matches by id, so a copy of the worn item also counts as worn, unlike in UseEquipItem.
bool EquipManager::IsUseing(const EquipData& d) const {
    Item worn;
    return GetUseingEquipItem(d.equipType(), worn) && worn->instanceID == d.instanceID;
}

int EquipManager::UseingCount() const {
    int n = 0;
    for (const auto& [type, d] : dic_UseingEquipDatas)
        if (d) ++n;
    return n;
}

// ---- blueprints

void EquipManager::AddDrawing(EquipType type, int count) {
    if (type == EquipType::None || type == EquipType::Quantity || count <= 0) {
        engine::Log::Error("EquipManager: no blueprints of that kind to add");
        return;
    }
    Archives::AddArchiveCount(ArchivesType::Draw, EnumName(type), count, "null");
}

// Takes the full count or nothing. A count of 0 succeeds without touching the archive.
bool EquipManager::UseDrawing(EquipType type, int count) {
    if (type == EquipType::None || count < 0 || GetDrawingCount(type) < count) return false;
    if (count > 0) Archives::ExpendArchiveItem(ArchivesType::Draw, EnumName(type), count, "null");
    return true;
}

int EquipManager::GetDrawingCount(EquipType type) {
    if (type == EquipType::None || type == EquipType::Quantity) return 0;
    return Archives::GetArchiveCount(ArchivesType::Draw, EnumName(type), 0);
}

// ---- rules

int EquipManager::LevelCap(int quality) {
    return quality * 10 + 10;
}

int EquipManager::QualityCount() {
    return static_cast<int>(GameSetting::Instance().lis_QualityCoefficient.size());
}

int EquipManager::UnlockLevel() {
    // Takes the first matching row in table order, skipping null rows; without a match the screen
    // is open from level 1.
    for (const auto& row : GameManager::PlayerLevelTemps())
        if (row && !row->equipKey.empty()) return row->i_PlayerLevel;
    return 1;
}

bool EquipManager::CompareTheSize(int gold) {
    return HasGold(gold);
}

// The price is looked up with the current level, so an item at level 3 needs 300 gold and 6
// blueprints to reach 4.
bool EquipManager::CanUpgrade(const EquipData& d) {
    EquipType type = d.equipType();
    return type != EquipType::None && d.level < LevelCap(d.quality) &&
           HasGold(Equation::UpgradeEquipNeedGold(type, d.level)) &&
           GetDrawingCount(type) >= Equation::UpgradeEquipNeedDrawing(type, d.level);
}

void EquipManager::SpendAndLevel(EquipData& d, int gold, int drawing, int level) {
    // One transaction: a kill keeps the price and the level together or neither.
    engine::PlayerPrefs::Transaction transaction;
    // The blueprints go first because this is the step that can refuse; on a refusal neither gold
    // nor level has changed. The gold must have been checked by the caller.
    if (!UseDrawing(d.equipType(), drawing)) return;
    ChangeGold(-gold);
    ChangeEquipToLevel(d.instanceID, level);
}

bool EquipManager::UpgradeEquip(double instanceId) {
    Item d = Find(instanceId);
    if (!d || !CanUpgrade(*d)) return false;
    EquipType type = d->equipType();
    // The prices are worked out before the call, while d still has its old level.
    SpendAndLevel(*d, Equation::UpgradeEquipNeedGold(type, d->level),
                  Equation::UpgradeEquipNeedDrawing(type, d->level), d->level + 1);
    TaskProgress::AddTaskProgress(TaskDailiesType::UpgradeEquip, 1);
    PlayUpgradeSound();
    return true;
}

// CanUpgrade guarantees that the first pass of the loop succeeds, so at least one level is gained.
// The loop only adds up prices; a single SpendAndLevel then pays the total and writes the final
// level.
bool EquipManager::UpgradeEquipToMax(double instanceId) {
    Item d = Find(instanceId);
    if (!d || !CanUpgrade(*d)) return false;
    EquipType type = d->equipType();
    int level = d->level;
    int64_t gold = 0;
    int drawing = 0;
    int held = GetDrawingCount(type);
    while (level < LevelCap(d->quality)) {
        // Both sums are tried as running totals and kept only if the holdings cover them. From
        // level 1 with 600 gold and 12 blueprints, the totals run 100 and 2, 300 and 6, 600 and
        // 12; the next, 1000 and 20, is too much, so the item ends at level 4.
        int64_t g = gold + Equation::UpgradeEquipNeedGold(type, level);
        int b = drawing + Equation::UpgradeEquipNeedDrawing(type, level);
        // The range test stands before the cast, so a total beyond int ends the loop instead of
        // wrapping.
        if (g > INT32_MAX || !HasGold(static_cast<int>(g)) || held < b) break;
        gold = g;
        drawing = b;
        ++level;
    }
    SpendAndLevel(*d, static_cast<int>(gold), drawing, level);
    TaskProgress::AddTaskProgress(TaskDailiesType::UpgradeEquip, level);
    PlayUpgradeSound();
    return true;
}

// All refusals come before the first change, so a merge that returns 0 leaves the inventory as it
// was.
double EquipManager::MergeNextQuality(double lead, double second, double third) {
    Item items[3] = {Find(lead), Find(second), Find(third)};
    for (const Item& d : items)
        if (!d) return 0;
    // Without this, one item given twice would count as two inputs.
    if (lead == second || lead == third || second == third) return 0;
    EquipType type = items[0]->equipType();
    int quality = items[0]->quality;
    for (const Item& d : items)
        if (d->equipType() != type || d->quality != quality) return 0;
    if (quality + 1 >= QualityCount()) {
        engine::Log::Warning("EquipManager: " + items[0]->key + " is at the top quality and does not merge");
        return 0;
    }
    Item worn;
    GetUseingEquipItem(type, worn);
    // A worn input becomes the result itself: it keeps its id, key, level and slot, so the worn
    // list needs no rewrite.
    Item keep;
    for (const Item& d : items)
        if (d == worn) keep = d;
    std::vector<double> removed;
    if (!keep) {
        // With no worn input a new item is made, with the key of the lead and the best level of
        // the three: 4, 9 and 6 give 9.
        int level = std::max({items[0]->level, items[1]->level, items[2]->level});
        keep = std::make_shared<EquipData>();
        keep->key = items[0]->key;
        keep->instanceID = NextInstanceID();
        keep->level = level;
        keep->count = 1;
    }
    // The level stays valid, since the cap rises by 10 with each quality.
    keep->quality = quality + 1;
    // One write of the list takes the inputs out and puts the result in.
    for (const Item& d : items)
        if (d != keep) {
            removed.push_back(d->instanceID);
            // Erases by pointer; the items array still holds the object, so it lives until the
            // method returns.
            std::erase(lis_EquipDatas, d);
        }
    // A worn result is still in the list and is announced as a change, while a new one is appended
    // and announced as an addition.
    bool added = Find(keep->instanceID) == nullptr;
    if (added) lis_EquipDatas.push_back(keep);
    SaveEquipList();
    for (double id : removed) DoCallback(id, CallBackType::Remove);
    DoCallback(keep->instanceID, added ? CallBackType::Add : CallBackType::Change);
    return keep->instanceID;
}

// Closed sum of UpgradeEquipNeedGold over the steps below level: level 4 returns 50 x 4 x 3 = 600,
// which is 100 + 200 + 300.
int EquipManager::SalvageGold(int level) {
    return level > 1 ? 50 * level * (level - 1) : 0;
}

// The same sum for blueprints: level 4 returns 12, which is 2 + 4 + 6.
int EquipManager::SalvageDrawing(int level) {
    return level > 1 ? level * (level - 1) : 0;
}

// Resets the item to level 1 and refunds its levels; the item stays in the inventory with its
// quality. An item already at level 1 counts as done and causes no writes or callbacks.
bool EquipManager::SalvageEquip(double instanceId) {
    Item d = Find(instanceId);
    if (!d) return false;
    // Read before the reset, because d is the inventory's own object and ChangeEquipToLevel
    // overwrites its level.
    int level = d->level;
    if (level <= 1) return true;
    // One transaction: a kill keeps the reset level and the refund together or neither.
    engine::PlayerPrefs::Transaction transaction;
    ChangeEquipToLevel(instanceId, 1);
    AddDrawing(d->equipType(), SalvageDrawing(level));
    ChangeGold(SalvageGold(level));
    return true;
}

// ---- notifications

std::vector<EquipManager::Entry>& EquipManager::AllCallbacks() {
    static std::vector<Entry> list;
    static bool registered = false;
    // The flag adds the reset hook only once. A reset empties the list but leaves the hook
    // registered, so the flag must stay set.
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { list.clear(); });
    }
    return list;
}

std::map<std::string, std::vector<EquipManager::Entry>>& EquipManager::KeyCallbacks() {
    static std::map<std::string, std::vector<Entry>> map;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { map.clear(); });
    }
    return map;
}

engine::ListenerKey EquipManager::Push(std::vector<Entry>& list, Callback cb, engine::Object* owner) {
    // The last field records whether an owner was given, since an empty Ref alone cannot tell a
    // callback without an owner from one whose owner is gone.
    Entry e{engine::ListenerKey::Token(), std::move(cb), engine::Ref<engine::Object>(owner),
            owner != nullptr};
    list.push_back(e);
    return e.key;
}

engine::ListenerKey EquipManager::AddCallback(Callback cb, engine::Object* owner) {
    return Push(AllCallbacks(), std::move(cb), owner);
}

engine::ListenerKey EquipManager::AddCallback(EquipType type, Callback cb, engine::Object* owner) {
    return AddCallback(EnumString(type), std::move(cb), owner);
}

engine::ListenerKey EquipManager::AddCallback(double instanceID, Callback cb, engine::Object* owner) {
    return AddCallback(IdKey(instanceID), std::move(cb), owner);
}

engine::ListenerKey EquipManager::AddCallback(const std::string& key, Callback cb, engine::Object* owner) {
    return Push(KeyCallbacks()[key], std::move(cb), owner);
}

// Searches only the general list; a callback added under a kind, id or key must be removed with
// the same key through the other overload.
void EquipManager::RemoveCallback(const engine::ListenerKey& cb) {
    std::erase_if(AllCallbacks(), [&](const Entry& e) { return e.key == cb; });
}

void EquipManager::RemoveCallback(const std::string& key, const engine::ListenerKey& cb) {
    auto it = KeyCallbacks().find(key);
    // An emptied list stays in the map, so a Run still working on it keeps a valid reference.
    if (it != KeyCallbacks().end()) std::erase_if(it->second, [&](const Entry& e) { return e.key == cb; });
}

// Registration and notification both build the key here, so the same id leads to the same list.
std::string EquipManager::IdKey(double instanceID) {
    return GamePlayerPrefs::DoubleToString(instanceID);
}

void EquipManager::Run(std::vector<Entry>& list, CallBackType t) {
    // A copy runs, so callbacks may add or remove callbacks meanwhile.
    std::vector<Entry> snapshot = list;
    std::vector<engine::ListenerKey> dead;
    for (const Entry& e : snapshot) {
        // Entries with a vanished owner are not called, only marked for removal. An entry removed
        // by an earlier callback in this run is still called once, because the snapshot holds it.
        if (e.owned && !e.owner.get()) {
            dead.push_back(e.key);
            continue;
        }
        // A throwing callback is logged and dropped, and the remaining ones still run.
        try {
            e.fn(t);
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("回调报错：") + (e.owner.get() ? e.owner->name() : "") + " " +
                               ex.what());
            dead.push_back(e.key);
        } catch (...) {
            engine::Log::Error(std::string("回调报错：") + (e.owner.get() ? e.owner->name() : ""));
            dead.push_back(e.key);
        }
    }
    // Removal goes by key, not position, since the callbacks may have changed the list meanwhile.
    for (const auto& key : dead) std::erase_if(list, [&](const Entry& e) { return e.key == key; });
}

// Runs the listeners of this key first and then the general ones, which get only the type of
// change and not the key.
void EquipManager::DoCallback(const std::string& key, CallBackType t) {
    auto it = KeyCallbacks().find(key);
    if (it != KeyCallbacks().end()) Run(it->second, t);
    Run(AllCallbacks(), t);
}

void EquipManager::DoCallback(EquipType type, CallBackType t) {
    DoCallback(EnumString(type), t);
}

void EquipManager::DoCallback(double instanceID, CallBackType t) {
    DoCallback(IdKey(instanceID), t);
}

void EquipManager::LogErrorCount() {
    engine::Log::Info("EquipManager: " + std::to_string(lis_EquipDatas.size()) + " items, " +
                      std::to_string(UseingCount()) + " worn");
}

}  // namespace grove
