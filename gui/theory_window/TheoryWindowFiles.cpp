/*
 * Moves conjecture and theorem tables between the theory at the front of the Main stack and files,
 * and pushes a theory parsed from LaTeX onto that stack. The table commands share two templates
 * that handle the dialog, the messages and the file, while small callables passed to them read or
 * change the state. Imports parse the whole file before touching the state, so a failed read or
 * parse leaves the theories as they were. The fixed-name save and load functions stand apart: they
 * take or return a table and use no state cell.
 */
#include "gui/theory_window/TheoryWindowFiles.h"

#include <utility>
#include <vector>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/state/TheoryDemotion.h"
#include "gui/theory_window/TheoryWindowProofLinks.h"
#include "latex/read/LaTeXParserIF.h"
#include "persist/FileRead.h"
#include "persist/Files.h"
#include "persist/Reader.h"
#include "persist/Writers.h"
#include "theories/DocTextParser.h"
#include "theories/TheoryStacks.h"

namespace pel {

std::string conjectureFileName() { return std::string(acalai) + std::string(buille); }
std::string theoremFileName() { return std::string(acalai) + std::string(teoirime); }

std::optional<WriteFailure> saveConjectures(const Trie<Pred>& table) {
    return writeWholeFile(conjectureFileName(), dumpPT(table));
}

std::optional<WriteFailure> saveTheorems(const Trie<Proof>& table) {
    return writeWholeFile(theoremFileName(), dumpTT(table));
}

// An absent file, an unreadable one and one that does not parse all give the same empty table, so
// a caller cannot tell a failure from a table saved empty.
Trie<Pred> loadConjectures() {
    const TextRead f = readTextFile(conjectureFileName());
    if (!f.text) return Trie<Pred>();
    Loaded<Trie<Pred>> l = loadPT(*f.text);
    return l.r.ok && l.v ? *l.v : Trie<Pred>();
}

Trie<Proof> loadTheorems() {
    const TextRead f = readTextFile(theoremFileName());
    if (!f.text) return Trie<Proof>();
    Loaded<Trie<Proof>> l = loadTT(*f.text);
    return l.r.ok && l.v ? *l.v : Trie<Proof>();
}

namespace {
// The fatal stops of the top-theory accessors stay out of reach.
bool haveTop(StateCell& c, const StatusHandle& sts) {
    if (!getMstk(c).empty()) return true;
    alert(c, sts, "No theory on the Main stack");
    return false;
}

// One flag sets both modes: opening accepts read-only files and never prompts about overwriting,
// while saving does the reverse. Callers run haveTop first.
FileRequest fileRequest(StateCell& c, const std::string& message, std::vector<FileFilter> filters, bool save) {
    FileRequest r;
    r.parent = getTop(c);
    r.message = message;
    r.filters = std::move(filters);
    r.directory = getCurrFS(c).dir;
    r.changeDir = true;
    r.readOnly = !save;
    r.overwritePrompt = save;
    return r;
}

// T is the table type the file holds, load turns text into a Loaded<T>, and store puts the table
// into the state. what is a singular noun used in every message; the success note adds an "s", so
// "Conjecture" gives "Conjectures imported from ...".
template <class T, class Load, class Store>
void importTable(StateCell& c, const std::string& message, const FileFilter& filter, const std::string& what,
                 Load load, Store store) {
    const StatusHandle sts = getPrfSts(c);
    if (!haveTop(c, sts)) return;
    const std::optional<std::string> path = c.dialogs().openFile(fileRequest(c, message, {filter, anyFiles()}, false));
    if (!path) {
        alert(c, sts, what + " import aborted: no file selected");
        return;
    }
    const TextRead f = readTextFile(*path);
    if (!f.text) {
        alert(c, sts, what + " import failed :" + f.failure);
        return;
    }
    Loaded<T> l = load(*f.text);
    // Both tests are needed before l.v is dereferenced below: the status must be good and a value
    // present.
    if (!l.r.ok || !l.v) {
        alert(c, sts, what + " import failed :" + l.r.msg);
        return;
    }
    // Checked again because the stack was last looked at before the modal dialog, and the store
    // callables take front() of the top theory's tables.
    if (!haveTop(c, sts)) return;
    store(c, *l.v);
    note(sts, what + "s imported from " + *path);
    twRepaintTopTheory(c);
}

// text is a function rather than a ready string, so the table is dumped after the dialog closes
// and the file holds the state at the moment of writing.
template <class Text>
void exportTable(StateCell& c, const std::string& message, const FileFilter& filter, const std::string& what,
                 Text text) {
    const StatusHandle sts = getPrfSts(c);
    if (!haveTop(c, sts)) return;
    const std::optional<std::string> path = c.dialogs().saveFile(fileRequest(c, message, {filter, anyFiles()}, true));
    if (!path) {
        alert(c, sts, what + " export aborted: no file selected");
        return;
    }
    if (!haveTop(c, sts)) return;
    if (auto failure = writeWholeFile(*path, text(c))) {
        alert(c, sts, what + " export failed: " + failure->path + ": " + failure->reason);
        return;
    }
    note(sts, what + "s exported to " + *path);
}
}  // namespace

void cleanConjectures(StateCell& c) {
    const StatusHandle sts = getPrfSts(c);
    if (!haveTop(c, sts)) return;
    const bool yes = c.dialogs().askYesNo(YesNoRequest{
        getTop(c), "clean conjectures ?", "This will remove theorems from the conjectures table\nAre you sure?", false});
    if (!yes) {
        note(sts, "Conjectures unchanged");
        return;
    }
    if (!haveTop(c, sts)) return;
    // The tables are fetched here, after the answer, so the result is computed from the current
    // top theory and not from one seen before the question.
    setConjectures(c, removeTheorems(getTheorems(c).front(), getConjectures(c).front()));
    note(sts, "Conjectures cleaned");
    twRepaintTopTheory(c);
}

void importConjectures(StateCell& c) {
    // Goes through Trie<Law> and loadLT, so each entry carries its side condition with its
    // predicate. saveConjectures writes a Trie<Pred> with dumpPT instead, so the two kinds of file
    // have different loaders.
    importTable<Trie<Law>>(c, "Import Conjectures", conjFiles(), "Conjecture", loadLT,
                           [](StateCell& cc, const Trie<Law>& t) { setConjectures(cc, t); });
}

void exportConjectures(StateCell& c) {
    exportTable(c, "Export Conjectures", conjFiles(), "Conjecture",
                [](StateCell& cc) { return dumpLT(getConjectures(cc).front()); });
}

void importTheorems(StateCell& c) {
    // A theorem file records none of the theories its proofs were made
    // with: a theorem proved where D meant x = 1 would be taken, and made a
    // law, where D means x = 2. Only a theorem the top theory already holds
    // as it is stays one; the others come in as conjectures, to be proved
    // here again.
    importTable<Trie<Proof>>(c, "Import Theorems", theoremFiles(), "Theorem", loadTT,
                             [](StateCell& cc, const Trie<Proof>& t) {
                                 const Trie<Proof> held = getTheorems(cc).front();
                                 // Starts from the conjectures already present, so the import adds
                                 // to this table, whereas the theorem table is rebuilt from kept
                                 // alone.
                                 Trie<Law> conjectures = getConjectures(cc).front();
                                 std::vector<std::pair<std::string, Proof>> kept;
                                 for (const auto& entry : flattenTrie(t)) {
                                     const std::optional<Proof> h = tlookup(held, entry.first);
                                     // Compared as the file writes them: a proof read back
                                     // holds no derived sets.
                                     auto saved = [&](const Proof& p) {
                                         // Each proof is dumped as a one-entry table under the
                                         // same name, so the two strings can differ only through
                                         // the proofs.
                                         return dumpTT(tupdate(entry.first, p, Trie<Proof>{}));
                                     };
                                     // Say the top theory holds A and B, and the file holds the
                                     // same A and a new C. A is kept, C becomes a conjecture, and
                                     // B, absent from the file, leaves the theorem table without
                                     // becoming a conjecture here.
                                     if (h && saved(*h) == saved(entry.second))
                                         kept.push_back(entry);
                                     else
                                         conjectures = tupdate(entry.first,
                                                               Law{entry.second.goal, entry.second.side}, conjectures);
                                 }
                                 // The theorems that go take the laws made from them, and
                                 // the theorems citing those follow.
                                 const Theory before = getMstk(cc).front();
                                 // before stays untouched as the record of the old theory: the
                                 // loop below finds the departed theorems in it, and demotedAbove
                                 // compares against it.
                                 Theory after = before;
                                 after.theorems = lbuild(TrieEntries<Proof>(std::move(kept)));
                                 after.conjectures = conjectures;
                                 for (const auto& [n, p] : flattenTrie(before.theorems))
                                     if (!tlookup(after.theorems, n)) after = withoutLawOf(after, n, p);
                                 setTopTheory(cc, after);
                                 // Reserve theories count as above the Main top, so laws lost here
                                 // can cost them theorems too; those losses are worked out from
                                 // the old and new top, then stored and reported.
                                 const DemotedAbove d = demotedAbove(after, before, cc);
                                 storeDemotedAbove(d, cc);
                                 printDemoted(d);
                             });
}

void exportTheorems(StateCell& c) {
    exportTable(c, "Export Theorem", theoremFiles(), "Theorem",
                [](StateCell& cc) { return dumpTT(getTheorems(cc).front()); });
}

// The check for a proof in progress is made here and not in importTheLaTeX, so a direct caller of
// that function must make it first.
void importLaTeX(StateCell& c) {
    const StatusHandle sts = getSts(c);
    if (getCurrprf(c)) {
        alert(c, sts, "Cannot import theory during proof");
        return;
    }
    importTheLaTeX(sts, c);
}

void importTheLaTeX(const StatusHandle& sts, StateCell& c) {
    if (!haveTop(c, sts)) return;
    const std::optional<std::string> path =
        c.dialogs().openFile(fileRequest(c, "Import LaTeX", {zedFiles(), texFiles(), anyFiles()}, false));
    if (!path) {
        alert(c, sts, "LaTex import aborted: no file selected");
        return;
    }
    const TextRead f = readTextFile(*path);
    if (!f.text) {
        alert(c, sts, "LaTeX Parse failed: " + f.failure);
        return;
    }
    const TheoryStack m = getMstk(c);
    // The parser sees tables built from the whole Main stack, not just its top. The result is
    // either an error message or the finished Theory, which the chain below tells apart.
    const ZSpecResult r =
        latexParser(getPrec(c), List<Trie<Type>>{getCurrObs(c)}, envTypes(m), envPreds(m), *path, *f.text);
    if (const auto* msg = std::get_if<std::string>(&r)) {
        alert(c, sts, "LaTeX Parse failed: " + *msg);
    } else if (const std::string& name = std::get<Theory>(r).thryName;
               thlookup(name, getMstk(c)) || thlookup(name, getRstk(c))) {
        // As Load refuses it: the redefinition check passes over a theory of
        // the document's own name, whose definitions the new one's would hide.
        alert(c, sts, "Already have theory called '" + shownToken(name) + "'");
    } else if (const std::optional<std::string> refused = redefinitionRefusal(getMstk(c), std::get<Theory>(r))) {
        // As Load refuses it: the lower theory's laws would read the name
        // as the new definition.
        alert(c, sts, *refused);
    } else {
        // The new theory goes in front and so becomes the top, with the others keeping their
        // order: importing D onto [S, T] gives [D, S, T].
        std::vector<Theory> stack{std::get<Theory>(r)};
        const TheoryStack now = getMstk(c);
        stack.insert(stack.end(), now.begin(), now.end());
        setMstk(c, TheoryStack(std::move(stack)));
    }
    // Reached after a refusal or parse error as well as after success, since the branches above do
    // not return.
    twRepaintTopTheory(c);
}

}  // namespace pel
