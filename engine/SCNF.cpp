/*
 * Side conditions are folded, one atom at a time, into a table of constraints per meta-variable.
 * mergeSCintoNF takes conjunctions apart, picks the expression or predicate table and hands the
 * atom to scUpdate, which combines it with any held entry through mergeSCSingle and mergeSCSet. A
 * contradiction travels back up as nullopt and turns the whole form into SCNFfalse. The
 * implication tests merge a condition and look for a change by structural equality, so the order
 * of names inside an atom matters.
 */
#include "engine/SCNF.h"

#include <algorithm>
#include <vector>

#include "core/Utilities.h"
#include "engine/SideConds.h"

namespace pel {

// The explicit return type makes the visitor hand back a reference into alt instead of a copy, so
// the result lives only as long as the atom.
const Names& SCAtom::names() const {
    return std::visit([](const auto& a) -> const Names& { return a.names; }, alt);
}

bool inv_SCNF(const SCNF& nf) {
    const auto* c = nf.get<SCNF::SCNFcond>();
    return !c || !isEmptyTrie(c->evars) || !isEmptyTrie(c->pvars);
}

bool inv_SetSC(const SCAtom& a) {
    switch (a.kind()) {
        case SCAtom::kSCequal: return true;
        case SCAtom::kSCsub:
        // An SCsub without names would say the same as an SCequal without names, and an SCdisj
        // without names would exclude nothing.
        case SCAtom::kSCdisj: return !a.names().empty();
    }
    fatal("inv_SetSC: unknown atom form");
}

// ---- Texts ------------------------------------------------------------------------------

std::string textOf(const SCAtom& a) {
    const char* tag = "";
    switch (a.kind()) {
        case SCAtom::kSCequal: tag = "SCequal "; break;
        case SCAtom::kSCsub: tag = "SCsub "; break;
        case SCAtom::kSCdisj: tag = "SCdisj "; break;
    }
    return tag + textOf(a.names());
}

std::string textOf(const SCSingle& s) {
    std::string out = s.isCond ? "SCSingle True " : "SCSingle False ";
    if (!s.atom) return out + "Nothing";
    return out + "(Just (" + textOf(*s.atom) + "))";
}

std::string showSCNFcond(const std::string& label, const SCTable& table) {
    if (isEmptyTrie(table)) return "";
    return "SCNF-" + label + trieText(table) + "\n";
}

std::string showSCNF(const SCNF& nf) {
    switch (nf.kind()) {
        case SCNF::kSCNFtrue: return "SCNF-TRUE";
        case SCNF::kSCNFfalse: return "SCNF-FALSE";
        case SCNF::kSCNFcond: {
            const auto& c = *nf.get<SCNF::SCNFcond>();
            return showSCNFcond("EVARS", c.evars) + showSCNFcond("PVARS", c.pvars);
        }
    }
    fatal("showSCNF: unknown normal form");
}

std::string textOf(const SCNF& nf) { return showSCNF(nf); }

// ---- One-entry forms ------------------------------------------------------------------------

namespace {

SCTable single(const Name& m, const SCSingle& s) { return tupdate(m, s, SCTable{}); }
SCNF inE(const Name& m, const SCSingle& s) { return SCNF::SCNFcond{single(m, s), {}}; }
SCNF inP(const Name& m, const SCSingle& s) { return SCNF::SCNFcond{{}, single(m, s)}; }

SCSingle disjSingle(const Names& vs) { return {false, SCAtom::SCdisj{lnorm(vs)}}; }
// Sorting here lets mergeSCSet compare two SCequal lists with ==: ["y","x"] and ["x","y"] both
// become ["x","y"] and agree.
SCSingle equalSingle(const Names& vs) { return {false, SCAtom::SCequal{lnorm(vs)}}; }
SCSingle subSingle(const Names& vs) { return {false, SCAtom::SCsub{lnorm(vs)}}; }

}  // namespace

SCNF scIsCondENF(const Name& m) { return inE(m, {true, std::nullopt}); }
SCNF scIsCondPNF(const Name& m) { return inP(m, {true, std::nullopt}); }

SCSingle scNotFreeInESingle(const Names& vs) { return disjSingle(vs); }
SCSingle scNotFreeInPSingle(const Names& vs) { return disjSingle(vs); }
SCSingle scAreTheFreeOfESingle(const Names& vs) { return equalSingle(vs); }
SCSingle scAreTheFreeOfPSingle(const Names& vs) { return equalSingle(vs); }
SCSingle scCoverTheFreeOfESingle(const Names& vs) { return subSingle(vs); }
SCSingle scCoverTheFreeOfPSingle(const Names& vs) { return subSingle(vs); }

SCNF scNotFreeInENF(const Name& m, const Names& vs) { return inE(m, scNotFreeInESingle(vs)); }
SCNF scNotFreeInPNF(const Name& m, const Names& vs) { return inP(m, scNotFreeInPSingle(vs)); }
SCNF scAreTheFreeOfENF(const Name& m, const Names& vs) { return inE(m, scAreTheFreeOfESingle(vs)); }
SCNF scAreTheFreeOfPNF(const Name& m, const Names& vs) { return inP(m, scAreTheFreeOfPSingle(vs)); }
SCNF scCoverTheFreeOfENF(const Name& m, const Names& vs) { return inE(m, scCoverTheFreeOfESingle(vs)); }
SCNF scCoverTheFreeOfPNF(const Name& m, const Names& vs) { return inP(m, scCoverTheFreeOfPSingle(vs)); }

// The result carries no meta-variable, so callers that need it read it from sc. mergeSCintoNF
// deals with SCtrue and SCAnd before it gets here.
SCSingle atomicSC2Single(const SideCond& sc) {
    switch (sc.kind()) {
        case SideCond::kSCisCond: return {true, std::nullopt};
        case SideCond::kSCnotFreeIn: return disjSingle(sc.as<SideCond::SCnotFreeIn>().vars);
        case SideCond::kSCareTheFreeOf: return equalSingle(sc.as<SideCond::SCareTheFreeOf>().vars);
        case SideCond::kSCcoverTheFreeOf: return subSingle(sc.as<SideCond::SCcoverTheFreeOf>().vars);
        case SideCond::kSCtrue:
        case SideCond::kSCAnd: break;
    }
    fatal("atomicSC2Single: not an atomic side condition");
}

// ---- Lookup -----------------------------------------------------------------------------------

std::optional<SCSingle> eSCNFlookup(const SCNF& nf, const Name& m) {
    // No entry, SCNFtrue and SCNFfalse all give nullopt; a caller that must tell them apart has to
    // look at nf.kind().
    if (const auto* c = nf.get<SCNF::SCNFcond>()) return tlookup(c->evars, m);
    return std::nullopt;
}

std::optional<SCSingle> pSCNFlookup(const SCNF& nf, const Name& m) {
    if (const auto* c = nf.get<SCNF::SCNFcond>()) return tlookup(c->pvars, m);
    return std::nullopt;
}

// ---- Merging ----------------------------------------------------------------------------------

namespace {

// A linear scan, because merging two SCdisj atoms appends names and can leave a list unsorted.
bool member(const Name& n, const Names& ns) { return std::find(ns.begin(), ns.end(), n) != ns.end(); }

// The names of xs that are (keep = true) or are not (keep = false) in ys, in xs's order.
Names filterIn(const Names& xs, const Names& ys, bool keep) {
    std::vector<Name> out;
    for (const Name& x : xs)
        if (member(x, ys) == keep) out.push_back(x);
    return Names(std::move(out));
}

// Free variables among no names means no free variables, so an empty result takes the SCequal form
// and that fact has one structure after narrowing.
SCAtom subOrClosed(const Names& ns) {
    if (ns.empty()) return SCAtom::SCequal{};
    return SCAtom::SCsub{ns};
}

}  // namespace

std::optional<SCAtom> mergeSCSet(const SCAtom& a, const SCAtom& b) {
    const Names& an = a.names();
    const Names& bn = b.names();
    switch (a.kind()) {
        case SCAtom::kSCequal:
            switch (b.kind()) {
                case SCAtom::kSCequal: return an == bn ? std::optional<SCAtom>(a) : std::nullopt;
                case SCAtom::kSCsub:
                    // The exact set must lie within the bound: equal ["x","y"] against sub ["x"]
                    // leaves "y" over and is a contradiction.
                    return filterIn(an, bn, false).empty() ? std::optional<SCAtom>(a) : std::nullopt;
                case SCAtom::kSCdisj:
                    return filterIn(an, bn, true).empty() ? std::optional<SCAtom>(a) : std::nullopt;
            }
            break;
        case SCAtom::kSCsub:
            switch (b.kind()) {
                // Swapping is harmless, as the SCequal atom is the result whichever side it came
                // from.
                case SCAtom::kSCequal: return mergeSCSet(b, a);
                case SCAtom::kSCsub: return subOrClosed(filterIn(an, bn, true));
                // Excluded names outside the bound can be dropped, since the bound rules them out
                // already: sub ["x","y"] with disj ["y","z"] gives sub ["x"], and with disj
                // ["x","y"] gives equal [].
                case SCAtom::kSCdisj: return subOrClosed(filterIn(an, bn, false));
            }
            break;
        case SCAtom::kSCdisj:
            switch (b.kind()) {
                case SCAtom::kSCequal:
                case SCAtom::kSCsub: return mergeSCSet(b, a);
                // The names already excluded keep their places; new ones follow.
                case SCAtom::kSCdisj: return SCAtom{SCAtom::SCdisj{append(bn, filterIn(an, bn, false))}};
            }
            break;
    }
    fatal("mergeSCSet: unknown atom form");
}

// The flag is merged apart from the atoms and is not checked against their names; only two
// clashing atoms give nullopt.
std::optional<SCSingle> mergeSCSingle(const SCSingle& fresh, const SCSingle& old) {
    const bool cond = fresh.isCond || old.isCond;
    if (!fresh.atom) return SCSingle{cond, old.atom};
    if (!old.atom) return SCSingle{cond, fresh.atom};
    // The new atom must go first, because mergeSCSet appends its names to the held ones: new disj
    // ["x","y"] on held disj ["y"] gives ["y","x"].
    std::optional<SCAtom> a = mergeSCSet(*fresh.atom, *old.atom);
    if (!a) return std::nullopt;
    return SCSingle{cond, std::move(a)};
}

std::optional<SCSingle> mergeSCintoSingle(const SideCond& sc, const SCSingle& s) {
    return mergeSCSingle(atomicSC2Single(sc), s);
}

// The kind of the meta-variable is not checked, so the caller must pass the table that matches it.
// On a contradiction the result is nullopt and no table is produced.
std::optional<SCTable> scUpdate(const SideCond& sc, const SCTable& table) {
    const Name m = scMetaVar(sc);
    const SCSingle fresh = atomicSC2Single(sc);
    std::optional<SCSingle> old = tlookup(table, m);
    if (!old) return tupdate(m, fresh, table);
    std::optional<SCSingle> merged = mergeSCSingle(fresh, *old);
    if (!merged) return std::nullopt;
    return tupdate(m, *merged, table);
}

SCNF mergeSCintoNF(const SCNF& nf, const SideCond& sc) {
    // A contradiction is final: the remaining members of an SCAnd pass through here unchanged.
    if (nf.kind() == SCNF::kSCNFfalse) return nf;
    switch (sc.kind()) {
        case SideCond::kSCtrue: return nf;
        case SideCond::kSCAnd: {
            SCNF acc = nf;
            // Left to right order shows in the result: notin P y followed by notin P x holds
            // ["y","x"], which is not equal to ["x","y"]. An empty SCAnd returns nf as it was.
            for (const SideCond& c : sc.as<SideCond::SCAnd>().scs) acc = mergeSCintoNF(acc, c);
            return acc;
        }
        case SideCond::kSCisCond:
        case SideCond::kSCnotFreeIn:
        case SideCond::kSCareTheFreeOf:
        case SideCond::kSCcoverTheFreeOf: break;
    }
    const MType k = scMetaType(sc);
    // This must come before the table is chosen, since anything other than ExprM would land in the
    // predicate table.
    if (k == MType::TypeM) return nf;
    const Name m = scMetaVar(sc);
    const bool isE = k == MType::ExprM;
    // SCNFtrue has no tables to update, so the first atom creates them. With SCNFfalse and
    // SCNFtrue both gone, the pointer read below cannot be null.
    if (nf.kind() == SCNF::kSCNFtrue) return isE ? inE(m, atomicSC2Single(sc)) : inP(m, atomicSC2Single(sc));
    const auto& c = *nf.get<SCNF::SCNFcond>();
    std::optional<SCTable> t = scUpdate(sc, isE ? c.evars : c.pvars);
    // One contradictory meta-variable discards both tables, including the constraints on the
    // others.
    if (!t) return SCNF::SCNFfalse{};
    return isE ? SCNF::SCNFcond{*t, c.pvars} : SCNF::SCNFcond{c.evars, *t};
}

// SCNF{} is SCNFtrue because that is the first alternative of the variant.
SCNF normaliseSC(const SideCond& sc) { return mergeSCintoNF(SCNF{}, sc); }

// The conjunction must list a first, so that b is merged onto what a already holds. If a
// contradicts itself, both sides are SCNFfalse and every b is implied; if only the pair clashes,
// the answer is false.
bool scImplies(const SideCond& a, const SideCond& b) {
    return normaliseSC(a) == normaliseSC(SideCond::SCAnd{List<SideCond>{a, b}});
}

// The same test against a form already built, which saves normalising it again. A condition on a
// type meta-variable leaves nf alone and so counts as implied.
bool nscImplies(const SCNF& nf, const SideCond& sc) { return nf == mergeSCintoNF(nf, sc); }

}  // namespace pel
