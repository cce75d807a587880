#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "host/control/hostcontrol.h"
#include "inc/geo/tdptrlist.h"

namespace {

// An item that counts its destructions, so ownership can be observed.
struct Counted {
    explicit Counted(int* deaths, int value = 0) : deaths(deaths), value(value) {}
    virtual ~Counted() { ++*deaths; }
    int* deaths;
    int value;
};

// A list whose link between two neighbours can be cut both ways, to tell a walk from a jump and
// to make a broken list. The link is mended before the list goes, so every node is still freed.
struct CuttableList : TDPtrList<int> {
    explicit CuttableList(int count) : TDPtrList<int>(1) {
        for (int i = 0; i < count; ++i)
            Append(new int(i));
    }
    ~CuttableList() override { Mend(); }

    void CutAfter(int index) {
        m_cutLeft = m_pHead;
        for (int i = 0; i < index; ++i)
            m_cutLeft = m_cutLeft->m_pNext;
        m_cutRight = m_cutLeft->m_pNext;
        m_cutLeft->m_pNext = nullptr;
        m_cutRight->m_pPrev = nullptr;
    }
    void Mend() {
        if (!m_cutLeft) return;
        m_cutLeft->m_pNext = m_cutRight;
        m_cutRight->m_pPrev = m_cutLeft;
        m_cutLeft = m_cutRight = nullptr;
    }
    int At(int i) {
        const int* item = (*this)[i];
        return item ? *item : -1;
    }

    Node* m_cutLeft = nullptr;
    Node* m_cutRight = nullptr;
};

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

const char kIndexAssert[] = "Assertion failed: 0, file inc\\geo\\tdptrlist.h, line ";
const char kBrokenAssert[] = "Assertion failed: m_pCurrent != NULL, file inc\\geo\\tdptrlist.h, line ";

class TDPtrListTest : public ::testing::Test {
protected:
    void SetUp() override { hostcontrol::ClearTranscript(); }
};

} // namespace

static_assert(!std::is_copy_constructible_v<TDPtrList<int>>);
static_assert(!std::is_copy_assignable_v<TDPtrList<int>>);

TEST_F(TDPtrListTest, NewListIsEmpty) {
    TDPtrList<int> list(0);
    EXPECT_EQ(list.Length(), 0);
    EXPECT_EQ(list[0], nullptr);
    EXPECT_EQ(Occurrences(hostcontrol::Transcript(), kIndexAssert), 1);
}

TEST_F(TDPtrListTest, OneItemReadsWithAndWithoutCursor) {
    int item = 7;
    TDPtrList<int> list(0);
    list.Append(&item);
    EXPECT_EQ(list[0], &item);
    EXPECT_EQ(list[0], &item);
    EXPECT_TRUE(hostcontrol::Transcript().empty());
}

TEST_F(TDPtrListTest, ItemsKeepAppendOrderReadForwardsBackwardsAndAtRandom) {
    CuttableList list(6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.At(i), i);
    for (int i = 5; i >= 0; --i)
        EXPECT_EQ(list.At(i), i);
    for (int i : {3, 1, 4, 4, 0, 2, 5, 2})
        EXPECT_EQ(list.At(i), i);
    EXPECT_TRUE(hostcontrol::Transcript().empty());
}

// With the link between 2 and 3 cut, only a jump can reach the other side.
TEST_F(TDPtrListTest, FromFirstJumpsToLastAndFromLastJumpsToFirst) {
    CuttableList list(6);
    list.CutAfter(2);
    EXPECT_EQ(list.At(5), 5); // no cursor yet: from the head straight to the tail
    EXPECT_EQ(list.At(4), 4); // one step back
    EXPECT_EQ(list.At(5), 5);
    EXPECT_EQ(list.At(0), 0); // last to first
    EXPECT_EQ(list.At(5), 5); // first to last
    EXPECT_TRUE(hostcontrol::Transcript().empty());
}

TEST_F(TDPtrListTest, OtherAccessesWalkFromTheCursorNotFromTheNearerEnd) {
    CuttableList list(6);
    EXPECT_EQ(list.At(1), 1);
    list.CutAfter(2);
    EXPECT_EQ(list.At(4), -1); // index 4 is nearer the tail, but the walk starts at 1
    EXPECT_EQ(Occurrences(hostcontrol::Transcript(), kBrokenAssert), 1);
}

TEST_F(TDPtrListTest, StepsBackOneLink) {
    CuttableList list(4);
    EXPECT_EQ(list.At(2), 2);
    list.CutAfter(0);
    EXPECT_EQ(list.At(1), 1);
    EXPECT_TRUE(hostcontrol::Transcript().empty());
}

TEST_F(TDPtrListTest, IndexOutsideAssertsGivesNullAndKeepsTheCursor) {
    CuttableList list(3);
    EXPECT_EQ(list.At(1), 1);
    list.CutAfter(0); // from the head, index 2 can no longer be walked to
    EXPECT_EQ(list[-1], nullptr);
    EXPECT_EQ(list[3], nullptr);
    EXPECT_EQ(Occurrences(hostcontrol::Transcript(), kIndexAssert), 2);
    EXPECT_EQ(list.At(2), 2); // the walk went on from index 1
    EXPECT_EQ(Occurrences(hostcontrol::Transcript(), "Assertion failed"), 2);
}

TEST_F(TDPtrListTest, BrokenListAssertsGivesNullAndStartsAgainFromTheHead) {
    CuttableList list(5);
    list.CutAfter(1);
    EXPECT_EQ(list.At(3), -1);
    const std::string transcript = hostcontrol::Transcript();
    EXPECT_EQ(Occurrences(transcript, kBrokenAssert), 1);
    EXPECT_EQ(transcript.back(), '\n');
    EXPECT_EQ(list.At(1), 1); // from the head again
    list.Mend();
    EXPECT_EQ(list.At(3), 3);
    EXPECT_EQ(Occurrences(hostcontrol::Transcript(), "Assertion failed"), 1);
}

TEST_F(TDPtrListTest, OwningListDeletesItemsAndNullItemsAreSkipped) {
    int deaths = 0;
    {
        TDPtrList<Counted> list(1);
        list.Append(new Counted(&deaths, 1));
        list.Append(nullptr);
        list.Append(new Counted(&deaths, 3));
        list.Append(new Counted(&deaths, 4));
        EXPECT_EQ(list.Length(), 4);
        EXPECT_EQ(list[1], nullptr);
        EXPECT_EQ(list[2]->value, 3);
    }
    EXPECT_EQ(deaths, 3);
}

TEST_F(TDPtrListTest, ListThatDoesNotOwnLeavesItsItems) {
    int deaths = 0;
    Counted a(&deaths), b(&deaths);
    {
        TDPtrList<Counted> list(0);
        list.Append(&a);
        list.Append(&b);
    }
    EXPECT_EQ(deaths, 0);
}

TEST_F(TDPtrListTest, CompareItemsTellsIdentityNotContents) {
    int a = 1, b = 1;
    TDPtrList<int> list(0);
    EXPECT_EQ(list.CompareItems(&a, &b), 1);
    EXPECT_EQ(list.CompareItems(&a, &a), 0);
}

TEST_F(TDPtrListTest, ConstantListReadsThroughTheCursorToo) {
    CuttableList list(4);
    const TDPtrList<int>& view = list;
    EXPECT_EQ(*view[3], 3);
    EXPECT_EQ(*view[0], 0);
    EXPECT_EQ(view.Length(), 4);
}
