/*
 * Keeps commands in a vector of groups, each owning its commands through unique_ptr, and finds
 * them by linear scans. addCommand makes its checks before it changes the stack. The removals
 * destroy commands, so a pointer from a lookup lives no longer than its entry. A group comes with
 * its first command and goes with its last, and the iterator walks the same vectors by two
 * indexes, not a copy.
 */
#include "ed/edcommandstack.h"

#include <cctype>

namespace {

// Both names must end together: "LINE" against "LINES" stops after four equal characters and fails
// because b still has one left. A null b matches nothing.
bool sameNameNoCase(const std::string& a, const char* b) {
    if (b == nullptr) return false;
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can be.
        const unsigned char ca = static_cast<unsigned char>(a[i]);
        const unsigned char cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb)) return false;
    }
    return i == a.size() && b[i] == '\0';
}

bool isEmptyText(const char* s) {
    return s == nullptr || *s == '\0';
}

} // namespace

ACRX_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject)

AcEdCommandStack::AcEdCommandStack() = default;
AcEdCommandStack::~AcEdCommandStack() = default;

// The result points into m_groups, so adding or erasing a group can leave it dangling. A null name
// is searched as empty, which addCommand never stores.
AcEdCommandStack::Group* AcEdCommandStack::findGroup(const char* name) {
    for (Group& g : m_groups)
        if (g.name == (name != nullptr ? name : "")) return &g;
    return nullptr;
}

const AcEdCommandStack::Group* AcEdCommandStack::findGroup(const char* name) const {
    return const_cast<AcEdCommandStack*>(this)->findGroup(name);
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const char* cmdGroupName, const char* cmdGlobalName,
                                               const char* cmdLocalName, Adesk::Int32 commandFlags,
                                               AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext,
                                               int fcode, HINSTANCE hResourceHandle,
                                               AcEdCommand** cmdPtrRet) {
    // Cleared before the checks so that a refused call leaves the caller with null, not a stale
    // pointer.
    if (cmdPtrRet != nullptr) *cmdPtrRet = nullptr;
    if (isEmptyText(cmdGroupName) || isEmptyText(cmdGlobalName) || functionAddr == nullptr)
        return Acad::eInvalidInput;
    Group* group = findGroup(cmdGroupName);
    // The check ignores case, so "Line" is refused after "LINE" in the same group. Local names are
    // not checked and may repeat.
    if (group != nullptr && lookupCmd(cmdGroupName, cmdGlobalName) != nullptr) return Acad::eDuplicateKey;
    if (group == nullptr) {
        m_groups.push_back(Group{cmdGroupName, {}});
        // Taken again after push_back, which may move the groups. The commands themselves stay at
        // their addresses, as the groups hold them by pointer.
        group = &m_groups.back();
    }
    // The constructor is private and open to this class as a friend; std::make_unique couldn't
    // reach it.
    std::unique_ptr<AcEdCommand> cmd(new AcEdCommand);
    cmd->m_groupName = cmdGroupName;
    cmd->m_globalName = cmdGlobalName;
    cmd->m_localName = isEmptyText(cmdLocalName) ? cmdGlobalName : cmdLocalName;
    cmd->m_flags = commandFlags;
    cmd->m_function = functionAddr;
    cmd->m_code = fcode;
    cmd->m_uiContext = UIContext;
    cmd->m_resourceHandle = hResourceHandle;
    // Must come before the move below, which leaves cmd null. The caller gets a pointer it doesn't
    // own.
    if (cmdPtrRet != nullptr) *cmdPtrRet = cmd.get();
    group->commands.push_back(std::move(cmd));
    return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const char* cmdGroupName, const char* cmdGlobalName) {
    Group* group = findGroup(cmdGroupName);
    if (group == nullptr) return Acad::eKeyNotFound;
    auto& cmds = group->commands;
    for (auto it = cmds.begin(); it != cmds.end(); ++it) {
        if (!sameNameNoCase((*it)->m_globalName, cmdGlobalName)) continue;
        cmds.erase(it);
        // This destroys the vector that cmds and it refer to, so neither may be used afterwards;
        // the method returns at once.
        if (cmds.empty()) removeGroup(cmdGroupName);
        return Acad::eOk;
    }
    return Acad::eKeyNotFound;
}

// Erasing the group deletes its commands too, and pointers handed out for them become invalid.
Acad::ErrorStatus AcEdCommandStack::removeGroup(const char* groupName) {
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        if (it->name != (groupName != nullptr ? groupName : "")) continue;
        m_groups.erase(it);
        return Acad::eOk;
    }
    return Acad::eKeyNotFound;
}

// Groups are scanned from the last to the first: with "LINE" in group A and then in group B, B's
// command is found. Within a group the earliest match wins, which matters only for local names.
AcEdCommand* AcEdCommandStack::lookup(const char* name, bool global) const {
    if (isEmptyText(name)) return nullptr;
    for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g)
        for (const auto& cmd : g->commands)
            if (sameNameNoCase(global ? cmd->m_globalName : cmd->m_localName, name)) return cmd.get();
    return nullptr;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const char* globalName) const {
    return lookup(globalName, true);
}

AcEdCommand* AcEdCommandStack::lookupLocalCmd(const char* localName) const {
    return lookup(localName, false);
}

AcEdCommand* AcEdCommandStack::lookupCmd(const char* groupName, const char* globalName) const {
    const Group* group = findGroup(groupName);
    if (group == nullptr) return nullptr;
    for (const auto& cmd : group->commands)
        if (sameNameNoCase(cmd->m_globalName, globalName)) return cmd.get();
    return nullptr;
}

AcEdCommandIterator* AcEdCommandStack::iterator() const {
    return new AcEdCommandIterator(this);
}

bool AcEdCommandStack::hasGroup(const char* groupName) const {
    return findGroup(groupName) != nullptr;
}

const char* AcEdCommandStack::groupNameAt(int i) const {
    if (i < 0 || i >= groupCount()) return nullptr;
    return m_groups[static_cast<size_t>(i)].name.c_str();
}

int AcEdCommandStack::commandCount(const char* groupName) const {
    const Group* group = findGroup(groupName);
    return group != nullptr ? static_cast<int>(group->commands.size()) : 0;
}

AcEdCommandIterator::AcEdCommandIterator(const AcEdCommandStack* stack) : m_stack(stack) {
    skipEmptyGroups();
}

// Keeps the rule that the position is either past the last group or on an existing command, so
// command() needs no check of m_command. With two commands in group 0, stepping on from (0,1)
// gives (0,2), which becomes (1,0).
void AcEdCommandIterator::skipEmptyGroups() {
    while (m_group < m_stack->m_groups.size() && m_command >= m_stack->m_groups[m_group].commands.size()) {
        ++m_group;
        m_command = 0;
    }
}

bool AcEdCommandIterator::done() const {
    return m_group >= m_stack->m_groups.size();
}

bool AcEdCommandIterator::next() {
    if (done()) return false;
    ++m_command;
    skipEmptyGroups();
    return !done();
}

const AcEdCommand* AcEdCommandIterator::command() const {
    if (done()) return nullptr;
    return m_stack->m_groups[m_group].commands[m_command].get();
}

const char* AcEdCommandIterator::commandGroup() const {
    if (done()) return nullptr;
    return m_stack->m_groups[m_group].name.c_str();
}
