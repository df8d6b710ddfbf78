/*
 * Passes each cue to playWaveFile and drops its result.
 */
#include "gui/wx/WxSoundPlayer.h"

#include "gui/wx/WxSound.h"

namespace pel::wx {

void WxSoundPlayer::playSync(const std::string& path) { playWaveFile(path); }

}  // namespace pel::wx
