// Entry texts of a match listing with the printed terms shared.
//
// The matches of one listing bind the same few subterms of the focus over
// and over (a whole operand, its halves), and printing a large bound term
// is what an entry costs. TermTexts prints each term node once and hands
// out its text for every later table that binds the very same node; the
// texts are exactly those of showMatchEntry (engine/MatchTypes.h).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/MatchTypes.h"

namespace pel {

class TermTexts {
public:
    const std::string& pred(const Pred& p);
    const std::string& expr(const Expr& e);

private:
    // Keyed by node; each entry holds its node, so no other node can come
    // to live at that address while the entry is here.
    std::unordered_map<const void*, std::pair<Pred, std::string>> preds_;
    std::unordered_map<const void*, std::pair<Expr, std::string>> exprs_;
};

// showMatchEntry's text, the bound terms printed through texts.
std::string showMatchEntry(std::int64_t n, const RankedMatch& m, TermTexts& texts);

}  // namespace pel
