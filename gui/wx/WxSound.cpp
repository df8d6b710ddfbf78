#include "gui/wx/WxSound.h"

#include <wx/log.h>
#include <wx/sound.h>

#include <filesystem>
#include <new>
#include <system_error>

namespace pel::wx {

namespace {

// The toolkit reads the whole file into memory with the length the file
// reports: a directory or a huge file would make it allocate without bound.
// Cues are short, so anything that is not a regular file of modest size is
// not handed to it.
constexpr std::uintmax_t kMaxCueBytes = 16u * 1024u * 1024u;

bool playableFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (!std::filesystem::is_regular_file(p, ec) || ec) return false;
    const std::uintmax_t size = std::filesystem::file_size(p, ec);
    return !ec && size <= kMaxCueBytes;
}

}  // namespace

bool playWaveFile(const std::string& path) {
    if (path.empty() || !playableFile(path)) return false;
    wxLogNull noLogWindow;
    try {
        wxSound sound;
        if (!sound.Create(wxString::FromUTF8(path), false) || !sound.IsOk()) return false;
        return sound.Play(wxSOUND_SYNC);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace pel::wx
