/*
 * Supplies the constant code and title pairs that identify pages, the row arithmetic used in hit
 * testing, and get-or-create access to named image cells. A page's picture goes into the cell
 * named by theory and code, while a repaint goes to the pane the window record holds under the
 * same code. Both routes therefore depend on the same label being used throughout.
 */
#include "gui/theory_window/TheoryWindowLabels.h"

#include "gui/state/LumvaleStateAccess.h"

namespace pel {

const PageLabel& lawsLbl() { static const PageLabel l{"LW", "Laws (Name -+-> SideCond x Pred)"}; return l; }
const PageLabel& theoremsLbl() { static const PageLabel l{"TM", "Theorems (Name -+-> Proof)"}; return l; }
const PageLabel& conjecturesLbl() {
    static const PageLabel l{"CJ", "Conjectures  (Name -+-> SideCond x Pred)"};
    return l;
}
const PageLabel& typesLbl() { static const PageLabel l{"VT", "Variable Types (Var -+-> Type)"}; return l; }
const PageLabel& precsLbl() {
    static const PageLabel l{"OP", "Operator Precedences (Var -+-> Nat x Assoc)"};
    return l;
}
const PageLabel& langLbl() {
    static const PageLabel l{"LG", "Language Specification (Name -+-> LangSpec)"};
    return l;
}
const PageLabel& obsLbl() { static const PageLabel l{"OB", "Observation Variables (Var -+-> Type)"}; return l; }
const PageLabel& predsLbl() { static const PageLabel l{"PD", "Predicate Definitions (pVar -+-> Pred)"}; return l; }
const PageLabel& exprsLbl() { static const PageLabel l{"ED", "Expression Definitions (eVar -+-> Expr)"}; return l; }
const PageLabel& constsLbl() { static const PageLabel l{"CD", "Constant Definitions (Var -+-> Expr)"}; return l; }
const PageLabel& typedefsLbl() { static const PageLabel l{"TD", "Type Definitions (TVar -+-> Type)"}; return l; }
const PageLabel& alphasLbl() { static const PageLabel l{"AL", "Predicate Alphabets (pVar -+-> Alpha)"}; return l; }
const PageLabel& allLbl() { static const PageLabel l{"A", "Whole Theory (String -+-> whatever)"}; return l; }

std::string theoryIDName(std::string_view thname, std::string_view code) {
    std::string s(thname);
    s += '|';
    s += code;
    return s;
}

// For n = 3, k = 5 gives km = 4, q = 1 and the result 4, the first cell of the second row. n must
// not be zero, because it is the divisor.
std::int32_t kthindex(std::int32_t n, std::int32_t k) {
    // Floor division in 64 bits, so every 32-bit k and n > 0 is safe.
    const std::int64_t km = std::int64_t{k} - 1;
    std::int64_t q = km / n;
    // C++ division truncates toward zero, so a remainder under differing signs leaves q one too
    // high: k = 0 with n = 3 gives km = -1, q = 0 corrected to -1, and the result -2.
    if (km % n != 0 && ((km < 0) != (n < 0))) --q;
    const std::int64_t r = 1 + std::int64_t{n} * q;
    return r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(r);
}

const char* showTheoryView(TheoryView v) {
    switch (v) {
        case TheoryView::TabbedView: return "TabbedView";
        case TheoryView::FlatView: return "FlatView";
    }
    return "TabbedView";
}

std::pair<ImageCell, Trie<ImageCell>> getNamedImage(const Trie<ImageCell>& images, std::string_view name) {
    // An existing cell comes back with the table unchanged, so whoever already uses that name goes
    // on sharing the cell.
    if (auto found = tlookup(images, name)) return {*found, images};
    ImageCell fresh;
    return {fresh, tupdate(name, fresh, images)};
}

ImageCell setNamedImage(std::string_view name, const ImageDescr& picture, StateCell& c) {
    auto [cell, table] = getNamedImage(getNmdImages(c), name);
    setNmdImages(c, std::move(table));
    cell.set(picture);
    return cell;
}

void thTabRepaint(const TW& w, const PageLabel& label) {
    if (auto pane = tlookup(w.twTabs, label.code)) pane->refresh();
}

}  // namespace pel
