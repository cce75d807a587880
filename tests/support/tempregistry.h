// Test helpers: a temporary directory, and a temporary registry file that the platform's registry
// is pointed at for the lifetime of the object.
//
// Each object makes its own directory (mkdtemp below $TMPDIR or /tmp), so tests may run in
// parallel; the directory and everything in it is removed at the end. TempRegistry points the
// registry at <dir>/registry.json (a missing file: an empty registry) and, at the end, back to a
// registry in memory with no file, so no later test of the process writes to a removed file.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "host/control/hostcontrol.h"

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/kiv_test_XXXXXX";
        if (::mkdtemp(&pattern[0]) != nullptr) m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::string& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    std::string m_path;
};

class TempRegistry {
public:
    TempRegistry() : m_file(m_dir.File("registry.json")) { hostcontrol::SetRegistryFile(m_file); }
    ~TempRegistry() { hostcontrol::SetRegistryFile(std::string()); }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    const std::string& File() const { return m_file; }
    const TempDir& Dir() const { return m_dir; }
    // Loads the file again, as a new session would; true when it parsed.
    bool Reload() const { return hostcontrol::SetRegistryFile(m_file); }

private:
    TempDir m_dir;
    std::string m_file;
};
