/*
 * Writes theories and the start-up script to a file space and rebuilds the two stacks from them.
 * At start, loadStartupScript fetches the text, startupScriptWorkspace turns its lines into names
 * from the last up, lNPC pushes each theory onto the root, and splitLoaded cuts the result into
 * Main and Reserve. startupScriptText writes the names in the order that this reversal undoes, so
 * the writer and the two reading steps must change together. Failures travel as messages in the
 * results.
 */
#include "gui/shell/LumvaleFilesScript.h"

#include "core/Utilities.h"
#include "gui/state/FileWrite.h"
#include "gui/shell/LumvaleFiles.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/state/TheoryWindows.h"
#include "persist/Archive.h"
#include "persist/Files.h"
#include "persist/Reader.h"
#include "theories/DocTextParser.h"
#include "theories/TheoryStacks.h"

namespace pel {

namespace {

// A theory name read from a script or a file, as a message quotes it.
std::string quotedName(const std::string& name) { return "'" + shownToken(name) + "'"; }

}  // namespace

std::string unusableNameMessage(const std::string& name) {
    return quotedName(name) + " is not usable as a file name, nothing loaded";
}

// Uses the same guardedPath test by which loadCtxtFile builds its path, and keeps only whether a
// path came back.
bool usableFileName(const std::string& name) { return guardedPath("", name, teoric).path.has_value(); }

// ---- Saving ------------------------------------------------------------------------------------------

bool storedWithTheProof(const Theory& t) { return isPLT(t) || isHYP(t); }

Theory saveModTheory(const std::string& dir, const Theory& t, WriteFailures& failures) {
    if (t.modified == ModLevel::Transient || storedWithTheProof(t)) return t;
    toConsole("saving theory '" + t.thryName + "'");
    ArchiveResult r = archiveProofContext(dir, t);
    if (!r.saved) {
        failures.push_back(r.failure);
        return t;
    }
    // The archived copy replaces the caller's theory, so the caller must store it; dropping it
    // would leave the old level and version on the stack.
    return *r.saved;
}

// The arguments become the new stacks, so they must be the current ones or the user's later
// changes are lost. A theory that could not be written still fills its own place, which keeps the
// length and order of both stacks.
WriteFailures saveTheoriesMR(const TheoryStack& main, const TheoryStack& reserve, StateCell& c) {
    std::string dir = getCurrFS(c).dir;
    WriteFailures failures;
    std::vector<Theory> m, r;
    for (const Theory& t : main) m.push_back(saveModTheory(dir, t, failures));
    for (const Theory& t : reserve) r.push_back(saveModTheory(dir, t, failures));
    setMstk(c, TheoryStack(std::move(m)));
    setRstk(c, TheoryStack(std::move(r)));
    // Comes after both setters because it is given only the cell and must find the saved versions
    // there.
    followTheoryWindows(c);
    for (const std::string& f : failures) alert(c, getSts(c), f);
    getTop(c).refresh();
    return failures;
}

WriteFailures saveTheories(StateCell& c) { return saveTheoriesMR(getMstk(c), getRstk(c), c); }

// A theory that fails to save does not hold back the script; the result lists the theory failures
// first, then the script's.
WriteFailures saveTheoriesAndStacks(StateCell& c) {
    WriteFailures failures = saveTheories(c);
    if (getStkMod(c)) {
        WriteFailures f = saveStartupScript(c);
        failures.insert(failures.end(), f.begin(), f.end());
    }
    return failures;
}

// Names that isSTDName rejects are left out of both parts, so a theory under such a name is not
// brought back by the script.
std::string startupScriptText(const TheoryStack& main, const TheoryStack& reserve) {
    std::vector<std::string> names;
    for (std::size_t i = reserve.size(); i-- > 0;)
        if (isSTDName(reserve[i].thryName)) names.push_back(reserve[i].thryName);
    // Taken between the two loops, after the filter, so that it equals the Reserve lines really
    // written: three Reserve theories, one of them without a standard name, give 2.
    std::size_t nres = names.size();
    for (const Theory& t : main)
        if (isSTDName(t.thryName)) names.push_back(t.thryName);
    std::string out = std::to_string(nres) + "\n";
    for (const std::string& n : names) out += n + "\n";
    return out;
}

WriteFailures saveStartupScript(StateCell& c) {
    const LumvaleState& s = c.peek();
    std::string text = startupScriptText(getMstk(s), getRstk(s));
    GuardedPath p = guardedPath(getCurrFS(s).dir, acalai, creat);
    WriteFailures failures;
    if (std::optional<WriteFailure> f = writeWholeFile(*p.path, text)) {
        failures.push_back("cannot write " + f->path + " : " + f->reason);
        alert(c, getSts(c), failures.back());
    } else {
        // After a failed write the flag stays set, and the next saveTheoriesAndStacks tries the
        // script again.
        setStkMod(c, false);
    }
    getTop(c).refresh();
    return failures;
}

// ---- Loading ---------------------------------------------------------------------------------------------

NamedLoad loadCtxtFile(const std::string& dir, const std::string& name) {
    GuardedPath p = guardedPath(dir, name, teoric);
    if (!p.path) return NamedLoad{std::nullopt, unusableNameMessage(name)};
    TextRead ft = readTextFile(*p.path);
    if (!ft.text) return NamedLoad{std::nullopt, quotedName(name) + " not found"};
    Loaded<Theory> l = loadPX(std::move(*ft.text));
    if (!l.r.ok) return NamedLoad{std::nullopt, quotedName(name) + " import failed: " + l.r.msg};
    if (!l.v) return NamedLoad{std::nullopt, quotedName(name) + " import failed: "};
    return NamedLoad{l.v, ""};
}

// One leading underscore is removed, so "__X" looks for "_X". The message of a failed load is
// dropped on that branch, since usePCdefault gets the empty result and supplies the default.
NamedLoad loadNmdPrfCtxt(const std::string& dir, const std::string& name) {
    if (name.empty()) return NamedLoad{std::nullopt, "no theory name given"};
    if (name[0] == '_') {
        std::string rest = name.substr(1);
        NamedLoad l = loadCtxtFile(dir, rest);
        return NamedLoad{usePCdefault(rest, l.theory), ""};
    }
    return loadCtxtFile(dir, name);
}

namespace {

// head, then the new reports newest first, then the earlier ones.
std::string joinReport(const std::string& head, const std::vector<std::string>& added,
                       const std::vector<std::string>& report) {
    std::string out = head;
    for (std::size_t i = added.size(); i-- > 0;) out += "|" + added[i];
    for (const std::string& r : report) out += "|" + r;
    return out;
}

}  // namespace

// The first failure ends the series: the theories pushed so far are returned and the later names
// are not read. If A loads complete and B incomplete, the message is "Theories loaded : |'B'
// incomplete|ok".
std::pair<TheoryStack, std::string> lNPC(const std::string& dir, TheoryStack stack, std::vector<std::string> report,
                                         const std::vector<std::string>& names) {
    // One pusher for the whole series, and the reports kept oldest first:
    // a script of many names loads in time linear in their number.
    TheoryPusher pusher(stack);
    // A theory may not redefine a name of one below it: the lower theory's
    // laws would read the name as the new definition.
    Redefinitions defined(stack);
    std::vector<std::string> added;
    for (const std::string& name : names) {
        NamedLoad l = loadNmdPrfCtxt(dir, name);
        if (!l.theory) return {pusher.stack(), joinReport(l.message, added, report)};
        // The name stored inside the file can differ from the name that found it, so it is tested
        // separately.
        if (!usableFileName(l.theory->thryName))
            return {pusher.stack(), joinReport(unusableNameMessage(l.theory->thryName), added, report)};
        if (std::optional<std::string> refused = defined.refusal(*l.theory))
            return {pusher.stack(), joinReport(*refused, added, report)};
        // Three outcomes: no value means the theory was refused, false means it is on the stack
        // but incomplete, true means complete. An incomplete theory does not stop the series.
        const std::optional<bool> complete = pusher.push(*l.theory);
        if (!complete) return {pusher.stack(), joinReport(quotedName(name) + " breaks invariant", added, report)};
        // Recorded only after the push succeeded, so the definitions checked against are those of
        // theories really on the stack.
        defined.add(*l.theory);
        added.push_back(*complete ? std::string("ok") : quotedName(name) + " incomplete");
    }
    return {pusher.stack(), joinReport("Theories loaded : ", added, report)};
}

std::pair<TheoryStack, std::string> loadNamedProofContexts(const std::string& dir, const std::vector<std::string>& names) {
    return lNPC(dir, TheoryStack{rootTheory()}, {}, names);
}

// The digit test comes before getnum, so "-2" or "2x" gives 0. Both 0 and -1 make splitLoaded move
// nothing.
std::int32_t scriptCount(const std::string& line) {
    if (line.empty()) return -1;
    for (char ch : line)
        if (ch < '0' || ch > '9') return 0;
    return getnum(line);
}

// For the loaded stack [Equality, Lists, Sets, Arithmetic, _ROOT] and n = 2, take becomes 2,
// Reserve is filled backwards as [Lists, Equality], and Main keeps [Sets, Arithmetic, _ROOT]. With
// n = 9 take stops at 4, because take + 1 must stay below the size, and _ROOT remains.
std::pair<TheoryStack, TheoryStack> splitLoaded(const TheoryStack& loaded, std::int32_t n) {
    std::size_t take = 0;
    while (n > 0 && take + 1 < loaded.size()) {
        ++take;
        --n;
    }
    std::vector<Theory> reserve;
    for (std::size_t i = take; i-- > 0;) reserve.push_back(loaded[i]);
    std::vector<Theory> main(loaded.begin() + static_cast<std::ptrdiff_t>(take), loaded.end());
    return {TheoryStack(std::move(main)), TheoryStack(std::move(reserve))};
}

std::pair<Workspace, std::string> loadStartupScript(const std::string& dir, const std::string& user) {
    GuardedPath p = guardedPath(dir, acalai, creat);
    TextRead ft = readTextFile(*p.path);
    if (!ft.text) return {rootWS(user), "Starting with root workspace only"};
    return startupScriptWorkspace(dir, *ft.text, user);
}

std::pair<Workspace, std::string> startupScriptWorkspace(const std::string& dir, std::string_view text,
                                                         const std::string& user) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // A final newline adds no empty line and a last line without one is still taken. This matters
    // because an empty name ends the series in lNPC; a blank line between names does so too.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(trim(text.substr(pos, end - pos)));
        pos = end + 1;
    }
    std::int32_t n = lines.empty() ? -1 : scriptCount(lines.front());
    std::vector<std::string> names;
    for (std::size_t i = lines.size(); i-- > 1;) names.push_back(lines[i]);
    auto [stack, msg] = lNPC(dir, TheoryStack{rootTheory()}, {}, names);
    auto [main, reserve] = splitLoaded(stack, n);
    Workspace ws = rootWS(user);
    ws.theories = TheorySpace{main, reserve, false};
    return {ws, msg};
}

std::optional<std::string> ensureHistoryExists(const std::string& dir) {
    std::string h = dir + "/" + std::string(histFolder);
    if (dirExists(h)) return std::nullopt;
    if (std::optional<std::string> e = createDirLast(h)) return "cannot create " + h + " : " + *e;
    return std::nullopt;
}

}  // namespace pel
