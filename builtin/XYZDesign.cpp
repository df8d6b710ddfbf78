// The theory "XYZDesign".
#include <string>
#include <vector>

#include "builtin/UTP.h"
#include "builtin/Shorthands.h"
#include "engine/DSL.h"
#include "theories/Citations.h"
#include "theories/QualNames.h"

namespace pel {

namespace {

using namespace dsl;

using shorthand::cond;
using shorthand::N;
using shorthand::pv;
using shorthand::U;
// Builds one flat Or with all the given parts, where nested por calls would give a tree of
// two-part disjunctions.
Pred orN(std::initializer_list<Pred> ps) { return Pred::Or{List<Pred>(std::vector<Pred>(ps))}; }

// The precedence comes from opPrec for the same token as in the theory's precs table, and the
// SynSpec entries match those of binarySpec. Change one place and the terms built here no longer
// agree with the declared construct.
Pred construct(const std::string& tok, const Pred& a, const Pred& b) {
    return Pred::Lang{tok, opPrec(1, tok), List<LElem>{LElem::LPred{a}, LElem::LPred{b}},
                      List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{tok}, SynSpec::SSNull{}}};
}

LangSpec binarySpec(const std::string& tok) {
    return LangSpec{List<LElem>{LElem::LPred{pP.get()}, LElem::LPred{pP.get()}},
                    List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{tok}, SynSpec::SSNull{}}};
}

// The three arrays are parallel: index i stands for the same observation in each, so their order
// must stay the same. Index 1, for example, links x, x' and xm.
const char* const xyzbefore[] = {"ok", "x", "y", "z"};
const char* const xyzafter[] = {"ok'", "x'", "y'", "z'"};
const char* const xyzmid[] = {"okm", "xm", "ym", "zm"};

// Each name of from replaced by the Var of the name of xyzmid at its place.
Pred toMid(const Pred& p, const char* const (&from)[4]) {
    // With from = xyzafter, the pairs are ok' to okm, x' to xm, y' to ym and z' to zm. They are
    // ordinary pairs; the list-variable part stays empty.
    std::vector<std::pair<Name, Expr>> pairs;
    for (int i = 0; i < 4; ++i) pairs.emplace_back(from[i], Expr::Var{xyzmid[i]});
    return Pred::Sub{p, ESubst{0, List<std::pair<Name, Expr>>(std::move(pairs)), {}}};
}

// These lists are built directly, without lnorm, so they are written here already ascending and
// free of duplicates.
QVars xyzQobs() { return QVars{Names{"ok", "ok'", "x", "x'", "y", "y'", "z", "z'"}, Names{}}; }
QVars xyzQmid() { return QVars{Names{"okm", "xm", "ym", "zm"}, Names{}}; }

// ⟨notinP P okm,xm,ym,zm;notinP Q okm,xm,ym,zm⟩.
SideCond midApart() {
    // Taking the names from xyzQmid() ties the side condition to the very variables that the
    // definition of ";" quantifies.
    const Names mid = xyzQmid().vars;
    return SideCond::SCAnd{List<SideCond>{SideCond::SCnotFreeIn{MType::PredM, mid, "P"},
                                          SideCond::SCnotFreeIn{MType::PredM, mid, "Q"}}};
}

// The three helpers all attach SCtrue, so a law that needs a real side condition is written out as
// a NamedLaw instead. mkdef alone changes the name: "|-" becomes "DEF |-".
NamedLaw mkaxiom(const std::string& n, const Pred& p) { return {n, Law{p, SideCond::SCtrue{}}}; }
NamedLaw mkdef(const std::string& n, const Pred& p) { return {"DEF " + n, Law{p, SideCond::SCtrue{}}}; }
NamedLaw mkconj(const std::string& n, const Pred& p) { return {n, Law{p, SideCond::SCtrue{}}}; }

// In 3way-absorb the part P and Q is redundant: if R holds, P and R covers it, otherwise Q and
// N(R) does. Note the direction in the definition of "|=": P |= Q means that Q implies P
// everywhere, so the right operand is the stronger one.
LawTable xyzLaws() {
    const Pred &P = pP, &Q = pQ, &R = pR, b = pv("b");
    return LawTable{
        mkaxiom("=>-trans", pimp(pand(pimp(P, Q), pimp(Q, R)), pimp(P, R))),
        mkaxiom("3way-absorb", peqv(orN({pand(P, Q), pand(P, R), pand(Q, N(R))}), por(pand(P, R), pand(Q, N(R))))),
        // The intermediate names must be fresh for P and Q: one free there
        // would be captured by the quantifier.
        NamedLaw{"DEF ; xyz", Law{peqv(xyzcomp(P, Q), Pred::Exists{xyzQmid(), Pred::TRUE{},
                                                                  Pred::And{List<Pred>{xyzpostsub(P), xyzpresub(Q)}}}),
                                  midApart()}},
        mkdef("|-", peqv(xyzdesign(P, Q), pimp(pand(Ok::pred, P), pand(Ok::predD, Q)))),
        // [[ P ]] closes over every free variable of P, as everywhere: the
        // quantifier over the observations is the closure only where they
        // cover P's free variables.
        NamedLaw{"DEF xyz-univ", Law{peqv(U(P), mkForall(xyzQobs(), P)),
                                     SideCond::SCcoverTheFreeOf{MType::PredM, xyzQobs().vars, "P"}}},
        mkdef("|=", peqv(xyzrfdby(P, Q), U(pimp(Q, P)))),
        mkdef("cond", peqv(cond(P, b, Q), por(pand(b, P), pand(N(b), Q)))),
    };
}

// In source order; the table lists them by name.
TrieEntries<Law> xyzConjs() {
    const Pred &P = pP, &Q = pQ, &R = pR, b = pv("b");
    const Pred P1 = pv("P1"), P2 = pv("P2"), Q1 = pv("Q1"), Q2 = pv("Q2");
    // Each design pairs a precondition with its postcondition. A disjunction of the two needs both
    // preconditions but promises only one of the postconditions, hence pand on the left and por on
    // the right in design-or-distr.
    const Pred p1q1 = xyzdesign(P1, Q1), p2q2 = xyzdesign(P2, Q2);
    return TrieEntries<Law>{
        mkconj("xyz-univ-TRUE", U(Pred::TRUE{})),
        mkconj("export-pre", peqv(xyzdesign(P, Q), xyzdesign(P, pand(P, Q)))),
        mkconj("design-or-distr", peqv(por(p1q1, p2q2), xyzdesign(pand(P1, P2), por(Q1, Q2)))),
        mkconj("design-cond-distr", peqv(cond(p1q1, b, p2q2), xyzdesign(cond(P1, b, P2), cond(Q1, b, Q2)))),
        mkconj("ref-refl", xyzrfdby(P, P)),
        mkconj("ref-antisymm", pimp(pand(xyzrfdby(P, Q), xyzrfdby(Q, P)), U(peqv(P, Q)))),
        mkconj("ref-tran", pimp(pand(xyzrfdby(P, Q), xyzrfdby(Q, R)), xyzrfdby(P, R))),
    };
}

}  // namespace

Pred xyzcomp(const Pred& p, const Pred& q) { return construct(";", p, q); }
Pred xyzdesign(const Pred& p, const Pred& q) { return construct("|-", p, q); }
Pred xyzrfdby(const Pred& p, const Pred& q) { return construct("|=", p, q); }
// Composition joins its operands at the middle state: P's after names and Q's before names both
// become the names of xyzmid. For x' = x + 1 followed by x' = x * 2, this gives xm = x + 1 and x'
// = xm * 2, so x = 3 leads to xm = 4 and x' = 8.
Pred xyzpostsub(const Pred& p) { return toMid(p, xyzafter); }
Pred xyzpresub(const Pred& q) { return toMid(q, xyzbefore); }

Theory makeXyzProofContext() {
    Theory th = nmdNullPrfCtxt(xyzName);
    th.syntaxDeps = Names{std::string(rootName)};
    const Type B = Type::B{}, Z = Type::Z{};
    // An observation and its dashed partner carry the same type: boolean for ok, integer for the
    // rest.
    th.obs = lbuild(TrieEntries<Type>{
        {"ok", B}, {"ok'", B}, {"x", Z}, {"x'", Z}, {"y", Z}, {"y'", Z}, {"z", Z}, {"z'", Z}});
    // Uses one token for both the key and the opPrec lookup, so an entry cannot be filed under one
    // operator with the precedence of another.
    auto prec = [](const std::string& tok, Assoc a) { return TrieEntry<Precs>{tok, Precs{opPrec(1, tok), a}}; };
    th.precs = lbuild(TrieEntries<Precs>{prec(";", Assoc::AssocRight), prec("|-", Assoc::AssocNone),
                                         prec("|=", Assoc::AssocNone)});
    th.lang = lbuild(TrieEntries<LangSpec>{{";", compLangSpec()}, {"|-", binarySpec("|-")}, {"|=", binarySpec("|=")}});
    th.laws = xyzLaws();
    th.conjectures = lbuild(xyzConjs());
    // Runs last, when observations, precedences, constructs, laws and conjectures are all in
    // place.
    return buildLangDefinitions(markTheoryDeps(th));
}

// One shared instance, built on the first call.
const Theory& xyzProofContext() {
    static const Theory th = makeXyzProofContext();
    return th;
}

}  // namespace pel
