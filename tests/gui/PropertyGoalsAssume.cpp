#include "PropertyGoalsAssume.h"

namespace pel::property {

namespace {

std::string paren(const std::string& t) { return "(" + t + ")"; }

// t with each occurrence of the mark replaced by h.
std::string fill(std::string t, const std::string& mark, const std::string& h) {
    for (std::size_t at = t.find(mark); at != std::string::npos; at = t.find(mark, at + h.size()))
        t.replace(at, mark.size(), h);
    return t;
}

}  // namespace

std::vector<std::string> AssumeGoals::directed() const {
    switch (f_) {
        case Family::Arithmetic:
            return {"|(x = 1) => ( _x = 1)", "121|P => ((forall y @ P /\\ Q) == (forall y @ Q))",
                    "|P => (forall y @ P)", "2|P => (forall y @ P)", "21|(x = 1) => (forall _x @ ( _x = 1) \\/ FALSE)",
                    "|(x = 1) => (forall _x @ _x = 1)", "2|(x = 1) => (forall _x @ x = _x)",
                    "111|(x = 1) => (x + 1 = 2)"};
        case Family::Utp:
            return {"|P => (forall y @ P)", "121|P => ((forall y @ P /\\ Q) == (forall y @ Q))",
                    "|(x = 1) => [[ x = 1 ]]", "1|(x = 1) => [[ x = 1 ]]",
                    "11|c' => ((c' ; ~c) == (TRUE ; ~c))", "12|c => ((~c' ; c) == (~c' ; TRUE))",
                    "|(x' = 1) => (x' = 1)"};
        case Family::Design:
            return {"|P => [[ P ]]", "121|P => ((forall y @ P /\\ Q) == (forall y @ Q))",
                    "1|(c = 1) => [[ c = 1 ]]", "11|ok' => ((ok' ; ~ok) == (TRUE ; ~ok))"};
        case Family::Reactive: return {"|(tr' = [1]) => (tr' = [1])", "11|wait' => ((wait' ; ~wait) == (TRUE ; ~wait))"};
    }
    return {};
}

std::string AssumeGoals::antecedent() {
    static const std::vector<std::string> arith{"x = 1",          "x = y",           "y = 2",
                                                "P",              "P /\\ (x = 1)",   "forall y @ x = y",
                                                "exists y @ y + x = 1", "x + 1 = y", "x = _y"};
    static const std::vector<std::string> utp{"c'", "c", "x' = 1", "P", "x = 1", "c' /\\ P", "forall c @ c' /\\ P", "b"};
    static const std::vector<std::string> design{"ok'", "ok", "x' = 1", "P", "c = 1", "x = c", "ok /\\ P"};
    static const std::vector<std::string> reactive{"tr' = [1]", "wait'", "ok", "P", "tr = tr'", "ok' /\\ P"};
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
    std::vector<std::string> pool = common;
    const std::vector<std::string>& own = f_ == Family::Arithmetic ? arith : relation;
    pool.insert(pool.end(), own.begin(), own.end());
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
