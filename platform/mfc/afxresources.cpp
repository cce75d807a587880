/*
 * Finds a module's resources at run time by reading the ELF file it was loaded from. The handle is
 * matched to a loaded object, the object's file gives the address of the section kiv_resources,
 * and adding the load address leads to the pointer to the script. The lookups by id then scan the
 * script's arrays. Nothing is cached, so each lookup walks the objects and opens the file again.
 */
#include "mfc/afxres.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The loaded object that the handle names (the handle is a dlopen handle, that is the object's
// link map), found by walking the process's chain of objects so that no stray pointer is read.
const link_map* LinkMapOf(HINSTANCE hInstance) {
    if (hInstance == nullptr) return nullptr;
    void* program = dlopen(nullptr, RTLD_NOW);
    const link_map* map = nullptr;
    // The program's own link map heads the chain, so following l_next from it reaches the other
    // loaded objects.
    if (program == nullptr || dlinfo(program, RTLD_DI_LINKMAP, &map) != 0) return nullptr;
    for (; map != nullptr; map = map->l_next)
        if (reinterpret_cast<const void*>(map) == reinterpret_cast<const void*>(hInstance)) return map;
    return nullptr;
}

// False for a short read as well as for a failed seek, so callers need no length check of their
// own.
template <typename T> bool ReadAt(std::ifstream& in, std::streamoff offset, T* out, size_t count = 1) {
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(sizeof(T) * count));
    return static_cast<bool>(in);
}

// The address (in the file's own addresses) of the named section, or 0.
ElfW(Addr) SectionAddress(const std::string& path, const char* name) {
    std::ifstream in(path, std::ios::binary);
    ElfW(Ehdr) header;
    if (!in || !ReadAt(in, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return 0;
    // The entry size must match because the table is read as one array of Shdr. The index test
    // keeps the names lookup inside that array and also refuses a file with no sections.
    if (header.e_shentsize != sizeof(ElfW(Shdr)) || header.e_shstrndx >= header.e_shnum) return 0;
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    if (!ReadAt(in, static_cast<std::streamoff>(header.e_shoff), sections.data(), sections.size())) return 0;
    const ElfW(Shdr)& names = sections[header.e_shstrndx];
    // One zero byte more than the table, so that strcmp stops even if the last name has no
    // terminator.
    std::vector<char> text(names.sh_size + 1, '\0');
    if (!ReadAt(in, static_cast<std::streamoff>(names.sh_offset), text.data(), names.sh_size)) return 0;
    for (const ElfW(Shdr)& section : sections) {
        // Passes over names that start beyond the table, and sections that are not loaded and so
        // have no address in memory.
        if (section.sh_name >= names.sh_size || (section.sh_flags & SHF_ALLOC) == 0) continue;
        if (std::strcmp(&text[section.sh_name], name) == 0) return section.sh_addr;
    }
    return 0;
}

} // namespace

HINSTANCE AfxProgramInstance() {
    return static_cast<HINSTANCE>(dlopen(nullptr, RTLD_NOW));
}

const AfxResourceScript* AfxFindResourceScript(HINSTANCE hInstance) {
    const link_map* map = LinkMapOf(hInstance);
    if (map == nullptr) return nullptr;
    // The main program's link map has an empty name; its file is reached through /proc instead.
    const std::string path = map->l_name != nullptr && map->l_name[0] != '\0' ? map->l_name : "/proc/self/exe";
    const ElfW(Addr) address = SectionAddress(path, "kiv_resources");
    if (address == 0) return nullptr;
    // l_addr is the difference between the addresses in the file and those in memory: with 0x7000
    // and a section at 0x20, the pointer is read at 0x7020. The section holds a pointer to the
    // script, hence the double indirection.
    return *reinterpret_cast<const AfxResourceScript* const*>(map->l_addr + address);
}

const AfxDialogTemplate* AfxFindDialogTemplate(HINSTANCE hInstance, UINT id) {
    const AfxResourceScript* script = AfxFindResourceScript(hInstance);
    // Without a script the loop does not start, so a module without resources and an unknown id
    // both give null. The first match wins.
    for (int i = 0; script != nullptr && i < script->dialogCount; ++i)
        if (script->dialogs[i].id == id) return &script->dialogs[i];
    return nullptr;
}

const AfxIconResource* AfxFindIconResource(HINSTANCE hInstance, UINT id) {
    const AfxResourceScript* script = AfxFindResourceScript(hInstance);
    for (int i = 0; script != nullptr && i < script->iconCount; ++i)
        if (script->icons[i].id == id) return &script->icons[i];
    return nullptr;
}

// The text belongs to the module that carries it and is valid only while that module stays loaded.
const char* AfxFindStringResource(HINSTANCE hInstance, UINT id) {
    const AfxResourceScript* script = AfxFindResourceScript(hInstance);
    for (int i = 0; script != nullptr && i < script->stringCount; ++i)
        if (script->strings[i].id == id) return script->strings[i].text;
    return nullptr;
}
