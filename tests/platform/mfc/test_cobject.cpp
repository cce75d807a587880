/*
 * Exercises the runtime class records of CObject and the MFC array classes. Three small classes
 * are declared through the MFC macros, one of them without dynamic creation, and the tests follow
 * their base links, create objects by class and ask for their kind. The array tests then store
 * pointers, numbers and strings and check order, growth and removal.
 */
#include <gtest/gtest.h>

#include "mfc/afx.h"

namespace {
// Shared by all TBox objects, including the locals of the array test, so a test must reset it
// before counting.
int g_destroyed = 0;
}

class TShape : public CObject {
    DECLARE_DYNAMIC(TShape)
};

class TBox : public TShape {
    DECLARE_DYNCREATE(TBox)
public:
    ~TBox() override { ++g_destroyed; }
    int m_size = 7;
};

class TOther : public CObject {
    DECLARE_DYNCREATE(TOther)
};

IMPLEMENT_DYNAMIC(TShape, CObject)
IMPLEMENT_DYNCREATE(TBox, TShape)
IMPLEMENT_DYNCREATE(TOther, CObject)

TEST(CRuntimeClass, RecordsNameSizeAndBase) {
    const CRuntimeClass* box = RUNTIME_CLASS(TBox);
    EXPECT_STREQ(box->m_lpszClassName, "TBox");
    EXPECT_EQ(box->m_nObjectSize, static_cast<int>(sizeof(TBox)));
    EXPECT_EQ(box->m_pBaseClass, RUNTIME_CLASS(TShape));
    EXPECT_EQ(RUNTIME_CLASS(TShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(TBox::GetThisClass(), box);
    EXPECT_TRUE(box->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(TShape)->IsDerivedFrom(box));
    EXPECT_FALSE(box->IsDerivedFrom(nullptr));
}

TEST(CRuntimeClass, CreatesOnlyDynCreateClasses) {
    // DECLARE_DYNAMIC records no way to construct the class, so CreateObject gives null where TBox
    // below gives an object.
    EXPECT_EQ(RUNTIME_CLASS(TShape)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);

    g_destroyed = 0;
    CObject* obj = RUNTIME_CLASS(TBox)->CreateObject();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetRuntimeClass(), RUNTIME_CLASS(TBox));
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(TShape)));
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(TOther)));
    EXPECT_FALSE(obj->IsSerializable());
    EXPECT_EQ(static_cast<TBox*>(obj)->m_size, 7);
    delete obj; // the destructor is virtual
    EXPECT_EQ(g_destroyed, 1);
}

TEST(MfcArrays, TypedPointerArray) {
    TBox a, b, c;
    CTypedPtrArray<CPtrArray, TBox*> boxes;
    EXPECT_EQ(boxes.Add(&a), 0);
    EXPECT_EQ(boxes.Add(&c), 1);
    // Inserting at 1 moves &c up to index 2, giving a, b, c.
    boxes.InsertAt(1, &b);
    ASSERT_EQ(boxes.GetSize(), 3);
    EXPECT_EQ(boxes[1], &b);
    EXPECT_EQ(boxes.GetData()[2], &c);
    // ElementAt returns a reference, so the slot itself is overwritten. With the middle entry
    // removed, &c is left in both slots.
    boxes.ElementAt(0) = &c;
    boxes.RemoveAt(1);
    EXPECT_EQ(boxes.GetCount(), 2);
    EXPECT_EQ(boxes.GetAt(0), &c);
    EXPECT_TRUE(boxes.IsKindOf(RUNTIME_CLASS(CPtrArray)));
    boxes.RemoveAll();
    EXPECT_EQ(boxes.GetSize(), 0);
    EXPECT_EQ(boxes.GetData(), nullptr);
}

TEST(MfcArrays, GrowingFillsWithZeroOrEmpty) {
    CUIntArray ints;
    ints.SetSize(3);
    ints.SetAt(1, 5);
    ints.InsertAt(5, 9u); // beyond the end: grows to five, then inserts
    ASSERT_EQ(ints.GetSize(), 6);
    const UINT expected[] = {0, 5, 0, 0, 0, 9};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ints[i], expected[i]) << i;

    CStringArray names;
    // The two new slots hold empty strings, so the text added next lands at index 2.
    names.SetSize(2);
    names.Add("风管");
    EXPECT_TRUE(names[0].IsEmpty());
    EXPECT_EQ(names[2], "风管");
    names.SetSize(1);
    EXPECT_EQ(names.GetUpperBound(), 0);
}
