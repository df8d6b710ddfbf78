// Every built-in law read in the property models at the boundary values of
// the partial operators: the integers 0, 1 and 2 (a zero divisor, the index
// 0 below the first and 1 the first), the empty set and sequence and the
// shortest others, booleans 0 and 1, and over the mathematics each
// variable in turn an undefined term (1 / 0, hd [], tl []). A law may be
// undefined there (the logic is partial), never false; and where an equation's guards hold, its
// two sides are defined together: a step puts one side in place of the
// other, and a defined term must not become an undefined one, nor the other
// way round. Predicate variables are random relations that the law's side
// condition allows.
//
// The mathematics laws take every variable at values of every sort (their
// e1, e2 stand for integers and sets alike); a value of the wrong sort makes
// the law unknown there, and it is skipped. The integers are taken modulo 5
// so that an index wrapped round (4 + 1 = 0) lies beyond every sequence
// assigned. The other stacks read a variable's sort from its name, as the
// property checks do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"
#include "core/Tables.h"
#include "engine/FreeVars.h"
#include "engine/Laws.h"
#include "engine/Substitution.h"
#include "syntax/Print.h"
#include "tests/support/gui/PropertyModel.h"
#include "theories/TextParsers.h"
#include "theories/Theories.h"

namespace pel {
namespace {

using namespace property;

struct LawStack {
    std::vector<Theory> laws;  // the theories whose laws are read
    TheoryStack stack;
    StackMeaning meaning;
    std::vector<Name> dependable;  // what a relation may depend on
    bool anySort = false;          // every variable at values of every sort
};

std::vector<LawStack> lawStacks() {
    std::vector<LawStack> out;
    {
        LawStack s;
        s.laws = {theoryEquality(), theoryArithmetic(), theorySets(), theoryLists()};
        s.stack = TheoryStack{theoryLists(), theorySets(),        theoryArithmetic(),
                              theoryEquality(), logicProofContext(), rootTheory()};
        s.meaning.universe = makeUniverse(5, 2, 5);
        s.dependable = {"n", "x", "xs", "ell", "e1"};
        s.anySort = true;
        out.push_back(s);
    }
    {
        LawStack s;
        s.laws = {logicProofContext()};
        s.stack = TheoryStack{logicProofContext(), rootTheory()};
        s.meaning.universe = makeUniverse(2, 1, 1, true);
        s.dependable = {"x", "y", "z", "e"};
        out.push_back(s);
    }
    // A relation depends on a few names, so that a closure over them, or
    // a quantifier, can tell it apart from another.
    const auto relational = [](std::vector<Theory> top, std::vector<Name> alphabet, std::vector<Name> dependable) {
        LawStack s;
        s.laws = {top.front()};
        top.push_back(logicProofContext());
        top.push_back(rootTheory());
        s.stack = TheoryStack(std::move(top));
        s.meaning.universe = makeUniverse(2, 1, 3);
        s.meaning.alphabet = std::move(alphabet);
        s.dependable = std::move(dependable);
        return s;
    };
    out.push_back(relational({utpProofContext()}, {"b", "c", "ok"}, {"ok", "ok'", "b", "x"}));
    out.push_back(relational({xyzProofContext()}, {"ok", "x", "y", "z"}, {"ok'", "x", "c"}));
    const std::vector<Theory> below{rProofContext(), utpProofContext(), theoryLists(),  theorySets(),
                                    theoryArithmetic(), theoryEquality()};
    out.push_back(relational(below, {"ok", "wait", "state", "tr", "ref"}, {"ok", "tr", "tr'", "tr0"}));
    std::vector<Theory> alg{rAlgAxProofContext()};
    alg.insert(alg.end(), below.begin(), below.end());
    out.push_back(relational(alg, {"ok", "wait", "state", "tr", "ref"}, {"ok", "tr", "tr'", "tr0"}));
    return out;
}

// The boundary values of a sort, every sort's for None: those the universe
// holds (its integers, and sequences no longer than a quantifier ranges
// over, so that an intermediate state is never missed).
std::vector<Value> boundary(const Universe& u, Sort s) {
    const Value zero = intValue(0), one = intValue(1), two = intValue(2);
    std::vector<Value> out;
    switch (s) {
        case Sort::Bool: out = {zero, one}; break;
        case Sort::Int: out = {zero, one, two}; break;
        case Sort::Set: out = {setValue({}), setValue({zero}), setValue({zero, one})}; break;
        case Sort::Seq: out = {seqValue({}), seqValue({zero}), seqValue({one}), seqValue({zero, one})}; break;
        case Sort::Unit: out = {zero}; break;
        case Sort::None:
            out = {zero, one, two, setValue({}), setValue({zero}), seqValue({}), seqValue({zero}), seqValue({zero, one})};
            break;
    }
    std::erase_if(out, [&](const Value& v) {
        return (v.kind == Value::Kind::Int && v.n >= u.modulus) ||
               (v.kind == Value::Kind::Seq && v.xs().size() > u.domainLength);
    });
    return out;
}

// Models of a law's relations, and assignments in each (all of them when
// there are no more): fewer in the checked builds, which run many times
// slower.
#ifdef NDEBUG
constexpr std::size_t kModels = 4, kAssignments = 256;
constexpr std::size_t kMissed = 0;
#else
constexpr std::size_t kModels = 3, kAssignments = 64;
// With fewer assignments a law defined at one value alone may go unread.
constexpr std::size_t kMissed = 1;
#endif

struct Reading {
    std::size_t defined = 0;  // laws defined at some value
    std::vector<std::string> faults;
};

// The models of a law's relations: for each name they may depend on, one in
// which each depends on that name alone and tells its first two boundary
// values apart (a closure or quantifier over the name shows), then random
// ones.
std::vector<Model> modelsOf(const LawStack& s, Rand& r, const std::vector<Name>& relations, const SideCond& sc) {
    if (relations.empty()) return {Model{}};
    std::vector<Model> out;
    const Universe& u = s.meaning.universe;
    for (const Name& d : s.dependable) {
        const std::vector<Value> vs = boundary(u, s.anySort ? Sort::None : u.sortOf(d));
        Model m;
        for (const Name& p : relations) {
            const std::vector<Name> allowed = allowedNames(sc, p, {d});
            Relation rel{allowed, r.bits()};
            while (vs.size() > 1 && !allowed.empty() && holds(rel, {&vs[0]}) == holds(rel, {&vs[1]}))
                rel.seed = r.bits();
            m.relations[p] = rel;
        }
        out.push_back(std::move(m));
    }
    for (std::size_t k = 0; k < kModels; ++k) out.push_back(randomModel(r, relations, s.dependable, sc, 3));
    return out;
}

// The guards of a law (the antecedents of its implications, outermost
// first) and what they guard.
std::pair<std::vector<Pred>, Pred> guarded(Pred p) {
    std::vector<Pred> gs;
    while (const auto* i = p.get<Pred::Imp>()) {
        gs.push_back(i->left);
        const Pred next = i->right;
        p = next;
    }
    return {gs, p};
}

// The law and, over the mathematics, each instance with one variable an
// undefined term (a partial operator outside its domain): a law's variable
// stands for any term, and the logic is partial. Such an instance must not
// be false; that its two sides be defined together is asked of the law
// itself only (many equations drop a variable: "DEF-hd" puts x for
// hd (x : xs), defined where xs is not).
std::vector<Pred> instances(const LawStack& s, const Pred& p) {
    std::vector<Pred> out{p};
    if (!s.anySort) return out;
    const Expr nil = Expr::Seq{List<Expr>{}};
    const Expr tlNil = Expr::App{"tl", nil};
    const Expr undefined[] = {Expr::Bin{"/", 260, Expr::Num{1}, Expr::Num{0}}, Expr::App{"hd", nil}, tlNil,
                              Expr::App{"elems", tlNil}};
    for (const Name& v : predFreeOVars(p))
        for (const Expr& u : undefined)
            out.push_back(predOSub(SideCond::SCtrue{}, ESubst{0, List<std::pair<Name, Expr>>{{v, u}}, {}}, p));
    return out;
}

// Reads one instance q of the law in the model, and with `sides` whether
// an equation's sides are defined together; false when a fault is
// recorded. `defined` becomes true once q is defined somewhere.
bool readInstance(const LawStack& s, const List<Trie<Pred>>& defs, Rand& r, const Model& model, const Name& law,
                  const Pred& q, bool sides, bool& defined, Reading& out) {
    const auto [guards, body] = guarded(q);
    const auto* eq = sides && body.get<Pred::Obs>() ? body.as<Pred::Obs>().e.get<Expr::Equal>() : nullptr;
    const Pred lDefd = eq ? Pred(Pred::Defd{Type::Tarb{}, eq->left}) : Pred::TRUE{};
    const Pred rDefd = eq ? Pred(Pred::Defd{Type::Tarb{}, eq->right}) : Pred::TRUE{};
    const std::vector<Name> names = namesToAssign(s.meaning, defs, model, {q});
    std::vector<std::vector<Value>> domains;
    std::size_t total = 1;
    for (const Name& n : names) {
        domains.push_back(boundary(s.meaning.universe, s.anySort ? Sort::None : s.meaning.universe.sortOf(n)));
        total = std::min<std::size_t>(total * domains.back().size(), 1U << 20);
    }
    const bool every = total <= kAssignments;
    const std::size_t count = every ? total : kAssignments;
    for (std::size_t i = 0; i < count; ++i) {
        Env env;
        std::size_t rest = i;
        for (std::size_t j = 0; j < names.size(); ++j) {
            const std::size_t at = every ? rest % domains[j].size() : r.pick(domains[j].size());
            rest /= domains[j].size();
            env.emplace_back(names[j], domains[j][at]);
        }
        const auto at = [&](const Pred& x) { return evaluate(s.meaning, defs, model, env, x); };
        const Truth t = at(q);
        defined = defined || property::defined(t);
        std::string why;
        if (t == Truth::False) why = "false";
        if (eq && why.empty()) {
            bool inDomain = true;
            for (const Pred& g : guards) inDomain = inDomain && at(g) == Truth::True;
            const Truth a = at(lDefd), b = at(rDefd);
            if (inDomain && property::defined(a) && property::defined(b) && a != b)
                why = a == Truth::True ? "right side undefined" : "left side undefined";
        }
        if (!why.empty()) {
            out.faults.push_back(law + ": " + why + " at " + describe(Counterexample{model, env}) + "\n  " +
                                 predText(q));
            return false;
        }
    }
    return true;
}

void readLaw(const LawStack& s, const List<Trie<Pred>>& defs, Rand& r, const NamedLaw& law, Reading& out) {
    const Pred& p = law.second.first;
    std::vector<Name> relations;
    for (const Name& v : predFreePVars(p))
        if (!tslookup(defs, v)) relations.push_back(v);
    bool defined = false;
    const std::vector<Pred> qs = instances(s, p);
    for (const Model& model : modelsOf(s, r, relations, law.second.second))
        for (std::size_t i = 0; i < qs.size(); ++i)
            if (!readInstance(s, defs, r, model, law.first, qs[i], i == 0, defined, out)) return;
    if (defined) ++out.defined;
}

TEST(BuiltinLawsInModels, NoLawIsFalseAtTheBoundaryValues) {
    // How many laws of each theory the models read somewhere (the others
    // use the order relations, list variables or second-order forms;
    // "DEF-index-n" is guarded by 1 <= n, and its boundary is checked
    // through the proof commands instead).
    const std::map<std::string, std::size_t> read{{"Equality", 5}, {"Arithmetic", 17}, {"Sets", 11},
                                                  {"Lists", 51},   {"Logic", 137},     {"UTP", 21},
                                                  {"XYZDesign", 7}, {"R", 1},          {"RAlgAxioms", 19}};
    Rand r(4801);
    for (const LawStack& s : lawStacks()) {
        const List<Trie<Pred>> defs = envPreds(s.stack);
        for (const Theory& t : s.laws) {
            Reading reading;
            for (const NamedLaw& law : t.laws) readLaw(s, defs, r, law, reading);
            EXPECT_EQ(reading.faults, std::vector<std::string>{}) << t.thryName;
            EXPECT_GE(reading.defined + kMissed, read.at(t.thryName)) << t.thryName;
        }
    }
}

// The check finds the faults it is made for: laws once stated where they
// do not hold ("DOD-/" at e1 := 1 / 0).
TEST(BuiltinLawsInModels, AFalseStatementIsFound) {
    struct Case {
        const char* law;
        std::size_t stack;  // in lawStacks()
        const char* fault;
    };
    const std::vector<LawStack> stacks = lawStacks();
    for (const Case& c : {Case{"ix (x : xs,n + 1) = ix (xs,n)", 0, "right side undefined"},
                          Case{"DEFD(e1 / e2) == (e2 /= 0)", 0, "false"},
                          Case{"[[ P ]] == (forall ok,ok',x,x',y,y',z,z' @ P)", 3, "false"}}) {
        const LawStack& s = stacks[c.stack];
        const Conv<Pred> p = predTextParser(s.stack, "test", c.law);
        ASSERT_FALSE(convFailed(p)) << c.law;
        Rand r(4801);
        Reading reading;
        readLaw(s, envPreds(s.stack), r, NamedLaw{"old", Law{convVal(p), SideCond::SCtrue{}}}, reading);
        ASSERT_EQ(reading.faults.size(), 1u) << c.law;
        EXPECT_NE(reading.faults[0].find(c.fault), std::string::npos) << reading.faults[0];
    }
}

}  // namespace
}  // namespace pel
