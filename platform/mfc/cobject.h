// CObject and CRuntimeClass: the MFC root class and its run-time class records.
//
// A class record names its class, gives its size, points at its base class's record and, for a
// class with dynamic creation, holds a function that creates an object with the default
// constructor. CreateObject() of a record without that function returns null. No class is
// serialisable: every record carries the schema 0xFFFF and Serialize does nothing.
//
// The records are plain aggregates, constant-initialised: IMPLEMENT_DYNAMIC / IMPLEMENT_DYNCREATE
// define one static data member per class in the .cpp that uses them, and nothing else. A module
// built with -fvisibility=hidden and unloaded with dlclose thus gets no inline or function-local
// static (no gnu-unique symbol) from these macros, and its records need no constructor to run
// before another static object of the module reads them.
//
// CObject's virtual operations, in slot order: GetRuntimeClass, the destructor, then Serialize,
// AssertValid and Dump (these three do nothing here).
#pragma once

#include "platform_api.h"
#include "win/wintypes.h"

class CObject;
class CArchive;
class CDumpContext;

struct PLATFORM_API CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when the class has no dynamic creation.
    CObject* CreateObject() const;
    // True when this class is base or this class itself, walking the base records.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class PLATFORM_API CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    virtual void Serialize(CArchive& archive);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& context) const;

    BOOL IsKindOf(const CRuntimeClass* cls) const;
    BOOL IsSerializable() const;

    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Inside the class body: the class record and GetRuntimeClass. Leaves the access public.
#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    static CRuntimeClass* GetThisClass();                                                                    \
    CRuntimeClass* GetRuntimeClass() const override;

// DECLARE_DYNAMIC plus the creation function used by the class record.
#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define KIV_MFC_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, create_function)                         \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)),        \
                                                   0xFFFFu, create_function,                                 \
                                                   RUNTIME_CLASS(base_class_name)};                          \
    CRuntimeClass* class_name::GetThisClass() {                                                              \
        return RUNTIME_CLASS(class_name);                                                                    \
    }                                                                                                        \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                                     \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

// In one .cpp file, at namespace scope.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    KIV_MFC_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    KIV_MFC_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, &class_name::CreateObject)
