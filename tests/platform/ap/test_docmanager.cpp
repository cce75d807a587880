/*
 * Checks the document manager: locks, the current document and its working database, reactors,
 * resource handles, the iterator and data kept per document. Tests open and close documents
 * through hostcontrol and then look at the effect through the manager. Opening a document also
 * makes it current, and several expectations rest on that. The manager is shared by the tests, so
 * the fixture closes leftover documents, and reactors have to be out of it before they go out of
 * scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ap/apdatamanager.h"
#include "ap/apdocmanager.h"
#include "db/acdb.h"
#include "host/control/hostdocuments.h"
#include "mfc/afxextension.h"

namespace {

// Writes what it is told, one text per call.
class LogReactor : public AcApDocManagerReactor {
public:
    void documentCreated(AcApDocument* doc) override {
        log.push_back(std::string("created ") + doc->fileName());
    }
    void documentToBeDestroyed(AcApDocument* doc) override {
        log.push_back(std::string("destroyed ") + doc->fileName());
    }
    void documentBecameCurrent(AcApDocument* doc) override {
        log.push_back(std::string("current ") + doc->fileName());
    }
    // One list for the three kinds of event, so that their order relative to one another can be
    // checked.
    std::vector<std::string> log;
};

// Takes itself out the first time it is told anything.
class OneShotReactor : public AcApDocManagerReactor {
public:
    void documentCreated(AcApDocument*) override {
        ++calls;
        // Leaving from inside the callback changes the manager's list while the manager is going
        // through it. Reactors registered after this one must still be told.
        acDocManagerPtr()->removeReactor(this);
    }
    int calls = 0;
};

class DocManagerTest : public ::testing::Test {
protected:
    // Closes what a test left open, so the next one starts without documents.
    void TearDown() override { hostcontrol::CloseAllDocuments(); }
    AcApDocManager* Manager() { return acDocManagerPtr(); }
};

} // namespace

// Locks stack up and the mode is read as bits, so the checks mask with kWrite and kRead. An unlock
// takes off the latest lock: after kRead and then kWrite, one unlock leaves kRead. Unlocking once
// more than was locked gives eNotApplicable.
TEST_F(DocManagerTest, LocksNestAndMyLockModeIsTheirUnion) {
    AcApDocument* doc = hostcontrol::OpenDocument();
    EXPECT_EQ(doc->myLockMode(), AcAp::kNotLocked);
    ASSERT_EQ(Manager()->lockDocument(doc, AcAp::kRead), Acad::eOk);
    EXPECT_EQ(doc->myLockMode() & AcAp::kWrite, 0);
    ASSERT_EQ(Manager()->lockDocument(doc, AcAp::kWrite, nullptr, nullptr, true), Acad::eOk);
    EXPECT_NE(doc->myLockMode() & AcAp::kWrite, 0);
    EXPECT_NE(doc->myLockMode() & AcAp::kRead, 0);
    EXPECT_EQ(doc->lockCount(), 2);
    ASSERT_EQ(Manager()->unlockDocument(doc), Acad::eOk);
    EXPECT_EQ(doc->myLockMode(), AcAp::kRead);
    ASSERT_EQ(Manager()->unlockDocument(doc), Acad::eOk);
    EXPECT_EQ(doc->myLockMode(), AcAp::kNotLocked);
    EXPECT_EQ(Manager()->unlockDocument(doc), Acad::eNotApplicable);
}

// This lets code ask for write access with a single mask, whichever of the write modes is held.
TEST_F(DocManagerTest, EveryWriteModeCarriesTheWriteBit) {
    for (AcAp::DocLockMode m : {AcAp::kWrite, AcAp::kAutoWrite, AcAp::kProtectedAutoWrite, AcAp::kXWrite})
        EXPECT_NE(m & AcAp::kWrite, 0) << m;
    for (AcAp::DocLockMode m : {AcAp::kNone, AcAp::kNotLocked, AcAp::kRead})
        EXPECT_EQ(m & AcAp::kWrite, 0) << m;
}

TEST_F(DocManagerTest, LockRefusesWhatItCannotLock) {
    AcApDocument* doc = hostcontrol::OpenDocument();
    EXPECT_EQ(Manager()->lockDocument(nullptr, AcAp::kWrite), Acad::eInvalidInput);
    // kNone and kNotLocked describe the absence of a lock, so they cannot be asked for as one. The
    // refused calls must not change the count.
    EXPECT_EQ(Manager()->lockDocument(doc, AcAp::kNone), Acad::eInvalidInput);
    EXPECT_EQ(Manager()->lockDocument(doc, AcAp::kNotLocked), Acad::eInvalidInput);
    EXPECT_EQ(doc->lockCount(), 0);
    hostcontrol::CloseDocument(doc);
    // A document that has been closed is answered with eNoDocument, apart from the eInvalidInput
    // that a null pointer gets.
    EXPECT_EQ(Manager()->lockDocument(doc, AcAp::kWrite), Acad::eNoDocument);
    EXPECT_EQ(Manager()->unlockDocument(doc), Acad::eNoDocument);
}

TEST_F(DocManagerTest, TheCurrentDocumentGivesTheWorkingDatabase) {
    // Handed to OpenDocument and not deleted by the test.
    auto* db = new AcDbDatabase;
    AcApDocument* first = hostcontrol::OpenDocument(db, "first.kdwg.json");
    AcApDocument* second = hostcontrol::OpenDocument();
    EXPECT_EQ(first->database(), db);
    EXPECT_EQ(Manager()->document(db), first);
    EXPECT_EQ(Manager()->curDocument(), second);
    // The working database follows the current document without a separate call to set it.
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), second->database());

    // kNone switches the current document and takes no lock, which the count of 0 confirms.
    ASSERT_EQ(Manager()->setCurDocument(first, AcAp::kNone, false), Acad::eOk);
    EXPECT_EQ(Manager()->curDocument(), first);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
    EXPECT_EQ(first->lockCount(), 0);
    // A mode other than kNone locks as well.
    ASSERT_EQ(Manager()->setCurDocument(second, AcAp::kWrite), Acad::eOk);
    EXPECT_EQ(second->myLockMode(), AcAp::kWrite);
    EXPECT_EQ(Manager()->setCurDocument(nullptr), Acad::eInvalidInput);
    // The refused null leaves the current document as it was.
    EXPECT_EQ(Manager()->curDocument(), second);
}

// With a, b and c open and a current, closing a moves on to c, the last opened, and not to its
// neighbour b. Closing b, which is not current, changes nothing for c. Closing the last one leaves
// both the current document and the working database null, and closing it again answers false.
TEST_F(DocManagerTest, ClosingTheCurrentDocumentMakesTheLastOpenedOneCurrent) {
    AcApDocument* a = hostcontrol::OpenDocument();
    AcApDocument* b = hostcontrol::OpenDocument();
    AcApDocument* c = hostcontrol::OpenDocument();
    ASSERT_TRUE(hostcontrol::SetCurrentDocument(a));
    ASSERT_TRUE(hostcontrol::CloseDocument(a));
    EXPECT_EQ(Manager()->curDocument(), c);
    EXPECT_EQ(Manager()->documentCount(), 2);
    ASSERT_TRUE(hostcontrol::CloseDocument(b));
    EXPECT_EQ(Manager()->curDocument(), c);
    ASSERT_TRUE(hostcontrol::CloseDocument(c));
    EXPECT_EQ(Manager()->curDocument(), nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    EXPECT_FALSE(hostcontrol::CloseDocument(c));
}

TEST_F(DocManagerTest, ReactorsAreToldInOrderAndMayLeaveWhileTold) {
    LogReactor log;
    OneShotReactor once;
    // Registered ahead of the log, so its removal during the first event would disturb the log if
    // the manager lost its place.
    Manager()->addReactor(&once);
    Manager()->addReactor(&log);
    // Adding the same reactor twice has no further effect: the expected log shows each event once.
    Manager()->addReactor(&log);
    AcApDocument* doc = hostcontrol::OpenDocument(nullptr, "one");
    hostcontrol::OpenDocument(nullptr, "two");
    // "one" is no longer current here, so its closing is logged without a change of current
    // document.
    hostcontrol::CloseDocument(doc);
    // The reactor is a local object, so it has to leave the manager before the test returns;
    // TearDown still closes documents afterwards. It also keeps "three" out of the log.
    Manager()->removeReactor(&log);
    hostcontrol::OpenDocument(nullptr, "three");

    EXPECT_EQ(once.calls, 1);
    EXPECT_EQ(log.log, (std::vector<std::string>{"created one", "current one", "created two", "current two",
                                                 "destroyed one"}));
}

TEST_F(DocManagerTest, ResourceHandlesArePushedAndPopped) {
    const HINSTANCE before = AfxGetResourceHandle();
    // The addresses merely serve as two distinct handle values.
    int a = 0, b = 0;
    Manager()->pushResourceHandle(reinterpret_cast<HINSTANCE>(&a));
    Manager()->pushResourceHandle(reinterpret_cast<HINSTANCE>(&b));
    EXPECT_EQ(AfxGetResourceHandle(), reinterpret_cast<HINSTANCE>(&b));
    Manager()->popResourceHandle();
    EXPECT_EQ(AfxGetResourceHandle(), reinterpret_cast<HINSTANCE>(&a));
    Manager()->popResourceHandle();
    EXPECT_EQ(AfxGetResourceHandle(), before);
    // One pop more than there were pushes leaves the original handle in place.
    Manager()->popResourceHandle();
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(DocManagerTest, TheIteratorWalksTheOpenDocuments) {
    AcApDocument* a = hostcontrol::OpenDocument();
    AcApDocument* b = hostcontrol::OpenDocument();
    std::vector<AcApDocument*> seen;
    AcApDocumentIterator* it = Manager()->newAcApDocumentIterator();
    for (; !it->done(); it->step())
        seen.push_back(it->document());
    // The iterator belongs to the caller, who deletes it. The documents come in the order of
    // opening.
    delete it;
    EXPECT_EQ(seen, (std::vector<AcApDocument*>{a, b}));
}

TEST_F(DocManagerTest, TheDataManagerKeepsOneRecordPerDocumentWhileRegistered) {
    // Taken as a base because other reactors may already be registered; the test looks at the
    // difference.
    const size_t reactorsBefore = Manager()->reactors().size();
    AcApDocument* a = hostcontrol::OpenDocument();
    AcApDocument* b = hostcontrol::OpenDocument();
    {
        // Registers itself as a reactor on construction and leaves on destruction, so the inner
        // block sets how long it listens.
        AcApDataManager<std::string> data;
        EXPECT_EQ(Manager()->reactors().size(), reactorsBefore + 1);
        data.docData(a) = "A";
        // Without an argument the current document is meant, here b as the last opened. The record
        // is made on first use as an empty string, so appending gives "B".
        data.docData() += "B";
        EXPECT_EQ(data.docData(a), "A");
        EXPECT_EQ(data.docData(b), "B");
        EXPECT_EQ(data.dataCount(), 2);
        // The manager reports the closing to its reactors, and the record of a goes with it, which
        // leaves 1.
        hostcontrol::CloseDocument(a);
        EXPECT_FALSE(data.hasData(a));
        EXPECT_EQ(data.dataCount(), 1);
    }
    EXPECT_EQ(Manager()->reactors().size(), reactorsBefore);
}
