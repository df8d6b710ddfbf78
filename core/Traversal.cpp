#include "core/Traversal.h"

#include <algorithm>

#include "core/Debug.h"

namespace pel {

LElem mapL(PredFn onPred, ExprFn onExpr, const LElem& el) {
    return mapChildren(el, Overload{onPred, onExpr});
}

// The maps rebuild through mapChildren, which keeps a node whose children
// all map to themselves.
Pred mapP(PredFn onPred, ExprFn onExpr, const Pred& p) {
    if (p.is<Pred::Pfocus>()) fatal("mapP cannot handle focii" + debugPshow(p));
    return mapChildren(p, Overload{onPred, onExpr});
}

Expr mapE(PredFn onPred, ExprFn onExpr, const Expr& e) {
    if (e.is<Expr::Efocus>()) fatal("mapE cannot handle focii" + dbgEshow(0, e));
    return mapChildren(e, Overload{onPred, onExpr});
}

void accPseqLangStop() { fatal("accPseq Lang NYI"); }

// ---- Collectors --------------------------------------------------------------------------------

namespace {

void exprsInto(std::vector<Expr>& out, const Pred& p);

void exprsOfElems(std::vector<Expr>& out, const List<LElem>& elems) {
    for (const LElem& el : elems) {
        switch (el.kind()) {
            case LElem::kLVar: out.push_back(Expr::Var{el.as<LElem::LVar>().name}); break;
            case LElem::kLType: break;
            case LElem::kLExpr: out.push_back(el.as<LElem::LExpr>().e); break;
            case LElem::kLPred: exprsInto(out, el.as<LElem::LPred>().p); break;
            case LElem::kLList: exprsOfElems(out, el.as<LElem::LList>().elems); break;
            case LElem::kLCount: exprsOfElems(out, el.as<LElem::LCount>().elems); break;
        }
    }
}

// The node's own expressions first, then those of its sub-predicates in the
// order of predParts.
void exprsInto(std::vector<Expr>& out, const Pred& p) {
    byForm(
        p, [&](const Pred::Lang& x) { exprsOfElems(out, x.elems); },
        [&](const auto& x) {
            eachChild(x, [&](const Expr& e) { out.push_back(e); });
            eachChild(x, [&](const Pred& q) { exprsInto(out, q); });
        });
}

// The node's own predicates first, then those of its sub-expressions in the
// order of exprParts (for Map: all first components, then all second ones).
void predsInto(std::vector<Pred>& out, const Expr& e) {
    byForm(
        e,
        [&](const Expr::Map& x) {
            for (const auto& m : x.maplets) predsInto(out, m.first);
            for (const auto& m : x.maplets) predsInto(out, m.second);
        },
        [&](const auto& x) {
            eachChild(x, [&](const Pred& q) { out.push_back(q); });
            eachChild(x, [&](const Expr& y) { predsInto(out, y); });
        });
}

// Construct names: gathered in one walk, then sorted with duplicates
// dropped, which is the merge of the per-part sets.
struct LangNames {
    std::vector<Name> names;

    void operator()(const Pred& p) {
        if (const auto* x = p.get<Pred::Lang>()) names.push_back(x->name);
        eachChild(p, *this);
    }
    void operator()(const Expr& e) { eachChild(e, *this); }
    void operator()(const LElem& el) { eachChild(el, *this); }

    Names result() {
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return Names(std::move(names));
    }
};

}  // namespace

List<Expr> exprsOf(const Pred& p) {
    std::vector<Expr> out;
    exprsInto(out, p);
    return List<Expr>(std::move(out));
}

List<Pred> predsOf(const Expr& e) {
    std::vector<Pred> out;
    predsInto(out, e);
    return List<Pred>(std::move(out));
}

Names predLang(const Pred& p) {
    LangNames c;
    c(p);
    return c.result();
}

Names exprLang(const Expr& e) {
    LangNames c;
    c(e);
    return c.result();
}

Names langLang(const LElem& el) {
    LangNames c;
    c(el);
    return c.result();
}

Names predsLang(const List<Pred>& ps) {
    LangNames c;
    for (const Pred& p : ps) c(p);
    return c.result();
}

Names exprsLang(const List<Expr>& es) {
    LangNames c;
    for (const Expr& e : es) c(e);
    return c.result();
}

Names langsLang(const List<LElem>& els) {
    LangNames c;
    for (const LElem& el : els) c(el);
    return c.result();
}

// ---- Alphabets -------------------------------------------------------------------------------

bool isOutA(const Name& n) { return !n.empty() && n.back() == '\''; }
bool isInA(const Name& n) { return !n.empty() && n.back() != '\''; }

}  // namespace pel
