// Derived forms of the parser library: repetition, separated lists,
// operator chains, alternatives from a table, bracketing and the
// character-level helpers. Included by latex/read/EParseLib.h.
//
// many, many1, sepby1, chainl1 and chainr1 give exactly the parses, flags
// and best errors of their recursive definitions
//
//     many p      = many1 p +++ succeed []
//     many1 p     = p >>= \x -> many p >>= \xs -> succeed (x:xs)
//     chainl1 p o = p >>= rest,  rest x = (o >>= \f -> p >>= \y -> rest (f x y)) +++ succeed x
//     chainr1 p o = p >>= \x -> (o >>= \f -> chainr1 p o >>= \y -> succeed (f x y)) +++ succeed x
//
// but run as loops: they walk forward while every step has exactly one
// parse, then fold the recorded flags and errors back from the last step,
// so a list of 100,000 items costs no stack. A step with several parses is
// evaluated by the definition itself (whose recursive call is the loop
// again). A repeated parser that succeeds without reading would repeat
// forever: a fatal stop.
//
// Defined in latex/read/EParseLib.cpp.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pel {

namespace eparse_detail {

// Builds a result without parses, so only the flag and the error count. The loops below pass it to
// orSucceed when the step that ended the loop failed without a cut, and use it as it is when that
// step had passed one.
template <class R>
ParseResult<R> failed(bool cut, ErrorPoint e) {
    ParseResult<R> r;
    r.seencut = cut;
    r.besterror = std::move(e);
    return r;
}

// Puts e in front of what x already holds. The folds run from the last step back to the first, so
// prefixing at each step leaves the errors in reading order.
template <class R>
void prefixErrors(ParseItem<R>& x, const ParseErrors& e) {
    if (!e.empty()) x.errors.insert(x.errors.begin(), e.begin(), e.end());
}

// s +++ succeed v, where s is a result already computed at i.
template <class R>
ParseResult<R> orSucceed(ParseResult<R> s, R v, TokenIndex i) {
    // Same outcome as orElse with succeed as its second parser: one parse at most, and a cut
    // blocks the alternative even when s has no parse. A success adds neither flag nor error, so
    // those of s stay untouched.
    if (s.parses.size() > 1) s.parses.resize(1);
    if (s.seencut) return s;
    if (s.parses.empty()) s.parses.push_back(ParseItem<R>{std::move(v), {}, i});
    return s;
}

// What a fold needs from a step with one parse once its value has been moved away: flag, best
// error and recorded errors.
struct Step {
    bool cut = false;
    ErrorPoint error;
    ParseErrors errors;
};

template <class V, class R>
Step stepOf(const ParseResult<R>& r) {
    Step s{r.seencut, r.besterror, {}};
    if (!r.parses.empty()) s.errors = r.parses.front().errors;
    return s;
}

}  // namespace eparse_detail

template <class V, class A>
EParser<V, std::vector<A>> many(EParser<V, A> p);

// Collects values going forward and one Step for each, until p gives no parse or several. What
// happens there becomes the tail, and the fold then adds the recorded steps to it as nested binds
// would have done.
template <class V, class A>
ParseResult<std::vector<A>> manyAt(const EParser<V, A>& p, const ParseInput<V>& in, TokenIndex i) {
    using L = std::vector<A>;
    using namespace eparse_detail;
    std::vector<Step> steps;
    L values;
    TokenIndex pos = i;
    ParseResult<L> tail;
    for (;;) {
        ParseResult<A> r = p.run(in, pos);
        // Several parses mean the continuation must be tried on each, which the loop cannot do.
        // The definition takes over at pos and runs p there again, which is harmless because
        // parsers are pure; the steps already recorded are still folded in below.
        if (r.parses.size() > 1) {
            EParser<V, L> rest = many(p);
            EParser<V, L> many1 = bind(p, [rest](const A& x) {
                return bind(rest, [x](const L& xs) {
                    L all{x};
                    all.insert(all.end(), xs.begin(), xs.end());
                    return succeed<V, L>(std::move(all));
                });
            });
            tail = orElse(many1, succeed<V, L>(L{})).run(in, pos);
            break;
        }
        // The normal end of the list: an empty tail at pos, keeping the error that stopped it. If
        // p failed after a cut, the tail has no parse and the whole list fails, including the
        // values already collected.
        if (r.parses.empty()) {
            tail = r.seencut ? failed<L>(true, r.besterror) : orSucceed(failed<L>(false, r.besterror), L{}, pos);
            break;
        }
        if (r.parses.front().rest == pos) fatal("many: the repeated parser read nothing");
        steps.push_back(stepOf<V>(r));
        values.push_back(std::move(r.parses.front().value));
        pos = r.parses.front().rest;
    }
    // The earlier step's error is passed as the current best, so at the same token the later one
    // wins, as in bind. No orSucceed is needed here: a tail without a parse always carries a cut,
    // which would block the empty list at each level anyway.
    for (std::size_t k = steps.size(); k-- > 0;) {
        tail.seencut = tail.seencut || steps[k].cut;
        tail.besterror = betterError(in, steps[k].error, tail.besterror);
        for (ParseItem<L>& x : tail.parses) prefixErrors(x, steps[k].errors);
    }
    // The tail has at most one parse. Its items follow the collected ones: values [a, b] and a
    // tail of [c] give [a, b, c].
    if (!tail.parses.empty() && !values.empty()) {
        L& xs = tail.parses.front().value;
        values.insert(values.end(), std::make_move_iterator(xs.begin()), std::make_move_iterator(xs.end()));
        xs = std::move(values);
    }
    return tail;
}

// The loop starts only when the parser is run, so manyAt can build many(p) again without endless
// construction.
template <class V, class A>
EParser<V, std::vector<A>> many(EParser<V, A> p) {
    return EParser<V, std::vector<A>>(
        [p = std::move(p)](const ParseInput<V>& in, TokenIndex i) { return manyAt(p, in, i); });
}

template <class V, class A>
EParser<V, std::vector<A>> many1(EParser<V, A> p) {
    using L = std::vector<A>;
    EParser<V, L> rest = many(p);
    return bind(std::move(p), [rest](const A& x) {
        return bind(rest, [x](const L& xs) {
            L all{x};
            all.insert(all.end(), xs.begin(), xs.end());
            return succeed<V, L>(std::move(all));
        });
    });
}

// One repetition is a separator followed by an item, and it succeeds only as a whole. On "a,b,"
// the last comma finds no item, so the list is [a, b] and that comma stays unread, unless a cut
// was passed after it. The separators' values are dropped.
template <class V, class A, class S>
EParser<V, std::vector<A>> sepby1(EParser<V, A> p, EParser<V, S> sep) {
    using L = std::vector<A>;
    EParser<V, L> rest = many(then(std::move(sep), p));
    return bind(std::move(p), [rest](const A& x) {
        return bind(rest, [x](const L& xs) {
            L all{x};
            all.insert(all.end(), xs.begin(), xs.end());
            return succeed<V, L>(std::move(all));
        });
    });
}

// Gives the empty list, reading nothing, when no first item is found. A cut passed inside sepby1
// rules that out and the failure stands.
template <class V, class A, class S>
EParser<V, std::vector<A>> sepby(EParser<V, A> p, EParser<V, S> sep) {
    return orElse(sepby1(std::move(p), std::move(sep)), succeed<V, std::vector<A>>({}));
}

// ---------------------------------------------------------------------------
// Operator chains. The operator's value F is callable as f(x, y) -> A.
// ---------------------------------------------------------------------------

template <class V, class A, class F>
ParseResult<A> chainl1RestAt(const EParser<V, A>& p, const EParser<V, F>& op, A x, const ParseInput<V>& in,
                             TokenIndex i);

template <class V, class A, class F>
EParser<V, A> chainl1Rest(EParser<V, A> p, EParser<V, F> op, A x) {
    return EParser<V, A>([p = std::move(p), op = std::move(op), x = std::move(x)](const ParseInput<V>& in,
                                                                                   TokenIndex i) {
        return chainl1RestAt(p, op, x, in, i);
    });
}

// rest x at i, by the definition, its recursive call being the loop.
template <class V, class A, class F>
ParseResult<A> chainl1RestDef(const EParser<V, A>& p, const EParser<V, F>& op, const A& x,
                              const ParseInput<V>& in, TokenIndex i) {
    // Applies f before going on, so the result so far becomes the left operand of the next
    // operator.
    EParser<V, A> more = bind(op, [p, op, x](const F& f) {
        return bind(p, [p, op, x, f](const A& y) { return chainl1Rest(p, op, A(f(x, y))); });
    });
    return orElse(more, succeed<V, A>(x)).run(in, i);
}

// x is the value of the chain read so far and i the place after it. Each round reads an operator
// and an operand and combines them at once: for 8-3-2, x goes from 8 to 5 to 3.
template <class V, class A, class F>
ParseResult<A> chainl1RestAt(const EParser<V, A>& p, const EParser<V, F>& op, A x, const ParseInput<V>& in,
                             TokenIndex i) {
    using namespace eparse_detail;
    // One operator and operand pair: o and q are their steps, x is the value before the pair and
    // at is where the operator began.
    struct Level {
        Step o, q;
        A x;
        TokenIndex at;
    };
    std::vector<Level> levels;
    TokenIndex pos = i;
    ParseResult<A> tail;
    for (;;) {
        ParseResult<F> ro = op.run(in, pos);
        if (ro.parses.size() > 1) {
            tail = chainl1RestDef(p, op, x, in, pos);
            break;
        }
        if (ro.parses.empty()) {
            tail = ro.seencut ? failed<A>(true, ro.besterror) : orSucceed(failed<A>(false, ro.besterror), x, pos);
            break;
        }
        ParseResult<A> rp = p.run(in, ro.parses.front().rest);
        // The operator had one parse but the operand has several, so the definition restarts at
        // pos, before the operator, and reads both again.
        if (rp.parses.size() > 1) {
            tail = chainl1RestDef(p, op, x, in, pos);
            break;
        }
        // An operator without an operand is given back: "1+" yields 1 with the "+" unread. A cut
        // in either parser turns this into a failure of the chain.
        if (rp.parses.empty()) {
            const bool c = ro.seencut || rp.seencut;
            ErrorPoint e = betterError(in, ro.besterror, rp.besterror);
            tail = c ? failed<A>(true, std::move(e)) : orSucceed(failed<A>(false, std::move(e)), x, pos);
            break;
        }
        // Only the pair together has to move forward. The operator alone may read nothing, as in
        // nat, where the digit makes the progress.
        if (rp.parses.front().rest == pos) fatal("chainl1: operator and operand read nothing");
        // Computed before x is moved into the level, since the operator's value still needs it.
        A next = ro.parses.front().value(x, rp.parses.front().value);
        levels.push_back(Level{stepOf<V>(ro), stepOf<V>(rp), std::move(x), pos});
        x = std::move(next);
        pos = rp.parses.front().rest;
    }
    for (std::size_t k = levels.size(); k-- > 0;) {
        Level& l = levels[k];
        // The operand's errors go in first and the operator's in front of them, which gives the
        // order operator, operand, later steps.
        for (ParseItem<A>& y : tail.parses) {
            prefixErrors(y, l.q.errors);
            prefixErrors(y, l.o.errors);
        }
        ParseResult<A> t;
        t.parses = std::move(tail.parses);
        // Operator, operand and the rest of the chain all lie inside the choice with succeed x, so
        // a cut in any of them has to be in the flag before orSucceed looks at it.
        t.seencut = l.o.cut || l.q.cut || tail.seencut;
        t.besterror = betterError(in, l.o.error, betterError(in, l.q.error, tail.besterror));
        tail = orSucceed(std::move(t), std::move(l.x), l.at);
    }
    return tail;
}

// The first operand goes through bind, so if it has several parses the rest of the chain is tried
// on each in turn, until one passes a cut.
template <class V, class A, class F>
EParser<V, A> chainl1(EParser<V, A> p, EParser<V, F> op) {
    return bind(p, [p, op](const A& x) { return chainl1Rest(p, op, x); });
}

template <class V, class A, class F>
EParser<V, A> chainl(EParser<V, A> p, EParser<V, F> op, A v) {
    return orElse(chainl1(std::move(p), std::move(op)), succeed<V, A>(std::move(v)));
}

template <class V, class A, class F>
ParseResult<A> chainr1At(const EParser<V, A>& p, const EParser<V, F>& op, const ParseInput<V>& in, TokenIndex i);

template <class V, class A, class F>
EParser<V, A> chainr1(EParser<V, A> p, EParser<V, F> op) {
    return EParser<V, A>([p = std::move(p), op = std::move(op)](const ParseInput<V>& in, TokenIndex i) {
        return chainr1At(p, op, in, i);
    });
}

// The continuation after an operand x, read at i, by the definition.
template <class V, class A, class F>
EParser<V, A> chainr1After(const EParser<V, A>& p, const EParser<V, F>& op, const A& x) {
    // Building this does not recurse: chainr1 only wraps the parsers, and chainr1At runs when
    // input reaches it.
    EParser<V, A> whole = chainr1(p, op);
    EParser<V, A> more = bind(op, [whole, x](const F& f) {
        return bind(whole, [x, f](const A& y) { return succeed<V, A>(A(f(x, y))); });
    });
    return orElse(more, succeed<V, A>(x));
}

// Reads operand and operator pairs forward without applying anything, because the right operand is
// known only at the end. The fold applies the operators from the last back: 8-3-2 becomes 3-2 = 1,
// then 8-1 = 7, where chainl1 would give 3.
template <class V, class A, class F>
ParseResult<A> chainr1At(const EParser<V, A>& p, const EParser<V, F>& op, const ParseInput<V>& in, TokenIndex i) {
    using namespace eparse_detail;
    struct Level {
        Step q, o;
        A x;
        F f;
        TokenIndex after;  // where x ended
    };
    std::vector<Level> levels;
    TokenIndex pos = i;
    ParseResult<A> tail;
    for (;;) {
        ParseResult<A> rp = p.run(in, pos);
        // With no parse, the operand's failure is the tail. If levels were recorded and no cut was
        // passed, the fold falls back to the operand before the last operator; without levels the
        // chain itself fails. With several parses, each is continued by the definition.
        if (rp.parses.size() != 1) {
            if (rp.parses.empty()) {
                tail = std::move(rp);
            } else {
                tail = bind(p, [p, op](const A& x) { return chainr1After(p, op, x); }).run(in, pos);
            }
            break;
        }
        ParseItem<A>& xi = rp.parses.front();
        ParseResult<F> ro = op.run(in, xi.rest);
        // The chain ends after this operand, or the operator is ambiguous. Either way k is what
        // follows the operand, and the operand's own errors, flag and best error are then added to
        // it as bind would.
        if (ro.parses.size() != 1) {
            ParseResult<A> k;
            if (ro.parses.empty()) {
                k = ro.seencut ? failed<A>(true, ro.besterror)
                               : orSucceed(failed<A>(false, ro.besterror), xi.value, xi.rest);
            } else {
                k = chainr1After(p, op, xi.value).run(in, xi.rest);
            }
            for (ParseItem<A>& y : k.parses) prefixErrors(y, xi.errors);
            k.seencut = k.seencut || rp.seencut;
            k.besterror = betterError(in, rp.besterror, k.besterror);
            tail = std::move(k);
            break;
        }
        if (ro.parses.front().rest == pos) fatal("chainr1: operand and operator read nothing");
        TokenIndex next = ro.parses.front().rest;
        levels.push_back(Level{stepOf<V>(rp), stepOf<V>(ro), std::move(xi.value), std::move(ro.parses.front().value),
                               xi.rest});
        pos = next;
    }
    for (std::size_t k = levels.size(); k-- > 0;) {
        Level& l = levels[k];
        ParseResult<A> t;
        // The tail can hold several parses if its operand was ambiguous, so the operator is
        // applied to each; orSucceed then keeps the first.
        for (ParseItem<A>& y : tail.parses) {
            ParseItem<A> z{A(l.f(l.x, y.value)), std::move(y.errors), y.rest};
            prefixErrors(z, l.o.errors);
            t.parses.push_back(std::move(z));
        }
        t.seencut = l.o.cut || tail.seencut;
        t.besterror = betterError(in, l.o.error, tail.besterror);
        // The operand's cut is left out until after this choice, since the operand was read before
        // it. Counted earlier, it would stop a failed right side from falling back to x.
        ParseResult<A> kr = orSucceed(std::move(t), std::move(l.x), l.after);
        for (ParseItem<A>& y : kr.parses) prefixErrors(y, l.q.errors);
        kr.seencut = kr.seencut || l.q.cut;
        kr.besterror = betterError(in, l.q.error, kr.besterror);
        tail = std::move(kr);
    }
    return tail;
}

template <class V, class A, class F>
EParser<V, A> chainr(EParser<V, A> p, EParser<V, F> op, A v) {
    return orElse(chainr1(std::move(p), std::move(op)), succeed<V, A>(std::move(v)));
}

// The value paired with the first parser that succeeds; an empty table is
// a fatal stop.
template <class V, class A, class B>
EParser<V, B> ops(const std::vector<std::pair<EParser<V, A>, B>>& table) {
    if (table.empty()) fatal("ops: empty table");
    EParser<V, B> r = then(table.back().first, succeed<V, B>(table.back().second));
    // Wraps from the back so that the first entry has priority. An earlier entry wins even if a
    // later one reads more: with "<" before "<=", the input "<=" yields the value of "<" and
    // leaves "=", so longer operators belong first.
    for (std::size_t k = table.size() - 1; k-- > 0;)
        r = orElse(then(table[k].first, succeed<V, B>(table[k].second)), r);
    return r;
}

// Only the value of p is kept. A missing close makes the whole bracket fail, even though p
// succeeded.
template <class V, class O, class A, class C>
EParser<V, A> bracket(EParser<V, O> open, EParser<V, A> p, EParser<V, C> close) {
    return then(std::move(open), bind(std::move(p), [close = std::move(close)](const A& x) {
                    return then(close, succeed<V, A>(x));
                }));
}

// ---------------------------------------------------------------------------
// Character helpers (token values are code points)
// ---------------------------------------------------------------------------

using CharParser = EParser<char32_t, char32_t>;

CharParser pchar(char32_t c);
EParser<char32_t, std::string> pstring(const std::string& s);
CharParser digit();
CharParser lower();
CharParser upper();
CharParser letter();
CharParser alphanum();
EParser<char32_t, Unit> spaces();
EParser<char32_t, Unit> comment();
EParser<char32_t, Unit> junk();
EParser<char32_t, std::string> ident();
EParser<char32_t, std::string> identifier(const std::vector<std::string>& reserved);
EParser<char32_t, std::int32_t> nat();
EParser<char32_t, std::int32_t> pint();
EParser<char32_t, std::int32_t> natural();
EParser<char32_t, std::int32_t> integer();
EParser<char32_t, std::string> symbol(const std::string& s);

// Skips leading blanks and comments once, at the start. token skips those after each item, so
// parsers built from tokens begin on a significant character.
template <class R>
EParser<char32_t, R> parse(EParser<char32_t, R> p) {
    return then(junk(), std::move(p));
}

template <class R>
EParser<char32_t, R> token(EParser<char32_t, R> p) {
    return bind(std::move(p), [](const R& v) { return then(junk(), succeed<char32_t, R>(v)); });
}

}  // namespace pel
