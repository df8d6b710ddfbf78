// The normal form of side conditions.
//
// A side condition is a conjunction of atomic statements about meta-variables
// (is a condition, variables not free in, exactly the free variables of,
// covering the free variables of). Its normal form keeps, per expression and
// per predicate meta-variable, one constraint combining every statement about
// it (SCSingle: a must-be-a-condition flag and an optional SCAtom), or is
// SCNFfalse when two statements contradict each other. Conditions on type
// meta-variables are left out.
//
// Merging is order-sensitive in one place that matters: a new not-free-in
// list is appended to the one already held, without the names it already
// has. Merging a statement that is already implied therefore leaves the
// normal form equal to itself, which is what nscImplies tests:
//
//     normaliseSC(SCAnd[notin P x, notin P y])  is  P |-> SCSingle False (Just (SCdisj ["x","y"]))
//     merging notin P x into that again gives the same normal form.
//
// Equality and order are structural: constructors in declared order, then the
// fields; tables compare as tries (core/Tables.h).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/Datatypes.h"
#include "core/Tables.h"

namespace pel {

// ---- Types ------------------------------------------------------------------------------

// The constraint on the free variables of one meta-variable. The names of an
// atom made from a side condition are sorted without duplicates.
struct SCAtom {
    struct SCequal {  // the names are exactly its free variables
        Names names;
        friend bool operator==(const SCequal&, const SCequal&) = default;
        friend auto operator<=>(const SCequal&, const SCequal&) = default;
    };
    struct SCsub {  // its free variables are among the names
        Names names;
        friend bool operator==(const SCsub&, const SCsub&) = default;
        friend auto operator<=>(const SCsub&, const SCsub&) = default;
    };
    struct SCdisj {  // none of the names is free in it
        Names names;
        friend bool operator==(const SCdisj&, const SCdisj&) = default;
        friend auto operator<=>(const SCdisj&, const SCdisj&) = default;
    };
    enum Kind : std::uint8_t { kSCequal, kSCsub, kSCdisj };

    std::variant<SCequal, SCsub, SCdisj> alt;

    SCAtom(SCequal a) : alt(std::move(a)) {}  // NOLINT: implicit by design
    SCAtom(SCsub a) : alt(std::move(a)) {}    // NOLINT
    SCAtom(SCdisj a) : alt(std::move(a)) {}   // NOLINT

    Kind kind() const { return static_cast<Kind>(alt.index()); }
    template <class A>
    const A* get() const { return std::get_if<A>(&alt); }
    // The names, whatever the form.
    const Names& names() const;

    friend bool operator==(const SCAtom&, const SCAtom&) = default;
    friend auto operator<=>(const SCAtom&, const SCAtom&) = default;
};

// The constraint on one meta-variable: it must be a condition (no dashed
// variable free in it), and/or an atom on its free variables.
struct SCSingle {
    bool isCond = false;
    std::optional<SCAtom> atom;
    friend bool operator==(const SCSingle&, const SCSingle&) = default;
    friend auto operator<=>(const SCSingle&, const SCSingle&) = default;
};

// Meta-variable name to its constraint.
using SCTable = Trie<SCSingle>;

struct SCNF {
    struct SCNFtrue {
        friend bool operator==(const SCNFtrue&, const SCNFtrue&) = default;
        friend auto operator<=>(const SCNFtrue&, const SCNFtrue&) = default;
    };
    // The expression-variable table first, then the predicate-variable table.
    struct SCNFcond {
        SCTable evars;
        SCTable pvars;
        friend bool operator==(const SCNFcond&, const SCNFcond&) = default;
        friend auto operator<=>(const SCNFcond&, const SCNFcond&) = default;
    };
    struct SCNFfalse {
        friend bool operator==(const SCNFfalse&, const SCNFfalse&) = default;
        friend auto operator<=>(const SCNFfalse&, const SCNFfalse&) = default;
    };
    enum Kind : std::uint8_t { kSCNFtrue, kSCNFcond, kSCNFfalse };

    std::variant<SCNFtrue, SCNFcond, SCNFfalse> alt;

    SCNF() = default;                           // SCNFtrue
    SCNF(SCNFtrue a) : alt(a) {}                // NOLINT: implicit by design
    SCNF(SCNFcond a) : alt(std::move(a)) {}     // NOLINT
    SCNF(SCNFfalse a) : alt(a) {}               // NOLINT

    Kind kind() const { return static_cast<Kind>(alt.index()); }
    template <class A>
    const A* get() const { return std::get_if<A>(&alt); }

    friend bool operator==(const SCNF&, const SCNF&) = default;
    friend auto operator<=>(const SCNF&, const SCNF&) = default;
};

// Every SCNFcond holds at least one non-empty table.
bool inv_SCNF(const SCNF& nf);
// SCequal: always; SCsub, SCdisj: when the name list is not empty.
bool inv_SetSC(const SCAtom& a);

// ---- Texts ----------------------------------------------------------------------------------

// SCequal ["x","y"], SCsub [...], SCdisj [...].
std::string textOf(const SCAtom& a);
// SCSingle True Nothing, SCSingle False (Just (SCdisj ["x","y"])).
std::string textOf(const SCSingle& s);
// "" for an empty table, else "SCNF-" label, the table's text, a line feed.
std::string showSCNFcond(const std::string& label, const SCTable& table);
// "SCNF-TRUE", "SCNF-FALSE", or the EVARS then the PVARS table text.
std::string showSCNF(const SCNF& nf);
std::string textOf(const SCNF& nf);

// ---- One-entry forms ------------------------------------------------------------------------

// SCSingle(true, none) for m alone in the expression (E) or predicate (P) table.
SCNF scIsCondENF(const Name& m);
SCNF scIsCondPNF(const Name& m);

// SCSingle(false, atom of the names sorted without duplicates).
SCSingle scNotFreeInESingle(const Names& vs);
SCSingle scNotFreeInPSingle(const Names& vs);
SCSingle scAreTheFreeOfESingle(const Names& vs);
SCSingle scAreTheFreeOfPSingle(const Names& vs);
SCSingle scCoverTheFreeOfESingle(const Names& vs);
SCSingle scCoverTheFreeOfPSingle(const Names& vs);

// The normal form holding only m's constraint, in its kind's table.
SCNF scNotFreeInENF(const Name& m, const Names& vs);
SCNF scNotFreeInPNF(const Name& m, const Names& vs);
SCNF scAreTheFreeOfENF(const Name& m, const Names& vs);
SCNF scAreTheFreeOfPNF(const Name& m, const Names& vs);
SCNF scCoverTheFreeOfENF(const Name& m, const Names& vs);
SCNF scCoverTheFreeOfPNF(const Name& m, const Names& vs);

// The constraint of one atomic condition (either kind); SCtrue and SCAnd are
// a fatal stop (callers hand atoms only).
SCSingle atomicSC2Single(const SideCond& sc);

// ---- Lookup -----------------------------------------------------------------------------------

// The constraint of m in the expression (e) or predicate (p) table of an
// SCNFcond; none for SCNFtrue and SCNFfalse.
std::optional<SCSingle> eSCNFlookup(const SCNF& nf, const Name& m);
std::optional<SCSingle> pSCNFlookup(const SCNF& nf, const Name& m);

// ---- Merging ----------------------------------------------------------------------------------

// new atom a with old atom b; absent when they contradict:
//   equal e / equal e2     a when e = e2 (as lists)
//   equal e / sub s        a when e lies in s
//   equal e / disj d       a when e and d share nothing
//   sub s / sub s2         the names of s in s2, in s's order
//   sub s / disj d         s less d
//   disj d / disj d2       d2 followed by the names of d not in d2
// the other pairs as their mirror images; a sub narrowed to nothing is equal [].
std::optional<SCAtom> mergeSCSet(const SCAtom& a, const SCAtom& b);
// Flags or-ed; the atom of whichever has one, merged when both do.
std::optional<SCSingle> mergeSCSingle(const SCSingle& fresh, const SCSingle& old);
std::optional<SCSingle> mergeSCintoSingle(const SideCond& sc, const SCSingle& s);
// The table with sc's constraint merged into its meta-variable's entry.
std::optional<SCTable> scUpdate(const SideCond& sc, const SCTable& table);

// nf with every atomic condition of sc added (SCAnd left to right); once
// SCNFfalse always SCNFfalse; conditions of kind TypeM are ignored. Total on
// every SideCond.
SCNF mergeSCintoNF(const SCNF& nf, const SideCond& sc);
SCNF normaliseSC(const SideCond& sc);

// b adds nothing to a: normaliseSC a == normaliseSC (SCAnd [a, b]).
bool scImplies(const SideCond& a, const SideCond& b);
// sc adds nothing to nf: nf == mergeSCintoNF nf sc.
bool nscImplies(const SCNF& nf, const SideCond& sc);

}  // namespace pel
