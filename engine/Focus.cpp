#include "engine/Focus.h"

#include <string>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "engine/FreeVars.h"
#include "syntax/Print.h"

namespace pel {

// ---- Sub-part numbering and replacement ----------------------------------------------

std::string nthRepText(const std::string& label, std::int64_t n, const Pred& r, const Pred& parent) {
    return label + " -- Cannot replace sub-part " + std::to_string(n) + " in\n" + predText(parent) + "\n by \n" +
           predText(r);
}

std::string nthRepText(const std::string& label, std::int64_t n, const Expr& r, const Expr& parent) {
    return label + " -- Cannot replace sub-part " + std::to_string(n) + " in\n" + exprText(parent) + "\n by \n" +
           exprText(r);
}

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
void nthRepLError(const std::string& label, std::int64_t n, const Pred& r, const List<Pred>& xs) {
    fatal(nthRepLText(label, n, r, xs.size()));
}
void nthRepLError(const std::string& label, std::int64_t n, const Pred& r, const List<LElem>& xs) {
    fatal(nthRepLText(label, n, r, xs.size()));
}
void nthRepLError(const std::string& label, std::int64_t n, const Expr& r, const List<Expr>& xs) {
    fatal(nthRepLText(label, n, r, xs.size()));
}

namespace {

// xs with member i replaced by x.
template <class T>
List<T> replaceAt(const List<T>& xs, std::size_t i, const T& x) {
    std::vector<T> v = xs.toVector();
    v[i] = x;
    return List<T>(std::move(v));
}

}  // namespace

List<Pred> nthPListRep(std::int32_t n, const Pred& r, const List<Pred>& ps) {
    // Counted in 64 bits: a negative number runs down through the whole list.
    std::int64_t m = n;
    for (std::size_t i = 0;; ++i, --m) {
        if (i == ps.size()) fatal(nthRepLText("P-replace nil", m, r, 0));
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
        if (m < 0) fatal("nthEListRep: no rule for sub-part " + std::to_string(n));
    }
}

bool isFocussable(const LElem& e) { return e.is<LElem::LExpr>() || e.is<LElem::LPred>(); }

namespace {

// The element old with the edited predicate np written back.
LElem leWriteBack(const LElem& old, const Pred& np) {
    if (old.is<LElem::LPred>()) return LElem::LPred{np};
    if (old.is<LElem::LExpr>()) {
        if (auto* o = np.get<Pred::Obs>()) return LElem::LExpr{o->e};
    }
    return old;
}

}  // namespace

List<LElem> leReplace(const LElem& old, const Pred& np, const List<LElem>& rest) {
    return cons(leWriteBack(old, np), rest);
}

List<LElem> nthLEListRep(std::int32_t n, const Pred& r, const List<LElem>& es) {
    std::int64_t m = n;
    for (std::size_t i = 0;; ++i) {
        if (i == es.size()) fatal(nthRepLText("LE-replace nil", m, r, 0));
        if (m == 0) fatal(nthRepLText("LE-replace zero", 0, r, es.size() - i));
        const LElem& e = es[i];
        if (!isFocussable(e)) continue;
        if (m == 1) {
            LElem ne = leWriteBack(e, r);
            if (ne.sameNode(e)) return es;
            return replaceAt(es, i, ne);
        }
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
            if (n == 1) return Pred::If{a.cond, r, a.els};
            if (n == 2) return Pred::If{r, a.then, a.els};
            if (n == 3) return Pred::If{a.cond, a.then, r};
            nthRepError("P-replace If", n, r, parent);
        }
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
        case Pred::kSub: return Pred::Sub{r, parent.as<Pred::Sub>().sub};
        case Pred::kPsub: return Pred::Psub{r, parent.as<Pred::Psub>().sub};
        case Pred::kPforall: return Pred::Pforall{parent.as<Pred::Pforall>().pvs, r};
        case Pred::kPexists: return Pred::Pexists{parent.as<Pred::Pexists>().pvs, r};
        case Pred::kPeabs: return Pred::Peabs{parent.as<Pred::Peabs>().var, r};
        case Pred::kPpabs: return Pred::Ppabs{parent.as<Pred::Ppabs>().var, r};
        case Pred::kLang: {
            const auto& a = parent.as<Pred::Lang>();
            List<LElem> es = nthLEListRep(n, r, a.elems);
            if (es.sameAs(a.elems)) return parent;
            return Pred::Lang{a.name, a.prec, es, a.syn};
        }
        case Pred::kObs: return r;
        case Pred::kDefd: return parent;
        default: nthRepError("P-replace other", n, r, parent);
    }
}

Expr nthEReplace(std::int32_t n, const Expr& r, const Expr& parent) {
    switch (parent.kind()) {
        case Expr::kProd: return Expr::Prod{nthEListRep(n, r, parent.as<Expr::Prod>().es)};
        case Expr::kSet: return Expr::Set{nthEListRep(n, r, parent.as<Expr::Set>().es)};
        case Expr::kSeq: return Expr::Seq{nthEListRep(n, r, parent.as<Expr::Seq>().es)};
        case Expr::kBuild: {
            const auto& a = parent.as<Expr::Build>();
            return Expr::Build{a.name, nthEListRep(n, r, a.args)};
        }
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
        default: nthRepError("E-replace other", n, r, parent);
    }
}

// ---- Focus contexts --------------------------------------------------------------------

FocusCtxt ctxtPush(const Names& vs, const FocusCtxt& c) { return FocusCtxt{c.pol, cons(vs, c.bound)}; }
FocusCtxt ctxtDn(const FocusCtxt& c) { return FocusCtxt{c.pol, cons(Names{}, c.bound)}; }
FocusCtxt ctxtMxd(const FocusCtxt& c) { return FocusCtxt{Polarity::Mxd, c.bound}; }
FocusCtxt ctxtNeg(const FocusCtxt& c) { return FocusCtxt{polneg(c.pol), c.bound}; }

// ---- The focus model ---------------------------------------------------------------------

Pred setPFocus(const Pred& p) {
    if (p.is<Pred::Pfocus>()) return p;
    return Pred::Pfocus{nullCtxt, p, {}};
}

Expr setEFocus(const Expr& e) {
    if (e.is<Expr::Efocus>()) return e;
    return Expr::Efocus{e, {}};
}

Expr getEFocus(const Expr& e) {
    if (auto* f = e.get<Expr::Efocus>()) return f->focus;
    fatal("getEFocus: not an expression focus");
}

FocusPath getPFocusPath(const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) return {};
    std::vector<std::int32_t> path;
    path.reserve(f->path.size());
    for (auto it = f->path.vec().rbegin(); it != f->path.vec().rend(); ++it) path.push_back(it->index);
    return FocusPath(std::move(path));
}

FocusPath getEFocusPath(const Expr& e) {
    auto* f = e.get<Expr::Efocus>();
    if (!f) return {};
    std::vector<std::int32_t> path;
    path.reserve(f->path.size());
    for (auto it = f->path.vec().rbegin(); it != f->path.vec().rend(); ++it) path.push_back(it->index);
    return FocusPath(std::move(path));
}

List<PAncestor> propPUp(const Pred& v, const List<PAncestor>& as) {
    if (as.empty()) return as;
    std::vector<PAncestor> out;
    out.reserve(as.size());
    Pred cur = v;
    for (const PAncestor& a : as) {
        cur = nthPReplace(a.index, cur, a.parent);
        out.push_back(PAncestor{cur, a.index, a.ctx});
    }
    return List<PAncestor>(std::move(out));
}

List<EAncestor> propEUp(const Expr& v, const List<EAncestor>& as) {
    if (as.empty()) return as;
    std::vector<EAncestor> out;
    out.reserve(as.size());
    Expr cur = v;
    for (const EAncestor& a : as) {
        cur = nthEReplace(a.index, cur, a.parent);
        out.push_back(EAncestor{cur, a.index});
    }
    return List<EAncestor>(std::move(out));
}

Pred mkPFocus(const FocusCtxt& c, const Pred& q, const List<PAncestor>& as) {
    if (as.empty()) return Pred::Pfocus{c, q, {}};
    return Pred::Pfocus{c, q, propPUp(Pred::Pfocus{c, q, {}}, as)};
}

Expr mkEFocus(const Expr& x, const List<EAncestor>& as) {
    if (as.empty()) return Expr::Efocus{x, {}};
    return Expr::Efocus{x, propEUp(Expr::Efocus{x, {}}, as)};
}

Expr tieEFocus(std::int32_t n, const Expr& child, const Expr& parent, const List<EAncestor>& as) {
    return mkEFocus(child, cons(EAncestor{parent, n}, as));
}

Pred repPFocus(const Pred& np, const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) return p;
    return mkPFocus(f->ctx, np, f->path);
}

Expr repEFocus(const Expr& ne, const Expr& e) {
    auto* f = e.get<Expr::Efocus>();
    if (!f) return e;
    return mkEFocus(ne, f->path);
}

Pred clearPFocus(const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) return p;
    Pred cur = f->focus;
    for (const PAncestor& a : f->path) cur = nthPReplace(a.index, cur, a.parent);
    return cur;
}

Expr clearEFocus(const Expr& e) {
    auto* f = e.get<Expr::Efocus>();
    if (!f) return e;
    Expr cur = f->focus;
    for (const EAncestor& a : f->path) cur = nthEReplace(a.index, cur, a.parent);
    return cur;
}

namespace {

bool obsHoldsEFocus(const Pred& q) {
    auto* o = q.get<Pred::Obs>();
    return o && o->e.is<Expr::Efocus>();
}

}  // namespace

bool inDeep(const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) return false;
    return !f->path.empty() || obsHoldsEFocus(f->focus);
}

bool atTop(const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) return false;
    return f->path.empty() && !obsHoldsEFocus(f->focus);
}

namespace {

template <class R, class SetF, class ClearF>
List<std::pair<Name, R>> focusOn(std::int64_t k, std::int64_t i, const List<std::pair<Name, R>>& pairs, SetF set,
                                 ClearF clear) {
    std::vector<std::pair<Name, R>> out;
    out.reserve(pairs.size());
    bool changed = false;
    std::int64_t j = i;
    for (const auto& [name, r] : pairs) {
        R nr = j == k ? set(r) : clear(r);
        changed = changed || !nr.sameNode(r);
        out.emplace_back(name, std::move(nr));
        ++j;
    }
    if (!changed) return pairs;
    return List<std::pair<Name, R>>(std::move(out));
}

}  // namespace

PSubstPairs focusOnP(std::int64_t k, std::int64_t i, const PSubstPairs& pairs) {
    return focusOn(k, i, pairs, setPFocus, clearPFocus);
}

ESubstPairs focusOnE(std::int64_t k, std::int64_t i, const ESubstPairs& pairs) {
    return focusOn(k, i, pairs, setEFocus, clearEFocus);
}

// ---- Substitution focus ---------------------------------------------------------------

namespace {

template <class R, class FocusOn>
Substn<R> setSFocus(std::int32_t k, const Substn<R>& s, FocusOn focusOnF) {
    const auto a = static_cast<std::int64_t>(s.vsubs.size());
    const auto b = static_cast<std::int64_t>(s.lsubs.size());
    if (k < 1 || k == s.focus) return s;
    if (k <= a) return Substn<R>{k, focusOnF(k, 1, s.vsubs), s.lsubs};
    if (k <= a + b) return Substn<R>{k, s.vsubs, focusOnF(k, a + 1, s.lsubs)};
    return s;
}

// The replacement of pair m (ordinary pairs first), or null when m names none.
template <class R>
const R* markedReplacement(std::int64_t m, const Substn<R>& s) {
    const auto a = static_cast<std::int64_t>(s.vsubs.size());
    const auto b = static_cast<std::int64_t>(s.lsubs.size());
    if (m < 1 || m > a + b) return nullptr;
    if (m <= a) return &s.vsubs[static_cast<std::size_t>(m - 1)].second;
    return &s.lsubs[static_cast<std::size_t>(m - a - 1)].second;
}

// s with the replacement of pair m (in range) changed to r.
template <class R>
Substn<R> withReplacement(std::int64_t m, const R& r, const Substn<R>& s) {
    const auto a = static_cast<std::int64_t>(s.vsubs.size());
    auto put = [&](const List<std::pair<Name, R>>& ps, std::size_t i) {
        return replaceAt(ps, i, std::pair<Name, R>{ps[i].first, r});
    };
    if (m <= a) return Substn<R>{s.focus, put(s.vsubs, static_cast<std::size_t>(m - 1)), s.lsubs};
    return Substn<R>{s.focus, s.vsubs, put(s.lsubs, static_cast<std::size_t>(m - a - 1))};
}

}  // namespace

ESubst setESFocus(std::int32_t k, const ESubst& s) { return setSFocus(k, s, focusOnE); }
PSubst setPSFocus(std::int32_t k, const PSubst& s) { return setSFocus(k, s, focusOnP); }

Expr getESFocus(const ESubst& s) {
    const Expr* r = markedReplacement(s.focus, s);
    if (!r) fatal("getESFocus: no replacement holds the focus");
    return getEFocus(*r);
}

Pred getPSFocus(const PSubst& s) {
    const Pred* r = markedReplacement(s.focus, s);
    if (!r) fatal("getPSFocus: no replacement holds the focus");
    return getPFocus(*r);
}

ESubst clearESFocus(const ESubst& s) {
    if (s.focus == 0) return s;
    return ESubst{0, focusOnE(0, 1, s.vsubs), focusOnE(0, 1, s.lsubs)};
}

PSubst clearPSFocus(const PSubst& s) {
    if (s.focus == 0) return s;
    return PSubst{0, focusOnP(0, 1, s.vsubs), focusOnP(0, 1, s.lsubs)};
}

ESubst repSFocus(const Expr& x, const ESubst& s) {
    const Expr* r = markedReplacement(s.focus, s);
    if (!r) return s;
    return withReplacement(s.focus, repEFocus(x, *r), s);
}

Pred getPFocus(const Pred& p) {
    auto* f = p.get<Pred::Pfocus>();
    if (!f) fatal("getPFocus: not a predicate focus");
    const Pred& q = f->focus;
    switch (q.kind()) {
        case Pred::kObs: {
            const auto& o = q.as<Pred::Obs>();
            if (auto* ef = o.e.get<Expr::Efocus>()) return Pred::Obs{o.ty, ef->focus};
            return q;
        }
        case Pred::kSub: {
            const auto& s = q.as<Pred::Sub>();
            return Pred::Sub{s.p, clearESFocus(s.sub)};
        }
        case Pred::kPsub: {
            const auto& s = q.as<Pred::Psub>();
            return Pred::Psub{s.p, clearPSFocus(s.sub)};
        }
        default: return q;
    }
}

// ---- Expression and substitution moves ----------------------------------------------------

namespace {

// Sub-expression n of x, as the expression moves number them.
std::optional<Expr> subExpr(std::int32_t n, const Expr& x) {
    switch (x.kind()) {
        case Expr::kProd: return downList(n, x.as<Expr::Prod>().es);
        case Expr::kSet: return downList(n, x.as<Expr::Set>().es);
        case Expr::kSeq: return downList(n, x.as<Expr::Seq>().es);
        case Expr::kBuild: return downList(n, x.as<Expr::Build>().args);
        case Expr::kBin: {
            const auto& b = x.as<Expr::Bin>();
            if (n == 1) return b.left;
            if (n == 2) return b.right;
            return std::nullopt;
        }
        case Expr::kEqual: {
            const auto& b = x.as<Expr::Equal>();
            if (n == 1) return b.left;
            if (n == 2) return b.right;
            return std::nullopt;
        }
        case Expr::kApp: return x.as<Expr::App>().arg;
        case Expr::kEabs: return x.as<Expr::Eabs>().body;
        case Expr::kEsub: return x.as<Expr::Esub>().e;
        case Expr::kSetc:
            if (n == 2) return x.as<Expr::Setc>().body;
            return std::nullopt;
        case Expr::kSeqc:
            if (n == 2) return x.as<Expr::Seqc>().body;
            return std::nullopt;
        case Expr::kCond: {
            const auto& c = x.as<Expr::Cond>();
            if (n == 1) return c.then;
            if (n == 3) return c.els;
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

}  // namespace

std::pair<bool, Expr> downEFocus(std::int32_t n, const Expr& e) {
    auto* f = e.get<Expr::Efocus>();
    if (!f) return {false, e};
    std::optional<Expr> s = subExpr(n, f->focus);
    if (!s) return {false, e};
    return {true, tieEFocus(n, *s, f->focus, f->path)};
}

std::pair<std::int32_t, Expr> upEFocus(const Expr& e) {
    auto* f = e.get<Expr::Efocus>();
    if (!f) return {0, e};
    if (f->path.empty()) return {1, e};
    const EAncestor& top = f->path[0];
    return {top.index, mkEFocus(nthEReplace(top.index, f->focus, top.parent), ttail(f->path))};
}

std::pair<bool, List<Expr>> downES(std::int32_t n, const List<Expr>& es) {
    for (std::size_t i = 0; i < es.size(); ++i) {
        if (!es[i].is<Expr::Efocus>()) continue;
        auto [moved, e2] = downEFocus(n, es[i]);
        if (!moved) return {false, es};
        return {true, replaceAt(es, i, e2)};
    }
    return {false, es};
}

namespace {

std::pair<Names, List<Expr>> unzipPairs(const ESubstPairs& ps) {
    std::vector<Name> ns;
    std::vector<Expr> es;
    ns.reserve(ps.size());
    es.reserve(ps.size());
    for (const auto& [n, e] : ps) {
        ns.push_back(n);
        es.push_back(e);
    }
    return {Names(std::move(ns)), List<Expr>(std::move(es))};
}

ESubstPairs zipPairs(const Names& ns, const List<Expr>& es) {
    std::vector<std::pair<Name, Expr>> out;
    out.reserve(ns.size());
    for (std::size_t i = 0; i < ns.size(); ++i) out.emplace_back(ns[i], es[i]);
    return ESubstPairs(std::move(out));
}

}  // namespace

std::pair<bool, Pred> downESFocus(const Pred& pf, const Pred& p, const FocusCtxt& ctxt, std::int32_t n,
                                  const List<PAncestor>& as, const ESubst& s, const Pred& body) {
    const auto a = static_cast<std::int64_t>(s.vsubs.size());
    const auto b = static_cast<std::int64_t>(s.lsubs.size());
    if (s.focus == 0) {
        if (n == 1) return {true, tiePFocus(1, ctxtDn, ctxt, body, p, as)};
        const std::int64_t k = static_cast<std::int64_t>(n) - 1;
        if (k < 1) return {false, pf};
        ESubst s2;
        if (k <= a) s2 = ESubst{static_cast<std::int32_t>(k), focusOnE(k, 1, s.vsubs), s.lsubs};
        else if (k <= a + b) s2 = ESubst{static_cast<std::int32_t>(k), s.vsubs, focusOnE(k, a + 1, s.lsubs)};
        else return {false, pf};
        return {true, mkPFocus(ctxtMxd(ctxt), Pred::Sub{body, s2}, as)};
    }
    auto [vn, ve] = unzipPairs(s.vsubs);
    auto [ln, le] = unzipPairs(s.lsubs);
    auto [movedV, ve2] = downES(n, ve);
    auto [movedL, le2] = downES(n, le);
    if (!movedV && !movedL) return {false, pf};
    ESubst s2{s.focus, movedV ? zipPairs(vn, ve2) : s.vsubs, movedL ? zipPairs(ln, le2) : s.lsubs};
    return {true, mkPFocus(ctxtMxd(ctxt), Pred::Sub{body, s2}, as)};
}

namespace {

// The ordinary upward move of a predicate focus on q.
std::pair<std::int32_t, Pred> plainUp(const Pred& pf, const Pred& q, const List<PAncestor>& as) {
    if (as.empty()) return {1, pf};
    const PAncestor& top = as[0];
    return {top.index, mkPFocus(top.ctx, nthPReplace(top.index, q, top.parent), ttail(as))};
}

}  // namespace

std::pair<std::int32_t, Pred> upESFocus(const Pred& pf, const FocusCtxt& ctxt, const List<PAncestor>& as,
                                        const Pred& body, const ESubst& s) {
    if (s.focus == 0) return plainUp(pf, Pred::Sub{body, s}, as);
    const Expr* r = markedReplacement(s.focus, s);
    if (!r) fatal("upESFocus: substitution marker " + std::to_string(s.focus) + " names no replacement");
    return upESFocusPrime(pf, ctxt, as, body, s, *r);
}

std::pair<std::int32_t, Pred> upESFocusPrime(const Pred&, const FocusCtxt& ctxt, const List<PAncestor>& as,
                                             const Pred& body, const ESubst& s, const Expr& r) {
    auto* rf = r.get<Expr::Efocus>();
    if (!rf) fatal("upESFocus': the focused replacement holds no expression focus");
    if (rf->path.empty()) {
        const FocusCtxt c0 = as.empty() ? nullCtxt : as[0].ctx;
        return {s.focus + 1, mkPFocus(c0, Pred::Sub{body, clearESFocus(s)}, as)};
    }
    auto [j, r2] = upEFocus(r);
    return {j, mkPFocus(ctxt, Pred::Sub{body, withReplacement(s.focus, r2, s)}, as)};
}

std::pair<bool, Pred> downPSFocus(const Pred& pf, const Pred&, const FocusCtxt&, std::int32_t,
                                  const List<PAncestor>&, const PSubst& s, const Pred&) {
    if (s.focus != 0) fatal("downPSFocus: a predicate substitution with a focused replacement");
    return {false, pf};
}

std::pair<std::int32_t, Pred> upPSFocus(const Pred& pf, const FocusCtxt&, const List<PAncestor>& as,
                                        const Pred& body, const PSubst& s) {
    // The focus leaves a Psub like any other predicate focus.
    return plainUp(pf, Pred::Psub{body, s}, as);
}

// ---- Predicate moves --------------------------------------------------------------------------

namespace {

Pred rebuildObs(const Pred&, const Type& t, const Expr& e) { return Pred::Obs{t, e}; }
Pred rebuildDefd(const Pred&, const Type& t, const Expr& e) { return Pred::Defd{t, e}; }
Pred rebuildTypeOf(const Pred& q, const Type& t, const Expr& e) {
    return Pred::TypeOf{t, e, q.as<Pred::TypeOf>().asserted};
}

FocusCtxt negDn(const FocusCtxt& c) { return ctxtNeg(ctxtDn(c)); }
FocusCtxt mxdDn(const FocusCtxt& c) { return ctxtMxd(ctxtDn(c)); }

}  // namespace

std::pair<bool, Pred> downOFocus(const Pred& f, const FocusCtxt& cx, std::int32_t n, const List<PAncestor>& as,
                                 ORebuild rebuild, const Pred& focused, const Type& t, const Expr& e) {
    if (e.is<Expr::Efocus>()) {
        auto [moved, e2] = downEFocus(n, e);
        if (!moved) return {false, f};
        return {true, mkPFocus(ctxtMxd(cx), rebuild(focused, t, e2), as)};
    }
    return {true, mkPFocus(ctxtMxd(cx), rebuild(focused, t, Expr::Efocus{e, {}}), as)};
}

std::pair<std::int32_t, Pred> upOFocus(const Pred& f, const FocusCtxt& cx, const List<PAncestor>& as,
                                       ORebuild rebuild, const Pred& focused, const Type& t, const Expr& e) {
    auto* ef = e.get<Expr::Efocus>();
    if (!ef) return plainUp(f, focused, as);
    if (ef->path.empty()) {
        const FocusCtxt c0 = as.empty() ? nullCtxt : as[0].ctx;
        return {1, mkPFocus(c0, rebuild(focused, t, ef->focus), as)};
    }
    auto [m, e2] = upEFocus(e);
    return {m, mkPFocus(cx, rebuild(focused, t, e2), as)};
}

std::optional<Pred> downLEList(std::int32_t n, const List<LElem>& es) {
    if (n < 1) return std::nullopt;
    std::int32_t k = n;
    for (const LElem& e : es) {
        if (!isFocussable(e)) continue;
        if (k == 1) {
            if (auto* lp = e.get<LElem::LPred>()) return lp->p;
            return Pred::Obs{Type::Tarb{}, e.as<LElem::LExpr>().e};
        }
        --k;
    }
    return std::nullopt;
}

std::pair<bool, Pred> downPFocus(std::int32_t n, const Pred& f) {
    auto* pf = f.get<Pred::Pfocus>();
    if (!pf) return {false, f};
    const FocusCtxt& cx = pf->ctx;
    const Pred& p = pf->focus;
    const List<PAncestor>& as = pf->path;
    auto go = [&](auto ctxOp, const Pred& child) -> std::pair<bool, Pred> {
        return {true, tiePFocus(n, ctxOp, cx, child, p, as)};
    };
    auto goOpt = [&](auto ctxOp, const std::optional<Pred>& child) -> std::pair<bool, Pred> {
        if (!child) return {false, f};
        return go(ctxOp, *child);
    };
    auto push = [](const Names& vs) { return [vs](const FocusCtxt& c) { return ctxtPush(vs, c); }; };
    auto pushNeg = [](const Names& vs) { return [vs](const FocusCtxt& c) { return ctxtNeg(ctxtPush(vs, c)); }; };
    auto pick2 = [&](const Pred& a, const Pred& b) -> std::optional<Pred> {
        if (n == 1) return a;
        if (n == 2) return b;
        return std::nullopt;
    };

    switch (p.kind()) {
        case Pred::kObs: {
            const auto& o = p.as<Pred::Obs>();
            return downOFocus(f, cx, n, as, rebuildObs, p, o.ty, o.e);
        }
        case Pred::kDefd: {
            const auto& o = p.as<Pred::Defd>();
            return downOFocus(f, cx, n, as, rebuildDefd, p, o.ty, o.e);
        }
        case Pred::kTypeOf: {
            const auto& o = p.as<Pred::TypeOf>();
            return downOFocus(f, cx, n, as, rebuildTypeOf, p, o.ty, o.e);
        }
        case Pred::kSub: {
            const auto& s = p.as<Pred::Sub>();
            return downESFocus(f, p, cx, n, as, s.sub, s.p);
        }
        case Pred::kPsub: {
            const auto& s = p.as<Pred::Psub>();
            return downPSFocus(f, p, cx, n, as, s.sub, s.p);
        }
        case Pred::kNot: return go(negDn, p.as<Pred::Not>().p);
        case Pred::kAnd: return goOpt(ctxtDn, downList(n, p.as<Pred::And>().ps));
        case Pred::kOr: return goOpt(ctxtDn, downList(n, p.as<Pred::Or>().ps));
        case Pred::kPset: return goOpt(ctxtDn, downList(n, p.as<Pred::Pset>().ps));
        case Pred::kImp: {
            const auto& a = p.as<Pred::Imp>();
            if (n == 1) return go(negDn, a.left);
            return goOpt(ctxtDn, pick2(a.left, a.right));
        }
        case Pred::kNDC: {
            const auto& a = p.as<Pred::NDC>();
            if (n == 1) return go(negDn, a.left);
            return goOpt(ctxtDn, pick2(a.left, a.right));
        }
        case Pred::kRfdBy: {
            const auto& a = p.as<Pred::RfdBy>();
            if (n == 2) return go(negDn, a.right);
            return goOpt(ctxtDn, pick2(a.left, a.right));
        }
        case Pred::kEqv: {
            const auto& a = p.as<Pred::Eqv>();
            return goOpt(mxdDn, pick2(a.left, a.right));
        }
        case Pred::kIf: {
            const auto& a = p.as<Pred::If>();
            if (n == 1) return go(ctxtDn, a.then);
            if (n == 2) return go(mxdDn, a.cond);
            if (n == 3) return go(ctxtDn, a.els);
            return {false, f};
        }
        case Pred::kForall: {
            const auto& a = p.as<Pred::Forall>();
            if (n == 1) return go(pushNeg(a.qs.vars), a.rng);
            if (n == 2) return go(push(a.qs.vars), a.body);
            return {false, f};
        }
        case Pred::kExists: {
            const auto& a = p.as<Pred::Exists>();
            return goOpt(push(a.qs.vars), pick2(a.rng, a.body));
        }
        case Pred::kExists1: {
            const auto& a = p.as<Pred::Exists1>();
            return goOpt(push(a.qs.vars), pick2(a.rng, a.body));
        }
        case Pred::kUniv: {
            const Pred& q = p.as<Pred::Univ>().p;
            return go(push(predFreeOVars(q)), q);
        }
        case Pred::kPsetc: {
            const auto& a = p.as<Pred::Psetc>();
            return goOpt(ctxtDn, pick2(a.rng, a.body));
        }
        case Pred::kPforall: return go(ctxtDn, p.as<Pred::Pforall>().body);
        case Pred::kPexists: return go(ctxtDn, p.as<Pred::Pexists>().body);
        case Pred::kPeabs: return go(ctxtDn, p.as<Pred::Peabs>().body);
        case Pred::kPpabs: return go(ctxtDn, p.as<Pred::Ppabs>().body);
        case Pred::kPapp: {
            const auto& a = p.as<Pred::Papp>();
            return goOpt(ctxtDn, pick2(a.fn, a.arg));
        }
        case Pred::kLang: return goOpt(mxdDn, downLEList(n, p.as<Pred::Lang>().elems));
        default: return {false, f};
    }
}

std::pair<bool, Pred> ddownPFocus(const FocusPath& path, const Pred& f) {
    Pred cur = f;
    for (std::int32_t n : path) {
        auto [moved, next] = downPFocus(n, cur);
        if (!moved) return {false, cur};
        cur = std::move(next);
    }
    return {true, cur};
}

std::pair<std::int32_t, Pred> upPFocus(const Pred& f) {
    auto* pf = f.get<Pred::Pfocus>();
    if (!pf) return {0, f};
    const FocusCtxt& cx = pf->ctx;
    const Pred& p = pf->focus;
    const List<PAncestor>& as = pf->path;
    switch (p.kind()) {
        case Pred::kObs: {
            const auto& o = p.as<Pred::Obs>();
            return upOFocus(f, cx, as, rebuildObs, p, o.ty, o.e);
        }
        case Pred::kDefd: {
            const auto& o = p.as<Pred::Defd>();
            return upOFocus(f, cx, as, rebuildDefd, p, o.ty, o.e);
        }
        case Pred::kTypeOf: {
            const auto& o = p.as<Pred::TypeOf>();
            return upOFocus(f, cx, as, rebuildTypeOf, p, o.ty, o.e);
        }
        case Pred::kSub: {
            const auto& s = p.as<Pred::Sub>();
            return upESFocus(f, cx, as, s.p, s.sub);
        }
        case Pred::kPsub: {
            const auto& s = p.as<Pred::Psub>();
            return upPSFocus(f, cx, as, s.p, s.sub);
        }
        default: return plainUp(f, p, as);
    }
}

}  // namespace pel
