/*
 * Builds the document of one proof, passes it through a list of transforms and renders it as
 * LaTeX. pprint_proof gathers the name, the goal, the hypotheses and the plan into one list of
 * parts; toISeq_Strat walks the plan and opens a display per section, whose steps go down through
 * toISeq_proofstep, toISeq_just and toISeq_infer. The builders leave rule, law and variable names
 * raw under annotations for the transforms to work on, so their output is not final text until
 * doTransforms has run.
 */
#include "latex/export/PrettyProof.h"

#include "core/LargeStack.h"
#include "latex/export/LaTeXEscapes.h"
#include "latex/export/PrettyBreak.h"
#include "latex/export/PrettyEscape.h"
#include "latex/export/PrettyFormat.h"
#include "latex/export/PrettyPred.h"
#include "latex/export/PrettyRender.h"
#include "latex/export/PrettyText.h"
#include "latex/export/PrettyTheory.h"
#include "theories/Printing.h"

namespace pel {

namespace {

ISeq tok(PrettyKind k) { return ISeq::ITok{k}; }
ISeq word(std::string s) { return ISeq::IString{std::move(s)}; }
ISeq tagged(Annote a, ISeq d) { return ISeq::IAnnote{Annotes{a}, std::move(d)}; }

PrettyKind relToken(ProofRel r) {
    switch (r) {
        case ProofRel::IMP: return P_PR_IMP;
        case ProofRel::EQV: return P_PR_EQV;
        case ProofRel::PMI: return P_PR_PMI;
    }
    fatal("toISeq_prfRel: unknown relation");
}

void append(std::vector<ISeq>& out, const ISeqs& xs) { out.insert(out.end(), xs.begin(), xs.end()); }

// begProofEnv, the section, endProofEnv.
void display(std::vector<ISeq>& out, const PrintContext& ctx, const ProofSection& s) {
    out.push_back(ISeq::INewLn{});
    // The name must equal the one given to P_END below, since LaTeX rejects an environment closed
    // under another name.
    out.push_back(ISeq::ITok{PrettyToken(P_BEGIN, "ppproof")});
    append(out, toISeq_ProofSec(ctx, s));
    out.push_back(ISeq::INewLn{});
    out.push_back(ISeq::ITok{PrettyToken(P_END, "ppproof")});
}

}  // namespace

ISeq toISeq_prfRel(ProofRel r) { return tok(relToken(r)); }

ISeqs proofMark(bool done) {
    if (done) return ISeqs{ISeq::INewLn{}, tok(P_QED)};
    return ISeqs{ISeq::INil{}};
}

ISeq toISeq_infer(const PrintContext& ctx, const Inference& i) {
    // Here the $ opens math before \alpha; in WITNESS it comes after the word, so the substitution
    // alone is math. Each opening $ needs the closing word at the end.
    if (const auto* a = std::get_if<Inference::AlphaSubs>(&i.alt))
        return ISeq::IConcat{ISeqs{word("$\\alpha-SUB"), toISeq_esubs(ctx, kOutermost, a->sub), word("$")}};
    if (const auto* w = std::get_if<Inference::Witness>(&i.alt))
        return ISeq::IConcat{ISeqs{word("WITNESS$"), toISeq_esubs(ctx, kOutermost, w->sub), word("$")}};
    if (const auto* s = std::get_if<Inference::ISplit>(&i.alt)) {
        std::vector<ISeq> nums;
        for (const std::int32_t n : s->at) {
            // nums is empty just before the first number, so commas fall between neighbours: 1 and
            // 3 give ISPLIT\{1,3\}. The braces are escaped to print as characters instead of
            // grouping.
            if (!nums.empty()) nums.push_back(word(","));
            nums.push_back(word(std::to_string(n)));
        }
        return ISeq::IConcat{ISeqs{word("ISPLIT\\{"), ISeq::IConcat{ISeqs(std::move(nums))}, word("\\}")}};
    }
    // Left unescaped: the rule-name steps of pprint_proof do the escaping later, and doing it here
    // as well would apply it twice.
    return tagged(Annote::AInfRul, word(textOf(i)));
}

ISeq toISeq_just(const PrintContext& ctx, const Justification& j) {
    std::vector<ISeq> path;
    if (j.path.empty()) {
        path.push_back(ISeq::INil{});
    } else {
        path.push_back(tok(P_AT));
        // A path of 1 and 2 prints as P_AT, 1, P_POINT, 2.
        for (std::size_t k = 0; k < j.path.size(); ++k) {
            if (k > 0) path.push_back(tok(P_POINT));
            path.push_back(ISeq::INum{j.path[k]});
        }
    }
    const ISeq body = ISeq::IConcat{ISeqs{toISeq_infer(ctx, j.inf), tagged(Annote::AFPath, ISeq::IConcat{ISeqs(std::move(path))})}};
    // The relation's text and the brace form one word, so rule and path become the argument of the
    // LaTeX command. The bindings follow after the closing brace.
    const ISeq justified = ISeq::IConcat{ISeqs{word(tokenToString(relToken(j.rel)) + "{"), body, word("}")}};
    return ISeq::IConcat{ISeqs{justified, toISeq_bindingTop(ctx, j.binds)}};
}

ISeq toISeq_proofstep(const PrintContext& ctx, const ProofStep& s) {
    // A step prints the predicate it starts from, not the one it leads to; what follows it is the
    // next step's predicate or, after the last step, the section's pred.
    return tagged(Annote::AJstPrd,
                  ISeq::IConcat{ISeqs{tagged(Annote::APred, toISeq_pred(ctx, kOutermost, s.before)), ISeq::INewLn{},
                                      tagged(Annote::AJust, toISeq_just(ctx, s.just))}});
}

ISeq toISeq_arg(const PrintContext& ctx, const Argument& a) {
    if (const auto* j = std::get_if<Argument::Justify>(&a.alt)) return toISeq_proofstep(ctx, j->step);
    // A case split has no LaTeX form: its debug text, made safe for the display.
    return word("Non-supported argument type " + escapeMath(textOf(a)));
}

ISeqs toISeq_ProofSec(const PrintContext& ctx, const ProofSection& s) {
    std::vector<ISeq> out;
    // Runs from the back, where the oldest step is. The test reads k before the decrement, so the
    // body sees 2, 1, 0 for three arguments and is not entered for none.
    for (std::size_t k = s.args.size(); k-- > 0;) out.push_back(toISeq_arg(ctx, s.args[k]));
    out.push_back(ISeq::IPNewLn{});
    out.push_back(tagged(Annote::APred, toISeq_pred(ctx, kOutermost, s.pred)));
    return ISeqs(std::move(out));
}

ISeqs toISeq_Strat(const PrintContext& ctx, const Strategy& strategy, bool done) {
    std::vector<ISeq> out;
    const Strategy* s = &strategy;
    // A chain of assumptions, walked in a loop.
    while (const auto* a = std::get_if<Strategy::Assume>(&s->alt)) {
        out.push_back(tok(P_ASSUME));
        out.push_back(ISeq::INewLn{});
        out.push_back(word("then "));
        s = &a->strategy();
    }
    auto phrase = [&](PrettyKind k, const ProofSection& sect) {
        out.push_back(tok(k));
        display(out, ctx, sect);
        append(out, proofMark(done));
    };
    std::visit(
        [&](const auto& x) {
            using A = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<A, Strategy::NoStrategy>) {
                // There is no section to show, and no proof mark is added whatever done says.
                out.push_back(word("No Strategy"));
            } else if constexpr (std::is_same_v<A, Strategy::Reduce>) {
                phrase(P_REDUCE, x.sect);
            } else if constexpr (std::is_same_v<A, Strategy::Lhs2Rhs>) {
                phrase(P_LHS2RHS, x.sect);
            } else if constexpr (std::is_same_v<A, Strategy::Rhs2Lhs>) {
                phrase(P_RHS2LHS, x.sect);
            } else if constexpr (std::is_same_v<A, Strategy::RedBoth>) {
                out.push_back(tok(P_REDUCE_2));
                out.push_back(ISeq::INewLn{});
                // The text starts with a LaTeX line break. Both halves belong to one proof, so the
                // mark comes once, after the second display.
                out.push_back(word("\\\\Reduce LHS:"));
                display(out, ctx, x.left);
                out.push_back(ISeq::INewLn{});
                out.push_back(word("\\\\Reduce RHS:"));
                display(out, ctx, x.right);
                append(out, proofMark(done));
            } else if constexpr (std::is_same_v<A, Strategy::LawReduce>) {
                out.push_back(tok(P_LAWRED));
                // The law's name has to stand between the phrase and the display, so the phrase
                // helper does not fit here.
                out.push_back(tagged(Annote::AName, word(x.law)));
                display(out, ctx, x.sect);
                append(out, proofMark(done));
            } else {
                // The loop above has consumed the Assume layers, so none arrives here. A new
                // alternative of Strategy fails to compile until it gets a branch.
                static_assert(std::is_same_v<A, Strategy::Assume>);
            }
        },
        s->alt);
    return ISeqs(std::move(out));
}

std::string pprint_proof(const List<LawTable>& hyps, const List<Trie<Precs>>& precs, const LaTeXLayout& layout,
                         const Proof& proof) {
    std::string out;
    runOnLargeStack([&] {
        const PrintContext ctx = printContext(precs, layout);
        std::vector<ISeq> parts{tagged(Annote::AInfRul, ISeq::ITok{PrettyToken(P_PROOFNAME, proof.pname)}),
                                ISeq::INewLn{},
                                ISeq::ITok{PrettyToken(P_BEGIN, "ppproof")},
                                tagged(Annote::APred, toISeq_pred(ctx, kOutermost, proof.goal)),
                                ISeq::INewLn{},
                                ISeq::ITok{PrettyToken(P_END, "ppproof")},
                                ISeq::INewLn{}};
        append(parts, toISeq_Hyps(precs, layout, hyps));
        append(parts, toISeq_Strat(ctx, proof.plan, proof.done));
        // The lambdas fix the extra arguments so that each entry takes a document alone. topSplit
        // comes last and so works on names already in their final form.
        const Transforms ts{
            sortAnnotations,
            cleanNil,
            [&](const ISeq& d) { return filterMatchBindings(layout, hasBinding, d); },
            renderRuleSymbols(layout, hasInfRule, RuleEscaping::Pending),
            [](const ISeq& d) { return escapeRuleNames(hasInfRule, d); },
            [](const ISeq& d) { return renderDecoration(hasVar, d); },
            [](const ISeq& d) { return formatNames(hasName, d); },
            [](const ISeq& d) { return formatPredTform(hasPApp, d); },
            [&](const ISeq& d) { return topSplit(initState(layout), d); },
        };
        out = iDisplay(doTransforms(ts, iConcat(std::move(parts))));
    });
    return out;
}

}  // namespace pel
