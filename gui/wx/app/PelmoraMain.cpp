// The program's entry: the toolkit runs the shell's start-up as its
// initialisation, then its event loop until the last window is gone.
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "gui/shell/LumvaleFiles.h"
#include "gui/wx/WxDialogs.h"
#include "gui/wx/WxMainFrame.h"
#include "gui/wx/WxSoundPlayer.h"

namespace {

class PelmoraApp final : public wxApp {
public:
    bool OnInit() override {
        SetAppName(wxString::FromUTF8(std::string(pel::lumvaleExeName)));
        pel::wx::installToolkitHooks();
        std::optional<pel::wx::Shell> shell = pel::wx::lumvale_gui(
            pel::wx::platformPaths(), std::make_shared<pel::wx::WxDialogs>(), std::make_shared<pel::wx::WxSoundPlayer>());
        if (!shell) {
            const std::string m(pel::noFileSpaceMessage);
            std::fprintf(stdout, "%s\n", m.c_str());
            std::fprintf(stderr, "%s\n", m.c_str());
            std::fflush(stdout);
            std::fflush(stderr);
            std::exit(1);
        }
        shell_ = *shell;
        shell_.frame->Show();
        return true;
    }

private:
    pel::wx::Shell shell_;
};

}  // namespace

// The macro also defines wxGetApp(), which nothing here calls; for a class
// of this file only it has internal linkage, and clang warns of it unused.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wunused-function"
#endif
wxIMPLEMENT_APP(PelmoraApp);
