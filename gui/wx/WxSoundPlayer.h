// The cue player over the toolkit's sound.
#pragma once

#include "gui/state/Sound.h"

namespace pel::wx {

// Plays each file with playWaveFile (gui/wx/WxSound.h): synchronously, a new
// sound object each time, silent on any failure, nothing retried.
class WxSoundPlayer final : public SoundPlayer {
public:
    void playSync(const std::string& path) override;
};

}  // namespace pel::wx
