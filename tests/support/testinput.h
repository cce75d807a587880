// Test helper: an input source of its own (ed/edinput.h) for the platform's prompts, installed for
// the lifetime of the object; what the prompts hand back is kept as "N: REASON".
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ed/edinput.h"

class TestInput : public AcEdInputSource {
public:
    TestInput() : m_before(acedHostInputSource()) { acedHostSetInputSource(this); }
    ~TestInput() override { acedHostSetInputSource(m_before); }
    TestInput(const TestInput&) = delete;
    TestInput& operator=(const TestInput&) = delete;

    bool takeLine(AcEdInputLine& line) override {
        ++taken;
        if (lines.empty()) return false;
        line = {lines.front(), ++number};
        lines.pop_front();
        return true;
    }
    void reject(const AcEdInputLine& line, const std::string& reason) override {
        rejected.push_back(std::to_string(line.number) + ": " + reason);
    }

    std::deque<std::string> lines;
    std::vector<std::string> rejected;
    int taken = 0;
    int number = 0;

private:
    AcEdInputSource* m_before;
};
