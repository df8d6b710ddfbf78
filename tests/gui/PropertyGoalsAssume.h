// Goals for the property check of proofs by assumption ("Assume, then
// ..."): implications whose antecedents mention the names of the
// consequent, where the consequent puts them under quantifiers, closures,
// ";" and abstractions, beside bound and free names like the renamed ones
// ("_x"), with predicate-variable antecedents. The consequent often holds a
// copy of an antecedent, so that the hypotheses match, and at times the
// antecedent with a bound or substituted name written as another (forall y
// @ P against forall z @ P), which they must not match. The directed goals
// are the shapes in which a hypothesis was once misused, each "keys|goal"
// with the keys to the focus (in the consequent) where it went wrong.
#pragma once

#include <string>
#include <vector>

#include "tests/support/gui/PropertyModel.h"

namespace pel::property {

class AssumeGoals {
public:
    enum class Family { Arithmetic, Utp, Design, Reactive };
    AssumeGoals(Rand& r, Family f) : r_(r), f_(f) {}
    std::string goal();
    std::vector<std::string> directed() const;

private:
    std::string antecedent();
    std::string consequent(const std::string& h, int d);

    Rand& r_;
    Family f_;
};

}  // namespace pel::property
