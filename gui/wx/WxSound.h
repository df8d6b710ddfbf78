// Playing a ".wav" file through the toolkit.
#pragma once

#include <string>

namespace pel::wx {

// Plays the file synchronously. Creation and playback run with the toolkit's
// logging suppressed, so a missing or unreadable file, or a machine without an
// audio device, is silent and shows no log window; nothing is retried.
// A path that is not a regular file of at most 16 MiB plays nothing (the
// toolkit would try to read a directory or a huge file whole into memory).
// Gives whether the toolkit reported the sound played.
bool playWaveFile(const std::string& path);

}  // namespace pel::wx
