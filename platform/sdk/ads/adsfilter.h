// Internal to the ADS stand-in: a selection filter read once from its resbuf chain and then applied
// to entities (the rules are in ads/adsselset.h).
#pragma once

#include <string>
#include <vector>

struct resbuf;
class AcDbEntity;

class AdsFilter {
public:
    // False when the chain is not a filter the stand-in can apply; the filter then admits nothing.
    bool read(const resbuf* chain);
    bool admits(const AcDbEntity* entity) const;

    static bool nameListMatches(const char* list, const char* name);
    static std::string dxfNameOf(const AcDbEntity* entity);

private:
    // One item of a test's pattern list; a plain one (no '*' or '?') matches only a name of its
    // own length, which is looked at first.
    struct Pattern {
        std::string text;
        bool plain = true;
    };
    struct Node {
        enum Type { kAnd, kOr, kDxfName, kLayer } type = kAnd;
        // A test's pattern list; null when the item held no text (it then matches nothing).
        bool hasText = false;
        std::string text;
        // The list split at its commas once, as the filter is read: a selection of a whole drawing
        // tests every entity against it.
        std::vector<Pattern> patterns;
        std::vector<Node> children;
    };

    static std::vector<Pattern> splitList(const std::string& list);
    static bool patternsMatch(const std::vector<Pattern>& patterns, const char* name);
    bool holds(const Node& node, const std::string& dxfName, const char* layer) const;

    Node m_root;
    bool m_valid = false;
};
