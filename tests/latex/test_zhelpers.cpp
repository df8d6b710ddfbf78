/*
 * Checks the helpers for Z names, expressions and declaration lists, and then the evaluation
 * environment, by comparing results and printed forms with small hand-built values. Environment
 * operations return an updated environment, so the tests chain them by feeding each result into
 * the next call. Two kinds of failure are kept apart: lookups and the search-space limit report
 * errors as ZResult values, while a broken precondition ends the process and is covered by the
 * death tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "latex/read/LaTeXAST.h"
#include "latex/read/LaTeXErrors.h"
#include "test_zsyntax_util.h"

using namespace pel;
using namespace pel::ztest;

namespace {

using E = ZExpr;
using G = ZGenFilt;

}  // namespace

TEST(ZVars, TextsAndDecorations) {
    EXPECT_EQ(show_zvar(zv("x", {"'"})), "x'");
    // Decorations are a list of strings appended to the name in order, so _1 followed by a prime
    // prints as a_1'.
    EXPECT_EQ(show_zvar(zv("a", {"_1", "'"})), "a_1'");
    EXPECT_EQ(show_zvar(zv("a")), "a");
    EXPECT_EQ(show_zvars({}), "");
    // Each name is preceded by a space, so a nonempty list starts with one and an empty list
    // prints nothing.
    EXPECT_EQ(show_zvars({zv("x"), zv("y", {"'"})}), " x y'");
    EXPECT_EQ(string_to_zvar("n"), zv("n"));
    EXPECT_EQ(get_zvar_name(zv("n", {"?"})), "n");
    EXPECT_EQ(get_zvar_decor(zv("n", {"?"})), List<std::string>{"?"});

    // Expected answers of the four decoration tests for one variable; at most one of them is true
    // in any row below.
    struct Case {
        ZVar v;
        bool unprimed, primed, input, output;
    };
    // Each test looks at the entire decoration list: unprimed means no decoration at all, and the
    // others mean exactly one mark of their kind. A double prime, or _1 followed by a prime,
    // therefore fits none of them.
    const Case cases[] = {
        {zv("x"), true, false, false, false},
        {zv("x", {"'"}), false, true, false, false},
        {zv("x", {"?"}), false, false, true, false},
        {zv("x", {"!"}), false, false, false, true},
        {zv("x", {"'", "'"}), false, false, false, false},
        {zv("x", {"_1", "'"}), false, false, false, false},
        {zv("x", {"_1"}), false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_unprimed_zvar(c.v), c.unprimed) << show_zvar(c.v);
        EXPECT_EQ(is_primed_zvar(c.v), c.primed) << show_zvar(c.v);
        EXPECT_EQ(is_input_zvar(c.v), c.input) << show_zvar(c.v);
        EXPECT_EQ(is_output_zvar(c.v), c.output) << show_zvar(c.v);
    }

    EXPECT_EQ(prime_zvar(zv("x", {"'"})), zv("x", {"'", "'"}));
    EXPECT_EQ(decorate_zvar(zv("x", {"?"}), {}), zv("x", {"?"}));
    // New decorations go after the existing ones, and the order is part of the variable's
    // identity.
    EXPECT_EQ(decorate_zvar(zv("x", {"?"}), {"_1", "'"}), zv("x", {"?", "_1", "'"}));
    EXPECT_EQ(unprime_zvar(zv("x", {"'"})), zv("x"));
}

TEST(ZVarsDeathTest, UnprimeNeedsOnePrime) {
    // Two primes are rejected just as none is: the function strips a lone prime and does not peel
    // off one of several.
    EXPECT_DEATH(unprime_zvar(prime_zvar(zv("x", {"'"}))), "unprime_zvar");
    EXPECT_DEATH(unprime_zvar(zv("x")), "unprime_zvar");
}

TEST(ZExprTests, DefinedAndCanonical) {
    const ZVar c = zv("c");
    // Pairs an expression with its expected answers. In these rows canonical is the stronger
    // property, since no expression is canonical without being defined.
    struct Case {
        ZExpr e;
        bool defined, canonical;
    };
    // The two checks look inside differently. ZFree1 counts as defined whatever its argument, but
    // is canonical only if the argument is. Tuples and bindings pass on the answer of their parts,
    // and an empty tuple passes both. A set display holding a variable is undefined, yet ZFSet is
    // accepted without regard to its members.
    const Case cases[] = {
        {num(1), true, true},
        {E::ZGiven{"g"}, true, true},
        {E::ZFree0{c}, true, true},
        {E::ZFree1{c, var("x")}, true, false},
        {E::ZFree1{c, num(1)}, true, true},
        {E::ZSetDisplay{}, true, false},
        {E::ZSetDisplay{{num(1), var("x")}}, false, false},
        {E::ZSeqDisplay{{num(1)}}, true, false},
        {E::ZFSet{{var("x")}}, true, true},
        {E::ZIntSet{{}, {}}, true, false},
        {E::ZGivenSet{c}, true, false},
        {E::ZReln{ZRelnOp::ZNeq}, true, false},
        {var("x"), false, false},
        {tuple({}), true, true},
        {tuple({num(1), E::ZFree1{c, num(2)}}), true, true},
        {tuple({num(1), tuple({var("x")})}), false, false},
        {E::ZBinding{{{zv("a"), num(1)}}}, true, true},
        {E::ZBinding{{{zv("a"), var("y")}}}, false, false},
        {E::ZUniverse{}, false, false},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(isDefined(t.e), t.defined) << showZExpr(t.e);
        EXPECT_EQ(isCanonical(t.e), t.canonical) << showZExpr(t.e);
    }
    // Any depth.
    ZExpr deep = num(1);
    // Each step wraps the previous tuple in a new one, giving 5000 levels that both checks must
    // get through.
    for (int i = 0; i < 5000; ++i) deep = tuple({num(i), deep});
    EXPECT_TRUE(isDefined(deep));
    EXPECT_TRUE(isCanonical(deep));

    EXPECT_TRUE(isZFSet(zemptyset()));
    // The constructor decides, not the meaning: an empty set display is not a ZFSet, although it
    // too has no members.
    EXPECT_FALSE(isZFSet(E::ZSetDisplay{}));
    EXPECT_TRUE(isBranch0(ZBranch::ZBranch0{c}));
    EXPECT_FALSE(isBranch0(ZBranch::ZBranch1{c, num(1)}));
}

TEST(ZExprTests, Pairs) {
    const ZExpr p = tuple({num(1), num(2)});
    EXPECT_TRUE(is_pair(p));
    EXPECT_EQ(pair_fst(p), num(1));
    EXPECT_EQ(pair_snd(p), num(2));
    // A pair is a tuple of exactly two components; a set display with two members does not qualify
    // either.
    EXPECT_FALSE(is_pair(tuple({num(1), num(2), num(3)})));
    EXPECT_FALSE(is_pair(E::ZSetDisplay{{num(1), num(2)}}));
}

TEST(ZExprTestsDeathTest, NonPairs) {
    const ZExpr triple = tuple({num(1), num(2), num(3)});
    EXPECT_DEATH(pair_fst(triple), "pair_fst applied to non-pair value");
    EXPECT_DEATH(pair_snd(num(1)), "pair_snd applied to non-pair value");
}

TEST(GenFilt, Names) {
    const List<ZGenFilt> decls{G::Choose{zv("x"), var("X")}, G::Check{ztrue()},
                               G::Evaluate{zv("y"), num(1), num(2)}, G::AltChoose{zv("z")}};
    // Names come out in declaration order. Check binds no variable and so adds nothing, while
    // Choose, Evaluate and AltChoose each add theirs.
    EXPECT_EQ(genfilt_names(decls), (ZVars{zv("x"), zv("y"), zv("z")}));
    EXPECT_EQ(genfilt_names({}), ZVars{});
}

TEST(GenFiltDeathTest, IncludeNotExpanded) {
    const ZSExpr s = ZSExpr::ZSRef{ZSName::ZSDelta{"S"}, {"'"}, {}};
    // Includes must be expanded into declarations before names are collected. The expected text is
    // a regular expression, hence the escaped parentheses, brackets and dot.
    EXPECT_DEATH(genfilt_names({G::Choose{zv("x"), var("X")}, G::Include{s}}),
                 R"(genfilt_names called before ZSRef \(ZSDelta "S"\) \["'"\] \[\] expanded\.)");
}

TEST(ZConstants, Values) {
    EXPECT_EQ(showZPred(zfalse()), "ZFalse {reason = []}");
    EXPECT_EQ(showZPred(ztrue()), "ZTrue {reason = []}");
    // The empty set is built as a ZFSet, so it is already canonical, unlike an empty set display.
    EXPECT_EQ(showZExpr(zemptyset()), "ZFSet []");
    EXPECT_EQ(zrelations(), ZExpr(E::ZFuncSet{E::ZUniverse{}, E::ZUniverse{}}));
}

// ---------------------------------------------------------------------------
// Evaluation environment

TEST(ZEnvTests, PreparedEnvironments) {
    // The search space starts at 1, the neutral value for the product that multiply_search_space
    // builds up.
    EXPECT_EQ(showEnv(empty_env({{zv("g"), num(1)}})),
              R"(Env {search_space = 1, search_vars = [], max_search_space = 100000, max_set_size = 1000, )"
              R"(global_values = [(("g",[]),ZInt 1)], local_values = []})");
    const Env d = dummy_eval_env();
    EXPECT_EQ(d.max_search_space, BigInt(10000));
    EXPECT_EQ(d.max_set_size, BigInt(1000));
    EXPECT_EQ(d.search_space, BigInt(1));
    EXPECT_TRUE(d.global_values.empty());
    EXPECT_EQ(set_max_set_size(5, d).max_set_size, BigInt(5));
    // The setter stores the limit as given, even a negative one.
    EXPECT_EQ(set_max_search_space(-2, d).max_search_space, BigInt(-2));
    // A negative number in a record field has no parentheses.
    EXPECT_NE(showEnv(set_max_search_space(-2, d)).find("max_search_space = -2,"), std::string::npos);
}

TEST(ZEnvTests, Lookups) {
    const ZVar v = zv("v");
    Env env = empty_env({{v, num(1)}, {zv("S"), E::ZESchema{ZSExpr::ZSchema{}}}});
    EXPECT_EQ(envLookupVar(v, env), Ok(num(1)));
    // The local lookup does not fall back to globals, although v has a global value at this point.
    EXPECT_EQ(envLookupLocal(v, env), ZResult<ZExpr>(zfail("unknown local variable: v")));
    EXPECT_FALSE(envIsLocal(env, v));
    env = envPushLocal(v, num(2), env);
    env = envPushLocal(v, num(3), env);
    EXPECT_EQ(envLookupVar(v, env), Ok(num(3)));  // local wins, later push wins
    EXPECT_EQ(envLookupGlobal(v, env), Ok(num(1)));  // never looks at locals
    EXPECT_TRUE(envIsLocal(env, v));
    env = envPushLocals({{v, num(4)}, {v, num(5)}}, env);
    // The list goes in front as a block with its order kept, so 4 wins. Pushing its pairs one by
    // one would have left 5 on top.
    EXPECT_EQ(envLookupLocal(v, env), Ok(num(4)));  // first of ls, hiding older pairs
    EXPECT_EQ(error_message(envLookupGlobal(zv("w", {"'"}), env)), "Problem: unknown global variable: w'");
    EXPECT_EQ(error_message(envLookupVar(zv("w"), env)), "Problem: unknown variable: w");
    EXPECT_EQ(envLookupLocal(zv("S"), env), ZResult<ZExpr>(zfail("unknown local variable: S")));

    EXPECT_TRUE(envIsSchema(env, "S"));
    EXPECT_FALSE(envIsSchema(env, "v"));  // not a ZESchema value
    // A schema needs a global name without decoration and a ZESchema value. The primed S fails on
    // the name, and T in the next check fails because it is local.
    EXPECT_FALSE(envIsSchema(empty_env({{zv("S", {"'"}), E::ZESchema{ZSExpr::ZSchema{}}}}), "S"));
    EXPECT_FALSE(envIsSchema(envPushLocal(zv("T"), E::ZESchema{ZSExpr::ZSchema{}}, env), "T"));
}

TEST(ZEnvTests, SearchSpace) {
    // 1 * 100000 equals the limit of 100000, and only a product above the limit is refused.
    const ZResult<Env> r1 = multiply_search_space(zv("p"), 100000, empty_env({}));
    ASSERT_TRUE(isOk(r1));  // equal to the limit: accepted
    EXPECT_EQ(fromOk(r1).search_space, BigInt(100000));
    EXPECT_EQ(fromOk(r1).search_vars, (SearchVars{{zv("p"), 100000}}));
    const ZResult<Env> r2 = multiply_search_space(zv("q"), 2, fromOk(r1));
    // The kind is asserted first because the lines below dereference the error and read it as
    // TooBig.
    ASSERT_EQ(r2.kind(), ZResult<Env>::kTooBig);
    const SizeError& s = r2.error()->as<ZError::TooBig>().size;
    EXPECT_EQ(showSizeError(s), "search space is too big (~ 200000, but current limit=100000)\n\tp:100000 q:2");
    // The stored list has the newest variable first, while the printed message lists them in the
    // order they were added.
    EXPECT_EQ(currsearch(s), (SearchVars{{zv("q"), 2}, {zv("p"), 100000}}));
    EXPECT_TRUE(r2.error()->as<ZError::TooBig>().msg.empty());

    // A count of 0 makes the space 0; every later multiplication passes.
    ZResult<Env> r = multiply_search_space(zv("z"), 0, fromOk(r1));
    // Without the zero, a single factor of 2147483647 would already exceed the limit of 100000.
    for (int i = 0; i < 3; ++i) r = multiply_search_space(zv("w"), 2147483647, fromOk(r));
    ASSERT_TRUE(isOk(r));
    EXPECT_TRUE(fromOk(r).search_space.isZero());

    // Beyond 64 bits, exactly.
    Env big = set_max_search_space(*BigInt::fromDecimal("1000000000000000000000000000000"), empty_env({}));
    ZResult<Env> b = Ok(big);
    // The cube of 2147483647 is about 9.9 * 10^27, below the limit of 10^30. The fourth factor
    // takes it to about 2.1 * 10^37, which is refused, and the message gives that product digit
    // for digit.
    for (int i = 0; i < 3; ++i) b = multiply_search_space(zv("x"), 2147483647, fromOk(b));
    ASSERT_TRUE(isOk(b));
    EXPECT_EQ(fromOk(b).search_space.toString(), "9903520300447984150353281023");
    b = multiply_search_space(zv("x"), 2147483647, fromOk(b));
    EXPECT_EQ(error_message(b),
              "Problem: search space is too big (~ 21267647892944572736998860269687930881, but current "
              "limit=1000000000000000000000000000000)\n\tx:2147483647 x:2147483647 x:2147483647 x:2147483647 ");
}
