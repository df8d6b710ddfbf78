/*
 * Builds the start-up values of the state record, renders file spaces as text and implements the
 * parts of the state cell that are not inline. The small constructors nest: the root workspace
 * holds the root theory space, and the initial state joins a given workspace and file state to
 * freshly made GUI records.
 */
#include "gui/state/LumvaleState.h"

#include "core/Utilities.h"

namespace pel {

TheorySpace rootTS() { return TheorySpace{TheoryStack{rootTheory()}, TheoryStack{}, false}; }

Workspace rootWS(const std::string& u) { return Workspace{u, rootTS(), std::nullopt, {}}; }

LexicalData defaultLD() { return LexicalData{defaultLaTeXLayout()}; }

FileState emptyFS() { return FileState{"", FileSpace{"<none>", ""}, {}}; }

std::string showFS(const FileSpace& fs) { return fs.name + " -- " + fs.dir; }

bool fileSpaceEq(const FileSpace& a, const FileSpace& b) { return a.dir == b.dir; }

std::string showFileState(const FileState& fs) {
    std::string s = "AppUserData  =  " + fs.appUserDir + "\n";
    s += "Current FileSpace =  " + showFS(fs.currentFileSpace) + "\n";
    s += "Previous FileSpaces:\n\n";
    for (const FileSpace& p : fs.previousFileSpaces) s += "  " + showFS(p) + "\n";
    return s;
}

LumvaleState initialState(Workspace ws, FileState fs, DrawStyles styles, WindowHandle frame, WindowHandle top,
                          StatusHandle status) {
    ProofGUI pg{frame,
                status,
                top,
                top,
                ImageCell(),
                ImagesCell::make(List<ImageDescr>{nullID()}),
                true,
                true,
                succinct(),
                std::make_shared<ProofWindowMemo>()};
    // The proof record is finished before it is moved in here. Handles are copied because both
    // records hold them.
    GUIState gs{top, status, {}, ImageCell(), {}, {}, std::move(pg), 0, frame, std::move(styles)};
    return LumvaleState{std::move(ws), defaultLD(), std::move(gs), std::move(fs)};
}

StateCell::StateCell(LumvaleState s, std::shared_ptr<Dialogs> dialogs, std::shared_ptr<SoundPlayer> sound)
    : state_(std::move(s)), dialogs_(std::move(dialogs)), sound_(std::move(sound)) {
    // Tests the member, since the parameter has been moved from; dialogs() later dereferences this
    // pointer without a check.
    if (!dialogs_) fatal("StateCell: no dialogs");
}

void StateCell::playCue(std::string_view cue) const {
    if (!sound_) return;
    // The folder is looked up at call time, so a change of file space takes effect with the next
    // cue. No path means no sound.
    if (auto path = cuePath(state_.filestate.currentFileSpace.dir, cue)) sound_->playSync(*path);
}

}  // namespace pel
