/*
 * Golden text becomes groups of entry lines, which are then compared with the entries that the
 * code under test prints. Text flows from goldenFile through loadGolden to parseGolden;
 * goldenGroup or concatGroups then picks the lines, unnumbered may strip their names, and
 * matchesGolden reports what compareGroup finds. Loading and unnumbering return their first fault
 * as a message beside an empty optional, while goldenFile and goldenGroup turn a fault into a test
 * failure and hand back an empty value. Line numbers travel with the entries through every step,
 * so a late mismatch can still name its source line.
 */
#include "Golden.h"

#include "support/TestFiles.h"

namespace pel::golden {

namespace {

// "file:line", and the same as the prefix of a message.
std::string loc(const std::string& path, int line) { return path + ":" + std::to_string(line); }
std::string at(const std::string& path, int line) { return loc(path, line) + ": "; }

// Gives one part more than there are tabs and keeps empty parts, so "a<TAB><TAB>b" yields "a", ""
// and "b". The parts are views into s and must not outlive its characters.
std::vector<std::string_view> splitTabs(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        std::size_t tab = s.find('\t', from);
        if (tab == std::string_view::npos) {
            out.push_back(s.substr(from));
            return out;
        }
        out.push_back(s.substr(from, tab - from));
        from = tab + 1;
    }
}

// "[Theory table]": two non-empty words, one blank between, nothing after.
std::optional<std::pair<std::string, std::string>> parseHeader(std::string_view s) {
    // The size test refuses a lone "[" and keeps s.size() - 2 below from wrapping round.
    if (s.size() < 2 || s.front() != '[' || s.back() != ']') return std::nullopt;
    std::string_view inner = s.substr(1, s.size() - 2);
    std::size_t blank = inner.find(' ');
    // A blank at index 0 means an empty first word, and one at the last index an empty second
    // word.
    if (blank == std::string_view::npos || blank == 0 || blank + 1 == inner.size()) return std::nullopt;
    std::string_view theory = inner.substr(0, blank), table = inner.substr(blank + 1);
    if (table.find(' ') != std::string_view::npos || inner.find('\t') != std::string_view::npos)
        return std::nullopt;
    return std::pair{std::string(theory), std::string(table)};
}

std::string describe(const Printed& p, int fields) {
    return fields == 2 ? p.pred : p.pred + " | " + p.sc;
}

std::string describe(const GoldenLine& g, int fields) { return fields == 2 ? g.pred : g.pred + " | " + g.sc; }

}  // namespace

// The pointer refers into groups, so it is valid only while that vector is neither changed nor
// destroyed.
const GoldenGroup* GoldenFile::find(std::string_view theory, std::string_view table) const {
    for (const GoldenGroup& g : groups)
        if (g.theory == theory && g.table == table) return &g;
    return nullptr;
}

GoldenLoad parseGolden(std::string_view text, const std::string& path) {
    GoldenFile file{path, {}};
    int lineNo = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t nl = text.find('\n', from);
        // A last line without a line feed is still read, and a final line feed adds no extra empty
        // line, because from then equals text.size() and the loop ends.
        std::string_view line = text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
        from = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        auto fail = [&](const std::string& what) { return GoldenLoad{std::nullopt, at(path, lineNo) + what}; };
        // Tested before blank and comment lines are skipped, so a carriage return is refused on
        // those lines too.
        if (!line.empty() && line.back() == '\r') return fail("line ends in a carriage return");
        if (line.empty() || line.front() == '#') continue;
        // The first character alone decides, so an entry name cannot begin with "[" or "#".
        if (line.front() == '[') {
            auto header = parseHeader(line);
            if (!header) return fail("malformed header \"" + std::string(line) + "\", expected [Theory table]");
            if (file.find(header->first, header->second))
                return fail("group [" + header->first + " " + header->second + "] appears twice");
            int fields = header->second == "preds" ? 2 : 3;
            file.groups.push_back(GoldenGroup{path, header->first, header->second, lineNo, fields, {}});
            continue;
        }
        if (file.groups.empty()) return fail("entry outside any [Theory table] group");
        GoldenGroup& g = file.groups.back();
        std::vector<std::string_view> parts = splitTabs(line);
        // The count must be exact: one tab in a three-field group gives "expected 2 tabs ... found
        // 1". This also makes the parts[...] accesses below stay in range.
        if (static_cast<int>(parts.size()) != g.fields)
            return fail("expected " + std::to_string(g.fields - 1) + " tabs in a line of " + g.title() +
                        ", found " + std::to_string(parts.size() - 1));
        // Only a field of no characters is refused; a field of blanks passes, since nothing is
        // trimmed.
        for (std::string_view part : parts)
            if (part.empty()) return fail("empty field");
        g.lines.push_back(
            GoldenLine{std::string(parts[0]), std::string(parts[1]), g.fields == 3 ? std::string(parts[2]) : "", lineNo});
    }
    return GoldenLoad{std::move(file), ""};
}

GoldenLoad loadGolden(const std::string& path) {
    const std::optional<std::string> text = readTestFile(path);
    if (!text) return GoldenLoad{std::nullopt, path + ": cannot be read"};
    return parseGolden(*text, path);
}

std::string goldenPath(std::string_view fileName) {
    return std::string(PELMORA_TEST_DATA_DIR) + "/builtin/" + std::string(fileName);
}

GoldenFile goldenFile(std::string_view fileName) {
    GoldenLoad r = loadGolden(goldenPath(fileName));
    if (!r.file) {
        // ADD_FAILURE does not stop the test, so the caller goes on with the empty file, and a
        // later goldenGroup on it adds a failure of its own.
        ADD_FAILURE() << r.error;
        return GoldenFile{goldenPath(fileName), {}};
    }
    return std::move(*r.file);
}

GoldenGroup goldenGroup(const GoldenFile& f, std::string_view theory, std::string_view table) {
    if (const GoldenGroup* g = f.find(theory, table)) return *g;
    ADD_FAILURE() << f.path << ": no group [" << theory << " " << table << "]";
    return GoldenGroup{f.path, std::string(theory), std::string(table), 0, 3, {}};
}

GoldenGroup concatGroups(const GoldenFile& f, std::string_view theory, std::string_view tablePrefix,
                         std::string_view newTable) {
    GoldenGroup out{f.path, std::string(theory), std::string(newTable), 0, 3, {}};
    bool first = true;
    for (const GoldenGroup& g : f.groups) {
        if (g.theory != theory || !g.table.starts_with(tablePrefix)) continue;
        if (first) {
            out.line = g.line;
            out.fields = g.fields;
            first = false;
        }
        out.lines.insert(out.lines.end(), g.lines.begin(), g.lines.end());
    }
    return out;
}

std::optional<std::string> dropTheoremNumber(std::string_view name) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // At least four characters are needed, so something is left after the number: "01 " is
    // refused, as are "1 TRUE" and "123 X", whose third character is not a blank.
    if (name.size() < 4 || !digit(name[0]) || !digit(name[1]) || name[2] != ' ') return std::nullopt;
    return std::string(name.substr(3));
}

GoldenDerived unnumbered(const GoldenGroup& g) {
    GoldenGroup out = g;
    for (GoldenLine& l : out.lines) {
        std::optional<std::string> bare = dropTheoremNumber(l.name);
        // The name is replaced only after this test, so the message quotes it as the file has it.
        if (!bare) return GoldenDerived{std::nullopt, at(g.file, l.line) + "\"" + l.name + "\" has no theorem number"};
        l.name = std::move(*bare);
    }
    return GoldenDerived{std::move(out), ""};
}

// Works in two passes, so that a name match cannot take a line another entry matches exactly. With
// golden a/P and a/Q against stored a/Q and a/R, pairing by name alone would report two
// differences; here a/Q is settled first and only a/R against a/P remains. Entries that agree in a
// different order give no problem.
std::vector<std::string> compareGroup(const GoldenGroup& g, const std::vector<Printed>& stored) {
    const int fields = g.fields;
    auto same = [fields](const GoldenLine& gl, const Printed& p) {
        return gl.name == p.name && gl.pred == p.pred && (fields == 2 || gl.sc == p.sc);
    };
    std::vector<bool> used(g.lines.size(), false);
    std::vector<bool> matched(stored.size(), false);
    // Exact matches first, each golden line once, in order.
    for (std::size_t s = 0; s < stored.size(); ++s)
        for (std::size_t k = 0; k < g.lines.size(); ++k)
            if (!used[k] && same(g.lines[k], stored[s])) {
                // Each match uses up one line, so an entry stored twice needs two equal golden
                // lines.
                used[k] = matched[s] = true;
                break;
            }
    std::vector<std::string> problems;
    const std::string where = " in " + g.title();
    // A stored entry left over is paired with the first unused line of its name.
    for (std::size_t s = 0; s < stored.size(); ++s) {
        if (matched[s]) continue;
        const Printed& p = stored[s];
        std::size_t k = 0;
        while (k < g.lines.size() && (used[k] || g.lines[k].name != p.name)) ++k;
        // No unused line of this name is left, either because the name is unknown or because its
        // lines are already taken.
        if (k == g.lines.size()) {
            problems.push_back("stored entry \"" + p.name + "\" has no golden line" + where + "\n    stored: " +
                               describe(p, fields));
            continue;
        }
        // Marking the line here keeps the last loop from reporting it a second time as unmatched.
        used[k] = true;
        const GoldenLine& gl = g.lines[k];
        problems.push_back("stored entry \"" + p.name + "\" differs from its golden line " + loc(g.file, gl.line) +
                           where + "\n    golden: " + describe(gl, fields) + "\n    stored: " + describe(p, fields));
    }
    for (std::size_t k = 0; k < g.lines.size(); ++k)
        if (!used[k])
            problems.push_back("golden line " + loc(g.file, g.lines[k].line) + " \"" + g.lines[k].name +
                               "\" matches no stored entry" + where + "\n    golden: " +
                               describe(g.lines[k], fields));
    return problems;
}

::testing::AssertionResult matchesGolden(const GoldenGroup& g, const std::vector<Printed>& stored) {
    std::vector<std::string> problems = compareGroup(g, stored);
    if (problems.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << problems.size() << " problem(s) against " << g.file << " " << g.title() << ":";
    for (const std::string& p : problems) r << "\n  " << p;
    return r;
}

}  // namespace pel::golden
