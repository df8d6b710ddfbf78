/*
 * Checks the traversal layer of the term model: one-level maps, queries that fold a term to a
 * value, maps that thread an accumulator, and collectors of sub-terms and language names. The maps
 * and accumulating steps touch immediate children only, so a walk over a whole term comes from
 * functions that call them again, as renP and renE do. Queries and collectors recurse by
 * themselves but stop at fixed places, and many cases here exist to show where. The sample lists
 * from the shared helpers drive the checks over many forms, and their order must match the count
 * tables below. The last test sends very deep terms through the recursive walks.
 */
#include "core/Traversal.h"

#include <gtest/gtest.h>

#include "core/Builders.h"
#include "core/Debug.h"
#include "core/Heuristics.h"
#include "core/Invariants.h"
#include "test_terms_util.h"

namespace pel {
namespace {

using namespace testterms;

// Identity functions for both halves of a map. A map needs one function for predicates and one for
// expressions, even where a form has children of one sort only.
Pred idP(const Pred& p) { return p; }
Expr idE(const Expr& e) { return e; }

// ---- One-level maps ----------------------------------------------------------------------

TEST(TermsMap, IdentityGivesBackEveryFormUnshared) {
    for (const Pred& p : samplePreds()) {
        Pred q = mapP(idP, idE, p);
        EXPECT_EQ(q, p) << debugPshow(p);
        // Equality would hold for a rebuilt copy too; sameNode demands the same shared node, so a
        // map that changes nothing costs no new nodes.
        EXPECT_TRUE(q.sameNode(p)) << "an unchanged node is not rebuilt: " << debugPshow(p);
    }
    for (const Expr& e : sampleExprs()) {
        Expr f = mapE(idP, idE, e);
        EXPECT_EQ(f, e) << debugEshow(e);
        EXPECT_TRUE(f.sameNode(e)) << debugEshow(e);
    }
}

TEST(TermsMap, VisitsEachImmediateChildOnce) {
    // (predicate calls, expression calls) per sample, in constructor order.
    const std::vector<std::pair<int, int>> predCounts = {
        {0, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 1}, {1, 0}, {3, 0}, {2, 0}, {2, 0}, {2, 0},
        {2, 0}, {2, 0}, {2, 0}, {1, 0}, {1, 2}, {0, 0}, {3, 0}, {2, 0}, {2, 0}, {1, 1},
        {2, 0}, {2, 0}, {1, 0}, {1, 0}, {3, 0}, {1, 0}, {1, 0}, {2, 0}, {0, 0}};
    // The tables are read by position. For example Sub is {1, 2}, its body and two replacements,
    // while Map with two pairs is {0, 4} and The is {2, 0}, its range and body.
    const std::vector<std::pair<int, int>> exprCounts = {
        {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 2}, {0, 1}, {0, 2}, {0, 2}, {0, 1}, {1, 1},
        {0, 2}, {1, 1}, {0, 4}, {1, 2}, {0, 1}, {2, 0}, {0, 0}, {0, 1}, {0, 3}, {0, 0}};
    const auto ps = samplePreds();
    const auto es = sampleExprs();
    // Sizes are asserted first because the loops index both lists with the same i; a form added to
    // the samples without a count stops the test here.
    ASSERT_EQ(ps.size(), predCounts.size());
    ASSERT_EQ(es.size(), exprCounts.size());
    for (std::size_t i = 0; i < ps.size(); ++i) {
        int np = 0, ne = 0;
        // The functions return their argument, so just the calls are counted. A range that is TRUE
        // is still a child: the Exists sample gives 2.
        mapP([&](const Pred& x) { ++np; return x; }, [&](const Expr& x) { ++ne; return x; }, ps[i]);
        EXPECT_EQ(std::make_pair(np, ne), predCounts[i]) << "predicate form " << i;
    }
    for (std::size_t i = 0; i < es.size(); ++i) {
        int np = 0, ne = 0;
        mapE([&](const Pred& x) { ++np; return x; }, [&](const Expr& x) { ++ne; return x; }, es[i]);
        EXPECT_EQ(std::make_pair(np, ne), exprCounts[i]) << "expression form " << i;
    }
}

// Replaces Pvar A by Pvar Z and Var x by Var w, one level only.
Pred swapA(const Pred& p) { return p == pvar("A") ? pvar("Z") : p; }
// The comparison is with the whole term, so App of x is left alone. Bound names and substitution
// targets are plain names, not Var terms, and never reach this function.
Expr swapX(const Expr& e) { return e == var("x") ? var("w") : e; }

TEST(TermsMap, RebuildsWithTheSameConstructorAndOtherFieldsKept) {
    const Pred a = pvar("A"), b = pvar("B"), z = pvar("Z");
    const Expr x = var("x"), y = var("y"), w = var("w");
    // Both pair lists of a substitution are mapped; variables and marker stay.
    EXPECT_EQ(mapP(swapA, swapX, Pred::Sub{a, ESubst{2, {{"x", y}}, {{"l", x}}}}),
              Pred(Pred::Sub{z, ESubst{2, {{"x", y}}, {{"l", w}}}}));
    EXPECT_EQ(mapP(swapA, swapX, Pred::Psub{b, PSubst{1, {{"P", a}}, {{"Ps", a}}}}),
              Pred(Pred::Psub{b, PSubst{1, {{"P", z}}, {{"Ps", z}}}}));
    // Types are not handed to either function and must come back in their own places, hence two
    // different types around x.
    EXPECT_EQ(mapP(swapA, swapX, Pred::TypeOf{Type::Tarb{}, x, Type::Z{}}),
              Pred(Pred::TypeOf{Type::Tarb{}, w, Type::Z{}}));
    EXPECT_EQ(mapP(swapA, swapX, Pred::Forall{qv({"x"}), a, a}), Pred(Pred::Forall{qv({"x"}), z, z}));
    // Lang: elements mapped through nested lists; LVar and LType untouched.
    const List<SynSpec> syn{SynSpec::SSNull{}, SynSpec::SSSep{","}, SynSpec::SSNull{}};
    // The three elements sit one LCount deep, which shows that element lists are opened although
    // they are not terms; both terms inside still count as immediate children.
    Pred lang = Pred::Lang{"L", 7,
                           List<LElem>{LElem::LCount{List<LElem>{LElem::LPred{a}, LElem::LExpr{x}, LElem::LVar{"x"}}}},
                           syn};
    EXPECT_EQ(mapP(swapA, swapX, lang),
              Pred(Pred::Lang{"L", 7,
                              List<LElem>{LElem::LCount{List<LElem>{LElem::LPred{z}, LElem::LExpr{w}, LElem::LVar{"x"}}}},
                              syn}));
    EXPECT_EQ(mapE(swapA, swapX, Expr::Bin{"-", 240, x, y}), Expr(Expr::Bin{"-", 240, w, y}));
    // Keys and values are both mapped while pairs keep their order, so {y, x}, {x, y} becomes {y,
    // w}, {w, y}.
    EXPECT_EQ(mapE(swapA, swapX, Expr::Map{List<std::pair<Expr, Expr>>{{y, x}, {x, y}}}),
              Expr(Expr::Map{List<std::pair<Expr, Expr>>{{y, w}, {w, y}}}));
    EXPECT_EQ(mapE(swapA, swapX, Expr::Esub{x, ESubst{4, {{"x", x}}, {{"l", x}}}}),
              Expr(Expr::Esub{w, ESubst{4, {{"x", w}}, {{"l", w}}}}));
    EXPECT_EQ(mapE(swapA, swapX, Expr::Cond{a, x, x}), Expr(Expr::Cond{z, w, w}));
    // The bound x stays in the quantifier although Var x would be renamed, and the unchanged range
    // b is kept beside the changed body.
    EXPECT_EQ(mapE(swapA, swapX, Expr::The{qv({"x"}), b, a}), Expr(Expr::The{qv({"x"}), b, z}));
    // Only one level: an x two levels down stays.
    EXPECT_EQ(mapE(swapA, swapX, Expr::App{"f", Expr::App{"g", x}}), Expr(Expr::App{"f", Expr::App{"g", x}}));
}

// A whole-term rename written on the one-level maps, as callers do.
Expr renE(const Expr& e);
// The node itself is tested before its children are mapped, because mapP applies the functions
// below the node it is given and never to that node. The forward declaration above lets the two
// functions call each other.
Pred renP(const Pred& p) { return p == pvar("A") ? pvar("Z") : mapP(renP, renE, p); }
Expr renE(const Expr& e) { return e == var("x") ? var("w") : mapE(renP, renE, e); }

TEST(TermsMap, RecursionThroughTheMapsReachesEveryDepth) {
    Pred p = Pred::And{List<Pred>{
        Pred::Not{pvar("A")},
        obs(Expr::Setc{qv({"x"}), Pred::Or{List<Pred>{pvar("A"), pvar("B")}}, Expr::App{"f", var("x")}})}};
    Pred want = Pred::And{List<Pred>{
        Pred::Not{pvar("Z")},
        obs(Expr::Setc{qv({"x"}), Pred::Or{List<Pred>{pvar("Z"), pvar("B")}}, Expr::App{"f", var("w")}})}};
    // Both sorts are crossed: And leads to an expression through Obs, and the set comprehension
    // leads back to a predicate, so each function must pass on both.
    EXPECT_EQ(renP(p), want);
    // A focus below the top is met by the functions, not by the maps.
    Pred inner = Pred::Not{Pred::Pfocus{nullCtxt, pvar("A"), {}}};
    // mapP meets Not at the top and hands the focus to idP, which returns it as it is. With renP
    // the focus would be passed to mapP itself and stop the program.
    EXPECT_EQ(mapP(idP, idE, inner), inner);
}

// The suite name ends in DeathTest, which makes GoogleTest run it ahead of the ordinary suites;
// each fatal call runs in a child process.
TEST(TermsMapDeathTest, FocusAtTheTopIsAFatalStop) {
    Pred pf = Pred::Pfocus{nullCtxt, pvar("P"), {}};
    // The predicate dump follows the message with no line break between them, whereas the
    // expression message below has one. The pattern is a regular expression, so the brackets there
    // are escaped.
    EXPECT_DEATH(mapP(idP, idE, pf), "mapP cannot handle fociiFOCUSSED-PRED, top-level\n  PVAR 'P'");
    Expr ef = Expr::Efocus{var("x"), {}};
    EXPECT_DEATH(mapE(idP, idE, ef), "mapE cannot handle focii\nEFOCUS@\\[\\]\nVAR x");
}

TEST(TermsMap, ContainerMaps) {
    auto twice = [](const Expr& e) { return Expr(Expr::Prod{List<Expr>{e, e}}); };
    ESubst s{5, {{"x", var("a")}}, {{"l", var("b")}}};
    // mapS reaches the replacements in both lists and keeps the targets and the marker 5.
    ESubst m = mapS(twice, s);
    EXPECT_EQ(m, (ESubst{5, {{"x", twice(var("a"))}}, {{"l", twice(var("b"))}}}));
    EXPECT_EQ(mapS(twice, ESubst{9, {}, {}}), (ESubst{9, {}, {}}));
    // The replacement type may change.
    Substn<std::size_t> sizes = mapS([](const Expr& e) { return debugEshow(e).size(); }, s);
    // The text of var a is a line break and then "VAR a", which makes 6 characters.
    EXPECT_EQ(sizes.vsubs[0], (std::pair<Name, std::size_t>{"x", 6}));

    auto mapped = mapDR([](const Expr& e) { return debugEshow(e); },
                        List<std::pair<Expr, Expr>>{{var("a"), num(1)}, {var("b"), num(2)}});
    // The function is applied to both components of each pair, and the pairs keep their order.
    EXPECT_EQ(mapped, (List<std::pair<std::string, std::string>>{{"\nVAR a", "\nNUM 1"}, {"\nVAR b", "\nNUM 2"}}));

    // Elements without a term inside come back equal: an empty list and a type give neither
    // function anything to do.
    EXPECT_EQ(mapL(swapA, swapX, LElem::LList{}), LElem(LElem::LList{}));
    EXPECT_EQ(mapL(swapA, swapX, LElem::LType{Type::Z{}}), LElem(LElem::LType{Type::Z{}}));
    EXPECT_EQ(mapL(swapA, swapX, LElem::LList{List<LElem>{LElem::LPred{pvar("A")}, LElem::LVar{"x"}}}),
              LElem(LElem::LList{List<LElem>{LElem::LPred{pvar("Z")}, LElem::LVar{"x"}}}));
}

// ---- Queries ---------------------------------------------------------------------------------

// Results as texts: "d" for a leaf, the combiner as "(...)".
std::string joinAll(const List<std::string>& xs) {
    // Nesting of the brackets records how often the combiner ran and on what, so one text shows
    // the whole shape of the recursion.
    std::string out = "(";
    for (std::size_t i = 0; i < xs.size(); ++i) out += (i ? " " : "") + xs[i];
    return out + ")";
}
// An override that declines each form, leaving the built-in recursion to decide. The lambdas
// around it fix the argument type of this template.
std::optional<std::string> never(const auto&) { return std::nullopt; }

TEST(TermsQuery, PredRecShapes) {
    auto q = [](const Pred& p) {
        return predRec<std::string>(joinAll, [](const Pred& x) { return never(x); }, std::string("d"), p);
    };
    // A form with one sub-predicate passes its result straight up without the combiner, so two
    // Nots leave a bare "d".
    EXPECT_EQ(q(Pred::Not{Pred::Not{Pred::TRUE{}}}), "d");
    EXPECT_EQ(q(Pred::And{}), "()");
    // A list form uses the combiner even for zero or one element, giving "()" and "(d)", so a
    // combiner must accept an empty list.
    EXPECT_EQ(q(Pred::And{List<Pred>{pvar("P")}}), "(d)");
    EXPECT_EQ(q(Pred::Imp{Pred::TRUE{}, Pred::FALSE{}}), "(d d)");
    // Range and body are both visited, in that order; the TRUE range is the first "d".
    EXPECT_EQ(q(Pred::Forall{qv({"x"}), Pred::TRUE{}, Pred::If{pvar("a"), pvar("b"), pvar("c")}}), "(d (d d d))");
    // The substitution's replacements, the focused predicate, the error text
    // and the construct elements are not reached.
    EXPECT_EQ(q(Pred::Psub{pvar("P"), PSubst{0, {{"Q", Pred::And{}}}, {}}}), "d");
    EXPECT_EQ(q(Pred::Pfocus{nullCtxt, Pred::And{}, {}}), "d");
    EXPECT_EQ(q(Pred::Lang{"L", 1, List<LElem>{LElem::LPred{Pred::And{}}}, {}}), "d");

    // An override that answers everything is the whole answer.
    auto always = [](const Pred&) { return std::optional<std::string>("o"); };
    auto boom = [](const List<std::string>&) -> std::string { ADD_FAILURE() << "combiner used"; return ""; };
    // The override is asked before any descent. Since it answers at the root, boom would report a
    // failure if the combiner ran at all.
    EXPECT_EQ(predRec<std::string>(boom, always, std::string("d"), Pred::And{List<Pred>{pvar("P")}}), "o");
    // An override for one form stops the descent there.
    auto orOnly = [](const Pred& p) {
        return p.kind() == Pred::kOr ? std::optional<std::string>("or") : std::nullopt;
    };
    // The Or is answered as "or" and the And inside it leaves no "()", while its sibling still
    // goes the normal way.
    EXPECT_EQ(predRec<std::string>(joinAll, orOnly, std::string("d"),
                                   Pred::Eqv{Pred::Or{List<Pred>{Pred::And{}}}, pvar("P")}),
              "(or d)");
}

TEST(TermsQuery, ExprRecAndTypeRecShapes) {
    auto q = [](const Expr& e) {
        return exprRec<std::string>(joinAll, [](const Expr& x) { return never(x); }, std::string("d"), e);
    };
    EXPECT_EQ(q(Expr::Map{}), "()");
    // A map combines twice, once per pair and once over the pairs, hence the double brackets.
    EXPECT_EQ(q(Expr::Map{List<std::pair<Expr, Expr>>{{var("a"), var("b")}}}), "((d d))");
    // A substitution is flattened: body, variable replacements and list replacements form one
    // list, and the empty Prod adds its own "()".
    EXPECT_EQ(q(Expr::Esub{var("e"), ESubst{0, {{"x", var("a")}, {"y", var("b")}}, {{"l", Expr::Prod{}}}}}),
              "(d d d ())");
    // Predicates are not entered from an expression: the condition And{} leaves no trace and only
    // the two branches are combined.
    EXPECT_EQ(q(Expr::Cond{Pred::And{}, var("a"), Expr::Set{}}), "(d ())");
    // App and the set comprehension each have one expression child and pass it through, so the
    // "()" comes from the empty Seq alone.
    EXPECT_EQ(q(Expr::App{"f", Expr::Setc{qv({"x"}), Pred::TRUE{}, Expr::Seq{}}}), "()");
    EXPECT_EQ(q(Expr::The{qv({"x"}), Pred::TRUE{}, Pred::TRUE{}}), "d");
    EXPECT_EQ(q(Expr::Efocus{Expr::Prod{}, {}}), "d");

    auto t = [](const Type& ty) {
        return typeRec<std::string>(joinAll, [](const Type& x) { return never(x); }, std::string("d"), ty);
    };
    EXPECT_EQ(t(Type::Tfree{"T", {}}), "()");
    EXPECT_EQ(t(Type::Tfree{"T", List<Variant>{Variant{"a", {}}, Variant{"b", {}}}}), "()");
    // The types of all variants go into one list with no level per variant, which is why the two
    // variants above without types give a plain "()".
    EXPECT_EQ(t(Type::Tfree{"T", List<Variant>{Variant{"a", List<Type>{Type::Z{}}},
                                               Variant{"b", List<Type>{Type::B{}, Type::Tprod{}}}}}),
              "(d d ())");
    EXPECT_EQ(t(Type::Tset{Type::Tfun{Type::Z{}, Type::B{}}}), "(d d)");
    EXPECT_EQ(t(Type::Terror{"m", Type::Tprod{}}), "d");

    // foldP and foldE use the first component of their half only.
    auto spec = std::make_pair(std::make_pair([](const Pred&) { return 1; }, 0),
                               std::make_pair([](const Expr&) { return 2; }, 0));
    // The functions return different numbers, so a result of 1 shows that the predicate half was
    // used and 2 that the expression half was.
    EXPECT_EQ(foldP(spec, Pred::TRUE{}), 1);
    EXPECT_EQ(foldE(spec, Expr::T{}), 2);
}

// ---- Accumulating maps ------------------------------------------------------------------------

// Steps that keep the term and count the visits.
struct Count {
    // A step takes the accumulator first and returns the new term first. The two overloads let one
    // object serve as both halves of a StepPair.
    std::pair<Pred, int> operator()(int a, const Pred& p) const { return {p, a + 1}; }
    std::pair<Expr, int> operator()(int a, const Expr& e) const { return {e, a + 1}; }
};
// Shared by the counting tests and the depth test; it has no state of its own, as the count
// travels in the accumulator.
const StepPair<Count, Count> counting{};

TEST(TermsAccumulate, CountsImmediateChildren) {
    auto pc = [](const Pred& p) {
        // The count starts from 0, and the rebuilt term must equal the input, so each call checks
        // for lost or swapped fields as well.
        auto [q, n] = accPseq(counting, 0, p);
        EXPECT_EQ(q, p);
        return n;
    };
    auto ec = [](const Expr& e) {
        auto [f, n] = accEseq(counting, 0, e);
        EXPECT_EQ(f, e);
        return n;
    };
    EXPECT_EQ(pc(Pred::If{pvar("c"), pvar("t"), pvar("e")}), 3);
    EXPECT_EQ(pc(Pred::Forall{qv({"x"}), Pred::TRUE{}, pvar("b")}), 2);
    // A focus form is accepted here and returned without a visit, unlike in mapP, where it is
    // fatal.
    EXPECT_EQ(pc(Pred::Pfocus{nullCtxt, Pred::And{List<Pred>{pvar("a")}}, {}}), 0);
    EXPECT_EQ(pc(pvar("P")), 0);
    EXPECT_EQ(pc(Pred::And{}), 0);
    // The body and one replacement from each list make 3.
    EXPECT_EQ(pc(Pred::Sub{pvar("P"), ESubst{1, {{"x", var("a")}}, {{"l", var("b")}}}}), 3);
    EXPECT_EQ(pc(Pred::Psub{pvar("P"), PSubst{1, {{"Q", pvar("a")}}, {}}}), 2);
    EXPECT_EQ(ec(Expr::Cond{pvar("c"), var("a"), var("b")}), 3);
    EXPECT_EQ(ec(Expr::Map{List<std::pair<Expr, Expr>>{{var("a"), var("b")}, {var("c"), var("d")}}}), 4);
    EXPECT_EQ(ec(Expr::Efocus{Expr::Prod{List<Expr>{var("a")}}, {}}), 0);
    Expr es = Expr::Esub{var("e"), ESubst{7, {{"x", var("a")}}, {{"l", var("b")}, {"m", var("c")}}}};
    EXPECT_EQ(ec(es), 4);
    // Every sample but Lang is accepted and rebuilt equal.
    for (const Pred& p : samplePreds())
        if (p.kind() != Pred::kLang) pc(p);
    // The expression samples need no exclusion; each one must pass through accEseq and come back
    // equal.
    for (const Expr& e : sampleExprs()) ec(e);
}

TEST(TermsAccumulate, ThreadsTheAccumulatorInOrder) {
    // Record the names seen, and replace each variable by its visit number.
    struct Number {
        std::pair<Expr, std::string> operator()(std::string acc, const Expr& e) const {
            const auto* v = e.get<Expr::Var>();
            // The name is appended before the number is taken, so the first variable visited from
            // an empty accumulator becomes 1. Anything but a variable adds "?".
            acc += v ? v->name : "?";
            return {num(static_cast<std::int32_t>(acc.size())), acc};
        }
        std::pair<Pred, std::string> operator()(std::string acc, const Pred& p) const {
            const auto* v = p.get<Pred::Pvar>();
            acc += v ? v->name : "?";
            // The new predicate is named after the whole accumulator so far, which reveals the
            // text that had arrived when it was visited.
            return {pvar(acc), acc};
        }
    };
    const StepPair<Number, Number> steps{};
    auto [m, seen] = accEseq(steps, std::string(),
                             Expr::Map{List<std::pair<Expr, Expr>>{{var("a"), var("b")}, {var("c"), var("d")}}});
    // The walk goes pair by pair, key before value. Taking all keys first would give "acbd".
    EXPECT_EQ(seen, "abcd");
    EXPECT_EQ(m, Expr(Expr::Map{List<std::pair<Expr, Expr>>{{num(1), num(2)}, {num(3), num(4)}}}));

    auto [c, s2] = accEseq(steps, std::string(">"), Expr::Cond{pvar("p"), var("t"), var("e")});
    // One accumulator passes through both sorts: the condition sees ">p", then the branches find
    // lengths 3 and 4, counting the starting ">".
    EXPECT_EQ(s2, ">pte");
    EXPECT_EQ(c, Expr(Expr::Cond{pvar(">p"), num(3), num(4)}));

    auto [q, s3] = accPseq(steps, std::string(), Pred::Pexists{Names{"V", "W"}, pvar("b")});
    // The bound names V and W are not visited, since they are names and not terms.
    EXPECT_EQ(s3, "b");
    EXPECT_EQ(q, Pred(Pred::Pexists{Names{"V", "W"}, pvar("b")}));

    auto [sub, s4] = accESseq(steps, std::string(), ESubst{3, {{"x", var("a")}}, {{"l", var("b")}}});
    // Variable replacements come before list replacements, so they get 1 and 2.
    EXPECT_EQ(s4, "ab");
    EXPECT_EQ(sub, (ESubst{3, {{"x", num(1)}}, {{"l", num(2)}}}));

    auto [ps, s5] = accPseqs(steps.onPred, std::string("-"), List<Pred>{});
    // With no element there is no step, and the starting accumulator comes back untouched.
    EXPECT_TRUE(ps.empty());
    EXPECT_EQ(s5, "-");
}

TEST(TermsAccumulateDeathTest, LangIsNotHandled) {
    Pred lang = Pred::Lang{"L", 1, {}, {}};
    // Even a Lang without elements stops, so callers must keep this form away from accPseq; the
    // sample loop above leaves it out for that reason.
    EXPECT_DEATH(accPseq(counting, 0, lang), "accPseq Lang NYI");
}

// ---- Collectors -------------------------------------------------------------------------------

TEST(TermsCollect, ExprsOf) {
    const Expr e = Expr::App{"f", var("y")};
    EXPECT_TRUE(exprsOf(Pred::TRUE{}).empty());
    EXPECT_EQ(exprsOf(Pred::Obs{Type::Z{}, e}), List<Expr>{e});
    // A variable element is a bare name in the construct and is turned into a Var expression in
    // the result.
    EXPECT_EQ(exprsOf(Pred::Lang{"L", 1, List<LElem>{LElem::LVar{"x"}, LElem::LExpr{e}}, {}}),
              (List<Expr>{var("x"), e}));
    // The result is a list and not a set: the same expression found twice is given twice.
    EXPECT_EQ(exprsOf(Pred::And{List<Pred>{obs(e), obs(e)}}), (List<Expr>{e, e}));
    // Own expressions before those of the sub-predicates; Lang in element order.
    EXPECT_EQ(exprsOf(Pred::Sub{obs(var("p")), ESubst{0, {{"x", var("r1")}}, {{"l", var("r2")}}}}),
              (List<Expr>{var("r1"), var("r2"), var("p")}));
    EXPECT_EQ(exprsOf(Pred::Psub{obs(var("p")), PSubst{0, {{"Q", obs(var("q"))}}, {}}}),
              (List<Expr>{var("p"), var("q")}));
    EXPECT_EQ(exprsOf(Pred::Lang{"L", 1,
                                 List<LElem>{LElem::LPred{obs(var("a"))},
                                             LElem::LList{List<LElem>{LElem::LType{Type::Z{}}, LElem::LVar{"b"}}},
                                             LElem::LCount{List<LElem>{LElem::LExpr{var("c")}}}},
                                 {}}),
              (List<Expr>{var("a"), var("b"), var("c")}));
    // A focus is entered here, although predRec treats the same form as a leaf.
    EXPECT_EQ(exprsOf(Pred::Pfocus{nullCtxt, obs(var("f")), {}}), List<Expr>{var("f")});
    // Outermost only: the predicate inside the set comprehension is not entered.
    Expr setc = Expr::Setc{qv({"x"}), obs(var("inner")), var("x")};
    EXPECT_EQ(exprsOf(Pred::Forall{qv({"x"}), obs(var("r")), obs(setc)}), (List<Expr>{var("r"), setc}));
}

TEST(TermsCollect, PredsOf) {
    const Pred a = pvar("A"), b = pvar("B"), c = pvar("C");
    EXPECT_TRUE(predsOf(var("x")).empty());
    // Order follows the fields, and c appears twice because it stands in two places.
    EXPECT_EQ(predsOf(Expr::Cond{a, Expr::The{qv({"t"}), b, c}, Expr::Setc{qv({}), c, var("x")}}),
              (List<Pred>{a, b, c, c}));
    // All keys are searched before any value, which puts c from the second key ahead of b from the
    // first value.
    EXPECT_EQ(predsOf(Expr::Map{List<std::pair<Expr, Expr>>{{Expr::Cond{a, var("x"), var("y")}, Expr::Cond{b, var("x"), var("y")}},
                                                            {Expr::Cond{c, var("x"), var("y")}, var("z")}}}),
              (List<Pred>{a, c, b}));
    // The body comes before the replacements, the reverse of the order in which exprsOf treats
    // Sub.
    EXPECT_EQ(predsOf(Expr::Esub{Expr::Cond{a, var("x"), var("y")},
                                 ESubst{0, {{"v", Expr::Cond{b, var("x"), var("y")}}}, {}}}),
              (List<Pred>{a, b}));
    // Not inside the predicates found.
    EXPECT_EQ(predsOf(Expr::Cond{obs(Expr::Cond{b, var("x"), var("y")}), var("x"), var("y")}),
              List<Pred>{obs(Expr::Cond{b, var("x"), var("y")})});
}

// The number is the same in each use, so the uses differ by name and elements only.
Pred useLang(const std::string& name, List<LElem> elems = {}) { return Pred::Lang{name, 150, std::move(elems), {}}; }

TEST(TermsCollect, LanguageNames) {
    // R used (twice) inside a substitution replacement, inside a use of Q.
    Expr withR = Expr::Cond{useLang("R"), var("a"), var("b")};
    Pred p = Pred::And{List<Pred>{
        useLang("Q", List<LElem>{LElem::LPred{Pred::Sub{pvar("P"), ESubst{0, {{"x", withR}}, {{"l", withR}}}}}}),
        useLang("R")}};
    // R turns up three times, twice inside Q and once beside it, yet it is listed once: the
    // collectors give a sorted set without duplicates.
    EXPECT_EQ(predLang(p), (Names{"Q", "R"}));
    EXPECT_TRUE(predLang(Pred::Forall{qv({"x"}), Pred::TRUE{}, pvar("P")}).empty());
    // Everywhere: expressions, focus forms, The, Map, Eabs, Psub replacements.
    Expr deep = Expr::Map{List<std::pair<Expr, Expr>>{
        {Expr::Eabs{qv({"x"}), Expr::Efocus{Expr::The{qv({"t"}), useLang("m"), Pred::TRUE{}}, {}}},
         Expr::Setc{qv({"s"}), useLang("Ka"), var("s")}}}};
    // Unlike exprsOf, this search enters the expressions and predicates it finds, so "m" is
    // reached through Eabs, a focus and The.
    EXPECT_EQ(exprLang(deep), (Names{"Ka", "m"}));
    // Found as z and then b, but returned in order. The list part of a predicate substitution is
    // searched as well.
    EXPECT_EQ(predLang(Pred::Psub{Pred::Pfocus{nullCtxt, useLang("z"), {}}, PSubst{0, {}, {{"Ps", useLang("b")}}}}),
              (Names{"b", "z"}));
    // A variable element named L is not a use of a language and adds nothing.
    EXPECT_EQ(langLang(LElem::LCount{List<LElem>{LElem::LExpr{deep}, LElem::LVar{"L"}}}), (Names{"Ka", "m"}));
    EXPECT_EQ(predsLang(List<Pred>{useLang("b"), useLang("a"), useLang("b")}), (Names{"a", "b"}));
    EXPECT_TRUE(exprsLang({}).empty());
    EXPECT_EQ(langsLang(List<LElem>{LElem::LPred{useLang("y")}, LElem::LType{Type::Z{}}}), Names{"y"});
}

TEST(TermsCollect, Alphabets) {
    // The empty name belongs to neither alphabet, so isInA is not simply the negation of isOutA.
    EXPECT_FALSE(isInA(""));
    EXPECT_FALSE(isOutA(""));
    EXPECT_TRUE(isInA("ok"));
    EXPECT_FALSE(isOutA("ok"));
    EXPECT_TRUE(isOutA("ok'"));
    EXPECT_FALSE(isInA("ok'"));
    EXPECT_TRUE(isOutA("x''"));
    // The last character alone decides: an inner prime leaves the name in the input alphabet, and
    // one or more final primes put it in the output alphabet.
    EXPECT_TRUE(isInA("x'a"));
    EXPECT_TRUE(isOutA("\xC3\xA9'"));
    Trie<int> t = lbuild(TrieEntries<int>{{"ok", 1}, {"ok'", 2}, {"wait", 3}, {"tr'", 4}, {"", 5}});
    // The filters work on keys. The entry with the empty key is in neither result, so the two
    // parts together can be smaller than the trie.
    EXPECT_EQ(trieDom(inAlpha(t)), (Names{"ok", "wait"}));
    EXPECT_EQ(trieDom(outAlpha(t)), (Names{"ok'", "tr'"}));
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

using namespace testterms;

// Terms as deep as the readers admit, alternating predicates and
// expressions, go through every recursive walk of the model.
TEST(TermsDepth, WalksHandleTheReaderLimit) {
    // The innermost A is what a rename must reach at the very bottom.
    Pred p = pvar("A");
    for (int i = 0; i < kMaxTermDepth / 2; ++i) {
        Expr e = Expr::Setc{qv({"x"}), p, var("x")};
        // Not and Forall alternate by the parity of i, so both a one-child and a two-child form
        // lie on the path.
        p = i % 2 ? Pred(Pred::Not{obs(e)}) : Pred(Pred::Forall{qv({"y"}), Pred::TRUE{}, obs(e)});
    }
    // The first pass leaves neither A nor Var x, so a second one changes nothing. The comparison
    // itself also has to walk the full depth.
    EXPECT_EQ(renP(p), renP(renP(p)));
    EXPECT_GT(debugPshow(p).size(), static_cast<std::size_t>(kMaxTermDepth));
    Pred d = pvar("A");
    for (int i = 0; i < kMaxTermDepth / 2; ++i) d = Pred::Defd{Type::Z{}, Expr::Setc{qv({"x"}), d, var("x")}};
    // Each round adds 8: Defd 2, the set comprehension 3, its bound variable 1 and its body 2. The
    // innermost A supplies the leading 2.
    EXPECT_EQ(predRank(d), 2 + (kMaxTermDepth / 2) * (2 + 3 + 1 + 2));
    EXPECT_TRUE(predLang(p).empty());
    // The search ends at the outermost set comprehension, which is returned whole, so the result
    // has one entry at any depth.
    EXPECT_EQ(exprsOf(p).size(), 1u);
    EXPECT_TRUE(checkPredQVars(p).first);
    auto [q, n] = accPseq(counting, 0, p);
    // The last round decides the top form. A Forall has its TRUE range and its body as children, a
    // Not has just one.
    EXPECT_EQ(n, p.kind() == Pred::kForall ? 2 : 1);
}

}  // namespace
}  // namespace pel
