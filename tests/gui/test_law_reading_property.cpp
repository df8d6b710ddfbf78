// Property check of the theory readers: each law of a theory read from a
// text or a LaTeX document means, in the finite models
// (tests/support/gui/PropertyModel.h), what its printed form says. The
// printed form is read back through the text reader over the same stack and
// the two compared. A name the models give no sort, standing alone where a
// predicate stands, is renamed to a boolean observation in both, so that a
// law reading a defined predicate's name as an observation (a boolean
// meta-variable that matches any atomic predicate) shows against the
// predicate its printed form names.
//
// Read: every built-in theory's text export over the theories below it,
// and LaTeX documents: the reader's fixture and documents whose laws name
// predicates that the document, or a theory below, defines. (A LaTeX
// export is written for reading by people; the LaTeX reader takes the
// documents people write in its own notation, not the export.)
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LaTeXReading.h"
#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"
#include "core/Walk.h"
#include "support/TestFiles.h"
#include "syntax/Print.h"
#include "tests/support/gui/PropertyModel.h"
#include "theories/DocTextParser.h"
#include "theories/TextParsers.h"
#include "theories/Theory2Txt.h"

namespace pel {
namespace {

using namespace property;

// A theory as built in, the theories below it and what its laws mean.
struct BuiltIn {
    Theory top;
    TheoryStack below;
    StackMeaning meaning;
    std::vector<Name> dependable;
};

std::vector<BuiltIn> builtIns() {
    const Theory logic = logicProofContext();
    const Theory root = rootTheory();
    StackMeaning logical;
    logical.universe = makeUniverse(2, 1, 1, true);
    StackMeaning math;
    math.universe = makeUniverse(3, 2, 5);
    const std::vector<Name> mathNames{"b", "x", "y", "n", "s", "xs", "e1"};
    std::vector<BuiltIn> out{
        {logic, TheoryStack{root}, logical, {"x", "y", "e"}},
        {theoryEquality(), TheoryStack{logic, root}, math, mathNames},
        {theoryArithmetic(), TheoryStack{theoryEquality(), logic, root}, math, mathNames},
        {theorySets(), TheoryStack{theoryArithmetic(), theoryEquality(), logic, root}, math, mathNames},
        {theoryLists(), TheoryStack{theorySets(), theoryArithmetic(), theoryEquality(), logic, root}, math, mathNames},
    };
    StackMeaning utp;
    utp.universe = makeUniverse(2, 1, 3);
    utp.alphabet = {"b", "c", "ok"};
    out.push_back({utpProofContext(), TheoryStack{logic, root}, utp, {"b", "c", "ok", "b'", "c'", "ok'", "x"}});
    StackMeaning xyz;
    xyz.universe = makeUniverse(2, 1, 3);
    xyz.alphabet = {"ok", "x", "y", "z"};
    out.push_back({xyzProofContext(), TheoryStack{logic, root}, xyz, {"ok", "x", "y", "ok'", "x'", "y'"}});
    StackMeaning r;
    r.universe = makeUniverse(2, 1, 3);
    r.alphabet = {"ok", "wait", "state", "tr", "ref"};
    const TheoryStack belowR{utpProofContext(), theoryLists(),    theorySets(), theoryArithmetic(),
                             theoryEquality(),  logic,            root};
    const std::vector<Name> rNames{"ok", "wait", "tr", "ref", "ok'", "wait'", "tr'", "ref'"};
    out.push_back({rProofContext(), belowR, r, rNames});
    std::vector<Theory> belowAlg{rProofContext()};
    belowAlg.insert(belowAlg.end(), belowR.begin(), belowR.end());
    out.push_back({rAlgAxProofContext(), TheoryStack(std::move(belowAlg)), r, rNames});
    return out;
}

// A theory as one of the readers gave it, over the theories below it.
struct Reading {
    std::string what;
    TheoryStack stack;  // the theory read, on top
    StackMeaning meaning;
    std::vector<Name> dependable;
};

TheoryStack onTop(const Theory& t, const TheoryStack& below) {
    std::vector<Theory> s{t};
    s.insert(s.end(), below.begin(), below.end());
    return TheoryStack(std::move(s));
}

// Lone observations of no sort renamed, in both terms alike, to booleans.
struct Unsorted {
    const Universe& u;
    std::map<Name, Name> renamed;
    std::vector<Name> bound;

    Pred operator()(const Pred& p) {
        return byForm(
            p,
            [&](const Pred::Obs& o) -> Pred {
                const auto* v = o.e.get<Expr::Var>();
                if (!v || u.sortOf(v->name) != Sort::None ||
                    std::find(bound.begin(), bound.end(), v->name) != bound.end())
                    return mapChildren(p, *this);
                auto it = renamed.try_emplace(v->name, "b" + std::to_string(900 + renamed.size())).first;
                return Pred::Obs{o.ty, Expr::Var{it->second}};
            },
            [&]<BindsQVars N>(const N& q) { return under(p, q.qs); },
            [&](const auto&) { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) {
        return byForm(
            e, [&]<BindsQVars N>(const N& q) { return under(e, q.qs); },
            [&](const auto&) { return mapChildren(e, *this); });
    }
    template <class Sort>
    Sort under(const Sort& t, const QVars& qs) {
        const std::size_t mark = bound.size();
        bound.insert(bound.end(), qs.vars.begin(), qs.vars.end());
        Sort out = mapChildren(t, *this);
        bound.resize(mark);
        return out;
    }
};

struct PvarNames {
    std::set<Name> found;
    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Pvar& x) { found.insert(x.name); },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) { eachChild(e, *this); }
};

struct Tally {
    int same = 0, unread = 0, other = 0;
    std::vector<std::string> faults;
};

// Each law of the reading against its printed form read back.
void checkLaws(const Reading& rd, Rand& r, Tally& t) {
    const Theory& top = rd.stack.front();
    const List<Trie<Pred>> defs = envPreds(rd.stack);
    for (const auto& [name, law] : top.laws) {
        const std::string printed = predText(law.first);
        const Conv<Pred> back = predTextParser(rd.stack, "law", printed);
        if (convFailed(back)) {
            ++t.unread;
            continue;
        }
        Unsorted ren{rd.meaning.universe, {}, {}};
        const Pred a = ren(law.first);
        const Pred b = ren(convVal(back));
        PvarNames pv;
        pv(a);
        pv(b);
        const std::vector<Name> relations(pv.found.begin(), pv.found.end());
        std::vector<Model> models;
        for (int k = 0; k < 3; ++k) models.push_back(randomModel(r, relations, rd.dependable, law.second, 3));
        const Comparison c = compare(r, rd.meaning, models, Meant{a, defs}, Meant{b, defs}, 256, 48);
        switch (c.verdict) {
            case Verdict::Same: ++t.same; break;
            case Verdict::Differ:
                t.faults.push_back(rd.what + " law " + name + " does not mean what it prints, " + printed + " (" +
                                   describe(c.counter) + ")");
                break;
            case Verdict::Undefined:
            case Verdict::Unknown: ++t.other; break;
        }
    }
}

std::string faultText(const Tally& t) {
    std::string s;
    for (const std::string& f : t.faults) s += f + "\n";
    return s;
}

TEST(LawReadingProperty, BuiltInTheoriesReadFromText) {
    Rand r(55);
    Tally text;
    for (const BuiltIn& b : builtIns()) {
        const Conv<Theory> t = theoryTextParser(b.below, b.top.thryName, theory2txt(b.below, b.top));
        ASSERT_FALSE(convFailed(t)) << b.top.thryName << ": " << convMsg(t);
        checkLaws(Reading{b.top.thryName, onTop(convVal(t), b.below), b.meaning, b.dependable}, r, text);
    }
    EXPECT_TRUE(text.faults.empty()) << faultText(text);
    EXPECT_GT(text.same, 250);
}

// The reader's fixture, and documents whose laws name the predicates the
// document, or R below it, defines; a name bound by the law stays an
// observation.
TEST(LawReadingProperty, LaTeXLawsNamingDefinedPredicates) {
    const Theory logic = logicProofContext();
    StackMeaning logical;
    logical.universe = makeUniverse(2, 1, 1, true);
    const BuiltIn r = builtIns()[7];
    const std::string fixture =
        readTestFile(std::string(PELMORA_TEST_DATA_DIR) + "/latex/fixture.utp").value_or("");
    ASSERT_FALSE(fixture.empty());
    struct Doc {
        const char* text;
        TheoryStack below;
        StackMeaning meaning;
        std::vector<Name> dependable;
    };
    const std::vector<Doc> docs{
        {"\\begin{preds}\nD \\defs true \\\\ E \\defs D\n\\end{preds}\n"
         "\\begin{laws}\n\\propname{D-def} \\names D \\iff true \\\\ \\propname{E-def} \\names E \\iff D \\\\\n"
         "\\propname{bound} \\names (\\exists D @ D) \\iff true \\\\ \\propname{open} \\names G \\lor \\lnot G\n"
         "\\end{laws}\n",
         TheoryStack{logic, rootTheory()}, logical, {"x", "y"}},
        {fixture.c_str(), TheoryStack{theoryArithmetic(), theoryEquality(), logic, rootTheory()},
         builtIns()[2].meaning, builtIns()[2].dependable},
        {"\\begin{laws}\n\\propname{grow-div} \\names GROW \\land DIV \\iff DIV \\\\\n"
         "\\propname{div} \\names DIV \\implies GROW\n\\end{laws}\n",
         onTop(r.top, r.below), r.meaning, r.dependable},
    };
    Rand rand(55);
    Tally t;
    for (const Doc& d : docs) {
        const auto l = testing::readLaTeXTheory(d.below, d.text);
        ASSERT_TRUE(std::holds_alternative<Theory>(l)) << std::get<std::string>(l);
        checkLaws(Reading{"document", onTop(std::get<Theory>(l), d.below), d.meaning, d.dependable}, rand, t);
    }
    EXPECT_TRUE(t.faults.empty()) << faultText(t);
    std::cout << t.same << " same, " << t.other << " not compared, " << t.unread << " unread" << std::endl;
    EXPECT_EQ(t.same, 8);
}

}  // namespace
}  // namespace pel
