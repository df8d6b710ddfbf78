// Symbolic free-variable sets, against which side conditions are evaluated.
//
// An FVSet is a union of members (CondSet). A member stands for the variables
// of its atom, provided each of its conditions holds; a condition (SetCond)
// says that a variable lies in the variables of an atom. An atom (FVAtom) is
// an explicit list of variables (Enum), or the free variables of an
// expression or predicate meta-variable less some names (NameE, NameP).
// A set with no members is closed; a BadFVSet could not be computed and
// carries the reason.
//
// Invariants kept by every operation here: the names of an Enum and the
// removed names of a NameE/NameP are ascending without duplicates; the
// conditions of a member are ascending, without duplicates and never on an
// Enum atom; the members of a union are ascending.
//
// Texts: showFVSet gives "Closed", "bad-FV(msg)", or the members joined by
// " U ", e.g. "fv.P\{x} U (x.in.fv.P => {y})".
#pragma once

#include <compare>
#include <string>
#include <utility>
#include <variant>

#include "core/Datatypes.h"

namespace pel {

struct MatchContext;

// ---- The four types -------------------------------------------------------------

struct FVAtom {
    struct Enum {
        Names names;
        friend bool operator==(const Enum&, const Enum&) = default;
        friend auto operator<=>(const Enum&, const Enum&) = default;
    };
    struct NameE {
        Name name;
        Names removed;
        friend bool operator==(const NameE&, const NameE&) = default;
        friend auto operator<=>(const NameE&, const NameE&) = default;
    };
    struct NameP {
        Name name;
        Names removed;
        friend bool operator==(const NameP&, const NameP&) = default;
        friend auto operator<=>(const NameP&, const NameP&) = default;
    };
    // Enum < NameE < NameP, then by fields.
    std::variant<Enum, NameE, NameP> alt;

    FVAtom() = default;
    FVAtom(Enum a) : alt(std::move(a)) {}    // NOLINT: implicit by design
    FVAtom(NameE a) : alt(std::move(a)) {}   // NOLINT
    FVAtom(NameP a) : alt(std::move(a)) {}   // NOLINT

    template <class A>
    const A* get() const { return std::get_if<A>(&alt); }
    template <class A>
    bool is() const { return std::holds_alternative<A>(alt); }

    friend bool operator==(const FVAtom&, const FVAtom&) = default;
    friend auto operator<=>(const FVAtom&, const FVAtom&) = default;
};

// The variable lies in the variables of the atom.
struct SetCond {
    Name var;
    FVAtom atom;
    friend bool operator==(const SetCond&, const SetCond&) = default;
    friend auto operator<=>(const SetCond&, const SetCond&) = default;
};

// The variables of the atom, provided every condition holds.
struct CondSet {
    List<SetCond> conds;
    FVAtom atom;
    friend bool operator==(const CondSet&, const CondSet&) = default;
    friend auto operator<=>(const CondSet&, const CondSet&) = default;
};

struct BadFVSet {
    std::string msg;
    friend bool operator==(const BadFVSet&, const BadFVSet&) = default;
    friend auto operator<=>(const BadFVSet&, const BadFVSet&) = default;
};

struct FVSet {
    // A union of members before a bad set.
    std::variant<List<CondSet>, BadFVSet> alt;

    FVSet() = default;
    explicit FVSet(List<CondSet> members) : alt(std::move(members)) {}
    FVSet(BadFVSet bad) : alt(std::move(bad)) {}  // NOLINT: implicit by design

    bool isBad() const { return alt.index() == 1; }
    // The members (empty for a bad set).
    const List<CondSet>& members() const;
    // The reason of a bad set (empty for a union).
    const std::string& badMessage() const;

    friend bool operator==(const FVSet&, const FVSet&) = default;
    friend auto operator<=>(const FVSet&, const FVSet&) = default;
};

// ---- Constants and builders ---------------------------------------------------------

inline const FVSet fvClosed{};      // no members
inline const FVSet fvsNull{};       // no members
inline const FVAtom atomNull{};     // Enum with no names
inline const CondSet condSetNull{}; // no conditions, atomNull

bool nullAtom(const FVAtom& a);
bool nonnullCondSet(const CondSet& c);
FVSet fvsAtomic(const FVAtom& a);
FVSet fvsNameE(const Name& n);
FVSet fvsNameP(const Name& n);
FVSet fvsEnum(const Names& vs);  // sorted, duplicates removed

// ---- Texts ------------------------------------------------------------------------------

std::string showFVEnum(const Names& vs);   // "{x,y}"
std::string showFVName(const Name& n);     // "fv.P"
std::string showFVAtom(const FVAtom& a);   // "fv.P\{x,y}"
std::string showSetCond(const SetCond& c); // "x.in.fv.P"
std::string showCondSet(const CondSet& c); // "(x.in.fv.P/\y.in.fv.Q => {z})"
std::string showFVSet(const FVSet& s);

// ---- Algebra --------------------------------------------------------------------------------

FVAtom asDiff(const Names& vs, const FVAtom& a);
CondSet csDiff(const Names& vs, const CondSet& c);
// The set less the names (note: the set comes first).
FVSet fvsDiff(const FVSet& s, const Names& vs);
// Neighbouring unconditional members of one kind merged.
List<CondSet> mergeAtomic(const List<CondSet>& cs);
// cs less the members that c subsumes (same atom, c's conditions a prefix).
List<CondSet> csSubsume(const CondSet& c, const List<CondSet>& cs);
List<CondSet> fvsSubsume(const List<CondSet>& cs);
List<CondSet> fvsUNorm(const List<List<CondSet>>& css);
// The union; the first bad set among them wins.
FVSet fvsUnion(const List<FVSet>& ss);
CondSet simplifyCondSet(const FVAtom& a, const List<SetCond>& kept, const List<SetCond>& conds);
CondSet csCondInner(const List<SetCond>& outer, const Name& v, const FVAtom& a, const CondSet& c);
List<CondSet> csCondOuter(const std::pair<Name, List<CondSet>>& vms, const CondSet& c);
// F guarded by the condition that v lies in S.
FVSet fvsCond(const std::pair<Name, FVSet>& vs, const FVSet& f);

// ---- Free-variable sets of terms -------------------------------------------------------------
//
// User-defined constructs are expanded through the context's langDefns. An
// expansion that keeps leading back to constructs is cut after
// kMaxLangExpansion nested expansions and gives a bad set.

inline constexpr int kMaxLangExpansion = 64;

FVSet predFVSet(const MatchContext& mctxt, const Pred& p);
FVSet exprFVSet(const MatchContext& mctxt, const Expr& e);
FVSet predsFVSet(const MatchContext& mctxt, const List<Pred>& ps);
FVSet exprsFVSet(const MatchContext& mctxt, const List<Expr>& es);
// f: the set of the substituted term.
FVSet esubFVSet(const MatchContext& mctxt, const FVSet& f, const ESubst& s);
FVSet psubFVSet(const MatchContext& mctxt, const FVSet& f, const PSubst& s);
FVSet langFVSet(const MatchContext& mctxt, const Pred& p);

}  // namespace pel
