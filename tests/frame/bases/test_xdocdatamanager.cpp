/*
 * Checks that a manager is in the document manager's reactor list just for its own lifetime, and
 * that closing a document drops the data kept for it.
 */
#include <gtest/gtest.h>

#include "ap/apdocmanager.h"
#include "host/control/hostdocuments.h"
#include "xdocdatamanager.h"

TEST(XDocDataManager, IsARegisteredReactorThatForgetsAClosedDrawing) {
    const size_t before = acDocManagerPtr()->reactors().size();
    AcApDocument* doc = hostcontrol::OpenDocument();
    {
        // The inner scope destroys the manager before the last count is taken.
        XDocDataManager manager;
        EXPECT_EQ(acDocManagerPtr()->reactors().size(), before + 1);
        manager.docData(doc);
        EXPECT_TRUE(manager.hasData(doc));
        hostcontrol::CloseDocument(doc);
        EXPECT_EQ(manager.dataCount(), 0);
    }
    EXPECT_EQ(acDocManagerPtr()->reactors().size(), before);
}
