/*
 * Builds in memory the input of the LaTeX export tests: a theory, a set of proofs and some
 * hypothesis tables. Row functions return vectors of key and value pairs, which
 * exportFixtureTheory extends with one group of entries per special character and only then turns
 * into lookup tries. The proofs are put together from the inside out: steps go into sections,
 * sections into strategies, and strategies into named proofs. Nothing is kept between calls, so
 * each call returns fresh values that a test may change.
 */
#include "ExportFixtures.h"

#include "support/TermShorthands.h"
namespace pel::ptest {

namespace {

Pred pv(const std::string& n) { return Pred::Pvar{n}; }
using shorthand::var;
// The second list may be left out. To fill only that one, pass an empty first list, as P11 does
// with qv({}, {"ls"}).
QVars qv(Names vs, Names ls = {}) { return QVars{std::move(vs), std::move(ls)}; }

// V is deduced when a vector variable is passed. A braced list gives the compiler nothing to
// deduce from, so those calls must name the type, as in table<Expr>({...}).
template <class V>
Trie<V> table(const std::vector<std::pair<std::string, V>>& rows) {
    return lbuild(TrieEntries<V>(rows));
}

// A conjunction long enough to be broken across lines.
Pred longPred() {
    // Eight conjuncts, each a disjunction of a predicate variable and an equation. The first is
    // Alpha or Alpha1 = y', so line breaking also meets nested operators and a primed name.
    std::vector<Pred> ps;
    for (const char* n : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta"})
        ps.push_back(Pred::Or{{pv(n), Pred::Obs{Type::B{}, Expr::Equal{var(std::string(n) + "1"), var("y'")}}}});
    return Pred::And{List<Pred>(std::move(ps))};
}

// One row or more per expression form. The keys are unique and are used as trie keys, so a new row
// needs a key of its own; the loop in exportFixtureTheory adds keys starting with k, b and m.
std::vector<std::pair<std::string, Expr>> exprRows() {
    const ESubst sub{0, {{"x", Expr::Num{1}}, {"y#", var("z_1")}}, {{"ls", var("w")}}};
    // Used by e24, where the focus is b and the ancestor entry is this product with index 2.
    // Positions therefore count from one: a is 1 and b is 2.
    const Expr whole = Expr::Prod{{var("a"), var("b")}};
    // Some rows matter for their shape. In e08 a Bin with 50 holds operands with 40, in e09 one
    // with 220 holds one with 50, and in e10 one with 60 holds a 30 and another 60, so lower,
    // higher and equal numbers all occur. e04 nests an empty product. In e23 the space after \x01
    // must stay: without it the e of "end" would be read as a further hex digit.
    return {
        {"e01", Expr::T{}},
        {"e02", Expr::F{}},
        {"e03", Expr::Num{-42}},
        {"e04", Expr::Prod{{var("a"), Expr::Num{1}, Expr::Prod{{}}}}},
        {"e05", Expr::App{"f", var("x")}},
        {"e06", Expr::App{"g", Expr::Prod{{var("a"), var("b")}}}},
        {"e07", Expr::App{"++", Expr::Prod{{Expr::App{"++", Expr::Prod{{var("a"), var("b")}}}, var("c")}}}},
        {"e08", Expr::Bin{"*", 50, Expr::Bin{"+", 40, var("a"), var("b")}, Expr::Bin{"-", 40, var("c"), var("d")}}},
        {"e09", Expr::Bin{"=", 220, var("a"), Expr::Bin{"/", 50, var("b"), var("c")}}},
        {"e10", Expr::Bin{"union", 60, Expr::Bin{"<=", 30, var("a"), var("b")}, Expr::Bin{"\\", 60, var("c"), var("d")}}},
        {"e11", Expr::Equal{var("a"), Expr::Num{0}}},
        {"e12", Expr::Set{{var("a"), var("b")}}},
        {"e13", Expr::Setc{qv({"x"}, {"ls"}), pv("P"), var("x")}},
        {"e14", Expr::Seq{{var("a")}}},
        {"e15", Expr::Seqc{qv({"x", "y"}), Pred::TRUE{}, var("y")}},
        {"e16", Expr::Map{{{var("a"), var("b")}, {var("c"), var("d")}}}},
        {"e17", Expr::Bin{"+", 40, Expr::Cond{pv("P"), var("a"), var("b")}, var("c")}},
        {"e18", Expr::Build{"Build", {var("a"), Expr::Num{2}}}},
        {"e19", Expr::The{qv({"x"}), pv("P"), pv("Q")}},
        {"e20", Expr::Evar{"E"}},
        {"e21", Expr::Eabs{qv({"x"}), Expr::Bin{"+", 40, var("x"), Expr::Num{1}}}},
        {"e22", Expr::Esub{var("e"), sub}},
        {"e23", Expr::Eerror{"Error: \"ZApp \\\"x\\\"\" {#%&$_^~} \t\x01 end"}},
        {"e24", Expr::Efocus{var("b"), EAncestors{EAncestor{whole, 2}}}},
        {"e25", Expr::App{"#", var("x")}},
        {"e26", Expr::Bin{"#", 10, var("x"), var("y")}},
    };
}

// One row or more per predicate form, again under unique keys. The Lang rows P17 to P20 differ
// only in their name and have empty lists, so only the name can change the output.
std::vector<std::pair<std::string, Pred>> predRows() {
    const Pred p = pv("P"), q = pv("Q");
    // Shared by P06, P07, P12 and P31. In P31 the focus is Q, the second conjunct, so its ancestor
    // entry holds this conjunction with index 2.
    const Pred conj = Pred::And{{p, q}};
    return {
        {"P01", Pred::TRUE{}},
        {"P02", Pred::FALSE{}},
        {"P03", Pred::Obs{Type::B{}, var("b")}},
        {"P04", Pred::Defd{Type::B{}, var("e")}},
        {"P05", Pred::TypeOf{Type::B{}, var("e"), Type::Tset{Type::Z{}}}},
        {"P06", Pred::Not{Pred::Not{conj}}},
        {"P07", Pred::Or{{conj, Pred::Imp{p, q}}}},
        {"P08", Pred::Eqv{Pred::Imp{p, q}, Pred::Imp{Pred::Not{q}, Pred::Not{p}}}},
        {"P09", Pred::Forall{qv({"x", "y1"}, {"ls"}), Pred::Obs{Type::B{}, var("x")}, p}},
        {"P10", Pred::Exists{qv({"x"}), Pred::TRUE{}, p}},
        {"P11", Pred::Exists1{qv({}, {"ls"}), Pred::TRUE{}, p}},
        {"P12", Pred::Univ{conj}},
        {"P13", Pred::Sub{p, ESubst{0, {{"x", Expr::Num{1}}}, {}}}},
        {"P14", Pred::If{p, q, Pred::FALSE{}}},
        {"P15", Pred::NDC{p, q}},
        {"P16", Pred::RfdBy{p, q}},
        {"P17", Pred::Lang{"&", 0, {}, {}}},
        {"P18", Pred::Lang{"[]", 0, {}, {}}},
        {"P19", Pred::Lang{"|~|", 0, {}, {}}},
        {"P20", Pred::Lang{"seq", 0, {}, {}}},
        {"P21", Pred::Pset{{p}}},
        {"P22", Pred::Psetc{{"Q"}, p, q}},
        {"P23", Pred::Pforall{{"Q"}, q}},
        {"P24", Pred::Pexists{{"Q"}, q}},
        {"P25", Pred::Psub{p, PSubst{}}},
        {"P26", Pred::Peabs{"x", p}},
        {"P27", Pred::Ppabs{"Q", q}},
        {"P28", Pred::Papp{p, q}},
        {"P29", Pred::Papp{Pred::Peabs{"x", p}, q}},
        {"P30", Pred::Perror{"bad \"thing\" \\ {#}"}},
        {"P31", Pred::Pfocus{nullCtxt, q, PAncestors{PAncestor{conj, 2, nullCtxt}}}},
        {"P32", longPred()},
        {"P33", Pred::Obs{Type::B{}, var("x12^ab")}},
    };
}

// t07 has one variant without arguments and one with two. t08 has a function type as its first
// part, where leaving out parentheses would change the meaning, and t11 puts special characters
// into message text.
std::vector<std::pair<std::string, Type>> typeRows() {
    return {
        {"t01", Type::Tarb{}},
        {"t02", Type::Tvar{"t"}},
        {"t03", Type::Tset{Type::Z{}}},
        {"t04", Type::Tseq{Type::B{}}},
        {"t05", Type::Tseqp{Type::Tenv{}}},
        {"t06", Type::Tprod{{Type::Z{}, Type::B{}}}},
        {"t07", Type::Tfree{"Tree", {Variant{"Leaf", {}}, Variant{"Node", {Type::Tvar{"t"}, Type::Z{}}}}}},
        {"t08", Type::Tfun{Type::Tfun{Type::Z{}, Type::B{}}, Type::Z{}}},
        {"t09", Type::Tpfun{Type::Z{}, Type::B{}}},
        {"t10", Type::Tmap{Type::Z{}, Type::B{}}},
        {"t11", Type::Terror{"bad {type} #1 \\ ~", Type::Z{}}},
    };
}

}  // namespace

// The rows are completed first and the tables built last, since a row added after its table call
// would not reach the theory. The ten special characters each add one type, three expressions, two
// predicates, one law and one conjecture, so 26 expression rows become 56 and 33 predicate rows
// become 53.
Theory exportFixtureTheory() {
    Theory t = nmdNullPrfCtxt("Fixture");
    t.thrySeqNo = 3;
    auto types = typeRows();
    auto exprs = exprRows();
    auto preds = predRows();
    // Laws are gathered as a list of named laws, not as trie rows, so the name "side" can be
    // passed twice, with different predicates and side conditions.
    std::vector<NamedLaw> laws;
    laws.emplace_back("long-law", Law{longPred(), SideCond::SCtrue{}});
    laws.emplace_back("setminus-intchoice-then", Law{Pred::TRUE{}, SideCond::SCtrue{}});
    laws.emplace_back("side", Law{pv("P"), SideCond::SCisCond{MType::PredM, "P"}});
    laws.emplace_back("side", Law{pv("Q"), SideCond::SCtrue{}});
    std::vector<std::pair<std::string, Law>> conjs{{"conj", Law{Pred::Imp{pv("P"), pv("P")}, SideCond::SCtrue{}}}};
    // Every special character in every kind of name.
    for (const char c : kSpecials) {
        // The prefix letters keep the keys of one round apart: for # the expression rows get k#,
        // b# and m#.
        const std::string s(1, c);
        types.emplace_back("tv" + s, Type::Tfree{"F" + s, {Variant{"c" + s, {Type::Tvar{"v" + s}}}}});
        // The character is placed both inside the name and at its end: for _ the variable is
        // x_1^a_. An escape that handles only one of these places would show up here.
        exprs.emplace_back("k" + s, Expr::App{"f" + s, Expr::Build{"B" + s, {var("x" + s + "1^a" + s)}}});
        exprs.emplace_back("b" + s, Expr::Bin{"o" + s, 1, var("a"), Expr::App{"g" + s, Expr::Prod{{var("a"), var("b")}}}});
        exprs.emplace_back("m" + s, Expr::Eerror{"m" + s});
        preds.emplace_back("p" + s, Pred::Papp{pv("F" + s), Pred::Lang{"L" + s, 0, {}, {}}});
        preds.emplace_back("q" + s, Pred::Forall{qv({"x" + s}, {"l" + s}), Pred::Perror{"e" + s}, pv("Q" + s)});
        laws.emplace_back("law" + s, Law{Pred::Obs{Type::B{}, Expr::Var{"ok'" + s}}, SideCond::SCtrue{}});
        conjs.emplace_back("conj" + s, Law{Pred::TypeOf{Type::B{}, var("x"), Type::Terror{"t" + s, Type::Z{}}},
                                           SideCond::SCtrue{}});
    }
    // The same type rows fill both typedefs and types, so each type form is reached through two
    // tables.
    t.typedefs = table(types);
    t.consts = table<Expr>({{"c1", Expr::Num{1}}, {"c_2", Expr::Seq{{}}}});
    t.exprs = table(exprs);
    t.preds = table(preds);
    t.obs = table<Type>({{"ok", Type::B{}}, {"ok'", Type::B{}}, {"x1^2", Type::Z{}}});
    // This gives a precedence entry to ++, the operator applied in nested form in row e07.
    t.precs = table<Precs>({{"++", Precs{60, Assoc::AssocLeft}}});
    t.types = table(types);
    // The vector is moved from here, so any further law must be added above.
    t.laws = LawTable(std::move(laws));
    t.conjectures = table(conjs);
    return t;
}

namespace {

// Callers list steps in the order they are taken, and the reverse iterators turn that around: a,
// b, c is stored as c, b, a. The case analysis that fixtureProofs appends last therefore ends up
// at the head.
ProofSection section(const Pred& now, std::vector<Argument> args) {
    // Steps newest first.
    return ProofSection{now, fvClosed, List<Argument>(std::vector<Argument>(args.rbegin(), args.rend()))};
}

// Wraps the parts of one step in the nested types an Argument needs. The predicate passed as
// before is the one the step started from; path and bindings may be empty.
Argument step(ProofRel rel, std::vector<std::int32_t> path, Inference inf, const Pred& before, Binding b = {}) {
    return Argument{Argument::Justify{ProofStep{
        Justification{rel, List<std::int32_t>(std::move(path)), std::move(inf), std::move(b)}, before}}};
}

// One entry in each of the four binding tables. Their values are compound, such as A and B or x +
// 1, so more than bare names has to be printed.
Binding someBindings() {
    Binding b;
    b.pbinds = lbuild(TrieEntries<Pred>{{"P", Pred::And{{Pred::Pvar{"A"}, Pred::Pvar{"B"}}}}});
    b.ebinds = lbuild(TrieEntries<Expr>{{"e", Expr::Bin{"+", 40, var("x"), Expr::Num{1}}}});
    b.tbinds = lbuild(TrieEntries<Type>{{"t", Type::Tset{Type::Z{}}}});
    b.qbinds = lbuild(TrieEntries<QVars>{{"xs", QVars{{"x", "y"}, {"ls"}}}});
    return b;
}

// The theory name matches the one given to nmdNullPrfCtxt above, so proofs and theory belong
// together. Change both at once.
Proof proof(const std::string& name, const Pred& goal, Strategy plan, bool done) {
    return Proof{"Fixture", name, goal, SideCond::SCtrue{}, std::move(plan), done, "tester"};
}

}  // namespace

std::vector<NamedProof> fixtureProofs() {
    const Pred p = pv("P"), q = pv("Q");
    const Pred goal = Pred::Imp{Pred::And{{p, q}}, p};
    const ESubst sub{0, {{"x", var("y")}}, {}};
    // Sixteen steps, one per inference form, all with the same goal as their before predicate.
    // They are a catalogue of forms and not a derivation. The first three also cover the relations
    // EQV, IMP and PMI, and only the first carries bindings.
    std::vector<Argument> every{
        step(ProofRel::EQV, {1, 2}, Inference{Inference::NamedLaw{MatchType::LEqv, "and-symm_1$"}}, goal, someBindings()),
        step(ProofRel::IMP, {}, Inference{Inference::NameReplace{}}, goal),
        step(ProofRel::PMI, {2}, Inference{Inference::NameFold{"F#1"}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::RecExpand{}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::ISubstitute{}}, goal),
        step(ProofRel::EQV, {1}, Inference{Inference::AlphaSubs{sub}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::ITidy{TidySpec::Tall}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::ISimplify{}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::INorm{"DNF"}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::ISplit{{1, 2}}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::IApply{}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::UName{"x~\\y"}}, goal),
        step(ProofRel::EQV, {3, 1}, Inference{Inference::Witness{sub}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::BinderSplit{}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::AssertDefined{}}, goal),
        step(ProofRel::EQV, {}, Inference{Inference::ForallStrip{}}, goal),
    };
    // A case whose section has no steps. It goes into the ring twice below, giving a split with
    // two cases.
    const ProofCase pc{p, section(p, {}), {}};
    std::vector<Argument> withCase = every;
    withCase.push_back(Argument{Argument::CaseAnalysis{true, buildRing(List<ProofCase>{pc, pc})}});
    const ProofSection big = section(Pred::TRUE{}, withCase);
    // A section with a single step, reused by the strategies that need only some content.
    const ProofSection small = section(p, {step(ProofRel::EQV, {1}, Inference{Inference::NamedLaw{MatchType::All, "L"}}, goal)});
    // Lhs2Rhs is the one proof marked as not done, so both states occur. Assume is nested two
    // deep, P then Q, around a Reduce.
    return {
        {"Reduce, every inference, a case split", proof("p#1_x", goal, Strategy{Strategy::Reduce{big}}, true)},
        {"Lhs2Rhs", proof("l2r", goal, Strategy{Strategy::Lhs2Rhs{small}}, false)},
        {"Rhs2Lhs", proof("r2l", goal, Strategy{Strategy::Rhs2Lhs{small}}, true)},
        {"RedBoth", proof("both", goal, Strategy{Strategy::RedBoth{1, small, small}}, true)},
        {"LawReduce", proof("lawred", goal, Strategy{Strategy::LawReduce{"law_1", SideCond::SCtrue{}, small}}, true)},
        {"Assume", proof("assume", goal,
                         Strategy{Strategy::Assume{p, Strategy{Strategy::Assume{q, Strategy{Strategy::Reduce{small}}}}}},
                         true)},
        {"NoStrategy", proof("none", goal, Strategy{Strategy::NoStrategy{}}, true)},
    };
}

// The tables hold one and two laws, so numbering or separators both between tables and within a
// table are exercised.
List<LawTable> fixtureHypotheses() {
    return List<LawTable>{
        LawTable{NamedLaw{"H1", Law{pv("P"), SideCond::SCtrue{}}}},
        LawTable{NamedLaw{"H_2", Law{Pred::Imp{pv("P"), pv("Q")}, SideCond::SCtrue{}}},
                 NamedLaw{"H3", Law{Pred::Forall{QVars{{"x"}, {}}, Pred::TRUE{}, pv("Q")}, SideCond::SCtrue{}}}},
    };
}

}  // namespace pel::ptest
