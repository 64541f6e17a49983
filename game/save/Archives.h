/*
 * Declares how counted progress is addressed, changed and watched. An ArchivesType picks the
 * family, an optional text key picks the item within it, and the EnumInfo tables supply the texts
 * for the enum values. The methods are static and share one map of listeners, keyed by event text,
 * so no object is needed to change a count or to hear of a change. Registering and announcing must
 * therefore build the same event key, or the listener is not reached.
 */
#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/base/Delegates.h"
#include "game/base/EnumInfo.h"
#include "game/base/Listener.h"

namespace grove {

// Families of counted progress. The member names are part of the stored keys and events.
enum class ArchivesType : int {
    // Each value is also the position of its text in EnumInfo<ArchivesType>::names: SignIn is 11
    // and names[11] is "SignIn". Add a new family after Guide as 20 and append its name there.
    // Placing one in the middle would shift the later values away from their names.
    Attribute_A = 0,
    Attribute_B = 1,
    Attribute_C = 2,
    TreeLevel = 3,
    PropCount = 4,
    Parts = 5,
    Equip = 6,
    TasksProgress = 7,
    BranchLevel = 8,
    PlayerLevel = 9,
    PlayerExp = 10,
    SignIn = 11,
    CharacterLevel = 12,
    Draw = 13,
    Gain = 14,
    SpeedEffect = 15,
    TaskAchievementsLevel = 16,
    Slider = 17,
    GetBox = 18,
    Guide = 19,
};

// An explicit specialisation has to be declared before the first use of EnumInfo<ArchivesType>, so
// it directly follows the enum.
template <>
struct EnumInfo<ArchivesType> {
    // The size is written out, so a name too many does not compile, but one too few does and
    // leaves an empty string_view in the last place. Raise the 20 together with the enum. The
    // texts also serve outside the archives: GameManager names the sign-in timer with
    // EnumString(ArchivesType::SignIn).
    static constexpr std::array<std::string_view, 20> names = {"Attribute_A",
                                                               "Attribute_B",
                                                               "Attribute_C",
                                                               "TreeLevel",
                                                               "PropCount",
                                                               "Parts",
                                                               "Equip",
                                                               "TasksProgress",
                                                               "BranchLevel",
                                                               "PlayerLevel",
                                                               "PlayerExp",
                                                               "SignIn",
                                                               "CharacterLevel",
                                                               "Draw",
                                                               "Gain",
                                                               "SpeedEffect",
                                                               "TaskAchievementsLevel",
                                                               "Slider",
                                                               "GetBox",
                                                               "Guide"};
    // Value 0 is a real family, Attribute_A, so a value-initialised ArchivesType already names one
    // and cannot stand for "not set".
    static constexpr bool hasNone = false;
};

// Slider is a member here (4) and in ArchivesType (17). Both enums are scoped, so the two neither
// clash nor convert into each other.
enum class ActionType : int { Finished = 0, Unfinished = 1, BeingUpdated = 2, Useing = 3, Slider = 4 };

template <>
struct EnumInfo<ActionType> {
    // In the order of the ActionType values, with the size written out as above: BeingUpdated is 2
    // and names[2] is "BeingUpdated".
    static constexpr std::array<std::string_view, 5> names = {"Finished", "Unfinished", "BeingUpdated",
                                                              "Useing", "Slider"};
    static constexpr bool hasNone = false;
};

enum class UnclockType : int { PassChapter = 0 };

// The game's counted progress: ints in the preference store under a family name and an item
// key (T-k, or T alone). Every change is flushed, announced to the family's listeners and then
// the item's, and reported to analytics. A listener that throws is logged and skipped.
class Archives {
  public:
    static constexpr int WeaponMaxLevel = 6;
    static constexpr const char* AppInit = "AppInit";
    static constexpr const char* Count = "";
    // Not the same text as the ActionType member of this name, whose entry in the names table is
    // "Useing" without a dash.
    static constexpr const char* Useing = "Use-";
    static constexpr const char* Sign = "Sign-";

    // Preference keys and event keys.
    static std::string Key(ArchivesType type);
    // Following the T-k form, the family Parts with the item key "7" gives "Parts-7", while the
    // overload without a key gives "Parts".
    static std::string Key(ArchivesType type, std::string_view key);

    static bool IsHaveArchive(ArchivesType archivesType, std::string_view key);
    static int GetArchiveCount(ArchivesType archivesType, std::string_view key, int defaultValue);
    static int GetArchiveCount(ArchivesType archivesType, int defaultValue);
    // Returns an owning string, so the result stays valid after the storage behind defaultKey is
    // gone.
    static std::string GetUseingArchiveItem(ArchivesType archivesType, std::string_view defaultKey);
    static std::string GetUseingArchiveItem(ArchivesType archivesType, ActionType action,
                                            std::string_view defaultKey);
    static std::string GetSignArchive(ArchivesType archivesType, ActionType action,
                                      std::string_view defaultKey);
    // The type of the last argument picks the overload: an int default gives an int back, a text
    // default gives a string.
    static int GetSignArchive(ArchivesType archivesType, ActionType action, int defaultKey);

    static void AddArchive(ArchivesType archivesType, std::string_view key, std::string_view from);
    static int AddArchiveCount(ArchivesType archivesType, std::string_view key, int add,
                               std::string_view from);
    // For a family counted as a whole, with no item key. An int in second place selects this
    // overload, a text the one above.
    static int AddArchiveCount(ArchivesType archivesType, int add, std::string_view from);
    // Stores `value` as the item's count, announced like a change by adding.
    static int SetArchiveCount(ArchivesType archivesType, std::string_view key, int value,
                               std::string_view from);
    static void ExpendArchiveItem(ArchivesType archivesType, std::string_view key, int times,
                                  std::string_view from);
    static void ExpendAllArchiveItem(ArchivesType archivesType);
    static void ExpendAllArchiveItem(ArchivesType archivesType, std::string_view key, std::string_view from);
    static void DeleteArchive(ArchivesType archivesType, std::string_view key);
    static bool UseArchiveItem(ArchivesType archivesType, std::string_view key);
    // ActionType is a scoped enum, so an action and a key passed in the wrong order do not
    // compile.
    static bool UseArchiveItem(ArchivesType archivesType, ActionType action, std::string_view key);
    static void CancelUseArchiveItem(ArchivesType archivesType, ActionType action);
    static void SignArchive(ArchivesType archivesType, ActionType action, std::string_view key);
    static void SignArchive(ArchivesType archivesType, ActionType action, int key);

    // The same listener added twice runs twice; removal takes its last occurrence.
    static engine::ListenerKey AddCallback(const std::string& event_key, Listener listener);
    // Listens to the whole family, while the overload with a key listens to one item. After a
    // change of one Parts item, a Parts listener runs, and so do those of that item, but not those
    // of another item.
    static engine::ListenerKey AddCallback(ArchivesType archivesType, Listener listener);
    static engine::ListenerKey AddCallback(ArchivesType archivesType, std::string_view key,
                                           Listener listener);
    // Needs the event key used for adding as well as the ListenerKey that AddCallback returned, so
    // the owner of a listener has to keep both.
    static void RemoveCallback(const std::string& event_key, const engine::ListenerKey& listener);
    static void RemoveCallback(ArchivesType archivesType, const engine::ListenerKey& listener);
    static void RemoveCallback(ArchivesType archivesType, std::string_view key,
                               const engine::ListenerKey& listener);
    static void DoCallback(const std::string& event_key);
    // Announces to the family's own listeners, without an item to name.
    static void DoCallback(ArchivesType archivesType);
    // The family's listeners first, then the item's.
    static void DoCallback(ArchivesType archivesType, std::string_view key);
    static void CleanAllEvent();
    static bool HasCallback(const std::string& event_key);

  private:
    // Handed out by reference, so adding, removing and calling work on the same map. Inserting a
    // key into a std::map leaves its other entries where they are, so an ED_Void being run does
    // not move when a listener registers for another event.
    static std::map<std::string, ED_Void>& dic_OnValueChangeCallback();
};

}  // namespace grove
