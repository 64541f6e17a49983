/*
 * Moves the save out and in as text, and opens the statistics panel. A tap runs the button's
 * action; Export and Import return a message that OnClick shows as a tip. Export turns the
 * PlayerPrefs entries into a document for the file and the clipboard. Import checks a document and
 * only leaves it in a pending file, so the values in use are not touched while the game runs.
 */
#include "game/settings/SaveTransferButton.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "game/config/SKUtilsText.h"
#include "game/rules/SaveCheck.h"
#include "game/settings/StatisticsPanel.h"
#include "game/ui/UGUITipsPanel.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

// Written beside the target and renamed, so a failed write never leaves half a file.
bool WriteWhole(const fs::path& file, const std::string& text) {
    fs::path partial = file;
    partial += ".partial";
    {
        // The inner scope closes the stream, and so flushes its buffer, before the file is
        // renamed.
        std::ofstream f(partial, std::ios::binary | std::ios::trunc);
        f << text;
        if (!f) return false;
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
    if (ec) fs::remove(partial, ec);
    return !ec;
}

std::string ReadWhole(const fs::path& file) {
    std::error_code ec;
    // A missing, irregular or oversized file reads as empty text, the same as an empty file. If
    // the size cannot be read, file_size returns the largest possible value, so that case is
    // turned away too.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > engine::SaveDocument::kMaxBytes)
        return {};
    std::ifstream f(file, std::ios::binary);
    std::stringstream buffer;
    buffer << f.rdbuf();
    return buffer.str();
}

}  // namespace

std::string SaveTransferButton::Export() {
    if (!engine::DataFolder::IsSet()) return SKUtils::TempText("@Setting_SaveFailed");
    std::string text;
    // Building the document and dumping it both happen before any file is opened, so an exception
    // here leaves an earlier export as it was.
    try {
        text = engine::SaveDocument::Write(engine::PlayerPrefs::Entries(),
                                           engine::Clock::Format(engine::Clock::Now()))
                   .dump(2);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Export: the save could not be written as text: ") + e.what());
        return SKUtils::TempText("@Setting_SaveFailed");
    }
    fs::path file = engine::DataFolder::File(SaveCheck::kExportFile);
    if (!WriteWhole(file, text + "\n")) {
        engine::Log::Warning("Export: cannot write " + file.string());
        return SKUtils::TempText("@Setting_SaveFailed");
    }
    // The clipboard is an extra: if copying fails the export still counts as done, and only the
    // message differs.
    bool copied = engine::Clipboard::SetText(text);
    engine::Log::Info("Export: the save went to " + file.string() + (copied ? " and the clipboard" : ""));
    return SKUtils::TextTempFormat(copied ? "@Setting_ExportedCopied" : "@Setting_Exported", file.string());
}

std::string SaveTransferButton::Import() {
    if (!engine::DataFolder::IsSet()) return SKUtils::TempText("@Setting_SaveFailed");
    engine::SaveDocument::Entries entries;
    std::string problem;
    std::string text = engine::Clipboard::GetText();
    // Clipboard text that is no valid document is passed over without a message, since it may be
    // anything the player copied last. The export file is then tried, and a problem there is
    // reported.
    if (text.empty() || !SaveCheck::ReadDocument(text, entries, problem)) {
        text = ReadWhole(engine::DataFolder::File(SaveCheck::kExportFile));
        if (text.empty()) return SKUtils::TempText("@Setting_ImportNothing");
        if (!SaveCheck::ReadDocument(text, entries, problem)) {
            engine::Log::Warning("Import: " + problem);
            return SKUtils::TextTempFormat("@Setting_ImportBad", problem);
        }
    }
    // The checked text itself is stored, not the parsed entries, which serve only for the count in
    // the log.
    if (!WriteWhole(engine::DataFolder::File(SaveCheck::kPendingImportFile), text))
        return SKUtils::TempText("@Setting_SaveFailed");
    engine::Log::Info("Import: " + std::to_string(entries.size()) + " values are loaded at the next start");
    return SKUtils::TempText("@Setting_ImportNextStart");
}

void SaveTransferButton::Start() {
    if (engine::Button* button = gameObject()->GetComponent<engine::Button>())
        button->onClick().Add(this, &SaveTransferButton::OnClick);
}

void SaveTransferButton::OnClick() {
    switch (action) {
        case Action::Export:
            UGUITipsPanel::PopupUI(Export());
            return;
        case Action::Import:
            UGUITipsPanel::PopupUI(Import());
            return;
        case Action::Statistics:
            StatisticsPanel::Show();
            return;
    }
}

}  // namespace grove
