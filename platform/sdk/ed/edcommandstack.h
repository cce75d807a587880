// AcEdCommandStack: the host's registered commands, kept in named groups.
//
// Reached as AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS")). A command
// has a global and a local name, flags (ACRX_CMD_*), the function the host calls, and a code that
// acedGetFunCode() returns while the command runs. Running a command by name is the host
// control's part (host/control/hostcommands.h).
//
// Choices where callers leave it open:
// - The stack copies every name it is given; it keeps no pointer to the caller's texts. It keeps
//   the function pointer, the UI context and the resource handle as given.
// - addCommand refuses (eInvalidInput) a null or empty group or global name and a null function;
//   a null or empty local name takes the global name. A global name already in the same group is
//   refused with eDuplicateKey and the command is not added.
// - Group names compare exactly. Command lookups compare names without regard to ASCII case. When several
// groups hold the name, the
//   group added last wins (a module loaded later overrides a command of the same name).
// - Groups are kept in the order of their first command, commands in the order they were added;
//   a group whose last command goes away goes away with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "adesk.h"
#include "platform_api.h"
#include "rx/rxdefs.h"
#include "rx/rxobject.h"
#include "win/wintypes.h"

#define ACRX_CMD_MODAL 0
#define ACRX_CMD_TRANSPARENT 1
#define ACRX_CMD_USEPICKSET 2

// Context menu of a command; the platform draws no menus and only keeps the pointer.
class AcEdUIContext;

class PLATFORM_API AcEdCommand {
public:
    AcEdCommand(const AcEdCommand&) = delete;
    AcEdCommand& operator=(const AcEdCommand&) = delete;

    const char* globalName() const { return m_globalName.c_str(); }
    const char* localName() const { return m_localName.c_str(); }
    const char* groupName() const { return m_groupName.c_str(); }
    Adesk::Int32 commandFlags() const { return m_flags; }
    AcRxFunctionPtr functionAddr() const { return m_function; }
    int functionCode() const { return m_code; }
    AcEdUIContext* UIContext() const { return m_uiContext; }
    HINSTANCE resourceHandle() const { return m_resourceHandle; }
    bool isTransparent() const { return (m_flags & ACRX_CMD_TRANSPARENT) != 0; }

private:
    friend class AcEdCommandStack;
    AcEdCommand() = default;

    std::string m_groupName;
    std::string m_globalName;
    std::string m_localName;
    Adesk::Int32 m_flags = 0;
    AcRxFunctionPtr m_function = nullptr;
    int m_code = -1;
    AcEdUIContext* m_uiContext = nullptr;
    HINSTANCE m_resourceHandle = nullptr;
};

// Walks every command of every group: groups in their order, commands in theirs. Adding or removing
// commands while an iterator is alive invalidates it.
class PLATFORM_API AcEdCommandIterator {
public:
    bool done() const;
    bool next();
    const AcEdCommand* command() const;
    const char* commandGroup() const;

private:
    friend class AcEdCommandStack;
    explicit AcEdCommandIterator(const class AcEdCommandStack* stack);
    void skipEmptyGroups();

    const AcEdCommandStack* m_stack;
    size_t m_group = 0;
    size_t m_command = 0;
};

class PLATFORM_API AcEdCommandStack : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdCommandStack);

    AcEdCommandStack();
    ~AcEdCommandStack() override;

    Acad::ErrorStatus addCommand(const char* cmdGroupName, const char* cmdGlobalName,
                                 const char* cmdLocalName, Adesk::Int32 commandFlags,
                                 AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext = nullptr,
                                 int fcode = -1, HINSTANCE hResourceHandle = nullptr,
                                 AcEdCommand** cmdPtrRet = nullptr);
    // eKeyNotFound when the group (or the command in it) is not there.
    Acad::ErrorStatus removeCmd(const char* cmdGroupName, const char* cmdGlobalName);
    Acad::ErrorStatus removeGroup(const char* groupName);

    AcEdCommand* lookupGlobalCmd(const char* globalName) const;
    AcEdCommand* lookupLocalCmd(const char* localName) const;
    // The command of that global name within one group (without regard to case), or null.
    AcEdCommand* lookupCmd(const char* groupName, const char* globalName) const;

    // The caller deletes the iterator.
    AcEdCommandIterator* iterator() const;
    bool hasGroup(const char* groupName) const;
    int groupCount() const { return static_cast<int>(m_groups.size()); }
    const char* groupNameAt(int i) const;
    int commandCount(const char* groupName) const;

private:
    friend class AcEdCommandIterator;
    struct Group {
        std::string name;
        std::vector<std::unique_ptr<AcEdCommand>> commands;
    };
    Group* findGroup(const char* name);
    const Group* findGroup(const char* name) const;
    AcEdCommand* lookup(const char* name, bool global) const;

    std::vector<Group> m_groups;
};
