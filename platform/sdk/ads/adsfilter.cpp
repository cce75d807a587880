#include "ads/adsfilter.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "ads/adsdefs.h"
#include "db/dbentity.h"

namespace {

// The host runs in the "C" locale, where case folds for A-Z alone; folded here without the
// library call, as a selection of a whole drawing compares every entity's name letter by letter.
char foldedLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetter(char a, char b) {
    return a == b || foldedLetter(a) == foldedLetter(b);
}

bool sameWord(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (!sameLetter(*a, *b)) return false;
    return *a == *b;
}

// Length in bytes of the UTF-8 character that starts at text[i] (1 for a stray byte), never past
// the end.
size_t charLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t n = 1;
    if (lead >= 0xF0 && lead <= 0xF7)
        n = 4;
    else if (lead >= 0xE0)
        n = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC0)
        n = 2;
    return std::min(n, text.size() - i);
}

// One pattern against the whole name. A '*' remembers where it stood; on a mismatch the run it
// covers grows by one character and matching resumes after it.
bool patternMatches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return false;
    const size_t none = std::string_view::npos;
    size_t p = 0, n = 0, starP = none, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += charLength(name, n);
        } else if (p < pattern.size() && sameLetter(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (starP != none) {
            starN += charLength(name, starN);
            n = starN;
            p = starP;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool AdsFilter::nameListMatches(const char* list, const char* name) {
    if (list == nullptr || name == nullptr) return false;
    // Views, not copies: a selection of a whole drawing tests every entity against the list.
    const std::string_view text(list), subject(name);
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        if (patternMatches(text.substr(start, end - start), subject)) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}

std::string AdsFilter::dxfNameOf(const AcDbEntity* entity) {
    if (entity == nullptr) return std::string();
    for (const AcRxClass* c = entity->isA(); c != nullptr; c = c->myParent())
        if (*c->dxfName() != '\0') return c->dxfName();
    return std::string();
}

bool AdsFilter::read(const resbuf* chain) {
    m_root = Node();
    m_valid = false;
    // The open groups, innermost last; the root is the implicit group of the whole chain.
    std::vector<Node*> open{&m_root};
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
        Node& group = *open.back();
        if (rb->restype == -4) {
            const char* op = rb->resval.rstring;
            if (op == nullptr) return false;
            if (sameWord(op, "<and") || sameWord(op, "<or")) {
                Node child;
                child.type = sameWord(op, "<and") ? Node::kAnd : Node::kOr;
                group.children.push_back(child);
                open.push_back(&group.children.back());
                continue;
            }
            const bool closesAnd = sameWord(op, "and>");
            if (!closesAnd && !sameWord(op, "or>")) return false;
            if (open.size() < 2 || group.type != (closesAnd ? Node::kAnd : Node::kOr)) return false;
            open.pop_back();
            continue;
        }
        Node test;
        if (rb->restype == 0 || rb->restype == RTDXF0)
            test.type = Node::kDxfName;
        else if (rb->restype == 8)
            test.type = Node::kLayer;
        else
            return false;
        test.hasText = rb->resval.rstring != nullptr;
        if (test.hasText) test.text = rb->resval.rstring;
        test.patterns = splitList(test.text);
        group.children.push_back(test);
    }
    // Pointers into the children stay valid: a group gets new children only while it is the
    // innermost open one, and nothing is added to its parent until it is closed.
    if (open.size() != 1) return false;
    m_valid = true;
    return true;
}

std::vector<AdsFilter::Pattern> AdsFilter::splitList(const std::string& list) {
    std::vector<Pattern> patterns;
    const std::string_view text(list);
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        Pattern pattern;
        pattern.text = std::string(text.substr(start, end - start));
        pattern.plain = pattern.text.find_first_of("*?") == std::string::npos;
        patterns.push_back(pattern);
        if (comma == std::string_view::npos) return patterns;
        start = comma + 1;
    }
}

// nameListMatches on the list as split: the same answer for every name.
bool AdsFilter::patternsMatch(const std::vector<Pattern>& patterns, const char* name) {
    if (name == nullptr) return false;
    const std::string_view subject(name);
    for (const Pattern& pattern : patterns) {
        if (pattern.plain && pattern.text.size() != subject.size()) continue;
        if (patternMatches(pattern.text, subject)) return true;
    }
    return false;
}

bool AdsFilter::holds(const Node& node, const std::string& dxfName, const char* layer) const {
    switch (node.type) {
    case Node::kDxfName:
        return node.hasText && patternsMatch(node.patterns, dxfName.c_str());
    case Node::kLayer:
        return node.hasText && patternsMatch(node.patterns, layer);
    case Node::kAnd:
        for (const Node& child : node.children)
            if (!holds(child, dxfName, layer)) return false;
        return true;
    case Node::kOr:
        for (const Node& child : node.children)
            if (holds(child, dxfName, layer)) return true;
        return false;
    }
    return false;
}

bool AdsFilter::admits(const AcDbEntity* entity) const {
    if (!m_valid || entity == nullptr) return false;
    return holds(m_root, dxfNameOf(entity), entity->layer());
}
