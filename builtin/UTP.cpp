// The theory "UTP".
#include "builtin/UTP.h"

#include <vector>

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
// The name goes into the second component of QVars, so it is a list variable, which stands for
// several variables, and not an ordinary one.
QVars lv(const char* n) { return QVars{Names{}, Names{n}}; }
// Here v is the name that must not occur free, and m names the predicate metavariable it is
// checked against.
SideCond notin(const char* v, const char* m) { return SideCond::SCnotFreeIn{MType::PredM, Names{v}, m}; }
// condP and condE differ only in the kind of metavariable they constrain. The kind has to match
// how the law uses the name: a predicate variable needs PredM, the expression inside an
// observation needs ExprM.
SideCond condP(const char* m) { return SideCond::SCisCond{MType::PredM, m}; }
SideCond condE(const char* m) { return SideCond::SCisCond{MType::ExprM, m}; }

// Keeps the rows in the order written, which becomes the order of the finished table.
LawTable entries(std::initializer_list<NamedLaw> rows) { return LawTable(std::vector<NamedLaw>(rows)); }

// DEF-Univ holds only when xs is exactly the list of P's free variables, hence its side condition.
// The other two are plain propositional steps under the closure: wk-sub-spec moves Q across the
// implication as N(Q).
LawTable utpLaws_1_5() {
    const Pred &P = pP, &Q = pQ, &S = pS, X = pv("X");
    const SideCond t = SideCond::SCtrue{};
    return entries({
        {"DEF-Univ", {peqv(U(P), mkForall(lv("xs"), P)), SideCond::SCareTheFreeOf{MType::PredM, Names{"xs"}, "P"}}},
        {R"(\/-lub)", {peqv(U(pimp(por(P, Q), S)), pand(U(pimp(P, S)), U(pimp(Q, S)))), t}},
        {"wk-sub-spec", {peqv(U(pimp(pand(X, Q), S)), U(pimp(X, por(N(Q), S)))), t}},
    });
}

// Each side condition keeps a quantifier from capturing a variable. In hide-variables, vs may be
// quantified on the left only because S does not mention it; in residual the same holds of xs and
// X. The Galois law moves between two quantifiers and so needs both conditions.
LawTable utpLaws_1_6() {
    const Pred &P = pP, &Q = pQ, &S = pS, X = pv("X");
    // The leading blank is part of these names and makes " S" a different variable from S above.
    // The side conditions below must spell the names with the blank too, or they would constrain
    // some other variable.
    const Pred D = pv(" D"), L = pv(" L"), S_ = pv(" S");
    return entries({
        {"hide-variables", {peqv(U(pimp(P, S)), U(pimp(mkExists(lv("vs"), P), S))), notin("vs", "S")}},
        {"residual", {peqv(U(pimp(pand(X, Q), S)), U(pimp(X, mkForall(lv("xs"), pimp(Q, S))))), notin("xs", "X")}},
        {"the-Galois-Connection",
         {peqv(U(pimp(mkExists(lv("c"), pand(D, L)), S_)), U(pimp(D, mkForall(lv("a"), pimp(L, S_))))),
          SideCond::SCAnd{List<SideCond>{notin("a", " D"), notin("c", " S")}}}},
    });
}

// The middle argument of cond is the condition. For the merge law with b false and c true, the
// left side falls to the inner conditional and gives P, and the right side gives P because b or c
// holds.
LawTable utpLaws_2_1() {
    const Pred &P = pP, &Q = pQ, &R = pR, b = pv("b"), c = pv("c");
    const SideCond t = SideCond::SCtrue{};
    return entries({
        {"<||>-symm", {peqv(cond(P, b, Q), cond(Q, N(b), P)), t}},
        {"<||>-assoc", {peqv(cond(cond(P, b, Q), c, R), cond(P, pand(b, c), cond(Q, c, R))), t}},
        {"<||>-merge", {peqv(cond(P, b, cond(P, c, Q)), cond(P, por(b, c), Q)), t}},
        {R"(/\-abides)", {mkAbide(pand), t}},
        {R"(\/-abides)", {mkAbide(por), t}},
        {"=>-abides", {mkAbide(pimp), t}},
        {"==-abides", {mkAbide(peqv), t}},
    });
}

// A condition on the before state can move in or out of the first operand of ";" only if it
// mentions no after state, so the laws that move b this way carry condP or condE. The laws about
// b' need none, since bpost() names a fixed observation.
LawTable utpLaws_2_2() {
    const Pred &P = pP, &Q = pQ, &R = pR, b = pv("b");
    const SideCond t = SideCond::SCtrue{};
    return entries({
        {";-assoc", {peqv(pseqc(P, pseqc(Q, R)), pseqc(pseqc(P, Q), R)), t}},
        {";-<||>-r-distr", {peqv(pseqc(cond(P, b, Q), R), cond(pseqc(P, R), b, pseqc(Q, R))), condP("b")}},
        // The observation b stands for any condition: it names no dashed
        // variable. (b' in the next laws is fixed: lawObservations.)
        {R"(*b-/\-;)", {peqv(pseqc(pand(bpre(), P), Q), pand(bpre(), pseqc(P, Q))), condE("b")}},
        {R"(pre-/\-;)", {peqv(pseqc(pand(b, P), Q), pand(b, pseqc(P, Q))), condP("b")}},
        {R"(;-/\-b*)", {peqv(pseqc(P, pand(Q, bpost())), pand(pseqc(P, Q), bpost())), t}},
        {R"(post-/\-;-/\-pre)", {peqv(pseqc(pand(P, bpost()), Q), pseqc(P, pand(bpre(), Q))), t}},
    });
}

LawTable utpLaws_2_4() {
    const Pred &P = pP, &Q = pQ, &R = pR, b = pv("b");
    const SideCond t = SideCond::SCtrue{};
    return entries({
        {R"(<||>-\/-distr)", {peqv(cond(P, b, por(Q, R)), por(cond(P, b, Q), cond(P, b, R))), t}},
        {R"(\/<||>-distr)", {peqv(por(P, cond(Q, b, R)), cond(por(P, Q), b, por(P, R))), t}},
        {R"(;-\/-l-distr)", {peqv(pseqc(P, por(Q, R)), por(pseqc(P, Q), pseqc(P, R))), t}},
        {R"(;-\/-r-distr)", {peqv(pseqc(por(P, Q), R), por(pseqc(P, R), pseqc(Q, R))), t}},
    });
}

LawTable utpLaws_2_7() {
    const Pred &P = pP, F = Pred::FALSE{};
    const SideCond t = SideCond::SCtrue{};
    return entries({
        {"false-;", {peqv(pseqc(F, P), F), t}},
        {";-false", {peqv(pseqc(P, F), F), t}},
    });
}

}  // namespace

// The SynSpec list has one entry more than the operands: nothing before the first, the token
// between them, nothing after the second.
LangSpec compLangSpec() {
    return LangSpec{List<LElem>{LElem::LPred{pP.get()}, LElem::LPred{pP.get()}},
                    List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{";"}, SynSpec::SSNull{}}};
}

// Both sides select by the same b: when b is true each reduces to op(P, Q), when false to op(R,
// S). That is why one builder serves all four connectives.
Pred mkAbide(Pred (*op)(const Pred&, const Pred&)) {
    const Pred &P = pP, &Q = pQ, &R = pR, &S = pS, b = pv("b");
    return peqv(cond(op(P, Q), b, op(R, S)), op(cond(P, b, R), cond(Q, b, S)));
}

// The two observations differ only in the variable's name; the quote in "b'" is an ordinary
// character of it. The side condition condE("b") refers to the name used here.
Pred bpre() { return Pred::Obs{Type::B{}, Expr::Var{"b"}}; }
Pred bpost() { return Pred::Obs{Type::B{}, Expr::Var{"b'"}}; }

LawTable utpLawTable() {
    std::vector<NamedLaw> all;
    // The order of this list fixes the order of the laws, so a new group should be added where its
    // laws are meant to appear.
    for (const LawTable& t : {utpLaws_1_5(), utpLaws_1_6(), utpLaws_2_1(), utpLaws_2_2(), utpLaws_2_4(), utpLaws_2_7()})
        all.insert(all.end(), t.begin(), t.end());
    return LawTable(std::move(all));
}

// The construct ";" needs an entry under the same key in both precs and lang. All tables are
// filled before markTheoryDeps and buildLangDefinitions run, so that both work on the complete
// theory.
Theory makeUtpProofContext() {
    Theory th = nmdNullPrfCtxt(utpName);
    th.syntaxDeps = Names{std::string(rootName)};
    th.precs = lbuild(TrieEntries<Precs>{{";", Precs{opPrec(1, ";"), Assoc::AssocRight}}});
    th.lang = lbuild(TrieEntries<LangSpec>{{";", compLangSpec()}});
    th.laws = utpLawTable();
    return buildLangDefinitions(markTheoryDeps(th));
}

// The theory is made once, on first use, and later calls return the same object.
const Theory& utpProofContext() {
    static const Theory th = makeUtpProofContext();
    return th;
}

}  // namespace pel
