// Well-formedness checks of the term model: the syntax pieces of a language
// construct against its elements, the members of a repeated-element list,
// and the quantifier lists inside a term.
#pragma once

#include <utility>

#include "core/Datatypes.h"

namespace pel {

// checkLang of the construct's elements and pieces.
bool checkLangSpec(const LangSpec& spec);

// True when the pieces fit the elements: with no elements, exactly one
// SSTok; otherwise a plain piece (SSNull or SSTok) before every element, an
// SSSep right after the plain piece before each list element (LList,
// LCount), and one closing plain piece.
bool checkLang(const List<LElem>& elems, const List<SynSpec>& pieces);

// True when the list is empty, or its first member is not an LList and every
// further member is a simple element (LVar, LType, LExpr, LPred) of the
// first member's kind.
bool checkLList(const List<LElem>& elems);

// (verdict, (clashing names, repeated names)), both lists empty when the
// verdict is true. Reported:
// names repeated within one quantifier list or one Esub substitution, and
// ordinary-variable names that are also used as list-variable names
// anywhere in the term. Quantifiers over Forall, Exists, Exists1, Setc,
// Seqc and The are examined (through Obs and Cond); the names of Eabs, the
// second-order binders, the substitutions of Sub and Psub, the expressions
// of Defd and TypeOf, Lang elements and the error and focus forms are not.
using QVarsCheck = std::pair<bool, std::pair<Names, Names>>;
QVarsCheck checkPredQVars(const Pred& p);
// checkPredQVars of Obs(Tarb, e).
QVarsCheck checkExprQVars(const Expr& e);

// A repair of the quantifier lists that does not exist: a fatal stop,
// "fixPredQVars NYI".
[[noreturn]] Pred fixPredQVars(const Pred& p);

}  // namespace pel
