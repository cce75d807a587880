// AcRxObject and AcRxClass: the host SDK's run-time class records.
//
// Every platform class that the system tests or casts at run time (database objects, entities, the
// sibling modules' elements, the dynamic linker, the command stack) derives from AcRxObject and
// declares its class record with ACRX_DECLARE_MEMBERS / ACRX_DEFINE_MEMBERS. A class record knows
// its name (the C++ class name, e.g. "AcDbFace"), its parent record and, for drawing entities, the
// DXF name that selection filters match ("3DFACE", "KIV_WALL"). cast() is a checked down-cast:
// null when the object is null or not of that class.
//
// Class records are created on first use inside out-of-line functions of the defining library and
// never destroyed, so they outlive every module that looks at them.
#pragma once

#include <string>

#include "platform_api.h"

class PLATFORM_API AcRxClass {
public:
    AcRxClass(const char* name, AcRxClass* parent, const char* dxfName = nullptr);
    AcRxClass(const AcRxClass&) = delete;
    AcRxClass& operator=(const AcRxClass&) = delete;

    const char* name() const { return m_name.c_str(); }
    // DXF name of the class; an empty text when the class has none of its own.
    const char* dxfName() const { return m_dxfName.c_str(); }
    AcRxClass* myParent() const { return m_parent; }
    bool isDerivedFrom(const AcRxClass* other) const;

private:
    std::string m_name;
    std::string m_dxfName;
    AcRxClass* m_parent;
};

class PLATFORM_API AcRxObject {
public:
    virtual ~AcRxObject();
    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* obj) { return const_cast<AcRxObject*>(obj); }
    virtual AcRxClass* isA() const;
    bool isKindOf(const AcRxClass* cls) const { return isA()->isDerivedFrom(cls); }
};

// Declares the class record of CLASS inside its class body.
#define ACRX_DECLARE_MEMBERS(CLASS)                                                                          \
    static AcRxClass* desc();                                                                                \
    static CLASS* cast(const AcRxObject* obj) {                                                              \
        return (obj != nullptr && obj->isKindOf(CLASS::desc()))                                              \
                   ? static_cast<CLASS*>(const_cast<AcRxObject*>(obj))                                       \
                   : nullptr;                                                                                \
    }                                                                                                        \
    AcRxClass* isA() const override

// Defines the class record of CLASS (derived from PARENT) in one .cpp of the defining library.
#define ACRX_DEFINE_MEMBERS_DXF(CLASS, PARENT, DXFNAME)                                                      \
    AcRxClass* CLASS::desc() {                                                                               \
        static AcRxClass* record = new AcRxClass(#CLASS, PARENT::desc(), DXFNAME);                           \
        return record;                                                                                       \
    }                                                                                                        \
    AcRxClass* CLASS::isA() const {                                                                          \
        return CLASS::desc();                                                                                \
    }

#define ACRX_DEFINE_MEMBERS(CLASS, PARENT) ACRX_DEFINE_MEMBERS_DXF(CLASS, PARENT, nullptr)
