// The theory "R".
#include "builtin/R.h"

#include <algorithm>
#include <vector>

#include "builtin/Mathematics.h"
#include "builtin/UTP.h"
#include "core/TermParts.h"
#include "core/Utilities.h"
#include "builtin/Shorthands.h"
#include "engine/DSL.h"
#include "theories/Citations.h"
#include "theories/QualNames.h"

namespace pel {

namespace {

using namespace dsl;

using shorthand::pv;
// Assembles the theory of reactive processes from small stages of named predicate definitions.
// Definitions refer to one another by name through pv and app instead of copying bodies, and the
// stages are folded into one trie. makeRProofContext then adds the observation types, the
// composition law with its freshness conditions, and the conjectures, before the dependency and
// language steps run on the filled theory. The exported builders supply the definitions and law
// bodies that need a bound name or a substitution.
Pred app(const char* f, const Pred& a) { return Pred::Papp{pv(f), a}; }
// Binds the name "P", so pP inside the body is the parameter. A body written with another variable
// would leave that one free.
Pred pabs(const Pred& body) { return Pred::Ppabs{"P", body}; }
using shorthand::N;
Pred and3(const Pred& a, const Pred& b, const Pred& c) { return Pred::And{List<Pred>{a, b, c}}; }
Expr var(const Name& n) { return Expr::Var{n}; }
Type trace2() { return Type::Tprod{List<Type>{tTrace, tTrace}}; }
Pred obsEq(const Type& ty, const Expr& a, const Expr& b) { return Pred::Obs{ty, Expr::Equal{a, b}}; }
// tr' = tr, a trace equation.
Pred trEq() { return obsEq(tTrace, Tr::varD, Tr::var); }
// a <<= b and a << b over traces.
Pred grows(const Expr& a, const Expr& b) { return Pred::Obs{trace2(), pfx(a, b)}; }
Pred incr(const Expr& a, const Expr& b) { return Pred::Obs{trace2(), spfx(a, b)}; }

using Defs = List<std::pair<Pred, Pred>>;

Defs predR1() { return Defs{{pv("GROW"), grows(Tr::var, Tr::varD)}, {pv("R1"), pabs(pand(pP, pv("GROW")))}}; }
Defs predR2() { return Defs{{pv("R2"), defR2("tr0")}}; }
// The order follows the dependencies: DIV uses GROW, STET uses RSTET, II uses both DIV and STET,
// and R3 chooses II when wait holds and P otherwise. RSTET leaves ok and state out; STET adds the
// state equation.
Defs predR3() {
    return Defs{
        {pv("DIV"), pand(N(Ok::pred), pv("GROW"))},
        {pv("RSTET"), and3(eqbool(Wait::predD, Wait::pred), trEq(), obsEq(tRef, Ref::varD, Ref::var))},
        {pv("STET"), pand(pv("RSTET"), obsEq(Type::Tenv{}, State::varD, State::var))},
        {pv("II"), por(pv("DIV"), pand(Ok::predD, pv("STET")))},
        {pv("R3"), pabs(Pred::If{Wait::pred, pv("II"), pP})},
    };
}
Defs predR3a() { return Defs{{pv("RR"), pabs(app("R3", app("R2", app("R1", pP))))}}; }
Defs predR4() { return Defs{{pv("CSP1"), pabs(por(pP, pv("DIV")))}}; }
// JAY keeps wait, tr, ref and state but lets ok go from false to true. CSP2 runs it after P, so a
// result with ok' false also admits the one with ok' true.
Defs predR5() {
    return Defs{{pv("JAY"), pand(pimp(Ok::pred, Ok::predD), pv("STET"))}, {pv("CSP2"), pabs(pseqc(pP, pv("JAY")))}};
}
Defs predR6() { return Defs{{pv("CHAOS"), app("R", Pred::TRUE{})}}; }
Defs predR7() {
    return Defs{{pv("DELTA"), app("R3", pand(trEq(), Wait::predD))},
                {pv("STOP"), app("CSP1", pand(Ok::predD, pv("DELTA")))}};
}
Defs predR8() { return Defs{{pv("SKIP"), app("R", mkExists(qvar(Ref::name), pv("II")))}}; }
Defs predR9Stage() {
    return Defs{
        {pv("INCR"), incr(Tr::var, Tr::varD)},
        {pv("BEE"), por(pand(trEq(), Wait::predD), pv("INCR"))},
        {pv("PHI"), pabs(app("R", pand(pv("BEE"), pP)))},
        {pv("DOA"), defDOA("a")},
        {pv("DOTHEN"), defDOTHEN("a")},
    };
}

// The intermediate-name substitution of the observations (dashed or not),
// pairs ordered by the replaced name.
ESubst toIntermediate(const std::string& suffix, bool dashed) {
    // Sorting gives ok, ref, state, tr, wait. Adding a dash to each name does not change that
    // order, so one sort serves both forms.
    std::vector<std::string> obs{Ok::name, Wait::name, State::name, Tr::name, Ref::name};
    std::sort(obs.begin(), obs.end());
    std::vector<std::pair<Name, Expr>> pairs;
    // Only the replaced name takes the dash; the target never does. With suffix "0", both ok' and
    // ok map to ok0, which is how the two operands of a composition come to share a middle state.
    for (const std::string& o : obs) pairs.emplace_back(dashed ? o + "'" : o, var(o + suffix));
    return ESubst{0, List<std::pair<Name, Expr>>(std::move(pairs)), {}};
}

// The leading blank is part of the names " P" and " Q". The side conditions of the law use the
// same spelling and must change together with it.
Pred rCompDef() { return peqv(pseqc(pv(" P"), pv(" Q")), rComp(0, pv(" P"), pv(" Q"))); }

// In source order; entered with lupdate, each with SCtrue.
TrieEntries<Law> reactiveConjectures() {
    const Pred P_ = pv(" P"), Q_ = pv(" Q");
    const Expr s = var("s");
    // A process that is waiting and stable at its end. What follows starts with wait true, where
    // R3 selects II, which is why the conjecture can claim that a later R3 process adds nothing.
    const Pred gstop = app("R3", and3(Q_, Ok::predD, Wait::predD));
    std::vector<std::pair<std::string, Pred>> named{
        {"tr0-existence",
         peqv(mkExists(qvar("tr0"), pand(grows(Tr::var, var("tr0")), grows(var("tr0"), Tr::varD))),
              grows(Tr::var, Tr::varD))},
        {"R1-idem", peqv(app("R1", app("R1", P_)), app("R1", P_))},
        {"tr-offset", obsEq(tTrace, ssub(cat(s, trdiff()), s), trdiff())},
        {"offset-pfx", peqv(ppfx(s, cat(s, trdiff())), ppfx(Tr::var, Tr::varD))},
        {"r2-sub-sub", peqv(Pred::Sub{Pred::Sub{pP, r2sub("t")}, r2sub("s")}, Pred::Sub{pP, r2sub("t")})},
        {"R2-idem", peqv(app("R2", app("R2", P_)), app("R2", P_))},
        {"R1-R2-comm", peqv(app("R1", app("R2", P_)), app("R2", app("R1", P_)))},
        {"R1-R3-comm", peqv(app("R1", app("R3", P_)), app("R3", app("R1", P_)))},
        {"R2-R3-comm", peqv(app("R2", app("R3", P_)), app("R3", app("R2", P_)))},
        {"gstop-P:eq:gstop", peqv(pseqc(gstop, app("R3", P_)), gstop)},
        {"R3-;-close", peqv(pseqc(app("R3", P_), app("R3", Q_)), app("R3", pseqc(P_, app("R3", Q_))))},
    };
    std::vector<TrieEntry<Law>> out;
    for (const auto& [n, p] : named) out.emplace_back(n, trivSC(p));
    return TrieEntries<Law>(std::move(out));
}

}  // namespace

Expr trdiff() { return ssub(Tr::varD, Tr::var); }

// Shifts the history to start at s while keeping what was added. With tr = <a>, tr' = <a,b> and s
// empty, P sees tr as empty and tr' as <b>. Both pairs must be replaced at once, because the
// second still mentions the old tr.
ESubst r2sub(const Name& s) {
    return ESubst{0, List<std::pair<Name, Expr>>{{Tr::name, var(s)}, {Tr::nameD, cat(var(s), trdiff())}}, {}};
}

// Asks that P hold from some starting trace s. The name s is bound here, so a free s in P would be
// captured.
Pred defR2(const Name& s) { return pabs(Pred::Exists{qvar(s), Pred::TRUE{}, Pred::Sub{pP, r2sub(s)}}); }

// While wait' holds, the event must not be in ref'; otherwise tr' is tr extended by that single
// event. The same name a is bound outside and used in both branches.
Pred defDOA(const Name& a) {
    const Pred refuses = Pred::Obs{Type::Tprod{List<Type>{tEvent, tRef}}, mof(var(a), Ref::varD)};
    const Pred extends = obsEq(tTrace, Tr::varD, cat(Tr::var, sngll(var(a))));
    return Pred::Peabs{a, app("PHI", Pred::If{Wait::predD, N(refuses), extends})};
}

Pred defDOTHEN(const Name& a) {
    return Pred::Peabs{a, app("CSP1", pand(Ok::predD, app("DOA", Pred::Obs{tEvent, var(a)})))};
}

// The kinds are checked before the as<> reads. The result takes its type from a; the type of b is
// not compared.
Pred eqbool(const Pred& a, const Pred& b) {
    if (a.kind() != Pred::kObs || b.kind() != Pred::kObs) fatal("eqbool: both arguments must be observations");
    return Pred::Obs{a.as<Pred::Obs>().ty, Expr::Equal{a.as<Pred::Obs>().e, b.as<Pred::Obs>().e}};
}

Pred rComp(int n, const Pred& p, const Pred& q) {
    const std::string suffix = std::to_string(n);
    std::vector<Name> mids;
    for (const char* o : {Ok::name, Ref::name, State::name, Tr::name, Wait::name}) mids.push_back(o + suffix);
    // Gives the quantified names in sorted order: ok0, ref0, state0, tr0, wait0 for n = 0. The
    // names in the side conditions of DEF-R-; are written out for that n, so another n there needs
    // another list.
    std::sort(mids.begin(), mids.end());
    return Pred::Exists{QVars{Names(std::move(mids)), Names{}}, Pred::TRUE{},
                        Pred::And{List<Pred>{Pred::Sub{p, toIntermediate(suffix, true)},
                                             Pred::Sub{q, toIntermediate(suffix, false)}}}};
}

Trie<Pred> predR9() {
    Trie<Pred> t;
    // Each stage is entered into the result of the one before, so the list order is the order of
    // definition.
    for (const Defs& stage : {predR1(), predR2(), predR3(), predR3a(), predR4(), predR5(), predR6(), predR7(),
                              predR8(), predR9Stage()})
        t = plupdate(t, stage);
    return t;
}

Theory makeRProofContext() {
    Theory th = nmdNullPrfCtxt("R");
    th.syntaxDeps = Names{std::string(rootName), equalityName, arithmeticName, setsName, listsName, utpName};
    th.typedefs = lbuild(TrieEntries<Type>{{"Event", tEvent}});
    const Type B = Type::B{};
    th.obs = lbuild(TrieEntries<Type>{{Ok::name, B},
                                      {Ok::nameD, B},
                                      {Wait::name, B},
                                      {Wait::nameD, B},
                                      {State::name, Type::Tenv{}},
                                      {State::nameD, Type::Tenv{}},
                                      {Tr::name, tTrace},
                                      {Tr::nameD, tTrace},
                                      {Ref::name, tRef},
                                      {Ref::nameD, tRef}});
    th.preds = predR9();
    // The intermediate names must be fresh for the operands: one free there
    // would be captured by the quantifier.
    const Names mid{"ok0", "ref0", "state0", "tr0", "wait0"};
    th.laws = mklaw("DEF-R-;", rCompDef(),
                    SideCond::SCAnd{List<SideCond>{SideCond::SCnotFreeIn{MType::PredM, mid, " P"},
                                                   SideCond::SCnotFreeIn{MType::PredM, mid, " Q"}}});
    th.conjectures = lupdate(Trie<Law>{}, reactiveConjectures());
    // Runs last, once observations, predicates, laws and conjectures are filled in; a table set
    // later would not pass through these two steps.
    return buildLangDefinitions(markTheoryDeps(th));
}

const Theory& rProofContext() {
    static const Theory th = makeRProofContext();
    return th;
}

}  // namespace pel
