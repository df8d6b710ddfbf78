// Saving theories, and the start-up script that records the two stacks.
//
// The script "_ACALAI.creat" of a file space: the number of Reserve names,
// then the standard names of the Reserve stack from its last element to its
// first, then those of the Main stack from its top down. Main [Sets,
// Arithmetic, _ROOT] with Reserve [Lists, Equality] gives
//
//     2
//     Equality
//     Lists
//     Sets
//     Arithmetic
//
// Reading loads the names from the last line up onto [_ROOT], then moves the
// counted number from the top onto the Reserve stack; the root theory always
// stays at the bottom of the Main stack.
//
// Writes report their failures (path and the system's reason): a theory
// whose write fails keeps its level and version, and the script's flag is
// cleared only once the script is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/state/LumvaleState.h"

namespace pel {

// Failure messages of a series of writes, in the order attempted.
using WriteFailures = std::vector<std::string>;

// ---- Saving ------------------------------------------------------------------------------------

// A proof's own theories (proof-local and hypothesis) are not theory files:
// they are stored with the proof in the unfinished-proof file, so their
// names (which hold the conjecture's, "/" and all) never name a file.
bool storedWithTheProof(const Theory& t);
// A Transient theory, or one stored with the proof, unchanged; otherwise
// "saving theory '<name>'" and the archive. A failed write adds its message
// and keeps the theory as it was.
Theory saveModTheory(const std::string& dir, const Theory& t, WriteFailures& failures);
// Saves the modified theories of both sequences (Main first), stores them
// as the two stacks and repaints the main pane; each failure is alerted on
// the main status field.
WriteFailures saveTheoriesMR(const TheoryStack& main, const TheoryStack& reserve, StateCell& c);
WriteFailures saveTheories(StateCell& c);
// File > Save Theories, and the first saves of the whole state: the
// modified theories, then, when the stacks changed, the start-up script.
WriteFailures saveTheoriesAndStacks(StateCell& c);

// The script's text for the two stacks.
std::string startupScriptText(const TheoryStack& main, const TheoryStack& reserve);
// Writes the script of the current file space; clears stkModified once it
// is written; repaints the main pane. A failure is alerted.
WriteFailures saveStartupScript(StateCell& c);

// ---- Loading -------------------------------------------------------------------------------------

// A theory, or the message saying why none.
struct NamedLoad {
    std::optional<Theory> theory;
    std::string message;
};

// "<dir>/<name>.teoric" read with loadPX: "'<name>' not found",
// "'<name>' import failed: <reason>", or for a name that is not one path
// component "'<name>' is not usable as a file name, nothing loaded".
NamedLoad loadCtxtFile(const std::string& dir, const std::string& name);
// "" gives "no theory name given"; "_X" loads X, or an empty theory X.
NamedLoad loadNmdPrfCtxt(const std::string& dir, const std::string& name);
// Loads the names in turn onto the stack; report is newest first.
std::pair<TheoryStack, std::string> lNPC(const std::string& dir, TheoryStack stack, std::vector<std::string> report,
                                         const std::vector<std::string>& names);
std::pair<TheoryStack, std::string> loadNamedProofContexts(const std::string& dir, const std::vector<std::string>& names);

// The count of the script's first line: an empty line -1, decimal digits
// their value, anything else 0.
std::int32_t scriptCount(const std::string& line);
// (Main, Reserve): up to n theories from the top of the loaded stack go to
// the Reserve stack, the last taken first; never the bottom (root) theory.
std::pair<TheoryStack, TheoryStack> splitLoaded(const TheoryStack& loaded, std::int32_t n);
// The workspace the script of dir describes, with the load message; the
// root workspace and "Starting with root workspace only" without a script.
std::pair<Workspace, std::string> loadStartupScript(const std::string& dir, const std::string& user);
// The workspace a script text describes; the theories it names are read
// from dir.
std::pair<Workspace, std::string> startupScriptWorkspace(const std::string& dir, std::string_view text,
                                                         const std::string& user);

// Creates "<dir>/History" when missing; the failure when it cannot.
std::optional<std::string> ensureHistoryExists(const std::string& dir);

// The alert for a theory name that cannot name a file.
std::string unusableNameMessage(const std::string& name);
// Whether the name can name a file of the file space.
bool usableFileName(const std::string& name);

}  // namespace pel
