/*
 * Puts typed get and set calls in front of one shared PrefsDatabase. Two paths tell its states
 * apart: `file` set means the store is on disk, `unopened` set means it runs in memory until
 * RetryWrites succeeds, and neither means plain memory. Reads turn a value of the wrong kind or
 * range into the caller's default and log it through ReportUnreadable; a write to the key clears
 * that record again. Open starts by closing whatever was open.
 */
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
    // Keys already logged as unreadable. The transparent comparator lets a string_view be looked
    // up without making a string.
    std::set<std::string, std::less<>> reported;
    PrefsOpenReport opened;
    // The file that Open could not open; the run goes on in memory meanwhile.
    std::filesystem::path unopened;
    bool readOnly = false;
    bool originalKept = false;
    // The rotating backups, read into memory on first use.
    std::vector<std::unique_ptr<PrefsDatabase>> backups;
    bool backupsRead = false;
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

// The value found for `key` when it is of the wanted kind; otherwise nothing (and the mismatch
// logged).
const PrefValue* OfKind(std::string_view key, const PrefValue* v, PrefKind wanted) {
    // A missing key (null) passes through unlogged; only a stored value of another kind is an
    // error.
    if (v && v->kind != wanted) {
        PlayerPrefs::ReportUnreadable(
            key, std::string("it holds ") + KindName(v->kind) + ", not " + KindName(wanted));
        return nullptr;
    }
    return v;
}

const PrefValue* GetOfKind(std::string_view key, PrefKind wanted) {
    return OfKind(key, PlayerPrefs::Database().Find(key), wanted);
}

int IntOf(std::string_view key, const PrefValue* found, int defaultValue) {
    const PrefValue* v = OfKind(key, found, PrefKind::Int);
    if (!v) return defaultValue;
    // Ints are read back with 64 bits: 3000000000 is above the 32-bit maximum 2147483647, so the
    // default is returned rather than a wrapped number.
    if (v->i < std::numeric_limits<int>::min() || v->i > std::numeric_limits<int>::max()) {
        PlayerPrefs::ReportUnreadable(key, "its int is out of range");
        return defaultValue;
    }
    return static_cast<int>(v->i);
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
    // This also clears readOnly, so SetReadOnly has to be called after Open, not before.
    Close();
    PrefsState& s = State();
    std::filesystem::path file = dataDir / kFileName;
    s.db = PrefsDatabase::OpenFile(file, PrefsDatabase::Options{}, &s.opened);
    // Another game owns the file: this run may neither read nor later replace it.
    if (!s.db && s.opened.inUse) return false;
    if (!s.db) {
        Log::Error("Preference store: nothing of this run will be kept on disk until " + dataDir.string() +
                   " can be written");
        s.db = PrefsDatabase::OpenMemoryCopyOf(file);
        // Remembered for WriteProblem and RetryWrites; `file` stays empty, as the store is only in
        // memory.
        s.unopened = file;
        if (s.db && s.db->Count() > 0)
            Log::Info("Preference store: this run starts from the " + std::to_string(s.db->Count()) +
                      " values still readable in " + file.string());
        return false;
    }
    s.file = file;
    return true;
}

void PlayerPrefs::Close() {
    PrefsState& s = State();
    // Has to come before the reset: Sync runs the BeforeCommit callbacks, and one that writes
    // through PlayerPrefs must still find this store in Database.
    if (s.db) s.db->Sync();
    s.db.reset();
    s.file.clear();
    s.unopened.clear();
    s.opened = {};
    s.readOnly = false;
    s.originalKept = false;
    s.backups.clear();
    s.backupsRead = false;
    s.reported.clear();
}

const PrefsOpenReport& PlayerPrefs::LastOpen() {
    return State().opened;
}

std::string PlayerPrefs::WriteProblem() {
    PrefsState& s = State();
    if (s.readOnly) return {};
    // Checked apart from PendingWrites, because writes to the store in memory succeed and leave
    // nothing pending.
    if (!s.unopened.empty())
        return "The saved game cannot be written to " + s.unopened.parent_path().string() +
               ". Nothing of this session is kept until it can.";
    if (s.db && s.db->PendingWrites() > 0)
        return "The saved game cannot be written to " + s.file.parent_path().string() +
               " (the disk may be full or write-protected). This session's progress is kept in memory "
               "until it can.";
    return {};
}

bool PlayerPrefs::RetryWrites() {
    PrefsState& s = State();
    if (!s.unopened.empty()) {
        // Values still waiting for the frame's commit come along.
        Database().Flush();
        // A copy, taken after Flush so that it includes what the BeforeCommit callbacks wrote.
        auto values = Database().Entries();
        auto opened = PrefsDatabase::OpenFile(s.unopened, PrefsDatabase::Options{}, &s.opened);
        if (!opened) return false;
        // The run started from what could be read of the file, so its values hold all of it.
        if (!opened->ReplaceAll(values)) return false;
        // Swapped in only once ReplaceAll has succeeded; until then the store in memory stays in
        // use and a later call can try again. A Transaction still open began on the old store: its
        // Commit on the new one finds depth 0 and does nothing.
        s.db = std::move(opened);
        s.file = s.unopened;
        s.unopened.clear();
        // The flag is kept per database, so it is carried over to the new one.
        s.db->SetReadOnly(s.readOnly);
        s.db->RequestSync(true);
        Log::Info("Preference store: " + s.file.string() + " opened; this run's values are on disk");
        return true;
    }
    return Database().RetryPending();
}

void PlayerPrefs::SetReadOnly(bool readOnly) {
    State().readOnly = readOnly;
    Database().SetReadOnly(readOnly);
}

std::vector<std::pair<std::string, PrefValue>> PlayerPrefs::Entries() {
    return Database().Entries();
}

std::vector<PrefsBackup> PlayerPrefs::Backups() {
    PrefsState& s = State();
    return s.file.empty() ? std::vector<PrefsBackup>{} : PrefsDatabase::ListBackups(s.file);
}

bool PlayerPrefs::RestoreBackup(const std::filesystem::path& backup, std::string& problem) {
    if (FilePath().empty()) {
        problem = "the saved game is not open";
        return false;
    }
    State().reported.clear();
    return Database().RestoreBackup(backup, problem);
}

void PlayerPrefs::KeepOriginal() {
    PrefsState& s = State();
    if (s.originalKept || s.file.empty()) return;
    // Set before the copy is made, so a failed copy is not tried again until Close clears the
    // flag.
    s.originalKept = true;
    std::filesystem::path kept = KeepCopy();
    if (!kept.empty()) Log::Info("Preference store: the saved game as it was is kept in " + kept.string());
}

std::vector<PrefValue> PlayerPrefs::BackupValues(std::string_view key) {
    PrefsState& s = State();
    // backupsRead stays false while there is no file, so a store that RetryWrites opens later can
    // still have its backups read. After that the copies in memory answer until Close.
    if (!s.backupsRead && !s.file.empty()) {
        s.backupsRead = true;
        for (const PrefsBackup& b : PrefsDatabase::ListBackups(s.file))
            if (b.kind == PrefsBackup::Kind::Rotating)
                if (auto copy = PrefsDatabase::OpenMemoryCopyOf(b.path)) s.backups.push_back(std::move(copy));
    }
    std::vector<PrefValue> values;
    for (const auto& backup : s.backups)
        if (const PrefValue* v = backup->Find(key)) values.push_back(*v);
    return values;
}

std::filesystem::path PlayerPrefs::KeepCopy() {
    return Database().KeepCopy();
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

// The depth counts nested transactions: an inner one takes it from 2 to 1 and writes nothing, the
// outer one from 1 to 0 and writes.
PlayerPrefs::Transaction::~Transaction() {
    if (begun_) Database().Commit();
}

bool PlayerPrefs::InTransaction() {
    return Database().InTransaction();
}

void PlayerPrefs::BeforeCommit(std::function<void()> before) {
    Database().BeforeCommit(std::move(before));
}

// Inside a transaction the request is kept and made after the outermost commit.
void PlayerPrefs::Save() {
    Database().RequestSync();
}

void PlayerPrefs::SaveNow() {
    Database().RequestSync(true);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return IntOf(key, Database().Find(key), defaultValue);
}

// True means that the key exists, not that its value was usable: for a key holding text the
// mismatch is logged, `value` becomes defaultValue and the result is still true.
bool PlayerPrefs::GetIntIfSet(std::string_view key, int defaultValue, int& value) {
    const PrefValue* v = Database().Find(key);
    if (!v) return false;
    value = IntOf(key, v, defaultValue);
    return true;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Database().SetInt(key, value);
    Written(key);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const PrefValue* v = GetOfKind(key, PrefKind::Float);
    return v ? static_cast<float>(v->f) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Database().SetFloat(key, value);
    Written(key);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const PrefValue* v = GetOfKind(key, PrefKind::Text);
    // A stored empty string is a value and is returned as such, not replaced by the default.
    return v ? v->text : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Database().SetText(key, value);
    Written(key);
}

void PlayerPrefs::ReportUnreadable(std::string_view key, std::string_view why) {
    auto& reported = State().reported;
    if (reported.find(key) != reported.end()) return;
    // Without this record a key read every frame would log every frame. Written, DeleteAll,
    // RestoreBackup and Close clear it.
    reported.emplace(key);
    Log::Error("Preference store: the value of \"" + std::string(key) + "\" cannot be read (" +
               std::string(why) + "); it counts as absent");
}

}  // namespace engine
