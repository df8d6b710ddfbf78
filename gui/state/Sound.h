// Sound cues. The three cue files live in the current file space's folder;
// a cue name is joined to that folder at each play, never resolved against
// the process's current directory (which file dialogs may move).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel {

inline constexpr std::string_view screamSound = "Lumvale-scream.wav";
inline constexpr std::string_view alertSound = "Lumvale-alert.wav";
inline constexpr std::string_view cheerSound = "Lumvale-cheer.wav";

// Plays a ".wav" file synchronously: returns once it has played. A missing
// or unplayable file, or a machine without audio, is silent; nothing is
// reported and nothing retried.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playSync(const std::string& path) = 0;
};

// The file a cue plays: dir + "/" + cue (no second separator when dir
// already ends in one); none for an empty dir.
std::optional<std::string> cuePath(std::string_view dir, std::string_view cue);

// Records the paths it is asked to play; plays nothing.
class RecordingSoundPlayer : public SoundPlayer {
public:
    void playSync(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

// Plays nothing and records nothing.
class SilentSoundPlayer : public SoundPlayer {
public:
    void playSync(const std::string&) override {}
};

}  // namespace pel
