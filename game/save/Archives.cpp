/*
 * Stores counts, the item in use and signs per archive family in GamePlayerPrefs, with change
 * events beside them. A count lives under the family key or, for one item, under family and item
 * joined by a dash. Apart from DeleteArchive, a method that changes a count writes it, saves, runs
 * listeners and then reports to AnalyseTools. Event keys are the same texts as the count keys, and
 * a change to an item also notifies listeners of its family. The in-use and sign entries are
 * written without Save or events.
 */
#include "game/save/Archives.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/KeyText.h"
#include "game/save/ClampedInt.h"
#include "game/services/AnalyseTools.h"

namespace grove {
namespace {

std::string UseKey(ArchivesType type) {
    return Archives::Useing + EnumString(type);
}
std::string UseKey(ArchivesType type, ActionType action) {
    return UseKey(type) + EnumString(action);
}
std::string SignKey(ArchivesType type, ActionType action) {
    return Archives::Sign + EnumString(type) + "-" + EnumString(action);
}

// Counts are never negative; the families read with a default of 1 are levels, never below 1.
int ReadCount(std::string_view key, int defaultValue) {
    // The default sets the lowest value allowed: 1 or more gives a floor of 1, 0 gives 0, and -1
    // gives -1, so a caller may pass a negative default to tell a missing count from a stored 0.
    int floor = defaultValue >= 1 ? 1 : std::min(defaultValue, 0);
    return GamePlayerPrefs::GetIntInRange(key, defaultValue, floor, std::numeric_limits<int>::max());
}

// A count's key: "family" or "family-item".
struct CountKey : KeyText {
    explicit CountKey(ArchivesType type) { Add(Archives::Count).Add(EnumName(type)); }
    CountKey(ArchivesType type, std::string_view item) : CountKey(type) { Add("-").Add(item); }
};

void Report(ArchivesType type, AnalyticsParams parameters) {
    AnalyseTools::Send(Archives::Key(type), parameters, false);
}

}  // namespace

std::map<std::string, ED_Void>& Archives::dic_OnValueChangeCallback() {
    static std::map<std::string, ED_Void> callbacks;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { callbacks.clear(); });
    }
    return callbacks;
}

std::string Archives::Key(ArchivesType type) {
    // Copied into a string because CountKey is a temporary and a bare string_view would dangle.
    return std::string(std::string_view(CountKey(type)));
}
std::string Archives::Key(ArchivesType type, std::string_view key) {
    return std::string(std::string_view(CountKey(type, key)));
}

// Having an item means a count above 0, so an item expended to 0 counts as not owned, just like
// one never stored.
bool Archives::IsHaveArchive(ArchivesType archivesType, std::string_view key) {
    return GamePlayerPrefs::GetInt(CountKey(archivesType, key), 0) > 0;
}

int Archives::GetArchiveCount(ArchivesType archivesType, std::string_view key, int defaultValue) {
    return ReadCount(CountKey(archivesType, key), defaultValue);
}

int Archives::GetArchiveCount(ArchivesType archivesType, int defaultValue) {
    return ReadCount(CountKey(archivesType), defaultValue);
}

std::string Archives::GetUseingArchiveItem(ArchivesType archivesType, std::string_view defaultKey) {
    return GamePlayerPrefs::GetString(UseKey(archivesType), defaultKey);
}

std::string Archives::GetUseingArchiveItem(ArchivesType archivesType, ActionType action,
                                           std::string_view defaultKey) {
    return GamePlayerPrefs::GetString(UseKey(archivesType, action), defaultKey);
}

std::string Archives::GetSignArchive(ArchivesType archivesType, ActionType action,
                                     std::string_view defaultKey) {
    return GamePlayerPrefs::GetString(SignKey(archivesType, action), defaultKey);
}

int Archives::GetSignArchive(ArchivesType archivesType, ActionType action, int defaultKey) {
    return GamePlayerPrefs::GetInt(SignKey(archivesType, action), defaultKey);
}

void Archives::AddArchive(ArchivesType archivesType, std::string_view key, std::string_view from) {
    // An owned item is left alone: a count of 3 is not pushed back to 1, and no second unlock is
    // reported.
    if (IsHaveArchive(archivesType, key)) return;
    GamePlayerPrefs::SetInt(Key(archivesType, key), 1);
    GamePlayerPrefs::Save();
    DoCallback(archivesType, key);
    Report(archivesType, {{"key", key}, {"from", from}, {"action", "unlock"}});
}

int Archives::AddArchiveCount(ArchivesType archivesType, std::string_view key, int add,
                              std::string_view from) {
    std::string k = Key(archivesType, key);
    // A count not stored yet starts from 0, so adding 3 stores 3.
    int n = AddClamped(ReadCount(k, 0), add);
    GamePlayerPrefs::SetInt(k, n);
    GamePlayerPrefs::Save();
    // Listeners run after the write, so they can read the new count. If one of them changes it
    // again, the report and the return value still give n as written here.
    DoCallback(archivesType, key);
    Report(archivesType, {{"key", key}, {"from", from}, {"count", n}});
    return n;
}

int Archives::SetArchiveCount(ArchivesType archivesType, std::string_view key, int value,
                              std::string_view from) {
    std::string k = Key(archivesType, key);
    // Stored as given; the floor in ReadCount applies when the count is read.
    GamePlayerPrefs::SetInt(k, value);
    GamePlayerPrefs::Save();
    DoCallback(archivesType, key);
    Report(archivesType, {{"key", key}, {"from", from}, {"count", value}});
    return value;
}

// Works on the family's own count, which is separate from those of its items: adding here changes
// no item, and adding to an item does not raise this one.
int Archives::AddArchiveCount(ArchivesType archivesType, int add, std::string_view from) {
    std::string k = Key(archivesType);
    int n = AddClamped(ReadCount(k, 0), add);
    GamePlayerPrefs::SetInt(k, n);
    GamePlayerPrefs::Save();
    DoCallback(archivesType);
    Report(archivesType, {{"key", k}, {"from", from}, {"count", n}});
    return n;
}

void Archives::ExpendArchiveItem(ArchivesType archivesType, std::string_view key, int times,
                                 std::string_view from) {
    int count = GetArchiveCount(archivesType, key, 0);
    // All or nothing: with 5 left and times 3, 2 remain, but with 2 left nothing is written,
    // announced or reported. A caller that needs to know the outcome checks the count itself.
    if (count < times) return;
    GamePlayerPrefs::SetInt(Key(archivesType, key), ClampToInt(static_cast<long long>(count) - times));
    GamePlayerPrefs::Save();
    DoCallback(archivesType, key);
    Report(archivesType, {{"key", key}, {"from", from}, {"action", "消耗使用"}});
}

void Archives::ExpendAllArchiveItem(ArchivesType archivesType) {
    GamePlayerPrefs::SetInt(Key(archivesType), 0);
    GamePlayerPrefs::Save();
    DoCallback(archivesType);
    Report(archivesType, {{"key", Key(archivesType)}, {"action", "完全消耗"}});
}

void Archives::ExpendAllArchiveItem(ArchivesType archivesType, std::string_view key, std::string_view from) {
    // Writes 0 instead of deleting, so the key stays, and announces even when the count was 0
    // already.
    GamePlayerPrefs::SetInt(Key(archivesType, key), 0);
    GamePlayerPrefs::Save();
    DoCallback(archivesType, key);
    Report(archivesType, {{"key", key}, {"from", from}, {"action", "完全消耗"}});
}

void Archives::DeleteArchive(ArchivesType archivesType, std::string_view key) {
    // Removes the entry, so later reads give their own default; unlike the changes above, this
    // runs without Save, listeners or report.
    GamePlayerPrefs::DeleteKey(Key(archivesType, key));
}

bool Archives::UseArchiveItem(ArchivesType archivesType, std::string_view key) {
    if (!IsHaveArchive(archivesType, key)) return false;
    // One slot per family: a new choice replaces the previous one. The overload with an action
    // writes to a different key, so both choices stand side by side.
    GamePlayerPrefs::SetString(UseKey(archivesType), key);
    return true;
}

bool Archives::UseArchiveItem(ArchivesType archivesType, ActionType action, std::string_view key) {
    if (!IsHaveArchive(archivesType, key)) return false;
    GamePlayerPrefs::SetString(UseKey(archivesType, action), key);
    return true;
}

void Archives::CancelUseArchiveItem(ArchivesType archivesType, ActionType action) {
    // Overwrites the slot of this action only; the family-wide choice stays.
    GamePlayerPrefs::SetString(UseKey(archivesType, action), "");
}

// Ownership is not checked, unlike in UseArchiveItem. The text and int overloads share one key, so
// a later sign of either kind goes to the same entry.
void Archives::SignArchive(ArchivesType archivesType, ActionType action, std::string_view key) {
    GamePlayerPrefs::SetString(SignKey(archivesType, action), key);
}

void Archives::SignArchive(ArchivesType archivesType, ActionType action, int key) {
    GamePlayerPrefs::SetInt(SignKey(archivesType, action), key);
}

engine::ListenerKey Archives::AddCallback(const std::string& event_key, Listener listener) {
    // operator[] creates the list for a new key. Only fn is moved from, so listener.key is still
    // intact for the return.
    dic_OnValueChangeCallback()[event_key].Add(listener.key, std::move(listener.fn));
    return listener.key;
}

engine::ListenerKey Archives::AddCallback(ArchivesType archivesType, Listener listener) {
    return AddCallback(Key(archivesType), std::move(listener));
}

engine::ListenerKey Archives::AddCallback(ArchivesType archivesType, std::string_view key,
                                          Listener listener) {
    return AddCallback(Key(archivesType, key), std::move(listener));
}

void Archives::RemoveCallback(const std::string& event_key, const engine::ListenerKey& listener) {
    auto& callbacks = dic_OnValueChangeCallback();
    auto it = callbacks.find(event_key);
    if (it == callbacks.end()) return;
    it->second.Remove(listener);
    // HasCallback only asks whether the key is in the map, so an emptied list has to go for it to
    // answer false.
    if (it->second.empty()) callbacks.erase(it);
}

void Archives::RemoveCallback(ArchivesType archivesType, const engine::ListenerKey& listener) {
    RemoveCallback(Key(archivesType), listener);
}

void Archives::RemoveCallback(ArchivesType archivesType, std::string_view key,
                              const engine::ListenerKey& listener) {
    RemoveCallback(Key(archivesType, key), listener);
}

void Archives::DoCallback(const std::string& event_key) {
    auto& callbacks = dic_OnValueChangeCallback();
    auto it = callbacks.find(event_key);
    if (it == callbacks.end()) return;
    // ForEach runs on a snapshot, so listeners may add or remove listeners meanwhile.
    it->second.ForEach([&](const std::function<void()>& fn) {
        // Caught per listener, so one that throws neither stops the others nor breaks off the
        // change that announced itself.
        try {
            fn();
        } catch (const std::exception& e) {
            engine::Log::Error("回调异常key:" + event_key + " " + e.what());
        } catch (...) {
            engine::Log::Error("回调异常key:" + event_key);
        }
    });
}

void Archives::DoCallback(ArchivesType archivesType) {
    DoCallback(Key(archivesType));
}

void Archives::DoCallback(ArchivesType archivesType, std::string_view key) {
    // The family hears first, then the item; a listener on both keys runs twice for one change.
    DoCallback(Key(archivesType));
    DoCallback(Key(archivesType, key));
}

void Archives::CleanAllEvent() {
    dic_OnValueChangeCallback().clear();
}

// Matches the exact key: a listener on the family does not make this true for one of its items.
bool Archives::HasCallback(const std::string& event_key) {
    return dic_OnValueChangeCallback().count(event_key) > 0;
}

}  // namespace grove
