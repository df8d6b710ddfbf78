// The Z grammar's input and results: the token input of one reading, the
// parse results over it, and the short names the grammar's sources use for
// the parser library's types (latex/read/EParseLib.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "latex/read/EParseLib.h"
#include "latex/read/LaTeXLexer.h"
#include "latex/read/ZSyntax.h"

namespace pel {

using ZIn = ParseInput<LexToken>;
template <class R>
using ZPR = ParseResult<R>;
using ZParas = List<ZPara>;

namespace zparse {

using V = LexToken;
using T = LexToken;
using Msg = std::shared_ptr<const std::string>;
template <class R>
using P = EParser<V, R>;
template <class A>
using Fn2 = std::function<A(const A&, const A&)>;

}  // namespace zparse

}  // namespace pel
