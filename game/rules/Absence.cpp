/*
 * Holds the note callbacks and the latest report in one shared state, which is created on first
 * use and emptied by a statics reset.
 */
#include "game/rules/Absence.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace grove {
namespace {

struct State {
    std::vector<Absence::Note> notes;
    AbsenceReport last;
};

State& S() {
    static State s;
    static const bool registered = [] {
        // The reset drops the registered notes as well as the report, so features have to add
        // theirs again afterwards.
        engine::Statics::OnReset([] { s = State{}; });
        return true;
    }();
    (void)registered;
    return s;
}

}  // namespace

void Absence::AddNote(Note note) {
    // An empty function is ignored here, as calling it in Notes would throw.
    if (note) S().notes.push_back(std::move(note));
}

std::vector<std::string> Absence::Notes(const AbsenceReport& report) {
    std::vector<std::string> lines;
    for (const Note& note : S().notes) {
        // Guards each note separately: one that throws is logged and adds no lines, and the
        // remaining notes still run.
        try {
            for (std::string& line : note(report))
                if (!line.empty()) lines.push_back(std::move(line));
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Absence: a welcome-back note failed: ") + e.what());
        }
    }
    return lines;
}

const AbsenceReport& Absence::Last() {
    return S().last;
}

void Absence::SetLast(const AbsenceReport& report) {
    S().last = report;
}

}  // namespace grove
