// The LaTeX document loaders, in a unit of their own: the LaTeX reader's
// headers and the text reader's declare different types of one name.
#include "gui/shell/LumvaleFilesLoad.h"
#include "gui/shell/LumvaleShellHooks.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "latex/read/LaTeXParserIF.h"

namespace pel {

void loadUTP(const StatusHandle& sts, StateCell& c, const std::string& path) {
    TextRead rt = readTextFile(path);
    if (!rt.text) {
        alert(c, sts, "load UTP theory failed : " + rt.failure);
        return;
    }
    ZSpecResult r = utpParser(getMstk(c), *rt.text);
    if (const std::string* m = std::get_if<std::string>(&r)) {
        alert(c, sts, "load UTP theory failed : " + *m);
        return;
    }
    Theory t = std::get<Theory>(r);
    t.modified = ModLevel::Log;
    addTheoryToMain(sts, c, t);
}

void loadUTPDebug(const StatusHandle& sts, StateCell& c, const std::string& path) {
    TextRead rt = readTextFile(path);
    if (!rt.text) {
        alert(c, sts, "load UTP theory failed : " + rt.failure);
        return;
    }
    ZSpecDebugResult r = utpParserDebug(getMstk(c), *rt.text);
    if (const std::string* m = std::get_if<std::string>(&r)) {
        alert(c, sts, "load UTP theory failed : " + *m);
        return;
    }
    shellHooks().openParseDisplay(c, path, std::get<std::vector<std::string>>(r));
}

}  // namespace pel
