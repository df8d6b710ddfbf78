// Transforms over finished layout documents: the traversals that carry a
// rewrite of one node to every tagged place whose annotation list passes a
// test, the tests the printers use, the clean-up transforms and the runner
// doTransforms (the standard list pepost is in latex/export/PrettyFormat.h).
//
// Shapes of documents:
//   branch       IAnnote tags over an IConcat
//   tagged leaf  IAnnote tags over anything else (a word, a token, INil,
//                another IAnnote, ...)
//   plain node   INil, INewLn, IPNewLn, Indent, INum, IString, ITok
//
//     cLeafMap(hasVar, renderVarDecor, d)   renders every variable leaf of d
//
// Every transform returns a new document; the argument is unchanged. The
// walks recurse once per level of the document (the entry points of the
// printers run them on a large stack).
#pragma once

#include <functional>
#include <vector>

#include "latex/export/LaTeXPretty.h"

namespace pel {

using AnnoteTest = std::function<bool(const Annotes&)>;
using ISeqTest = std::function<bool(const ISeq&)>;
using Rewrite = std::function<ISeq(const ISeq&)>;   // one node
using Transform = std::function<ISeq(const ISeq&)>;  // a whole document
using Transforms = std::vector<Transform>;

// ---- Tests on annotation lists (true when the list holds one of the tags) ----
bool hasName(const Annotes& as);     // AName or APVar
bool hasPApp(const Annotes& as);     // APApp
bool hasInfRule(const Annotes& as);  // AInfRul
bool hasVar(const Annotes& as);      // AVar
bool hasBinding(const Annotes& as);  // ABinds

// ---- Traversals ------------------------------------------------------------------
// The rewrite applied to the body of every tagged leaf whose tags pass the
// test (its result not visited again); a failing leaf's body is searched on.
ISeq cLeafMap(const AnnoteTest& p, const Rewrite& f, const ISeq& d);
// Every passing branch rewritten, outermost first; the parts of the result
// (when it is a concatenation or a branch) are visited afterwards.
ISeq cBranchMapTD(const AnnoteTest& p, const Rewrite& f, const ISeq& d);
// Every passing branch rewritten, innermost first.
ISeq cBranchMapBU(const AnnoteTest& p, const Rewrite& f, const ISeq& d);
// Every plain node and every whole tagged leaf passing the document test
// rewritten; branches are entered, tagged leaves are not.
ISeq gLeafMap(const ISeqTest& q, const Rewrite& f, const ISeq& d);

// ---- Clean-up transforms -------------------------------------------------------
// Drops the INil parts and the annotated INil parts of every concatenation
// (tested before their own cleaning).
ISeq cleanNil(const ISeq& d);
// Every annotation list sorted (stable, repeats kept).
ISeq sortAnnotations(const ISeq& d);
// Directly nested annotation nodes over a non-concatenation merged into one.
ISeq mergeAnnotations(const ISeq& d);
ISeq stripAllAnnotations(const ISeq& d);
// Unless the layout wants bindings, every branch passing the test becomes INil.
ISeq filterMatchBindings(const LaTeXLayout& layout, const AnnoteTest& p, const ISeq& d);
Transform gLeafFilter(const ISeqTest& q);
Transform cleafFilter(const AnnoteTest& p);

// The transforms applied in order; the document itself for none.
ISeq doTransforms(const Transforms& ts, const ISeq& d);

// ---- Small queries (the top node only) -------------------------------------------
bool isAnnotatedNil(const ISeq& d);
bool isAppend(const ISeq& d);
bool isIString(const ISeq& d);
bool isAnnotatedAppend(const ISeq& d);
ISeqs unpackAppend(const ISeq& d);
ISeq getAnnotatedISeq(const ISeq& d);
Annotes getAnnotations(const ISeq& d);

// The elements in order, every repetition of an earlier one removed.
template <class T>
std::vector<T> stripDup(const std::vector<T>& xs) {
    std::vector<T> out;
    for (const T& x : xs) {
        bool seen = false;
        for (const T& y : out)
            if (y == x) {
                seen = true;
                break;
            }
        if (!seen) out.push_back(x);
    }
    return out;
}

}  // namespace pel
