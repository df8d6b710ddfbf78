// Small builders of layout documents for the LaTeX printer tests; documents
// are compared through their constructor forms, so a failure shows both.
#pragma once

#include <initializer_list>
#include <string>

#include "latex/export/LaTeXPretty.h"

namespace pel::ptest {

inline ISeq S(std::string s) { return ISeq::IString{std::move(s)}; }
inline ISeq T(PrettyKind k) { return ISeq::ITok{k}; }
inline ISeq C(std::initializer_list<ISeq> xs) { return ISeq::IConcat{ISeqs(xs)}; }
inline ISeq A(std::initializer_list<Annote> as, ISeq d) { return ISeq::IAnnote{Annotes(as), std::move(d)}; }
inline ISeq Nil() { return ISeq::INil{}; }
inline ISeq V(std::string s) { return A({Annote::AVar}, S(std::move(s))); }

}  // namespace pel::ptest

#define EXPECT_DOC(a, b) EXPECT_EQ(::pel::dshowISeq(a), ::pel::dshowISeq(b))
