/*
 * Draws the Main and Reserve theory stacks as one picture, turns clicks on it back into theories,
 * and carries out the moves, saves and drops on the stacks. paintTop stores the picture in a
 * shared image cell; lookupTop searches that cell and yields a path of part and table cell, which
 * decodestk and decodestkRow translate. The actions take snapshots of the stacks, ask for a
 * refusal where a new order could change what names mean, and then write whole new stacks to the
 * state. The front of a stack is its top.
 */
#include "gui/shell/LumvaleStacks.h"

#include <algorithm>
#include <climits>

#include "core/Traversal.h"
#include "core/Utilities.h"
#include "engine/SideConds.h"
#include "engine/WrittenNames.h"
#include "gui/shell/LumvaleShellHooks.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/state/LumvaleStateStyles.h"
#include "gui/state/TheoryDemotion.h"
#include "gui/state/TheoryWindows.h"
#include "persist/Archive.h"
#include "theories/DocTextParser.h"
#include "theories/QualNames.h"

namespace pel {

// ---- The picture -------------------------------------------------------------------------------------

namespace {

std::string modifiedMark(const LumvaleState& s) { return getStkMod(s) ? " (modified)" : ""; }

std::string joinNames(const Names& ns) {
    std::string out;
    bool first = true;
    for (const std::string& n : ns) {
        if (!first) out += ",";
        first = false;
        out += n;
    }
    return out;
}

Maybe<TextStyle> styled(const FontDescr& f, Colour c) { return Maybe<TextStyle>(TextStyle{f, c}); }

DrawSpec text(const FontDescr& f, Colour c, std::string t) { return DrawSpec::DrawText{styled(f, c), std::move(t)}; }

// A text in a smaller font than its row's: its foot at the foot of an empty
// text in the row's font, so that both stand on one line. (At the top of
// the row, "_ROOT" looked like "_" with "ROOT" raised above it.)
DrawSpec onRowLine(const FontDescr& row, const FontDescr& f, Colour c, std::string t) {
    return DrawSpec::DrawHoriz{Maybe<HorizStyle>(), DrawBottom,
                               List<DrawSpec>{text(row, c, ""), text(f, c, std::move(t))}};
}

DrawSpec stackTable(const DrawStyles& ds, const TheoryStack& stk, const FontDescr& F, Colour C) {
    FontDescr header = F;
    header.family = FontSwiss;
    FontDescr deps = F;
    // Dependencies are drawn two sizes smaller, 12 becoming 10; the test keeps the subtraction
    // from overflowing at the lowest integers.
    deps.size = F.size >= INT32_MIN + 2 ? F.size - 2 : INT32_MIN;
    std::vector<List<DrawSpec>> rows;
    // The header is a table row like the others. Counted from 1 across three columns it takes
    // cells 1 to 3, so the first theory has 4 to 6 and the second 7 to 9; the decoders rely on
    // this, and on there being three columns.
    rows.push_back(List<DrawSpec>{text(header, C, "Theory"), text(header, C, "Syntax Deps."), text(header, C, "Proof Deps.")});
    for (const Theory& t : stk) {
        FontDescr name = F;
        // The name's style shows the modification level: plain for Transient, bold for Log, bold
        // and underlined for Upgrade.
        switch (t.modified) {
            case ModLevel::Transient: break;
            case ModLevel::Log: name.weight = WeightBold; break;
            case ModLevel::Upgrade:
                name.weight = WeightBold;
                name.underline = true;
                break;
        }
        rows.push_back(List<DrawSpec>{text(name, C, pcqname(t)), onRowLine(F, deps, C, joinNames(t.syntaxDeps)),
                                      onRowLine(F, deps, C, joinNames(t.proofDeps))});
    }
    return drawVTable(ds.vtStyle, 3, DrawUniform, DrawTight, true, List<List<DrawSpec>>(std::move(rows)));
}

}  // namespace

std::string mainTitle(const LumvaleState& s) {
    return "Main Theory Stack (" + getCurrFS(s).name + ")" + modifiedMark(s);
}

std::string reserveTitle(const LumvaleState& s) {
    return "Reserve Theory Stack (" + getCurrFS(s).name + ")" + modifiedMark(s);
}

DrawSpec topSpec(const LumvaleState& s) {
    const DrawStyles& ds = getDrawStyles(s);
    FontDescr F = ds.textStyle ? ds.textStyle->textFont : defaultFont();
    Colour C = ds.textStyle ? ds.textStyle->textCol : defaultColour;
    FontDescr title = F;
    title.shape = ShapeItalic;
    // The order is fixed by the click handling: the parts count from 1, so the Main table is 2 and
    // the Reserve table 4. A part inserted before either one would need new numbers in
    // handleTopDoubleClick and mainRowAt.
    return DrawSpec::DrawVert{ds.vertStyle, DrawLeft,
                              List<DrawSpec>{text(title, C, mainTitle(s)), stackTable(ds, getMstk(s), F, C),
                                             text(title, C, reserveTitle(s)), stackTable(ds, getRstk(s), F, C)}};
}

void paintTop(StateCell& c, Canvas& cv, Rect view) {
    LumvaleState s = c.read();
    ImageCell cell = getTopID(s);
    // The picture is rebuilt from the current state at each paint, and clicks are looked up in
    // this same cell, so they are judged against what was last put there and not against a newer
    // stack.
    cell.set(ImageDescr{Point{30, 30}, topSpec(s), nullBB()});
    paintSpec(cell, cv, view);
}

std::string hitPathText(const HitPath& p) {
    std::string out = "[";
    for (std::size_t i = 0; i < p.size(); ++i) out += (i ? "," : "") + std::to_string(p[i]);
    return out + "]";
}

namespace {

std::optional<HitPath> lookupTop(const LumvaleState& s, Point at) {
    ImageDescr id = getTopID(s).get();
    return pointLookup(at, id.ispec, id.ibb, id.iorigin);
}

}  // namespace

void handleTopDoubleClick(StateCell& c, Point at) {
    LumvaleState s = c.read();
    std::optional<HitPath> p = lookupTop(s, at);
    if (!p) return;
    toConsole(hitPathText(*p));
    // A path of one step names a part but no cell in it, as for a click on a title. With [2,7] the
    // next lines pick the Main stack and its second theory.
    if (p->size() < 2) return;
    const TheoryStack* stk = (*p)[0] == 2 ? &getMstk(s) : (*p)[0] == 4 ? &getRstk(s) : nullptr;
    if (!stk) return;
    if (std::optional<Theory> t = decodestk(*stk, (*p)[1])) shellHooks().viewTheory(*t, c);
}

// ---- Decoding --------------------------------------------------------------------------------------------

std::optional<Theory> decodestk(const TheoryStack& s, std::int32_t r) {
    // Matches the name column alone: cell 4 is the first theory, and each further theory takes 3
    // off, so 7 becomes 4 at the second one. Cell 8 becomes 5, then 2, and matches nothing. Cells
    // below 4 belong to the header.
    if (s.empty() || r < 4) return std::nullopt;
    for (const Theory& t : s) {
        if (r == 4) return t;
        r -= 3;
    }
    return std::nullopt;
}

std::optional<std::int32_t> decodestkRow(const TheoryStack& s, std::int32_t r) {
    // Unlike decodestk, accepts a cell in any of a theory's three columns and returns the 0-based
    // index: cell 8 fails the first test, becomes 5 and gives 1. Cells past the last theory give
    // nullopt.
    if (s.empty() || r < 4) return std::nullopt;
    std::int32_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (r >= 4 && r <= 6) return n;
        r -= 3;
        ++n;
    }
    return std::nullopt;
}

std::optional<std::int32_t> mainRowAt(const LumvaleState& s, Point at) {
    std::optional<HitPath> p = lookupTop(s, at);
    if (!p || p->size() < 2 || (*p)[0] != 2) return std::nullopt;
    return decodestkRow(getMstk(s), (*p)[1]);
}

// ---- Lists -----------------------------------------------------------------------------------------------------

TheoryStack replaceat(const Theory& x, std::int32_t i, const TheoryStack& s) {
    // An index outside the stack returns it unchanged; no theory is added.
    if (i < 0 || static_cast<std::size_t>(i) >= s.size()) return s;
    std::vector<Theory> v(s.begin(), s.end());
    v[static_cast<std::size_t>(i)] = x;
    return TheoryStack(std::move(v));
}

TheoryStack moveup(std::int32_t i, const TheoryStack& s) {
    return TheoryStack(moveupV(i, std::vector<Theory>(s.begin(), s.end())));
}

// ---- Actions ------------------------------------------------------------------------------------------------------

namespace {

// Every name the laws and theorems of t write, bound or free, with those
// of their side conditions; with constructsOnly, of those that use a
// language construct (";", which hides the observations, among them).
// Sorted, each once.
Names lawAndTheoremNames(const Theory& t, bool constructsOnly = false) {
    std::vector<Name> out;
    auto add = [&](const Pred& p, const SideCond& sc) {
        // With constructsOnly, a predicate without a language construct is passed over together
        // with its side condition.
        if (constructsOnly && predLang(p).empty()) return;
        for (const Names& ns : {writtenNames(p), scWrittenNames(sc)}) out.insert(out.end(), ns.begin(), ns.end());
    };
    for (const NamedLaw& l : t.laws) add(l.second.first, l.second.second);
    for (const auto& e : flattenTrie(t.theorems)) add(e.second.goal, e.second.side);
    // swapRefusal looks names up with binary_search, which needs this order; unique in turn
    // removes only neighbouring duplicates, so the sort must come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return Names(std::move(out));
}

}  // namespace

std::optional<std::string> swapRefusal(const TheoryStack& m, std::int32_t i) {
    // Here nullopt means there is no pair to judge. In a stack of three, i may be 0 or 1, as i + 1
    // must also be a row.
    if (i < 0 || static_cast<std::size_t>(i) + 1 >= m.size()) return std::nullopt;
    const auto at = static_cast<std::size_t>(i);
    const Theory& upper = m[at];
    const Theory& lower = m[at + 1];
    const TheoryStack beneath(m.begin() + static_cast<std::ptrdiff_t>(at) + 2, m.end());
    if (!isEmptyTrie(lower.obs)) {
        const Names read = lawAndTheoremNames(upper);
        for (const auto& o : flattenTrie(lower.obs)) {
            // A name is harmless when the upper theory does not write it, or declares it itself.
            // The next test also passes it when a theory beneath the pair declares it, since that
            // declaration stays below after the swap.
            if (!std::binary_search(read.begin(), read.end(), o.first) || tfind(upper.obs, o.first)) continue;
            if (std::any_of(beneath.begin(), beneath.end(), [&](const Theory& t) { return tfind(t.obs, o.first); }))
                continue;
            return "Theory '" + shownToken(upper.thryName) + "' writes " + shownToken(o.first) +
                   ", an observation of theory '" + shownToken(lower.thryName) + "', so it cannot go beneath it";
        }
    }
    // The other way: an observation of the upper theory that the lower
    // one's laws and theorems write as a plain name (declared neither by
    // it nor beneath) would become one in them, fixed, and hidden by ";"
    // and the constructs they use.
    if (!isEmptyTrie(upper.obs)) {
        const Names read = lawAndTheoremNames(lower, true);
        for (const auto& o : flattenTrie(upper.obs)) {
            if (!std::binary_search(read.begin(), read.end(), o.first) || tfind(lower.obs, o.first)) continue;
            if (std::any_of(beneath.begin(), beneath.end(), [&](const Theory& t) { return tfind(t.obs, o.first); }))
                continue;
            return "Theory '" + shownToken(lower.thryName) + "' writes " + shownToken(o.first) + ", which theory '" +
                   shownToken(upper.thryName) + "' declares an observation, so it cannot go above it";
        }
    }
    // The stack as it would be under the lower theory after the swap, against which its own
    // definitions are judged. For [A, B, C] and i = 0, below is [A, C] and B is tested on top of
    // it.
    std::vector<Theory> below{upper};
    below.insert(below.end(), beneath.begin(), beneath.end());
    return redefinitionRefusal(TheoryStack(std::move(below)), lower);
}

namespace {

// Exchanges rows i and i + 1. The refusal is asked for first, so a refused swap leaves both the
// stack and its modified mark alone; moveup takes the index of the lower row, hence i + 1.
void swapAt(const TheoryStack& m, std::int32_t i, StateCell& c) {
    if (const std::optional<std::string> refused = swapRefusal(m, i)) {
        alert(c, getSts(c), *refused);
        return;
    }
    setMstk(c, moveup(i + 1, m));
    setStkMod(c, true);
}

}  // namespace

// Row 2 moving up and row 1 moving down are the same exchange of rows 1 and 2, so both directions
// share one check.
void moveTheoryUp(const TheoryStack& m, std::int32_t x, StateCell& c) { swapAt(m, x - 1, c); }

void moveTheoryDown(const TheoryStack& m, std::int32_t x, StateCell& c) { swapAt(m, x, c); }

// The index x refers to the snapshot m, and the state's stack is replaced by m with that one row
// changed, so m must still be the current stack. A failed write is alerted and leaves the stack as
// it was; on success the theory handed back by the archive takes the row.
void saveTheory(const Theory& t, const TheoryStack& m, StateCell& c, std::int32_t x) {
    ArchiveResult r = archiveProofContext(getCurrFS(c).dir, t);
    if (!r.saved) {
        alert(c, getSts(c), r.failure);
        return;
    }
    setMstk(c, replaceat(*r.saved, x, m));
    followTheoryWindows(c);
}

void touchTheory(ModLevel level, const Theory& t, const TheoryStack& m, StateCell& c, std::int32_t x) {
    Theory u = t;
    // The level is set on a copy, and the new stack is built from m; the stack's own modified mark
    // is not set here.
    u.modified = level;
    setMstk(c, replaceat(u, x, m));
}

void dropTheory(StateCell& c, std::int32_t x) {
    TheoryStack m = getMstk(c);
    if (x < 0 || static_cast<std::size_t>(x) >= m.size()) return;
    // Dropping is a reconciliation with nothing: what the theorems of the
    // others read of the theory goes with it.
    const Theory gone = m[static_cast<std::size_t>(x)];
    // Worked out while the theory is still on the stack, with an empty context of the same name in
    // its place. The result is stored after setMstk, because v holds the other theories as they
    // were before the demotion.
    const DemotedAbove d = demotedAbove(nmdNullPrfCtxt(gone.thryName), gone, c);
    std::vector<Theory> v(m.begin(), m.end());
    v.erase(v.begin() + x);
    setMstk(c, TheoryStack(std::move(v)));
    storeDemotedAbove(d, c);
    printDemoted(d);
    setStkMod(c, true);
    followTheoryWindows(c);
}

// Takes the front of Main to the front of Reserve: [A, B] and [C] become [B] and [A, C]. An empty
// Main stack changes nothing.
void moveMainTopToReserve(const TheoryStack& m, const TheoryStack& r, StateCell& c) {
    if (m.empty()) return;
    setMstk(c, TheoryStack(m.begin() + 1, m.end()));
    std::vector<Theory> nr{m.front()};
    nr.insert(nr.end(), r.begin(), r.end());
    setRstk(c, TheoryStack(std::move(nr)));
}

void moveReserveTopToMain(const TheoryStack& m, const TheoryStack& r, StateCell& c) {
    if (r.empty()) return;
    // The arriving theory is judged against the whole Main stack before either stack is written,
    // so a refusal leaves both as they were.
    if (const std::optional<std::string> refused = redefinitionRefusal(m, r.front())) {
        alert(c, getSts(c), *refused);
        return;
    }
    std::vector<Theory> nm{r.front()};
    nm.insert(nm.end(), m.begin(), m.end());
    setMstk(c, TheoryStack(std::move(nm)));
    setRstk(c, TheoryStack(r.begin() + 1, r.end()));
}

void moveAllReserveToMain(const TheoryStack& m, const TheoryStack& r, StateCell& c) {
    std::vector<Theory> nm(r.begin(), r.end());
    // Reversing gives the order of moving the tops one at a time: Reserve [A, B] onto Main [C]
    // puts A down first, then B, for [B, A, C].
    std::reverse(nm.begin(), nm.end());
    nm.insert(nm.end(), m.begin(), m.end());
    // The finished stack is checked in one go, with r.size() telling how many theories at its
    // front are new. It is all or nothing: one refusal keeps every theory in Reserve. The check
    // gets a copy, as nm is moved from later.
    if (const std::optional<std::string> refused = stackRefusal(TheoryStack(nm), r.size())) {
        alert(c, getSts(c), *refused);
        return;
    }
    setMstk(c, TheoryStack(std::move(nm)));
    setRstk(c, TheoryStack{});
}

std::string levelName(ModLevel l) {
    switch (l) {
        case ModLevel::Transient: return "Transient";
        case ModLevel::Log: return "Log";
        case ModLevel::Upgrade: return "Upgrade";
    }
    // Reached when the value is none of the three levels, which a cast can produce; the switch has
    // no default that would hide it.
    fatal("levelName: unknown level");
}

}  // namespace pel
