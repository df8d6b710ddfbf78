// What the round trips of the built-in theories share: every built-in
// theory, the stack each is read against, and the one comparison.
#pragma once

#include <cctype>
#include <string>
#include <set>
#include <vector>

#include "core/Walk.h"
#include "theories/Theories.h"

namespace pel::roundtrip {

// Every built-in theory, the deepest first.
const std::vector<Theory>& builtinTheories();
// The theory on top of the built-in theories its syntax depends on, then
// the root theory.
List<Theory> stackOf(const Theory& t);

// The comparison: type annotations erased (the reader infers them afresh)
// and Evar n taken as Var n (the text has no spelling of its own for it).
struct Norm {
    Pred operator()(const Pred& p) const {
        return byForm(
            p, [&](const Pred::Obs& o) -> Pred { return Pred::Obs{Type::Tarb{}, (*this)(o.e)}; },
            [&](const Pred::Defd& o) -> Pred { return Pred::Defd{Type::Tarb{}, (*this)(o.e)}; },
            [&](const Pred::TypeOf& o) -> Pred { return Pred::TypeOf{Type::Tarb{}, (*this)(o.e), o.asserted}; },
            [&](const auto&) -> Pred { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) const {
        return byForm(
            e, [&](const Expr::Evar& v) -> Expr { return Expr::Var{v.name}; },
            [&](const auto&) -> Expr { return mapChildren(e, *this); });
    }
    Type operator()(const Type& t) const { return t; }
};

// The stated loss of the name rule: a name unknown to the theories that
// does not begin with an upper-case letter reads as an observation, so a
// predicate variable so named comes back as Obs (Var n).
struct NameRule {
    Pred operator()(const Pred& p) const {
        return byForm(
            p,
            [&](const Pred::Pvar& v) -> Pred {
                if (!v.name.empty() && !std::isupper(static_cast<unsigned char>(v.name.front())))
                    return Pred::Obs{Type::Tarb{}, Expr::Var{v.name}};
                return p;
            },
            [&](const auto&) -> Pred { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) const { return mapChildren(e, *this); }
    Type operator()(const Type& t) const { return t; }
};

// Losses that no text can avoid, applied to the law as written, each the
// very change the reader makes:
//  - a name that begins with a blank (" P", " D") reads without it: white
//    space only separates tokens, and names print as they are;
//  - a conjunction or disjunction of three or more parts reads nested to the
//    left: each infix "/\\" or "\\/" gives And or Or of two, and the
//    parentheses of "(a \\/ b) \\/ c" only group, so that text and
//    "a \\/ b \\/ c" are one tree.
inline std::string withoutBlanks(const std::string& n) {
    const std::size_t k = n.find_first_not_of(' ');
    return k == std::string::npos ? n : n.substr(k);
}
struct Losses {
    Pred operator()(const Pred& p) const {
        return byForm(
            p, [&](const Pred::Pvar& v) -> Pred { return Pred::Pvar{withoutBlanks(v.name)}; },
            [&](const Pred::Ppabs& a) -> Pred { return Pred::Ppabs{withoutBlanks(a.var), (*this)(a.body)}; },
            [&](const Pred::Peabs& a) -> Pred { return Pred::Peabs{withoutBlanks(a.var), (*this)(a.body)}; },
            [&](const Pred::And& a) -> Pred { return nested<Pred::And>(a.ps); },
            [&](const Pred::Or& o) -> Pred { return nested<Pred::Or>(o.ps); },
            [&](const auto&) -> Pred { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) const {
        return byForm(
            e, [&](const Expr::Var& v) -> Expr { return Expr::Var{withoutBlanks(v.name)}; },
            [&](const auto&) -> Expr { return mapChildren(e, *this); });
    }
    Type operator()(const Type& t) const { return t; }
    SideCond operator()(const SideCond& sc) const {
        return byForm(
            sc, [&](const SideCond::SCisCond& c) -> SideCond { return SideCond::SCisCond{c.kind, withoutBlanks(c.mvar)}; },
            [&](const SideCond::SCnotFreeIn& c) -> SideCond { return SideCond::SCnotFreeIn{c.kind, c.vars, withoutBlanks(c.mvar)}; },
            [&](const SideCond::SCareTheFreeOf& c) -> SideCond { return SideCond::SCareTheFreeOf{c.kind, c.vars, withoutBlanks(c.mvar)}; },
            [&](const SideCond::SCcoverTheFreeOf& c) -> SideCond { return SideCond::SCcoverTheFreeOf{c.kind, c.vars, withoutBlanks(c.mvar)}; },
            [&](const SideCond::SCAnd& a) -> SideCond {
                std::vector<SideCond> v;
                for (const SideCond& x : a.scs) v.push_back((*this)(x));
                return SideCond::SCAnd{List<SideCond>(std::move(v))};
            },
            [&](const auto&) -> SideCond { return sc; });
    }

private:
    template <class F>
    Pred nested(const List<Pred>& ps) const {
        if (ps.size() < 3) {
            std::vector<Pred> v;
            for (const Pred& x : ps) v.push_back((*this)(x));
            return F{List<Pred>(std::move(v))};
        }
        Pred acc = F{List<Pred>{(*this)(ps[0]), (*this)(ps[1])}};
        for (std::size_t k = 2; k < ps.size(); ++k) acc = F{List<Pred>{acc, (*this)(ps[k])}};
        return acc;
    }
};

// The names of a law that lose their leading blanks collide with none of
// its other names, so the reading is a renaming.
bool blankNamesApart(const Pred& p);

// A side condition as the reader gives it back: the parts of a conjunction
// in reverse order of writing.
SideCond readBackOrder(const SideCond& sc);

}  // namespace pel::roundtrip
