// The words of a line the user typed: what the script lines, prompts and dialogs of the host read out
// of an input line. Blanks are spaces and tabs; nothing else (a line holds no newline).
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace edinputtext {

// The text without the blanks around it.
inline std::string Trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// Up to the first blank (all of it when there is none).
inline std::string FirstWord(const std::string& text) {
    return text.substr(0, text.find_first_of(" \t"));
}

// After the first blank (empty when there is none).
inline std::string AfterFirstWord(const std::string& text) {
    const size_t blank = text.find_first_of(" \t");
    return blank == std::string::npos ? std::string() : text.substr(blank + 1);
}

// The words between blanks (and other white space), in order.
inline std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace edinputtext
