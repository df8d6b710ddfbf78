#include "PropertyGoalsAssume.h"

#include <cctype>

namespace pel::property {

namespace {

std::string paren(const std::string& t) { return "(" + t + ")"; }

// t with each occurrence of the mark replaced by h.
std::string fill(std::string t, const std::string& mark, const std::string& h) {
    for (std::size_t at = t.find(mark); at != std::string::npos; at = t.find(mark, at + h.size()))
        t.replace(at, mark.size(), h);
    return t;
}

// t with the name `from` written as `to` wherever it stands as a whole name.
std::string renamed(std::string t, char from, char to) {
    auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '\''; };
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == from && (i == 0 || !part(t[i - 1])) && (i + 1 == t.size() || !part(t[i + 1]))) t[i] = to;
    return t;
}

}  // namespace

std::vector<std::string> AssumeGoals::directed() const {
    switch (f_) {
        case Family::Arithmetic:
            return {"|(x = 1) => ( _x = 1)", "121|P => ((forall y @ P /\\ Q) == (forall y @ Q))",
                    "|P => (forall y @ P)", "2|P => (forall y @ P)", "21|(x = 1) => (forall _x @ ( _x = 1) \\/ FALSE)",
                    "|(x = 1) => (forall _x @ _x = 1)", "2|(x = 1) => (forall _x @ x = _x)",
                    "111|(x = 1) => (x + 1 = 2)", "|(forall y @ P) => (forall z @ P)",
                    "|(exists y @ P) => (exists z @ P)", "1|((forall y @ P) == Q) => ((forall z @ P) == Q)",
                    "|({ y | P @ y } = { y | TRUE @ y }) => ({ z | P @ z } = { z | TRUE @ z })",
                    "|(P[ 1//x ]) => (P[ 1//y ])"};
        case Family::Utp:
            return {"|P => (forall y @ P)", "121|P => ((forall y @ P /\\ Q) == (forall y @ Q))",
                    "|(x = 1) => [[ x = 1 ]]", "1|(x = 1) => [[ x = 1 ]]",
                    "11|c' => ((c' ; ~c) == (TRUE ; ~c))", "12|c => ((~c' ; c) == (~c' ; TRUE))",
                    "|(x' = 1) => (x' = 1)"};
        case Family::Design:
            return {"|P => [[ P ]]", "121|P => ((forall y @ P /\\ Q) == (forall y @ Q))",
                    "1|(c = 1) => [[ c = 1 ]]", "11|ok' => ((ok' ; ~ok) == (TRUE ; ~ok))"};
        case Family::Reactive:
            return {"121|P => ~(R2 (~P))", "1|~(tr = []) => ~(R2 (tr = []))", "|(tr' = [1]) => (tr' = [1])",
                    "11|wait' => ((wait' ; ~wait) == (TRUE ; ~wait))", "121|(tr = []) => ~(R2 (~(tr = [])))"};
    }
    return {};
}

std::string AssumeGoals::antecedent() {
    static const std::vector<std::string> arith{"x = 1",          "x = y",           "y = 2",
                                                "P",              "P /\\ (x = 1)",   "forall y @ x = y",
                                                "exists y @ y + x = 1", "x + 1 = y", "x = _y",
                                                "forall y @ P",   "exists y @ P",    "P[ 1//x ]"};
    static const std::vector<std::string> utp{"c'", "c", "x' = 1", "P", "x = 1", "c' /\\ P", "forall c @ c' /\\ P", "b"};
    static const std::vector<std::string> design{"ok'", "ok", "x' = 1", "P", "c = 1", "x = c", "ok /\\ P"};
    static const std::vector<std::string> reactive{"tr' = [1]", "wait'", "ok", "P", "tr = tr'", "ok' /\\ P",
                                                   "tr = []"};
    switch (f_) {
        case Family::Arithmetic: return r_.one(arith);
        case Family::Utp: return r_.one(utp);
        case Family::Design: return r_.one(design);
        case Family::Reactive: return r_.one(reactive);
    }
    return "P";
}

// A consequent in which h (an antecedent, or a part like it) stands under
// the binders and constructs of the family.
std::string AssumeGoals::consequent(const std::string& h, int d) {
    static const std::vector<std::string> common{
        "@h", "forall y @ @h", "exists y @ @h", "(forall y @ @h /\\ Q) == (forall y @ Q)", "(@h) \\/ Q",
        "(@h) /\\ Q == Q", "forall _x @ @h", "forall _x @ ( _x = 1) \\/ (@h)", "( _x = 1) /\\ (@h)",
        "forall x @ @h", "exists _y @ (@h) /\\ ( _y = 1)", "(@h) == TRUE", "(@h)[ 1//x ]", "P[ @h//Q ]"};
    static const std::vector<std::string> arith{"x + 1 = 2", "(!\\ x @ @h)(2)", "(!\\ y @ @h)(x)",
                                                "{ y | @h @ y } = { y | TRUE @ y }", "forall y @ (x = y) => (@h)"};
    // @o: a boolean observation of the theory.
    static const std::vector<std::string> relation{
        "[[ @h ]]", "(@h) ; ~@o", "~@o' ; (@h)", "((@h) ; ~@o) == (TRUE ; ~@o)", "(~@o' ; (@h)) == (~@o' ; TRUE)",
        "(@h) ; (@h)", "[[ (@h) => Q ]]", "forall @o @ @h", "(!! Q @ (@h) /\\ Q)(TRUE)", "(!\\ @o @ @h)(TRUE)"};
    // R's R2 reads its argument at another state (its tr is R2's tr0).
    static const std::vector<std::string> reactive{"R2 (@h)", "~(R2 (~(@h)))", "(R2 (@h)) /\\ (@h)"};
    std::vector<std::string> pool = common;
    const std::vector<std::string>& own = f_ == Family::Arithmetic ? arith : relation;
    pool.insert(pool.end(), own.begin(), own.end());
    if (f_ == Family::Reactive) pool.insert(pool.end(), reactive.begin(), reactive.end());
    // At times the antecedent itself with a name written as another (y as
    // z, x as y): the hypothesis speaks of fixed values, so its binder of y
    // is no pattern for one of z, where its P may depend on z.
    if (r_.chance(6)) return r_.chance(2) ? renamed(h, 'y', 'z') : renamed(h, 'x', 'y');
    std::string t = fill(r_.one(pool), "@h", paren(h));
    if (d > 1 && r_.chance(2)) t = fill(r_.one(pool), "@h", paren(t));
    const char* o = f_ == Family::Utp ? "c" : f_ == Family::Design ? "ok" : "wait";
    return fill(t, "@o", o);
}

std::string AssumeGoals::goal() {
    const std::string a = antecedent();
    // The consequent about the antecedent, another antecedent or both.
    std::string h = r_.chance(3) ? antecedent() : a;
    if (r_.chance(4)) h = paren(h) + " /\\ " + paren(antecedent());
    std::string g = paren(a) + " => " + paren(consequent(h, 1 + static_cast<int>(r_.pick(2))));
    if (r_.chance(5)) g = paren(antecedent()) + " => (" + g + ")";
    return g;
}

}  // namespace pel::property
