// GoogleTest printers for the values of the term model: a failing check shows
// the text form of a term (⟨a /\ b⟩) rather than its bytes.
//
// Every test source sees these declarations: the build force-includes this
// header (tests/CMakeLists.txt), so each printer is chosen the same way in
// every translation unit. Lists print element by element through them. (The
// parse trees of the reader have their printer in tests/syntax/test_read_util.h.)
#pragma once

#include <ostream>

#include "core/Datatypes.h"

namespace pel {

void PrintTo(const Pred& p, std::ostream* os);
void PrintTo(const Expr& e, std::ostream* os);
void PrintTo(const Type& t, std::ostream* os);
void PrintTo(const LElem& e, std::ostream* os);
void PrintTo(const SynSpec& s, std::ostream* os);
void PrintTo(const SideCond& sc, std::ostream* os);
void PrintTo(const QVars& qs, std::ostream* os);
void PrintTo(const ESubst& s, std::ostream* os);
void PrintTo(const PSubst& s, std::ostream* os);
void PrintTo(const FocusCtxt& c, std::ostream* os);
void PrintTo(const PAncestor& a, std::ostream* os);
void PrintTo(const EAncestor& a, std::ostream* os);
void PrintTo(const Variant& v, std::ostream* os);
void PrintTo(const LangSpec& spec, std::ostream* os);

}  // namespace pel
