#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/Singleton.h"
#include "game/config/TableEnums.h"
#include "game/rules/EquipData.h"

namespace grove {

struct EquipTemplate;

// What changed, for the change callbacks.
enum class CallBackType : int { Add = 0, Change = 1, Remove = 2, Use = 3 };

// The equipment inventory: the owned items, the item worn per kind, the blueprint counters and
// the rules of upgrading, merging and salvaging. Every change is written to the store at once;
// a change that touches several items is one write of the item list, so stopping the game at any
// moment neither loses nor doubles an item.
class EquipManager : public Singleton<EquipManager> {
  public:
    ENGINE_CLONEABLE(EquipManager)
    EquipManager() = default;
    EquipManager(const EquipManager& other) : Singleton(other) {}

    using Item = std::shared_ptr<EquipData>;
    using Callback = std::function<void(CallBackType)>;

    static constexpr const char* str_EquipList = "EquipList";
    static constexpr const char* str_UseingEquipList = "UseingEquipList";
    static constexpr const char* str_InstanceIDMax = "InstanceIDMax";

    // Every owned item in creation order.
    std::vector<Item> lis_EquipDatas;
    // The worn item per kind; an entry may hold no item.
    std::map<EquipType, Item> dic_UseingEquipDatas;

    void Awake() override;

    // ---- inventory
    // Null (and logged) for a missing template or a level or quality out of range.
    Item AddEquip(const std::shared_ptr<EquipTemplate>& temp, int level, int quality, int count);
    void RemoveEquip(double instanceId);
    void ChangeEquipToLevel(double instanceId, int level);
    void ChangeEquipToQuality(double instanceId, int quality);
    const std::vector<Item>& GetEquipAll() const { return lis_EquipDatas; }
    bool GetEquipByInstanceID(double instanceId, Item& out) const;
    std::vector<Item> GetEquipByKey(std::string_view key) const;
    std::vector<Item> GetEquipByType(EquipType type) const;
    int GetEquipMaxLevelByType(EquipType type) const;
    // A copy of the list in display order.
    std::vector<Item> SortedEquips() const;

    // ---- worn slots
    void UseEquipItem(const Item& d);
    void CancelUseEquipItem(EquipType type);
    bool GetUseingEquipItem(EquipType type, double& instanceID) const;
    bool GetUseingEquipItem(EquipType type, Item& out) const;
    bool IsUseing(const EquipData& d) const;
    int UseingCount() const;

    // ---- blueprints (the archive family Draw, by kind name)
    static void AddDrawing(EquipType type, int count);
    static bool UseDrawing(EquipType type, int count);
    static int GetDrawingCount(EquipType type);

    // ---- rules
    // The level cap of a quality: 10, 20, ... 50.
    static int LevelCap(int quality);
    // Qualities run from 0 to one below the number of quality coefficients.
    static int QualityCount();
    // The player level from which the equipment screen opens and blueprints drop: the first level
    // whose reward lists an item.
    static int UnlockLevel();
    // Gold held, and whether it covers an amount (the counter when it exists, else the store).
    static bool CompareTheSize(int gold);
    // One level now: below the cap, 100 x level gold and 2 x level blueprints held.
    static bool CanUpgrade(const EquipData& d);
    bool UpgradeEquip(double instanceId);
    // As many levels as the gold and blueprints pay for at once.
    bool UpgradeEquipToMax(double instanceId);
    // Three different items of one kind and quality (the first leads) become one of the next
    // quality; the id of the result, or 0 when the merge is refused (also at the top quality).
    double MergeNextQuality(double lead, double second, double third);
    // Gold and blueprints that salvaging returns: everything the levels above 1 cost.
    static int SalvageGold(int level);
    static int SalvageDrawing(int level);
    bool SalvageEquip(double instanceId);

    // ---- notifications. A callback with an owner is dropped once the owner is gone.
    static engine::ListenerKey AddCallback(Callback cb, engine::Object* owner = nullptr);
    static engine::ListenerKey AddCallback(EquipType type, Callback cb, engine::Object* owner = nullptr);
    static engine::ListenerKey AddCallback(double instanceID, Callback cb, engine::Object* owner = nullptr);
    static engine::ListenerKey AddCallback(const std::string& key, Callback cb,
                                           engine::Object* owner = nullptr);
    static void RemoveCallback(const engine::ListenerKey& cb);
    static void RemoveCallback(const std::string& key, const engine::ListenerKey& cb);
    static void DoCallback(EquipType type, CallBackType t);
    static void DoCallback(double instanceID, CallBackType t);
    static void DoCallback(const std::string& key, CallBackType t);
    // The key under which an instance id's callbacks are kept ("7" for id 7).
    static std::string IdKey(double instanceID);

    void SaveEquipList() const;
    void SaveUseEquipList() const;
    // Reads both lists again from the store (what creating the manager does).
    void Load();

    // Debug hook: logs the inventory's size.
    void LogErrorCount();

  private:
    struct Entry {
        engine::ListenerKey key;
        Callback fn;
        engine::Ref<engine::Object> owner;
        bool owned = false;
    };
    static std::vector<Entry>& AllCallbacks();
    static std::map<std::string, std::vector<Entry>>& KeyCallbacks();
    static void Run(std::vector<Entry>& list, CallBackType t);
    static engine::ListenerKey Push(std::vector<Entry>& list, Callback cb, engine::Object* owner);

    double NextInstanceID() const;
    Item Find(double instanceId) const;
    void SpendAndLevel(EquipData& d, int gold, int drawing, int level);
};

}  // namespace grove
