// The cue sounds the program ships (gui/sounds/, built into the program) and
// their placing into a file space's folder, where the cues look for them.
//
//     for (const std::string& f : placeCueFiles(dir)) alert(c, getSts(c), f);
//
// Defined in gui/shell/CueFiles.cpp, and shippedCueFiles in the
// CueFilesData.cpp that the build generates (CMakeLists.txt).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pel {

// A file built into the program: its name and its bytes.
struct ShippedFile {
    std::string_view name;
    std::string_view bytes;
};

// The three cue files, by name in byte order.
std::span<const ShippedFile> shippedCueFiles();

// Writes each shipped cue file that the folder lacks into it. A name already
// taken there (a file of the user's, whatever it holds, or anything else) is
// left alone; a file is created only where none exists, so nothing is ever
// overwritten. Gives "cannot place <path> : <reason>" for each file that
// could not be written (a partly written one is removed).
std::vector<std::string> placeCueFiles(const std::string& dir);

}  // namespace pel
