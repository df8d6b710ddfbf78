/*
 * Sorts expressions and predicates into closed, open and dependent syntax classes, and gives each
 * a precedence number. Both answers come from the top node alone, after any focus wrappers are
 * stripped, so a focused term is treated just like the term inside it. Operator numbers come
 * either from the node itself or from a table of built-in precedences filled on first use. The
 * class and precedence switches list the same kinds separately, so a new kind has to be added to
 * both.
 */
#include "syntax/PrecClass.h"

#include "core/Precedences.h"
#include "core/Utilities.h"

namespace pel {

namespace {

using enum SynPrecClass;

// The built-in numbers, looked up once.
struct BuiltinPrecs {
    std::int32_t app = opPrec(1, exprBinGen);
    std::int32_t equal = opPrec(1, equalName);
    std::int32_t notP = opPrec(1, notName);
    std::int32_t andP = opPrec(1, andName);
    std::int32_t orP = opPrec(1, orName);
    std::int32_t impP = opPrec(1, impName);
    std::int32_t eqvP = opPrec(1, equivName);
    std::int32_t ndcP = opPrec(1, ndcName);
    std::int32_t rbyP = opPrec(1, rbyName);
    std::int32_t pappP = opPrec(1, predBinGen);
};

// The static is built on the first call and never refreshed, so anything that affects opPrec's
// answers must be in place before then.
const BuiltinPrecs& builtin() {
    static const BuiltinPrecs b;
    return b;
}

// Focus forms take everything from the term they hold.
const Expr& unfocus(const Expr* e) {
    while (const auto* f = e->get<Expr::Efocus>()) e = &f->focus;
    return *e;
}
const Pred& unfocus(const Pred* p) {
    while (const auto* f = p->get<Pred::Pfocus>()) p = &f->focus;
    return *p;
}

}  // namespace

const char* showSynPrecClass(SynPrecClass c) {
    switch (c) {
        case SPClosed: return "SPClosed";
        case SPOpen: return "SPOpen";
        case SPDependent: return "SPDependent";
    }
    // Reached only when the value matches none of the enumerators above, such as one cast from a
    // stray integer.
    fatal("showSynPrecClass: unknown class");
}

SynPrecClass exprPrecClass(const Expr& e0) {
    const Expr& e = unfocus(&e0);
    switch (e.kind()) {
        case Expr::kApp:
        case Expr::kBin:
        case Expr::kEqual: return SPDependent;
        case Expr::kCond:
        case Expr::kBuild:
        case Expr::kThe:
        case Expr::kEabs:
        case Expr::kEsub:
        case Expr::kEerror: return SPOpen;
        case Expr::kT:
        case Expr::kF:
        case Expr::kNum:
        case Expr::kVar:
        case Expr::kProd:
        case Expr::kSet:
        case Expr::kSetc:
        case Expr::kSeq:
        case Expr::kSeqc:
        case Expr::kMap:
        case Expr::kEvar:
        // unfocus has already removed this form; the case keeps the list of kinds complete without
        // a default.
        case Expr::kEfocus: return SPClosed;
    }
    fatal("exprPrecClass: unknown expression form");
}

std::int32_t ePrec(const Expr& e0) {
    const Expr& e = unfocus(&e0);
    switch (e.kind()) {
        case Expr::kApp: return builtin().app;
        // A Bin carries its own precedence, so the built-in table is not consulted.
        case Expr::kBin: return e.as<Expr::Bin>().prec;
        case Expr::kEqual: return builtin().equal;
        case Expr::kT:
        case Expr::kF:
        case Expr::kNum:
        case Expr::kVar:
        case Expr::kProd:
        case Expr::kSet:
        case Expr::kSetc:
        case Expr::kSeq:
        case Expr::kSeqc:
        case Expr::kMap:
        case Expr::kCond:
        case Expr::kBuild:
        case Expr::kThe:
        case Expr::kEvar:
        case Expr::kEabs:
        case Expr::kEsub:
        case Expr::kEerror:
        // The forms that share this 1 are exactly those exprPrecClass does not call SPDependent.
        case Expr::kEfocus: return 1;
    }
    fatal("ePrec: unknown expression form");
}

SynPrecClass predPrecClass(const Pred& p0) {
    const Pred& p = unfocus(&p0);
    switch (p.kind()) {
        // An observation takes the class of its expression, which is unfocused in turn: an Obs
        // over a focused Equal is SPDependent.
        case Pred::kObs: return exprPrecClass(p.as<Pred::Obs>().e);
        case Pred::kNot:
        case Pred::kAnd:
        case Pred::kOr:
        case Pred::kImp:
        case Pred::kEqv:
        case Pred::kNDC:
        case Pred::kRfdBy:
        case Pred::kPapp: return SPDependent;
        case Pred::kLang: {
            const auto& l = p.as<Pred::Lang>();
            // Only the infix shape depends on context; any other Lang form counts as closed.
            return isBinSpec(l.elems, l.syn) ? SPDependent : SPClosed;
        }
        case Pred::kDefd:
        case Pred::kTypeOf:
        case Pred::kForall:
        case Pred::kExists:
        case Pred::kExists1:
        case Pred::kSub:
        case Pred::kIf:
        case Pred::kPforall:
        case Pred::kPexists:
        case Pred::kPsub:
        case Pred::kPeabs:
        case Pred::kPpabs:
        case Pred::kPerror: return SPOpen;
        case Pred::kTRUE:
        case Pred::kFALSE:
        case Pred::kUniv:
        case Pred::kPvar:
        case Pred::kPset:
        case Pred::kPsetc:
        case Pred::kPfocus: return SPClosed;
    }
    fatal("predPrecClass: unknown predicate form");
}

std::int32_t pPrec(const Pred& p0) {
    const Pred& p = unfocus(&p0);
    const BuiltinPrecs& b = builtin();
    switch (p.kind()) {
        case Pred::kNot: return b.notP;
        case Pred::kAnd: return b.andP;
        case Pred::kOr: return b.orP;
        case Pred::kImp: return b.impP;
        case Pred::kEqv: return b.eqvP;
        case Pred::kNDC: return b.ndcP;
        case Pred::kRfdBy: return b.rbyP;
        case Pred::kPapp: return b.pappP;
        // The stored number is returned whatever the shape, even for a Lang that predPrecClass
        // calls closed.
        case Pred::kLang: return p.as<Pred::Lang>().prec;
        case Pred::kTRUE:
        case Pred::kFALSE:
        case Pred::kObs:
        case Pred::kDefd:
        case Pred::kTypeOf:
        case Pred::kForall:
        case Pred::kExists:
        case Pred::kExists1:
        case Pred::kUniv:
        case Pred::kSub:
        case Pred::kPvar:
        case Pred::kIf:
        case Pred::kPset:
        case Pred::kPsetc:
        case Pred::kPforall:
        case Pred::kPexists:
        case Pred::kPsub:
        case Pred::kPeabs:
        case Pred::kPpabs:
        case Pred::kPerror:
        // Obs is in this group too, so it gives 1 whatever the precedence of its expression.
        case Pred::kPfocus: return 1;
    }
    fatal("pPrec: unknown predicate form");
}

// Exactly one of the three expression tests holds for a given term, and the same goes for the
// predicate tests below.
bool isEClosed(const Expr& e) { return exprPrecClass(e) == SPClosed; }
bool isEOpen(const Expr& e) { return exprPrecClass(e) == SPOpen; }
bool isEDep(const Expr& e) { return exprPrecClass(e) == SPDependent; }
bool isPClosed(const Pred& p) { return predPrecClass(p) == SPClosed; }
bool isPOpen(const Pred& p) { return predPrecClass(p) == SPOpen; }
bool isPDep(const Pred& p) { return predPrecClass(p) == SPDependent; }

// True for two elements whose three syntax entries are null, token, null, so the only token is the
// middle one. The size checks must come first, since they guard the indexing. Two elements with
// token, null, token fail at syn[0].
bool isBinSpec(const List<LElem>& elems, const List<SynSpec>& syn) {
    return elems.size() == 2 && syn.size() == 3 && syn[0].kind() == SynSpec::kSSNull &&
           syn[1].kind() == SynSpec::kSSTok && syn[2].kind() == SynSpec::kSSNull;
}

bool isBinSpec(const LangSpec& spec) { return isBinSpec(spec.elems, spec.syn); }

}  // namespace pel
