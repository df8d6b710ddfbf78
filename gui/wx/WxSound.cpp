#include "gui/wx/WxSound.h"

#include <wx/log.h>
#include <wx/sound.h>

namespace pel::wx {

bool playWaveFile(const std::string& path) {
    if (path.empty()) return false;
    wxLogNull noLogWindow;
    wxSound sound;
    if (!sound.Create(wxString::FromUTF8(path), false)) return false;
    if (!sound.IsOk()) return false;
    return sound.Play(wxSOUND_SYNC);
}

}  // namespace pel::wx
