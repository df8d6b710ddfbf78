// Playing a ".wav" file through the toolkit.
#pragma once

#include <string>

namespace pel::wx {

// Plays the file synchronously. Creation and playback run with the toolkit's
// logging suppressed, so a missing or unreadable file, or a machine without an
// audio device, is silent and shows no log window; nothing is retried.
// Gives whether the toolkit reported the sound played.
bool playWaveFile(const std::string& path);

}  // namespace pel::wx
