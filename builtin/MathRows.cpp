/*
 * Makes an empty theory of the given name that depends on the root theory first, then on deps in
 * order.
 */
#include "builtin/MathRows.h"

#include <vector>

namespace pel::mathrows {

Theory mathFrame(const std::string& name, std::initializer_list<std::string> deps) {
    Theory t = nmdNullPrfCtxt(name);
    std::vector<std::string> ds{std::string(rootName)};
    ds.insert(ds.end(), deps.begin(), deps.end());
    t.syntaxDeps = Names(std::move(ds));
    return t;
}

}  // namespace pel::mathrows
