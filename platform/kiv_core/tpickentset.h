// The kernel's selection helpers: TPickEntSet, an owned selection set, and TEntitySet, one entity
// of a selection named by its entity name.
//
// TPickEntSet(flags): the flags are kept and change nothing here (the kernel's callers pass 2).
// Get(mode, pt1, pt2, filter) frees the set held and selects anew with acedSSGet (ads/adsselset.h,
// modes "A" and "X"), answering its result; after anything but RTNORM the set is empty. Length is
// the number of members (0 when empty); operator[](i) the member i, or an empty TEntitySet outside
// 0 .. Length() - 1. Erase opens every member for write and erases it (members that do not open,
// such as ones already erased, are passed over) and answers the number erased; the set keeps its
// members. Free releases the set (acedSSFree); the destructor frees it too. GetName gives the
// selection-set name (the null name while empty) for the host's own selection calls; whoever fills
// it that way hands it the new set, which it then frees. (A name, not a conversion: a pointer
// conversion would make set[i] ambiguous with the built-in subscript.)
// set += entity adds the entity to the set (acedSSAdd; a new set when empty, a member already there
// stays where it is); an empty or unknown entity changes nothing. MakeAnonymous(base, name, flag)
// makes an anonymous block of the working drawing with its origin at base and moves the members
// into it (AcDbBlockTableRecord::assumeOwnershipOf: they keep their ids, handles and world
// coordinates, so a reference to the block at base shows them where they were). name holds the
// block name to ask for, "*U" (the drawing numbers it), and receives the name the block got; the
// caller's buffer holds at least kBlockNameSize bytes. flag is accepted and not used (callers
// pass 0). RTNORM when made; RTERROR, and nothing made or moved, for an empty set, a null name or
// one that is not "*U", no working drawing, or members that cannot all be moved.
//
// TEntitySet: Is(name) is true when the entity's DXF name (that of its class, or of the nearest
// parent class that has one) equals name without regard to ASCII case; false for an empty set or a
// null name. GetId gives the object id (null id when empty or no longer known). GetData(group,
// buffer, size) copies a value of the entity's data as text into buffer (size bytes with the
// terminating zero); the stand-in knows group 0, the DXF name as Is compares it. It answers RTNORM,
// or RTERROR for an empty set, an entity no longer known, another group, or a null or too small
// buffer (the buffer then holds the empty text when it has room for it).
#pragma once

#include "ads/adsselset.h"
#include "kiv_core/tadsgepoint3d.h"

class PLATFORM_API TEntitySet {
public:
    TEntitySet();
    explicit TEntitySet(const ads_name name);

    void SetName(const ads_name name);
    const Adesk::IntPtr* GetName() const { return m_name; }
    bool IsEmpty() const { return m_name[0] == 0; }

    AcDbObjectId GetId() const;
    bool Is(const char* dxfName) const;
    int GetData(int group, char* buffer, int size) const;

private:
    ads_name m_name;
};

class PLATFORM_API TPickEntSet {
public:
    explicit TPickEntSet(int flags = 0);
    ~TPickEntSet();
    TPickEntSet(const TPickEntSet&) = delete;
    TPickEntSet& operator=(const TPickEntSet&) = delete;

    int Get(const char* mode, const void* pt1, const void* pt2, const struct resbuf* filter);
    long Length() const;
    TEntitySet operator[](long i) const;
    int Erase();
    void Free();

    static constexpr int kBlockNameSize = 256;
    TPickEntSet& operator+=(const TEntitySet& entity);
    int MakeAnonymous(const TADSGePoint3d& base, char* name, int flag);

    int GetFlags() const { return m_flags; }
    bool IsEmpty() const { return m_name[0] == 0; }
    // The selection-set name, for the host's own selection calls.
    Adesk::IntPtr* GetName() { return m_name; }
    const Adesk::IntPtr* GetName() const { return m_name; }

private:
    int m_flags;
    ads_name m_name;
};
