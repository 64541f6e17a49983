#include "engine/storage/PlayerPrefs.h"

#include <limits>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PrefsDatabase.h"

namespace engine {
namespace {

struct PrefsState {
    std::unique_ptr<PrefsDatabase> db;
    std::filesystem::path file;
    std::set<std::string, std::less<>> reported;
};

PrefsState& State() {
    static PrefsState state;
    static bool registered = false;
    if (!registered) {
        registered = true;
        Statics::OnReset([] { PlayerPrefs::Close(); });
    }
    return state;
}

// A write makes the key readable again, so a later bad value is reported anew.
void Written(std::string_view key) {
    auto& reported = State().reported;
    if (auto it = reported.find(key); it != reported.end()) reported.erase(it);
}

const char* KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "an int";
        case PrefKind::Float:
            return "a float";
        case PrefKind::Text:
            return "text";
    }
    return "?";
}

// The stored value when it is of the wanted kind; otherwise nothing (and the mismatch logged).
std::optional<PrefValue> GetOfKind(std::string_view key, PrefKind wanted) {
    auto v = PlayerPrefs::Database().Get(key);
    if (v && v->kind != wanted) {
        PlayerPrefs::ReportUnreadable(
            key, std::string("it holds ") + KindName(v->kind) + ", not " + KindName(wanted));
        return std::nullopt;
    }
    return v;
}

}  // namespace

PrefsDatabase& PlayerPrefs::Database() {
    PrefsState& s = State();
    if (!s.db) {
        s.db = PrefsDatabase::OpenMemory();
        s.file.clear();
    }
    return *s.db;
}

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    Close();
    PrefsState& s = State();
    std::filesystem::path file = dataDir / kFileName;
    s.db = PrefsDatabase::OpenFile(file);
    if (!s.db) {
        Log::Error("Preference store: nothing of this run will be kept on disk");
        return false;
    }
    s.file = file;
    return true;
}

void PlayerPrefs::Close() {
    PrefsState& s = State();
    if (s.db) s.db->Sync();
    s.db.reset();
    s.file.clear();
    s.reported.clear();
}

std::filesystem::path PlayerPrefs::FilePath() {
    return State().file;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Database().Has(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Database().Delete(key);
    Written(key);
}

void PlayerPrefs::DeleteAll() {
    Database().DeleteAll();
    State().reported.clear();
}

PlayerPrefs::Transaction::Transaction() : begun_(Database().Begin()) {}

PlayerPrefs::Transaction::~Transaction() {
    if (begun_) Database().Commit();
}

void PlayerPrefs::Save() {
    Database().Sync();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto v = GetOfKind(key, PrefKind::Int);
    if (!v) return defaultValue;
    if (v->i < std::numeric_limits<int>::min() || v->i > std::numeric_limits<int>::max()) {
        ReportUnreadable(key, "its int is out of range");
        return defaultValue;
    }
    return static_cast<int>(v->i);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Database().SetInt(key, value);
    Written(key);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto v = GetOfKind(key, PrefKind::Float);
    return v ? static_cast<float>(v->f) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Database().SetFloat(key, value);
    Written(key);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = GetOfKind(key, PrefKind::Text);
    return v ? std::move(v->text) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Database().SetText(key, value);
    Written(key);
}

void PlayerPrefs::ReportUnreadable(std::string_view key, std::string_view why) {
    auto& reported = State().reported;
    if (reported.find(key) != reported.end()) return;
    reported.emplace(key);
    Log::Error("Preference store: the value of \"" + std::string(key) + "\" cannot be read (" +
               std::string(why) + "); it counts as absent");
}

}  // namespace engine
