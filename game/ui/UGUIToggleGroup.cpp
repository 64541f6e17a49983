/*
 * Fills a row with toggles from the caller's factory and turns a toggle's change into an index for
 * listeners. SetToggleCount stores the count and factory, rebuilds the row and then selects one
 * item. Later changes arrive in OnToggleChanged, which reads the index back from the object's
 * name. The names given in Rebuild are therefore data: renaming an item changes the index it
 * reports.
 */
#include "game/ui/UGUIToggleGroup.h"

#include <charconv>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Toggle.h"

namespace grove {

void UGUIToggleGroup::Awake() {
    if (!sToggleGroup) sToggleGroup = gameObject()->GetComponent<engine::ToggleGroup>();
}

void UGUIToggleGroup::SetToggleCount(int count, int num, std::function<engine::GameObject*(int)> factory) {
    i_ToggleCount = count;
    mFun_InstantiateItem = std::move(factory);
    Rebuild();
    ActiveToggle(num);
}

void UGUIToggleGroup::Rebuild() {
    // Without a factory the existing row is left as it is, whatever the count.
    if (!mFun_InstantiateItem) return;
    for (auto& item : lis_Item)
        if (engine::Toggle* t = item.get()) {
            // Detached first, so the old item has left the row even if its destruction comes
            // later.
            t->transform()->SetParent(nullptr, false);
            engine::World::Destroy(t->gameObject());
        }
    lis_Item.clear();
    for (int a = 0; a < i_ToggleCount; ++a) {
        engine::GameObject* go = mFun_InstantiateItem(a);
        engine::Toggle* toggle = go ? go->GetComponent<engine::Toggle>() : nullptr;
        if (!toggle) continue;
        toggle->onValueChanged.Add(this, &UGUIToggleGroup::OnToggleChanged);
        if (engine::ToggleGroup* group = sToggleGroup.get()) toggle->SetGroup(group);
        go->SetName(std::to_string(a));
        go->transform()->SetParent(transform(), false);
        go->transform()->SetLocalScale(glm::vec3(1.0f));
        go->SetActive(true);
        lis_Item.emplace_back(toggle);
    }
}

void UGUIToggleGroup::ActiveToggle(int num) {
    for (auto& item : lis_Item)
        if (engine::Toggle* t = item.get()) t->SetIsOn(false);
    if (num >= 0 && num < static_cast<int>(lis_Item.size()))
        if (engine::Toggle* t = lis_Item[static_cast<size_t>(num)].get()) t->SetIsOn(true);
}

void UGUIToggleGroup::OnToggleChanged(bool isOn) {
    // The switch-off notices that ActiveToggle causes stop here, so listeners hear of choices
    // only.
    if (!isOn) return;
    for (auto& item : lis_Item) {
        engine::Toggle* t = item.get();
        if (!t || !t->gameObject()->activeInHierarchy() || !t->isOn()) continue;
        const std::string& name = t->gameObject()->name();
        int index = 0;
        // A name that does not start with a number raises nothing.
        if (std::from_chars(name.data(), name.data() + name.size(), index).ec == std::errc())
            ED_OnChangeToggle.Invoke(index);
    }
}

void UGUIToggleGroup::RemapRefs(const engine::CloneMap& map) {
    map.Remap(sToggleGroup);
    for (auto& item : lis_Item) map.Remap(item);
}

}  // namespace grove
