// Saving a theory into the file space, and the level that says whether and
// how a changed theory must be saved.
//
// archiveProofContext("/fs", Sets at version 3, level Upgrade) prints
//
//     archive pcfname = /fs/Sets.teoric
//     archive vfname = /fs/History/Sets$4.teoric
//
// writes both files (version 4, level Transient) and gives that theory back.
// Each file is replaced all or nothing; when a write fails the result is a
// message, no theory, and the files already on disk are left as they were.
// An upgrade past the highest version (2147483647) is refused and writes
// nothing.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "persist/FileRead.h"
#include "theories/Theories.h"

namespace pel {

// The theory at the given level when it is below it; otherwise unchanged.
Theory raiseTheoryMod(const Theory& t, ModLevel level);

// The theory as saved (level Transient; one version up from Upgrade), or
// the message of the refusal or failure.
struct ArchiveResult {
    std::optional<Theory> saved;
    std::string failure;
};

// Saves the theory as dir/<name>.teoric and dir/History/<name>$<version>.teoric,
// printing both paths on out first. A name that is not one path component
// is refused before anything is printed or written. Creates no folder.
ArchiveResult archiveProofContext(const std::string& dir, const Theory& t, std::ostream& out);
ArchiveResult archiveProofContext(const std::string& dir, const Theory& t);

// The whole text of a file, or the message saying why it cannot be read:
// the one reader of whole files (persist/FileRead.h), which never waits on
// a pipe or a device and refuses a folder.
using FileText = TextRead;
FileText sReadFile(const std::string& path);

}  // namespace pel
