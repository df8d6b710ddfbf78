#include "gui/theory_window/TheoryWindowGenerate.h"

#include <string>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "persist/Archive.h"

namespace pel {

void genProofCtxt(const Theory& t, StateCell& c) {
    const StatusHandle sts = proofStatusGet(c);
    const std::string dir = getCurrFS(c).dir;
    const ArchiveResult r = archiveProofContext(dir, t);
    if (r.saved) {
        note(sts, "Proof-Context '" + r.saved->thryName + "$" + std::to_string(r.saved->thrySeqNo) + "' exported.");
        return;
    }
    const std::string msg = "Proof-Context '" + t.thryName + "' not exported: " + r.failure;
    alert(c, sts, msg);
    // The proof window is usually hidden: say it where it is seen as well.
    const StatusHandle top = getSts(c);
    if (!(top == sts)) alert(c, top, msg);
}

void genProofCtxts(const List<Theory>& ts, StateCell& c) {
    for (const Theory& t : ts) genProofCtxt(t, c);
}

}  // namespace pel
