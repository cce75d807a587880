/*
 * Checks ArxDbgDocLockWrite, a scope guard that write-locks the document holding a database and
 * can also make that document current. The tests compare the lock count, the lock mode and the
 * current document inside the guard's scope and after it, because its destructor undoes what the
 * guard did. A document already locked for writing gets no second lock, and the holder's lock must
 * outlive the guard. Locks taken directly through the manager are therefore released by the tests
 * themselves.
 */
#include <gtest/gtest.h>

#include "arxdbgdoclockwrite.h"
#include "ed/edcommandstack.h"
#include "host/control/hostcommands.h"
#include "rx/rxdictionary.h"
#include "testdrawing.h"

namespace {

AcApDocManager* Manager() {
    return acDocManagerPtr();
}

// Asked anew at each call, because the working database changes when another document becomes
// current.
AcDbDatabase* Working() {
    return acdbHostApplicationServices()->workingDatabase();
}

bool WriteLocked(AcApDocument* doc) {
    // Looks at the write bit alone, whatever other bits the mode carries.
    return (doc->myLockMode() & AcAp::kWrite) != 0;
}

// What a lock taken inside a modal command saw.
struct InsideCommand {
    // Both presets differ from what the test expects, so a command that never ran cannot pass for
    // a success.
    Acad::ErrorStatus status = Acad::eOk;
    int locksAfterScope = -1;
} gInside;

void LockInsideCommand() {
    // The inner scope ends the guard while the command is still running, so the count afterwards
    // shows whether the command's own lock survived.
    AcApDocument* doc = Manager()->curDocument();
    {
        ArxDbgDocLockWrite lock(Working());
        gInside.status = lock.lock();
    }
    gInside.locksAfterScope = doc->lockCount();
}

} // namespace

TEST(ArxDbgDocLockWrite, WithoutADocumentNothingIsLocked) {
    // A document left open by another test would make the checks below meaningless, so the test
    // stops here in that case.
    ASSERT_EQ(Manager()->curDocument(), nullptr);
    AcDbDatabase loose;
    {
        ArxDbgDocLockWrite none;
        EXPECT_EQ(none.lock(), Acad::eOk);
        EXPECT_EQ(none.lockAndSetCurrent(), Acad::eOk);
        ArxDbgDocLockWrite unowned(&loose); // no current document: the database's is not looked up
        EXPECT_EQ(unowned.lock(), Acad::eOk);
        EXPECT_EQ(unowned.unlock(), Acad::eOk);
        EXPECT_EQ(unowned.unlockAndRestoreCurrent(), Acad::eOk);
    }
    TestDocument doc;
    // From here on a document is open. The count of 0 at the end shows that a null or unowned
    // database does not fall back on the current document.
    ArxDbgDocLockWrite nullDb(nullptr);
    EXPECT_EQ(nullDb.lock(), Acad::eOk);
    ArxDbgDocLockWrite strange(&loose); // a database no document holds
    EXPECT_EQ(strange.lock(), Acad::eOk);
    EXPECT_EQ(doc.Doc()->lockCount(), 0);
}

TEST(ArxDbgDocLockWrite, LocksUntilItGoesOutOfScope) {
    TestDocument doc;
    {
        ArxDbgDocLockWrite lock(Working());
        EXPECT_FALSE(WriteLocked(doc.Doc()));
        ASSERT_EQ(lock.lock(), Acad::eOk);
        EXPECT_TRUE(WriteLocked(doc.Doc()));
        EXPECT_EQ(doc.Doc()->lockCount(), 1);
    }
    EXPECT_EQ(doc.Doc()->myLockMode(), AcAp::kNotLocked);
}

TEST(ArxDbgDocLockWrite, ADocumentAlreadyWriteLockedIsLeftToItsHolder) {
    // In the write modes the count inside stays at the holder's 1. A read lock does not stop the
    // guard, which adds its own: 1 + 1 = 2.
    struct Case {
        AcAp::DocLockMode held;
        Acad::ErrorStatus status;
        int locksInside;
    } cases[] = {
        {AcAp::kWrite, Acad::eAlreadyWriteLocked, 1},
        {AcAp::kAutoWrite, Acad::eAlreadyWriteLocked, 1},
        {AcAp::kProtectedAutoWrite, Acad::eAlreadyWriteLocked, 1},
        {AcAp::kXWrite, Acad::eAlreadyWriteLocked, 1},
        {AcAp::kRead, Acad::eOk, 2},
    };
    TestDocument doc;
    for (const Case& c : cases) {
        ASSERT_EQ(Manager()->lockDocument(doc.Doc(), c.held), Acad::eOk);
        {
            // The guard lives in an inner scope, so its destructor has run before the holder's
            // lock is checked.
            ArxDbgDocLockWrite lock(Working());
            EXPECT_EQ(lock.lock(), c.status) << c.held;
            EXPECT_EQ(doc.Doc()->lockCount(), c.locksInside) << c.held;
        }
        EXPECT_EQ(doc.Doc()->lockCount(), 1) << c.held; // the holder's lock stays
        EXPECT_EQ(doc.Doc()->myLockMode(), c.held);
        Manager()->unlockDocument(doc.Doc());
    }
    // Pins the numeric value of the status as well as its name.
    EXPECT_EQ(static_cast<int>(Acad::eAlreadyWriteLocked), 325);
}

TEST(ArxDbgDocLockWrite, UnlockRestoresThePreviousStateAndReleasesOnlyItsOwnLock) {
    TestDocument doc;
    ArxDbgDocLockWrite lock(Working());
    ASSERT_EQ(lock.lock(), Acad::eOk);
    EXPECT_EQ(lock.lock(), Acad::eAlreadyWriteLocked); // its own lock counts as held
    EXPECT_EQ(doc.Doc()->lockCount(), 1);
    // One unlock is enough after two calls of lock, since the refused one added nothing to the
    // count.
    ASSERT_EQ(lock.unlock(), Acad::eOk);
    EXPECT_EQ(doc.Doc()->myLockMode(), AcAp::kNotLocked);
    // This lock belongs to the test, not to the guard, and the guard's second unlock must leave
    // it.
    ASSERT_EQ(Manager()->lockDocument(doc.Doc(), AcAp::kRead), Acad::eOk);
    EXPECT_EQ(lock.unlock(), Acad::eOk); // took nothing: releases nothing
    EXPECT_EQ(doc.Doc()->myLockMode(), AcAp::kRead);
    Manager()->unlockDocument(doc.Doc());
}

TEST(ArxDbgDocLockWrite, LockingAnotherDatabaseReleasesTheFirstDocument) {
    TestDocument first, second;
    // The document created last is the current one, so the first has to be made current
    // explicitly.
    hostcontrol::SetCurrentDocument(first.Doc());
    {
        ArxDbgDocLockWrite lock(first.Db());
        ASSERT_EQ(lock.lock(), Acad::eOk);
        // One guard holds at most one document: this call gives up the first and locks the second.
        ASSERT_EQ(lock.lock(second.Db()), Acad::eOk);
        EXPECT_EQ(first.Doc()->lockCount(), 0);
        EXPECT_EQ(second.Doc()->lockCount(), 1);
        EXPECT_EQ(lock.lock(second.Db()), Acad::eAlreadyWriteLocked); // the same database: lock() again
        EXPECT_EQ(Manager()->curDocument(), first.Doc());             // lock does not switch
    }
    EXPECT_EQ(second.Doc()->lockCount(), 0);
}

TEST(ArxDbgDocLockWrite, LockAndSetCurrentIsUndoneByTheDestructor) {
    TestDocument first, second;
    hostcontrol::SetCurrentDocument(first.Doc());
    {
        ArxDbgDocLockWrite lock(first.Db());
        // The guard was built for the first database; the argument redirects it to the second, and
        // the destructor must still find the way back.
        ASSERT_EQ(lock.lockAndSetCurrent(second.Db()), Acad::eOk);
        EXPECT_EQ(Manager()->curDocument(), second.Doc());
        EXPECT_EQ(Working(), second.Db());
        EXPECT_TRUE(WriteLocked(second.Doc()));
    }
    EXPECT_EQ(Manager()->curDocument(), first.Doc());
    EXPECT_EQ(second.Doc()->lockCount(), 0);
    EXPECT_EQ(first.Doc()->lockCount(), 0);
}

TEST(ArxDbgDocLockWrite, UnlockAndRestoreCurrentUndoesAtOnce) {
    TestDocument first, second;
    hostcontrol::SetCurrentDocument(first.Doc());
    // Built without a database; the later call supplies it.
    ArxDbgDocLockWrite lock;
    ASSERT_EQ(lock.lockAndSetCurrent(second.Db()), Acad::eOk);
    ASSERT_EQ(lock.unlockAndRestoreCurrent(), Acad::eOk);
    EXPECT_EQ(Manager()->curDocument(), first.Doc());
    EXPECT_EQ(second.Doc()->lockCount(), 0);
    // Switched back by hand: the destructor has nothing left to undo and leaves the current
    // document alone.
    hostcontrol::SetCurrentDocument(second.Doc());
    EXPECT_EQ(lock.unlockAndRestoreCurrent(), Acad::eOk);
    EXPECT_EQ(Manager()->curDocument(), second.Doc());
}

TEST(ArxDbgDocLockWrite, LockAndSetCurrentTakesNoSecondLockAndKeepsTheCurrentOne) {
    TestDocument first, second;
    // second is current; first already write-locked by its holder.
    ASSERT_EQ(Manager()->lockDocument(first.Doc(), AcAp::kAutoWrite), Acad::eOk);
    {
        ArxDbgDocLockWrite lock(second.Db());
        // Returns eOk although the document is already write-locked, where lock() would return
        // eAlreadyWriteLocked: the switch itself succeeded.
        ASSERT_EQ(lock.lockAndSetCurrent(first.Db()), Acad::eOk);
        EXPECT_EQ(Manager()->curDocument(), first.Doc());
        EXPECT_EQ(first.Doc()->lockCount(), 1);
    }
    EXPECT_EQ(Manager()->curDocument(), second.Doc());
    EXPECT_EQ(first.Doc()->lockCount(), 1); // the holder's lock stays
    Manager()->unlockDocument(first.Doc());

    ArxDbgDocLockWrite already(Working()); // already current: the same as lock()
    ASSERT_EQ(already.lockAndSetCurrent(), Acad::eOk);
    EXPECT_EQ(second.Doc()->lockCount(), 1);
    // There was no switch to undo, so only the lock goes and the current document stays.
    EXPECT_EQ(already.unlockAndRestoreCurrent(), Acad::eOk);
    EXPECT_EQ(second.Doc()->lockCount(), 0);
    EXPECT_EQ(Manager()->curDocument(), second.Doc());
}

TEST(ArxDbgDocLockWrite, ASwitchIsUndoneAlsoWhenBuiltWithoutADatabase) {
    TestDocument first, second;
    hostcontrol::SetCurrentDocument(first.Doc());
    {
        // What has to be undone is recorded by the switch and not by the constructor, so a null
        // database here must not keep the destructor from restoring.
        ArxDbgDocLockWrite lock(nullptr);
        ASSERT_EQ(lock.lockAndSetCurrent(second.Db()), Acad::eOk);
        EXPECT_EQ(Manager()->curDocument(), second.Doc());
    }
    EXPECT_EQ(Manager()->curDocument(), first.Doc());
    EXPECT_EQ(second.Doc()->lockCount(), 0);
}

TEST(ArxDbgDocLockWrite, InsideAModalCommandTheCommandsLockIsKept) {
    TestDocument doc;
    auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
    ASSERT_EQ(
        stack->addCommand("LOCKTEST", "locktest", "locktest", ACRX_CMD_MODAL, &LockInsideCommand, nullptr, 1),
        Acad::eOk);
    // The host holds a write lock on the document while a modal command runs; this is the lock the
    // guard meets inside.
    ASSERT_TRUE(hostcontrol::RunCommand("locktest"));
    // Takes the command out of the shared stack, so that it does not remain for later tests.
    stack->removeGroup("LOCKTEST");
    EXPECT_EQ(gInside.status, Acad::eAlreadyWriteLocked);
    EXPECT_EQ(gInside.locksAfterScope, 1); // the command's own lock
    // The command's lock ended with the command.
    EXPECT_EQ(doc.Doc()->lockCount(), 0);
}
