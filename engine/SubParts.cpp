/*
 * Rebuilds a predicate or expression around one changed child, addressed by a number counted from
 * 1, and leaves the given parent unmodified. nthPReplace and nthEReplace switch on the form of the
 * parent: forms with fixed parts build a new node from the replacement and the siblings, while
 * forms holding a list hand the number to the list functions, which count down to the slot.
 * unfocusTopE applies the expression side repeatedly, feeding each rebuilt node into the next
 * ancestor out. A refused number ends in fatal with a text from the builders at the top, so
 * callers get no error value to test.
 */
#include "engine/SubParts.h"

#include <vector>

#include "core/Utilities.h"
#include "syntax/Print.h"

namespace pel {

std::string nthRepText(const std::string& label, std::int64_t n, const Pred& r, const Pred& parent) {
    return label + " -- Cannot replace sub-part " + std::to_string(n) + " in\n" + predText(parent) + "\n by \n" +
           predText(r);
}

std::string nthRepText(const std::string& label, std::int64_t n, const Expr& r, const Expr& parent) {
    return label + " -- Cannot replace sub-part " + std::to_string(n) + " in\n" + exprText(parent) + "\n by \n" +
           exprText(r);
}

// The list walkers pass what is left of their countdown as n and what is left of the list as len,
// so the text describes the point where the walk stopped. Asking for sub-part 5 of a three-element
// list reports sub-part 2 in a list of length 0.
std::string nthRepLText(const std::string& label, std::int64_t n, const Pred& r, std::size_t len) {
    return label + " -- Cannot replace sub-part " + std::to_string(n) + "in list of length " +
           std::to_string(len) + "\n by \n" + predText(r);
}

std::string nthRepLText(const std::string& label, std::int64_t n, const Expr& r, std::size_t len) {
    return label + " -- Cannot replace sub-part " + std::to_string(n) + "in list of length " +
           std::to_string(len) + "\n by \n" + exprText(r);
}

void nthRepError(const std::string& label, std::int64_t n, const Pred& r, const Pred& parent) {
    fatal(nthRepText(label, n, r, parent));
}
void nthRepError(const std::string& label, std::int64_t n, const Expr& r, const Expr& parent) {
    fatal(nthRepText(label, n, r, parent));
}
// Passes the full length of xs, unlike the list walkers below, which pass the length still left.
void nthRepLError(const std::string& label, std::int64_t n, const Pred& r, const List<Pred>& xs) {
    fatal(nthRepLText(label, n, r, xs.size()));
}
void nthRepLError(const std::string& label, std::int64_t n, const Pred& r, const List<LElem>& xs) {
    fatal(nthRepLText(label, n, r, xs.size()));
}
void nthRepLError(const std::string& label, std::int64_t n, const Expr& r, const List<Expr>& xs) {
    fatal(nthRepLText(label, n, r, xs.size()));
}

// i is the index and m the number still to go, so the slot is found when m is 1. In a list of
// three, n = 2 gives m = 2 at index 0 and m = 1 at index 1, which is replaced.
List<Pred> nthPListRep(std::int32_t n, const Pred& r, const List<Pred>& ps) {
    // Counted in 64 bits: a negative number runs down through the whole list.
    std::int64_t m = n;
    for (std::size_t i = 0;; ++i, --m) {
        // Tested before the slot check so that replaceAt is not given an index past the end: n = 4
        // on three elements arrives here with m = 1.
        if (i == ps.size()) fatal(nthRepLText("P-replace nil", m, r, 0));
        // Reached for n = 0 on a non-empty list. A positive countdown returns at 1 before it can
        // get to 0, and an empty list stops at the test above.
        if (m == 0) fatal(nthRepLText("P-replace zero", 0, r, ps.size() - i));
        if (m == 1) return replaceAt(ps, i, r);
    }
}

List<Expr> nthEListRep(std::int32_t n, const Expr& r, const List<Expr>& es) {
    std::int64_t m = n;
    for (std::size_t i = 0;; ++i, --m) {
        if (i == es.size()) fatal(nthRepLText("E-replace nil", m, r, 0));
        if (m == 0) fatal(nthRepLText("E-replace zero", 0, r, es.size() - i));
        if (m == 1) return replaceAt(es, i, r);
        // A negative number stops here at the first element, where nthPListRep runs on to the end
        // of the list. With an empty list the nil text still comes first.
        if (m < 0) fatal("nthEListRep: no rule for sub-part " + std::to_string(n));
    }
}

// nthLEListRep counts by this test, so it has to cover the same kinds as leWriteBack: a kind
// accepted here but not handled there would take up a number and drop its replacement.
bool isFocussable(const LElem& e) { return e.is<LElem::LExpr>() || e.is<LElem::LPred>(); }

namespace {

// The element old with the edited predicate np written back.
LElem leWriteBack(const LElem& old, const Pred& np) {
    if (old.is<LElem::LPred>()) return LElem::LPred{np};
    if (old.is<LElem::LExpr>()) {
        // An expression slot cannot hold a predicate, so the new expression is taken out of its
        // Obs. For another form of np control falls through and old is kept.
        if (auto* o = np.get<Pred::Obs>()) return LElem::LExpr{o->e};
    }
    // Handing back old itself, not a rebuilt copy, lets nthLEListRep see through sameNode that
    // nothing changed.
    return old;
}

}  // namespace

List<LElem> leReplace(const LElem& old, const Pred& np, const List<LElem>& rest) {
    return cons(leWriteBack(old, np), rest);
}

// With elements [other, LExpr, other, LPred], n = 2 skips index 0, counts index 1, skips index 2
// and replaces index 3.
List<LElem> nthLEListRep(std::int32_t n, const Pred& r, const List<LElem>& es) {
    std::int64_t m = n;
    for (std::size_t i = 0;; ++i) {
        if (i == es.size()) fatal(nthRepLText("LE-replace nil", m, r, 0));
        // Stands before the skip below, so n = 0 is refused even when the first element has no
        // number.
        if (m == 0) fatal(nthRepLText("LE-replace zero", 0, r, es.size() - i));
        const LElem& e = es[i];
        if (!isFocussable(e)) continue;
        if (m == 1) {
            LElem ne = leWriteBack(e, r);
            // Returning es itself keeps the list identity that the Lang case of nthPReplace tests
            // with sameAs.
            if (ne.sameNode(e)) return es;
            return replaceAt(es, i, ne);
        }
        // Skipped elements do not get here, so they use up no number.
        --m;
    }
}

Pred nthPReplace(std::int32_t n, const Pred& r, const Pred& parent) {
    switch (parent.kind()) {
        case Pred::kNot: return Pred::Not{r};
        case Pred::kUniv: return Pred::Univ{r};
        case Pred::kAnd: return Pred::And{nthPListRep(n, r, parent.as<Pred::And>().ps)};
        case Pred::kOr: return Pred::Or{nthPListRep(n, r, parent.as<Pred::Or>().ps)};
        case Pred::kPset: return Pred::Pset{nthPListRep(n, r, parent.as<Pred::Pset>().ps)};
        case Pred::kImp: {
            const auto& a = parent.as<Pred::Imp>();
            if (n == 1) return Pred::Imp{r, a.right};
            if (n == 2) return Pred::Imp{a.left, r};
            // nthRepError does not return, which keeps this case from running into the next one.
            // The other cases with numbered parts rely on the same.
            nthRepError("P-replace Imp", n, r, parent);
        }
        case Pred::kEqv: {
            const auto& a = parent.as<Pred::Eqv>();
            if (n == 1) return Pred::Eqv{r, a.right};
            if (n == 2) return Pred::Eqv{a.left, r};
            nthRepError("P-replace Eqv", n, r, parent);
        }
        case Pred::kNDC: {
            const auto& a = parent.as<Pred::NDC>();
            if (n == 1) return Pred::NDC{r, a.right};
            if (n == 2) return Pred::NDC{a.left, r};
            nthRepError("P-replace NDC", n, r, parent);
        }
        case Pred::kRfdBy: {
            const auto& a = parent.as<Pred::RfdBy>();
            if (n == 1) return Pred::RfdBy{r, a.right};
            if (n == 2) return Pred::RfdBy{a.left, r};
            nthRepError("P-replace RfdBy", n, r, parent);
        }
        case Pred::kIf: {
            // Numbered in written order: then <| cond |> else.
            const auto& a = parent.as<Pred::If>();
            // The constructor takes the condition first, so number 1 fills its second argument and
            // number 2 its first.
            if (n == 1) return Pred::If{a.cond, r, a.els};
            if (n == 2) return Pred::If{r, a.then, a.els};
            if (n == 3) return Pred::If{a.cond, a.then, r};
            nthRepError("P-replace If", n, r, parent);
        }
        // The quantifier list is carried over and has no number of its own: the range is 1 and the
        // body is 2. The other binders with a range follow the same numbering.
        case Pred::kForall: {
            const auto& a = parent.as<Pred::Forall>();
            if (n == 1) return Pred::Forall{a.qs, r, a.body};
            if (n == 2) return Pred::Forall{a.qs, a.rng, r};
            nthRepError("P-replace Forall", n, r, a.body);
        }
        case Pred::kExists: {
            const auto& a = parent.as<Pred::Exists>();
            if (n == 1) return Pred::Exists{a.qs, r, a.body};
            if (n == 2) return Pred::Exists{a.qs, a.rng, r};
            nthRepError("P-replace Exists", n, r, a.body);
        }
        case Pred::kExists1: {
            const auto& a = parent.as<Pred::Exists1>();
            if (n == 1) return Pred::Exists1{a.qs, r, a.body};
            if (n == 2) return Pred::Exists1{a.qs, a.rng, r};
            nthRepError("P-replace Exists1", n, r, a.body);
        }
        case Pred::kPsetc: {
            const auto& a = parent.as<Pred::Psetc>();
            if (n == 1) return Pred::Psetc{a.pvs, r, a.body};
            if (n == 2) return Pred::Psetc{a.pvs, a.rng, r};
            nthRepError("P-replace Psetc", n, r, parent);
        }
        case Pred::kPapp: {
            const auto& a = parent.as<Pred::Papp>();
            if (n == 1) return Pred::Papp{r, a.arg};
            if (n == 2) return Pred::Papp{a.fn, r};
            nthRepError("P-replace Papp", n, r, parent);
        }
        // The substitution is not a sub-part: r replaces the predicate beneath it and sub is
        // carried over, whatever n is.
        case Pred::kSub: return Pred::Sub{r, parent.as<Pred::Sub>().sub};
        case Pred::kPsub: return Pred::Psub{r, parent.as<Pred::Psub>().sub};
        case Pred::kPforall: return Pred::Pforall{parent.as<Pred::Pforall>().pvs, r};
        case Pred::kPexists: return Pred::Pexists{parent.as<Pred::Pexists>().pvs, r};
        case Pred::kPeabs: return Pred::Peabs{parent.as<Pred::Peabs>().var, r};
        case Pred::kPpabs: return Pred::Ppabs{parent.as<Pred::Ppabs>().var, r};
        case Pred::kLang: {
            const auto& a = parent.as<Pred::Lang>();
            List<LElem> es = nthLEListRep(n, r, a.elems);
            // The list comes back unchanged when an expression element ignored r; the parent node
            // itself is then returned instead of an equal copy.
            if (es.sameAs(a.elems)) return parent;
            return Pred::Lang{a.name, a.prec, es, a.syn};
        }
        // Obs holds an expression, so a predicate cannot be put inside it and r takes the place of
        // the whole node.
        case Pred::kObs: return r;
        case Pred::kDefd: return parent;
        case Pred::kTRUE:
        case Pred::kFALSE:
        case Pred::kTypeOf:
        case Pred::kPvar:
        case Pred::kPerror:
        // None of these forms accepts a number. A focus node is among them, so a parent given here
        // must not itself be a focus.
        case Pred::kPfocus: nthRepError("P-replace other", n, r, parent);
    }
    // The listed kinds all return or stop above, so this catches a kind value outside the list.
    fatal("nthPReplace: a predicate of no known form");
}

// r is an expression, so it cannot fill a slot that holds a predicate. This is why Cond accepts 1
// and 3 but refuses 2, while If in nthPReplace accepts all three.
Expr nthEReplace(std::int32_t n, const Expr& r, const Expr& parent) {
    switch (parent.kind()) {
        case Expr::kProd: return Expr::Prod{nthEListRep(n, r, parent.as<Expr::Prod>().es)};
        case Expr::kSet: return Expr::Set{nthEListRep(n, r, parent.as<Expr::Set>().es)};
        case Expr::kSeq: return Expr::Seq{nthEListRep(n, r, parent.as<Expr::Seq>().es)};
        case Expr::kBuild: {
            const auto& a = parent.as<Expr::Build>();
            return Expr::Build{a.name, nthEListRep(n, r, a.args)};
        }
        // n is not consulted: fn is carried over and r becomes the argument.
        case Expr::kApp: return Expr::App{parent.as<Expr::App>().fn, r};
        case Expr::kBin: {
            const auto& a = parent.as<Expr::Bin>();
            if (n == 1) return Expr::Bin{a.op, a.prec, r, a.right};
            if (n == 2) return Expr::Bin{a.op, a.prec, a.left, r};
            nthRepError("E-replace Bin", n, r, parent);
        }
        case Expr::kEqual: {
            const auto& a = parent.as<Expr::Equal>();
            if (n == 1) return Expr::Equal{r, a.right};
            if (n == 2) return Expr::Equal{a.left, r};
            nthRepError("E-replace Equal", n, r, parent);
        }
        case Expr::kCond: {
            // Written order: then <| cond |> else; the condition is a predicate.
            const auto& a = parent.as<Expr::Cond>();
            if (n == 1) return Expr::Cond{a.cond, r, a.els};
            if (n == 3) return Expr::Cond{a.cond, a.then, r};
            nthRepError("E-replace Cond", n, r, parent);
        }
        case Expr::kEabs: return Expr::Eabs{parent.as<Expr::Eabs>().qs, r};
        case Expr::kEsub: return Expr::Esub{r, parent.as<Expr::Esub>().sub};
        case Expr::kSetc: {
            const auto& a = parent.as<Expr::Setc>();
            if (n == 2) return Expr::Setc{a.qs, a.rng, r};
            fatal("Expr nthEReplace n this case NYI");
        }
        case Expr::kSeqc: {
            const auto& a = parent.as<Expr::Seqc>();
            if (n == 2) return Expr::Seqc{a.qs, a.rng, r};
            fatal("Expr nthEReplace n this case NYI");
        }
        case Expr::kMap: fatal("Expr nthEReplace n this case NYI");
        case Expr::kT:
        case Expr::kF:
        case Expr::kNum:
        case Expr::kVar:
        case Expr::kThe:
        case Expr::kEvar:
        case Expr::kEerror:
        case Expr::kEfocus: nthRepError("E-replace other", n, r, parent);
    }
    fatal("nthEReplace: an expression of no known form");
}

// The order of the path matters, since each result becomes the child of the next ancestor. With
// focus x, a first ancestor a + b at index 2 and a second (a + b) = c at index 1, cur goes from x
// to a + x to (a + x) = c. The old child inside each stored parent is discarded; only its siblings
// are used. An empty path gives the focus itself.
Expr unfocusTopE(const Expr::Efocus& f) {
    Expr cur = f.focus;
    for (const EAncestor& a : f.path) cur = nthEReplace(a.index, cur, a.parent);
    return cur;
}

}  // namespace pel
