// Theory archiving.
#include "persist/Archive.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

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
Theory settled(const Theory& t) {
    switch (t.modified) {
    case ModLevel::Transient: return t;
    case ModLevel::Log: {
        Theory r = t;
        r.modified = ModLevel::Transient;
        return r;
    }
    case ModLevel::Upgrade: {
        Theory r = t;
        r.thrySeqNo = t.thrySeqNo + 1;
        r.modified = ModLevel::Transient;
        return r;
    }
    }
    fatal("archiveProofContext: impossible modification level");
}
}  // namespace

ArchiveResult archiveProofContext(const std::string& dir, const Theory& t, std::ostream& out) {
    const Theory saved = settled(t);
    const GuardedPath current = guardedPath(dir, saved.thryName, teoric);
    if (!current.path) return {std::nullopt, current.refusal};
    const std::string histDir = dir.empty() ? std::string(histFolder) : dir + "/" + std::string(histFolder);
    const GuardedPath history = guardedPath(histDir, ctxtEntryFullName(saved.thryName, saved.thrySeqNo), teoric);
    if (!history.path) return {std::nullopt, history.refusal};

    out << "archive pcfname = " << *current.path << "\n";
    out << "archive vfname = " << *history.path << "\n";
    out.flush();

    const std::string text = dumpPX(saved);
    if (auto err = writeFileAtomic(*current.path, text)) return {std::nullopt, *err};
    if (auto err = writeFileAtomic(*history.path, text)) return {std::nullopt, *err};
    return {saved, std::string()};
}

ArchiveResult archiveProofContext(const std::string& dir, const Theory& t) {
    return archiveProofContext(dir, t, std::cout);
}

FileText sReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read \"" + path + "\": " + std::strerror(errno)};
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return {std::nullopt, "cannot read \"" + path + "\": read error"};
    return {ss.str(), std::string()};
}

}  // namespace pel
