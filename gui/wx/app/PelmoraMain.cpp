// The program's entry: one empty main frame for now.
#include <wx/app.h>
#include <wx/frame.h>

namespace {

class PelmoraApp final : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Pelmora");
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(PelmoraApp);
