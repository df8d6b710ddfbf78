// Printed terms read back. A text that the printers write is read the way a
// reader prepares user text (scan, drop white space, split symbol runs,
// mark keywords and key symbols, then the grammar): it must read with no
// error, every token consumed, into the parse tree that the grammars give
// for the printed term. Generated predicates, expressions and types (fixed
// seeds) cover every form that has a reading rule; a table covers the texts
// that once read wrongly or not at all.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "syntax/LangSyntax.h"
#include "syntax/Print.h"
#include "test_print_util.h"
#include "test_read_util.h"

namespace pel {
namespace {

using namespace ptest;
using rtest::prepare;

// ---- The reader used here -------------------------------------------------------------------

// The operators of the generated expressions, with the precedences their
// Bin nodes hold; the reader's table gives them the same numbers.
struct OpRow {
    const char* name;
    std::int32_t prec;
};
// Feeds both the reader's operator table and the generator, so a new row reaches both. "=" is kept
// apart because it has its own node, Equal, and does not associate.
constexpr OpRow kExprOps[] = {{"+", 250}, {"-", 250}, {"*", 260}, {"^", 300}, {"<", 220}};

// A binary construct "P ;; P" of precedence 50 (read as an operator), and
// two constructs read between backquotes.
constexpr std::int32_t kSeqPrec = 50;

// The texts use the notation that showLangSpec prints: "V*," stands for a comma-separated list of
// variables.
LangSpec spec(const char* t) { return std::get<1>(parseLangSpec(t)); }

// Holds what the grammar needs (operators and constructs) and what the scanner needs (keywords and
// key symbols). The parts must agree: a construct whose words are not marked as keys could not be
// recognised in a text.
struct Reader {
    SyntaxCtxt ctx;
    Trie<Unit> keywords = peKeywords(), keysyms = peKeysymbols();

    Reader() {
        // These precedences are repeated as literals in treeP and treeE. The trees store the
        // number, so a change on one side alone makes the comparison fail.
        std::vector<std::pair<std::string, Precs>> rows = {{"=", {220, Assoc::AssocNone}},  {"/\\", {80, Assoc::AssocLeft}},
                                   {"\\/", {60, Assoc::AssocLeft}}, {"=>", {30, Assoc::AssocLeft}},
                                   {"==", {20, Assoc::AssocLeft}},  {";;", {kSeqPrec, Assoc::AssocLeft}}};
        for (const OpRow& o : kExprOps) rows.push_back({o.name, {o.prec, Assoc::AssocLeft}});
        // The names and patterns must match the Lang nodes that Gen::pred builds, and the labels
        // E, P and "V*," must match those that treeP writes.
        const LPTree tree = langList2LPTree(
            {{"loop", spec("while E do P od")}, {"decl", spec("var V*, in P end")}, {"seq", spec("P ;; P")}});
        ctx = SyntaxCtxt(lbuild(TrieEntries<Precs>(std::move(rows))), tree);
        // Gathers the fixed words and symbols of the three constructs, such as while and ";;", to
        // be added to the built-in ones.
        const auto [kws, ksyms] = languageKeys(tree);
        for (const std::string& k : kws) keywords = tupdate(k, Unit{}, keywords);
        // Empty symbols are skipped, so the trie gets no empty key.
        for (const std::string& k : ksyms)
            if (!k.empty()) keysyms = tupdate(k, Unit{}, keysyms);
    }
};

const Reader& reader() {
    // Built on first use and shared by later calls, so thousands of round trips do not rebuild the
    // tables.
    static const Reader r;
    return r;
}

// The tree of a whole text, or "FAIL" and why: a failure, or tokens left.
template <class Rule>
std::string readWhole(const PosTokens& ts, Rule&& rule) {
    // The rule advances this state, and its position afterwards tells how much of the text was
    // read.
    TokenState st(ts, SourcePos());
    std::optional<TEP> t = rule(st);
    if (!t) return "FAIL " + st.error().text();
    // A rule may succeed on a mere prefix, so leftover tokens count as failure. The index is below
    // the size here, which makes the lookup for the message valid.
    if (st.index() != ts.size()) return "FAIL tokens left from " + showToken(ts[st.index()].tok);
    // Trees are compared through their printed form, which also lets a "FAIL" string appear as an
    // ordinary mismatch with the expected text.
    return showTEP(0, *t);
}

std::string readTerm(const std::string& text) {
    return readWhole(prepare(text, reader().keywords, reader().keysyms),
                     [](TokenState& st) { return parseTEP(st, reader().ctx); });
}
// Types go through their own tokeniser and the type rule; annotations within a term take the path
// of readTerm instead.
std::string readTypeText(const std::string& text) { return readWhole(rtest::typeToks(text), tepType); }

// ---- The trees the grammars give for a term -------------------------------------------------

TEP name(std::string_view n) { return TEP::TEPname{std::string(n)}; }
TEP factor(std::vector<TEP> items) { return mkTEPfactor(std::move(items)); }
TEP infix(std::int32_t prec, std::string_view op, TEP l, TEP r) {
    return TEP::TEPinfix{prec, std::string(op), std::move(l), std::move(r)};
}

// Declared ahead because the two builders call each other: an observation holds an expression, and
// a set comprehension may hold a predicate as its range.
TEP treeP(const Pred& p);
TEP treeE(const Expr& e);

// Builds the expected tree from the term alone, without looking at the printed text, so a printing
// error cannot hide in both sides of the comparison.
TEP treeT(const Type& t) {
    switch (t.kind()) {
        case Type::kTarb: return name("?");
        case Type::kTvar: return name(t.as<Type::Tvar>().name);
        case Type::kZ: return name("Z");
        case Type::kB: return name("B");
        case Type::kTenv: return name("ENV");
        case Type::kTset: return TEP::TEPtset{treeT(t.as<Type::Tset>().t)};
        case Type::kTseq: return TEP::TEPtseq{treeT(t.as<Type::Tseq>().t)};
        case Type::kTseqp: return TEP::TEPtseqp{treeT(t.as<Type::Tseqp>().t)};
        case Type::kTprod: {
            std::vector<TEP> cs;
            for (const Type& c : t.as<Type::Tprod>().ts) cs.push_back(treeT(c));
            return TEP::TEPtprod{TEPs(std::move(cs))};
        }
        case Type::kTfun: return TEP::TEPtfun{treeT(t.as<Type::Tfun>().dom), treeT(t.as<Type::Tfun>().rng)};
        case Type::kTpfun: return TEP::TEPtpfun{treeT(t.as<Type::Tpfun>().dom), treeT(t.as<Type::Tpfun>().rng)};
        case Type::kTmap: return TEP::TEPtmap{treeT(t.as<Type::Tmap>().dom), treeT(t.as<Type::Tmap>().rng)};
        case Type::kTfree: {
            std::vector<FreeClause> clauses;
            // A variant becomes a pair of its name and argument trees; one without arguments gets
            // an empty list.
            for (const Variant& v : t.as<Type::Tfree>().variants) {
                std::vector<TEP> args;
                for (const Type& a : v.args) args.push_back(treeT(a));
                clauses.emplace_back(v.name, TEPs(std::move(args)));
            }
            return TEP::TEPtfree{t.as<Type::Tfree>().name, List<FreeClause>(std::move(clauses))};
        }
        case Type::kTerror: break;
    }
    // Reached for Terror. ADD_FAILURE records the problem and lets the function return a value,
    // which GoogleTest's fatal FAIL could not do in a function with a result.
    ADD_FAILURE() << "no reading for " << typeText(t);
    return TEP::TEPnull{};
}

// Splits the pairs into replacements and variables, in the order of the text "[ 1,z//x,y ]". The
// two lists stay equally long, and position links them. Only vsubs is read, which suffices for the
// substitutions made by Gen::subst.
TEP subTree(const ESubst& s) {
    std::vector<TEP> repl;
    std::vector<std::string> vars;
    for (const auto& [v, r] : s.vsubs) {
        vars.push_back(v);
        repl.push_back(treeE(r));
    }
    return TEP::TEPsub{TEPs(std::move(repl)), Names(std::move(vars))};
}

TEP treeE(const Expr& e) {
    // The kinds are listed without a default, so a compiler that warns about unhandled enumerators
    // points here when a kind is added.
    switch (e.kind()) {
        case Expr::kT: return name("TRUE");
        case Expr::kF: return name("FALSE");
        case Expr::kNum: return TEP::TEPnum{e.as<Expr::Num>().n};
        case Expr::kVar: return name(e.as<Expr::Var>().name);
        case Expr::kEvar: return name(e.as<Expr::Evar>().name);
        case Expr::kProd: {
            std::vector<TEP> items;
            for (const Expr& x : e.as<Expr::Prod>().es) items.push_back(treeE(x));
            return TEP::TEPprod{TEPs(std::move(items))};
        }
        case Expr::kApp: return factor({name(e.as<Expr::App>().fn), treeE(e.as<Expr::App>().arg)});
        // The precedence comes from the node, so the reader's table has to hold the same number
        // for the operator.
        case Expr::kBin: {
            const auto& b = e.as<Expr::Bin>();
            return infix(b.prec, b.op, treeE(b.left), treeE(b.right));
        }
        case Expr::kEqual: return infix(220, "=", treeE(e.as<Expr::Equal>().left), treeE(e.as<Expr::Equal>().right));
        case Expr::kSet: {
            std::vector<TEP> items;
            for (const Expr& x : e.as<Expr::Set>().es) items.push_back(treeE(x));
            return TEP::TEPset{TEPs(std::move(items))};
        }
        case Expr::kSetc: {
            const auto& s = e.as<Expr::Setc>();
            // A TRUE range is expected as the name TRUE here, unlike in bind, where it becomes a
            // null tree.
            return TEP::TEPsetc{s.qs.vars, s.qs.lvars, s.rng.is<Pred::TRUE>() ? name("TRUE") : treeP(s.rng),
                                treeE(s.body)};
        }
        case Expr::kSeq: {
            std::vector<TEP> items;
            for (const Expr& x : e.as<Expr::Seq>().es) items.push_back(treeE(x));
            return TEP::TEPseq{TEPs(std::move(items))};
        }
        case Expr::kMap: {
            std::vector<std::pair<TEP, TEP>> ms;
            for (const auto& [l, r] : e.as<Expr::Map>().maplets) ms.emplace_back(treeE(l), treeE(r));
            return TEP::TEPmap{List<std::pair<TEP, TEP>>(std::move(ms))};
        }
        case Expr::kEsub: return factor({treeE(e.as<Expr::Esub>().e), subTree(e.as<Expr::Esub>().sub)});
        // These have no reading rule. Gen::expr produces none of them, so arriving here means that
        // a new term was added without a tree for it.
        case Expr::kSeqc:
        case Expr::kCond:
        case Expr::kBuild:
        case Expr::kThe:
        case Expr::kEabs:
        case Expr::kEerror:
        case Expr::kEfocus: break;
    }
    ADD_FAILURE() << "no reading for " << exprText(e);
    return TEP::TEPnull{};
}

// Folds to the left: a, b, c become (a op b) op c, which is how a left-associative operator is
// read from flat text. A nested conjunction in first place gives the same tree as the flat one.
// The list must not be empty, because its first item is taken unconditionally.
TEP chain(std::int32_t prec, std::string_view op, const List<Pred>& ps) {
    TEP t = treeP(ps.front());
    for (std::size_t k = 1; k < ps.size(); ++k) t = infix(prec, op, t, treeP(ps[k]));
    return t;
}

TEP bind(std::string_view q, const QVars& qs, const Pred& rng, const Pred& body) {
    // The printer omits a TRUE range, so a reader finds no "|" part and the tree holds null. Any
    // other range, FALSE included, is expected in full.
    return TEP::TEPbind{std::string(q), qs.vars, qs.lvars, rng.is<Pred::TRUE>() ? TEP(TEP::TEPnull{}) : treeP(rng),
                        treeP(body)};
}

TEP langElem(const LElem& v) {
    if (const auto* p = v.get<LElem::LPred>()) return treeP(p->p);
    if (const auto* e = v.get<LElem::LExpr>()) return treeE(e->e);
    if (const auto* n = v.get<LElem::LVar>()) return name(n->name);
    // Whatever is neither predicate, expression nor variable is taken to be an LList, so types and
    // counts must not be passed in.
    std::vector<TEP> items;
    for (const LElem& x : v.as<LElem::LList>().elems) items.push_back(langElem(x));
    return TEP::TEPllist{TEPs(std::move(items))};
}

TEP treeP(const Pred& p) {
    switch (p.kind()) {
        case Pred::kTRUE: return name("TRUE");
        case Pred::kFALSE: return name("FALSE");
        // An observation leaves no trace of its own in the text, so its tree is that of the
        // expression; the type stored in the node is dropped.
        case Pred::kObs: return treeE(p.as<Pred::Obs>().e);
        case Pred::kDefd: return factor({name("DEFD"), treeE(p.as<Pred::Defd>().e)});
        case Pred::kTypeOf: {
            const auto& t = p.as<Pred::TypeOf>();
            // The asserted type is what the text shows between "|:" and ":|"; the node's other
            // type is not part of the tree.
            return factor({treeE(t.e), TEP::TEPtype{treeT(t.asserted)}});
        }
        case Pred::kNot: return factor({name("~"), treeP(p.as<Pred::Not>().p)});
        case Pred::kAnd: return chain(80, "/\\", p.as<Pred::And>().ps);
        case Pred::kOr: return chain(60, "\\/", p.as<Pred::Or>().ps);
        case Pred::kImp: return infix(30, "=>", treeP(p.as<Pred::Imp>().left), treeP(p.as<Pred::Imp>().right));
        case Pred::kEqv: return infix(20, "==", treeP(p.as<Pred::Eqv>().left), treeP(p.as<Pred::Eqv>().right));
        case Pred::kForall: {
            const auto& q = p.as<Pred::Forall>();
            return bind("forall", q.qs, q.rng, q.body);
        }
        case Pred::kExists: {
            const auto& q = p.as<Pred::Exists>();
            return bind("exists", q.qs, q.rng, q.body);
        }
        case Pred::kExists1: {
            const auto& q = p.as<Pred::Exists1>();
            return bind("exists1", q.qs, q.rng, q.body);
        }
        case Pred::kUniv: return TEP::TEPuniv{treeP(p.as<Pred::Univ>().p)};
        case Pred::kSub: return factor({treeP(p.as<Pred::Sub>().p), subTree(p.as<Pred::Sub>().sub)});
        case Pred::kPvar: return name(p.as<Pred::Pvar>().name);
        case Pred::kLang: {
            const auto& l = p.as<Pred::Lang>();
            // A construct of the form "P ;; P" is in the operator table, so it is expected as an
            // infix node named by its middle specifier and not as a construct. Its two elements
            // are the operands.
            if (isBinSpec(l.elems, l.syn))
                return infix(l.prec, l.syn[1].as<SynSpec::SSTok>().tok, langElem(l.elems[0]), langElem(l.elems[1]));
            std::vector<LangElem> es;
            for (const LElem& v : l.elems) {
                // The label says which part of the pattern the element filled, spelled as in the
                // reader's patterns: a variable list is "V*," because decl separates its variables
                // with a comma.
                std::string label = v.is<LElem::LList>() ? "V*," : v.is<LElem::LPred>() ? "P" : "E";
                es.emplace_back(label, langElem(v));
            }
            return TEP::TEPlang{l.name, List<LangElem>(std::move(es)), l.syn};
        }
        // Second-order quantifiers have neither list variables nor a range, so both places are
        // empty.
        case Pred::kPforall: return TEP::TEPbind{"Forall", p.as<Pred::Pforall>().pvs, {}, TEP::TEPnull{},
                                                 treeP(p.as<Pred::Pforall>().body)};
        case Pred::kPexists: return TEP::TEPbind{"Exists", p.as<Pred::Pexists>().pvs, {}, TEP::TEPnull{},
                                                 treeP(p.as<Pred::Pexists>().body)};
        case Pred::kPapp: return factor({treeP(p.as<Pred::Papp>().fn), treeP(p.as<Pred::Papp>().arg)});
        case Pred::kIf:
        case Pred::kNDC:
        case Pred::kRfdBy:
        case Pred::kPset:
        case Pred::kPsetc:
        case Pred::kPsub:
        case Pred::kPeabs:
        case Pred::kPpabs:
        case Pred::kPerror:
        case Pred::kPfocus: break;
    }
    ADD_FAILURE() << "no reading for " << predText(p);
    return TEP::TEPnull{};
}

// ---- Generated terms ------------------------------------------------------------------------
// Every form with a reading rule; negative and extreme numbers; names that
// begin with an underscore; collections in collections; substitutions in
// collections; operator forms as arguments; unary minus, nested, beside
// the function "neg" that "-x" reads as.

class Gen {
public:
    // One seed gives the same sequence of draws, which makes a failure repeatable. The order in
    // which C++ evaluates function arguments is unspecified, however, so calls such as
    // equal(expr(d - 1), expr(d - 1)) may build different terms under another compiler.
    explicit Gen(unsigned seed) : rng_(seed) {}

    // The parameter d bounds the recursion: calls for parts pass d - 1, and at zero a leaf ends
    // the branch. The count given to pick must cover the cases, with its last value going to
    // default.
    Expr expr(int d) {
        if (d <= 0) return leafExpr();
        switch (pick(11)) {
            case 0: return leafExpr();
            case 1: return Expr::Prod{exprs(2, 3, d)};
            // Unary minus is chosen one time in three; otherwise a named function, with "neg"
            // among them, so that the two stay distinguishable.
            case 2: return app(pick(3) == 0 ? "-" : one({"f", "g", "neg"}), expr(d - 1));
            case 3: {
                const OpRow& o = kExprOps[pick(std::size(kExprOps))];
                return bin(o.name, o.prec, expr(d - 1), expr(d - 1));
            }
            case 4: return equal(expr(d - 1), expr(d - 1));
            // Sets and sequences may be empty, while a product starts at two items.
            case 5: return Expr::Set{exprs(0, 3, d)};
            case 6: return Expr::Seq{exprs(0, 3, d)};
            case 7: return Expr::Setc{qvars(), pick(2) ? Pred(Pred::TRUE{}) : pred(d - 1), expr(d - 1)};
            case 8: {
                std::vector<std::pair<Expr, Expr>> ms;
                for (int k = 0, n = 1 + pick(2); k < n; ++k) ms.emplace_back(expr(d - 1), expr(d - 1));
                return Expr::Map{List<std::pair<Expr, Expr>>(std::move(ms))};
            }
            case 9: return Expr::Esub{expr(d - 1), subst(d)};
            // Two minus signs are added while d drops by one, so a term can be deeper than d,
            // though the recursion still ends.
            default: return app("-", app("-", expr(d - 1)));
        }
    }

    Pred pred(int d) {
        if (d <= 0) return leafPred();
        switch (pick(20)) {
            case 0: return leafPred();
            case 1: return obs(expr(d - 1));
            case 2: return Pred::Defd{Type::Tarb{}, expr(d - 1)};
            case 3: return Pred::TypeOf{Type::Tarb{}, expr(d - 1), type(2)};
            case 4: return pnot(pred(d - 1));
            // At least two parts are needed: chain takes the first without a check, and a single
            // part would print without its operator.
            case 5: return Pred::And{preds(2, 3, d)};
            case 6: return Pred::Or{preds(2, 3, d)};
            case 7: return imp(pred(d - 1), pred(d - 1));
            case 8: return eqv(pred(d - 1), pred(d - 1));
            case 9: return forall(qvars(), rangeOrTrue(d), pred(d - 1));
            case 10: return exists(qvars(), rangeOrTrue(d), pred(d - 1));
            case 11: return exists1(qvars(), rangeOrTrue(d), pred(d - 1));
            case 12: return Pred::Univ{pred(d - 1)};
            case 13: return Pred::Sub{pred(d - 1), subst(d)};
            case 14: return Pred::Pforall{names({"P", "Q"}), pred(d - 1)};
            case 15: return Pred::Pexists{names({"R"}), pred(d - 1)};
            // The function of an application is a variable or an
            // application: an operator form there is not read apart.
            case 16: return Pred::Papp{pick(2) ? pv(one({"F", "G"})) : Pred(Pred::Papp{pv("F"), pred(d - 1)}),
                                       pred(d - 1)};
            // Name, elements and specifiers must agree with the reader's "loop" pattern; otherwise
            // the printed words would not match any known construct.
            case 17: return Pred::Lang{"loop", 0, elems({le(expr(d - 1)), lp(pred(d - 1))}),
                                       pieces({tok("while"), tok("do"), tok("od")})};
            case 18: {
                std::vector<LElem> vs;
                // At least one variable is drawn. The same one may come twice, which the tree
                // keeps, since a variable list is not a set.
                for (int k = 0, n = 1 + pick(2); k < n; ++k) vs.push_back(lv(one({"u", "v", "w"})));
                return Pred::Lang{"decl", 0, elems({llst(vs), lp(pred(d - 1))}),
                                  pieces({tok("var"), sep(","), tok("in"), tok("end")})};
            }
            default: return Pred::Lang{"seq", kSeqPrec, elems({lp(pred(d - 1)), lp(pred(d - 1))}),
                                       pieces({ssNull(), tok(";;"), ssNull()})};
        }
    }

    Type type(int d) {
        if (d <= 0) return leafType();
        switch (pick(10)) {
            case 0: return leafType();
            case 1: return Type::Tset{type(d - 1)};
            case 2: return Type::Tseq{type(d - 1)};
            case 3: return Type::Tseqp{type(d - 1)};
            case 4: {
                std::vector<Type> cs;
                for (int k = 0, n = 2 + pick(2); k < n; ++k) cs.push_back(type(d - 1));
                return Type::Tprod{List<Type>(std::move(cs))};
            }
            case 5: return Type::Tfun{type(d - 1), type(d - 1)};
            case 6: return Type::Tpfun{type(d - 1), type(d - 1)};
            case 7: return Type::Tmap{type(d - 1), type(d - 1)};
            // Takes the last two of the ten draws, so free types are twice as likely as any one of
            // the other forms. They may have no variants, and variants may have no arguments.
            default: {
                std::vector<Variant> vs;
                for (int k = 0, n = pick(3); k < n; ++k) {
                    std::vector<Type> args;
                    for (int a = 0, m = pick(3); a < m; ++a) args.push_back(type(d - 1));
                    vs.push_back(Variant{one({"leaf", "node", "c1"}), List<Type>(std::move(args))});
                }
                return Type::Tfree{one({"Tree", "T1"}), List<Variant>(std::move(vs))};
            }
        }
    }

private:
    std::mt19937 rng_;

    // Gives a value from 0 to n - 1; n must not be zero. The plain remainder is used because the
    // results of the standard distributions may differ between library implementations, while
    // those of mt19937 are fixed.
    int pick(std::size_t n) { return static_cast<int>(rng_() % n); }
    std::string one(std::initializer_list<const char*> xs) { return *(xs.begin() + pick(xs.size())); }

    Expr leafExpr() {
        // INT32_MIN has a magnitude that does not fit in 32 signed bits, so a reader that took the
        // digits first and the sign later would overflow on it.
        static const std::int32_t nums[] = {0, 1, 42, -1, -7, INT32_MAX, INT32_MIN};
        // Two of the six draws lead to numbers, to bring the extreme values up more often.
        switch (pick(6)) {
            case 0: return Expr::T{};
            case 1: return Expr::F{};
            case 2:
            case 3: return num(nums[pick(std::size(nums))]);
            case 4: return evar(one({"E", "E1"}));
            default: return var(one({"a", "b", "x", "y'", "k_1", "_u"}));
        }
    }
    Pred leafPred() {
        switch (pick(4)) {
            case 0: return Pred::TRUE{};
            case 1: return Pred::FALSE{};
            case 2: return pv(one({"P", "Q", "R"}));
            default: return obs(leafExpr());
        }
    }
    Type leafType() {
        switch (pick(7)) {
            case 0: return Type::Tarb{};
            case 1: return Type::Z{};
            case 2: return Type::B{};
            case 3: return Type::Tenv{};
            default: return Type::Tvar{one({"A", "C", "Nat"})};
        }
    }
    List<Expr> exprs(int lo, int hi, int d) {
        std::vector<Expr> xs;
        // The bounds are inclusive: for 2 and 3, pick(2) adds 0 or 1. The length is drawn once, in
        // the loop's initialiser, and not again on each turn.
        for (int k = 0, n = lo + pick(static_cast<std::size_t>(hi - lo + 1)); k < n; ++k) xs.push_back(expr(d - 1));
        return List<Expr>(std::move(xs));
    }
    List<Pred> preds(int lo, int hi, int d) {
        std::vector<Pred> ps;
        for (int k = 0, n = lo + pick(static_cast<std::size_t>(hi - lo + 1)); k < n; ++k) ps.push_back(pred(d - 1));
        return List<Pred>(std::move(ps));
    }
    // Keeps each name with a chance of two in three and preserves the order. The result may be
    // empty, which also exercises quantifiers without variables.
    Names names(std::vector<Name> pool) {
        std::vector<Name> out;
        for (const Name& n : pool)
            if (pick(3)) out.push_back(n);
        return Names(std::move(out));
    }
    QVars qvars() { return QVars{names({"x", "y"}), names({"l"})}; }
    Pred rangeOrTrue(int d) { return pick(2) ? Pred(Pred::TRUE{}) : pred(d - 1); }
    ESubst subst(int d) {
        // x is always replaced and y in about half of the cases, so the substitution is never
        // empty.
        std::vector<std::pair<Name, Expr>> vs{{"x", expr(d - 1)}};
        if (pick(2)) vs.emplace_back("y", expr(d - 1));
        return esub(vs);
    }
};

template <class Term, class Print, class Tree, class Read>
void roundTrips(unsigned seed, int count, Term&& term, Print&& print, Tree&& tree, Read&& read) {
    // A new generator per call, so the terms depend on the seed alone and not on tests that ran
    // before.
    Gen g(seed);
    int failures = 0;
    // Stops after five mismatches, since one printing error tends to show up in many terms.
    for (int k = 0; k < count && failures < 5; ++k) {
        const auto t = term(g);
        const std::string text = print(t);
        // Two independent routes meet here: the term turned directly into a tree, and the term
        // printed and then read.
        const std::string expected = showTEP(0, tree(t));
        const std::string got = read(text);
        if (got != expected) {
            ++failures;
            // The seed and the index identify the term. To get it again, the k terms before it
            // must be generated too, because they advance the same random state.
            ADD_FAILURE() << "seed " << seed << " term " << k << ": " << text << "\n  read:     " << got
                          << "\n  expected: " << expected;
        }
    }
}

TEST(PrintRead, GeneratedPredicatesReadBack) {
    for (unsigned seed : {1u, 2u, 3u})
        roundTrips(seed, 1500, [](Gen& g) { return g.pred(5); }, predText, treeP, readTerm);
}

TEST(PrintRead, GeneratedExpressionsReadBack) {
    for (unsigned seed : {11u, 12u, 13u})
        roundTrips(seed, 1500, [](Gen& g) { return g.expr(5); }, exprText, treeE, readTerm);
}

TEST(PrintRead, GeneratedTypesReadBack) {
    for (unsigned seed : {21u, 22u})
        roundTrips(seed, 1500, [](Gen& g) { return g.type(4); }, typeText, treeT, readTypeText);
    // The same types as annotations inside a term.
    roundTrips(
        23u, 1500, [](Gen& g) { return Pred(Pred::TypeOf{Type::Tarb{}, var("x"), g.type(4)}); }, predText, treeP,
        readTerm);
}

// ---- The texts that once did not read back --------------------------------------------------

TEST(PrintRead, OnceMisreadTexts) {
    // The number -1 is a literal and not the minus function applied to 1; the table relies on this
    // difference, "-1" against "- 5".
    const Expr a = var("a"), b = var("b"), x = var("x"), m = num(-1);
    const Pred X = pv("X"), F = pv("F");
    struct Case {
        Pred term;
        const char* text;
    };
    // The spaces in these texts keep tokens apart. "[ [a] ]" must not start with "[[", which opens
    // a universal closure, nor "{ {a} }" with "{{", which opens a predicate set. In "[a,[b] ]" the
    // opening bracket follows a comma and needs no space, but the two closing ones do. The space
    // in "- 5" separates the function from its operand, while "- a - b" is a difference whose left
    // side is negated.
    const Case cases[] = {
        // A negative number after a symbol character.
        {obs(Expr::Set{{m}}), "{ -1}"},
        {obs(Expr::Prod{{a, m}}), "(a, -1)"},
        {Pred::Defd{Type::Tarb{}, m}, "DEFD( -1)"},
        {pnot(obs(m)), "~ -1"},
        // Doubled brackets.
        {obs(Expr::Seq{{Expr::Seq{{a}}}}), "[ [a] ]"},
        {obs(Expr::Set{{Expr::Set{{a}}}}), "{ {a} }"},
        {obs(Expr::Seq{{a, Expr::Seq{{b}}}}), "[a,[b] ]"},
        {obs(Expr::Seq{{Expr::Esub{x, esub({{"y", num(1)}})}}}), "[x[ 1//y ] ]"},
        // A type annotation inside a term.
        {Pred::TypeOf{Type::Z{}, x, Type::Tseq{Type::Tarb{}}}, "x|:?*:|"},
        {Pred::TypeOf{Type::Z{}, x, Type::Tfun{Type::Tarb{}, Type::Tseqp{Type::Tarb{}}}}, "x|:? -> ?+:|"},
        // An application of an operator form.
        {obs(app("f", bin("^", 300, a, b))), "f (a ^ b)"},
        {Pred::Papp{F, pnot(X)}, "F (~X)"},
        // Unary minus: at the start, after a symbol, inside brackets, nested,
        // as an operand; and the function "neg", which "-x" reads as.
        {obs(app("-", bin("+", 250, a, b))), "- (a + b)"},
        {obs(app("-", num(5))), "- 5"},
        {obs(app("-", m)), "- -1"},
        {obs(app("-", app("-", x))), "- ( - x)"},
        {obs(app("f", app("-", x))), "f ( - x)"},
        {obs(Expr::Seq{{app("-", x)}}), "[ - x]"},
        {pnot(obs(app("-", x))), "~( - x)"},
        {obs(bin("+", 250, a, app("-", a))), "a + - a"},
        {obs(bin("-", 250, app("-", a), b)), "- a - b"},
        {obs(bin("^", 300, app("-", a), b)), "( - a) ^ b"},
        {obs(app("neg", x)), "neg x"},
        {obs(app("neg", app("-", x))), "neg ( - x)"},
    };
    for (const Case& c : cases) {
        const std::string text = predText(c.term);
        // Pins the exact spelling as well as the reading. The generated tests would accept any
        // text that reads back, including one with needless spaces or parentheses.
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(readTerm(text), showTEP(0, treeP(c.term))) << text;
    }
}

}  // namespace
}  // namespace pel
