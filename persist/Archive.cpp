// Theory archiving.
#include "persist/Archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <iostream>
#include <limits>

#include "persist/Files.h"
#include "persist/Writers.h"
#include "theories/QualNames.h"

namespace pel {

Theory raiseTheoryMod(const Theory& t, ModLevel level) {
    if (t.modified >= level) return t;
    Theory r = t;
    r.modified = level;
    return r;
}

namespace {
// The theory as saved, or nothing when an upgrade would pass the highest version.
std::optional<Theory> settled(const Theory& t) {
    switch (t.modified) {
    case ModLevel::Transient: return t;
    case ModLevel::Log: {
        Theory r = t;
        r.modified = ModLevel::Transient;
        return r;
    }
    case ModLevel::Upgrade: {
        if (t.thrySeqNo == std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        Theory r = t;
        r.thrySeqNo = t.thrySeqNo + 1;
        r.modified = ModLevel::Transient;
        return r;
    }
    }
    fatal("archiveProofContext: impossible modification level");
}

// What stood at a path before a save: nothing, or a file whose text is known
// (a file that cannot be read is not known and cannot be put back).
struct Previous {
    bool absent = false;
    std::optional<std::string> text;
};
Previous previousFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return {true, std::nullopt};
    return {false, readTextFile(path).text};
}

// Puts the history copy back as it was before a failed save.
void restoreHistory(const std::string& path, const Previous& before) {
    if (before.absent) ::unlink(path.c_str());
    else if (before.text) writeFileAtomic(path, *before.text);
}
}  // namespace

ArchiveResult archiveProofContext(const std::string& dir, const Theory& t, std::ostream& out) {
    const std::optional<Theory> settledTheory = settled(t);
    if (!settledTheory)
        return {std::nullopt, "cannot upgrade theory \"" + t.thryName + "\": version " + std::to_string(t.thrySeqNo) +
                                  " is the highest a theory can have"};
    const Theory& saved = *settledTheory;
    const GuardedPath current = guardedPath(dir, saved.thryName, teoric);
    if (!current.path) return {std::nullopt, current.refusal};
    const std::string histDir = dir.empty() ? std::string(histFolder) : dir + "/" + std::string(histFolder);
    const GuardedPath history = guardedPath(histDir, ctxtEntryFullName(saved.thryName, saved.thrySeqNo), teoric);
    if (!history.path) return {std::nullopt, history.refusal};

    out << "archive pcfname = " << *current.path << "\n";
    out << "archive vfname = " << *history.path << "\n";
    out.flush();

    // Both copies are written in full beside their targets before either
    // replaces anything; the history copy goes in first and is put back when
    // the current copy cannot follow it.
    const std::string text = dumpPX(saved);
    const Staged cur = stageFile(*current.path, text);
    if (!cur.file) return {std::nullopt, cur.failure};
    const Staged hist = stageFile(*history.path, text);
    if (!hist.file) {
        discardStaged(*cur.file);
        return {std::nullopt, hist.failure};
    }
    const Previous histBefore = previousFile(*history.path);
    if (auto err = commitStaged(*hist.file)) {
        discardStaged(*cur.file);
        return {std::nullopt, *err};
    }
    if (auto err = commitStaged(*cur.file)) {
        restoreHistory(*history.path, histBefore);
        return {std::nullopt, *err};
    }
    return {saved, std::string()};
}

ArchiveResult archiveProofContext(const std::string& dir, const Theory& t) {
    return archiveProofContext(dir, t, std::cout);
}

TextRead sReadFile(const std::string& path) { return readTextFile(path); }

}  // namespace pel
