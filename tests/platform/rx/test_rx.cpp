/*
 * Exercises a process-wide object registry, the dictionary type behind it, and a linker that keeps
 * a lock flag and an MDI flag for each registered application. The first test reads the shared
 * registry and checks entries by casting them to their class. The others build their own
 * dictionary or linker and follow one entry from being added, through changes, to being removed.
 */
#include <gtest/gtest.h>

#include "ed/edcommandstack.h"
#include "rx/rxdictionary.h"
#include "rx/rxdynamiclinker.h"

TEST(RxSysRegistry, HoldsTheDynamicLinkerAndTheCommandStack) {
    AcRxDictionary* registry = acrxSysRegistry();
    // Repeated calls must give one and the same object, or an entry put in through one pointer
    // would be missing through another.
    ASSERT_EQ(registry, acrxSysRegistry());
    EXPECT_NE(AcRxDynamicLinker::cast(registry->at("DynamicLinker")), nullptr);
    EXPECT_NE(AcEdCommandStack::cast(registry->at("ACAD_REGISTERED_COMMANDS")), nullptr);
    // The casts check the class: each entry is only what it is.
    EXPECT_EQ(AcEdCommandStack::cast(registry->at("DynamicLinker")), nullptr);
    // Keys are matched with their case, and a null key finds nothing.
    EXPECT_EQ(registry->at("dynamiclinker"), nullptr);
    EXPECT_EQ(registry->at(nullptr), nullptr);
}

TEST(RxDictionary, AtPutReturnsWhatWasThereAndRemoveTakesItOut) {
    AcRxDictionary dict;
    AcRxDictionary a, b;
    EXPECT_EQ(dict.atPut("k", &a), nullptr);
    // Putting under a key in use replaces the entry and hands back the old one, so a single remove
    // empties the dictionary.
    EXPECT_EQ(dict.atPut("k", &b), &a);
    EXPECT_EQ(dict.at("k"), &b);
    EXPECT_EQ(dict.remove("k"), &b);
    EXPECT_FALSE(dict.has("k"));
    EXPECT_EQ(dict.numEntries(), 0);
}

TEST(RxDynamicLinker, RecordsLockAndMdiAwarenessPerApplication) {
    AcRxDynamicLinker linker;
    // The addresses serve as the application handles; the values of the ints play no part.
    int appA = 0, appB = 0;
    linker.registerApplication(&appA, "a.arx");
    linker.registerApplication(&appB, "b.arx");
    // A new application is locked and not MDI-aware.
    EXPECT_TRUE(linker.isApplicationLocked(&appA));
    EXPECT_FALSE(linker.isAppMDIAware(&appA));

    EXPECT_TRUE(linker.unlockApplication(&appA));
    EXPECT_TRUE(linker.registerAppMDIAware(&appA));
    EXPECT_FALSE(linker.isApplicationLocked(&appA));
    EXPECT_TRUE(linker.isAppMDIAware(&appA));
    EXPECT_TRUE(linker.isApplicationLocked(&appB));
    EXPECT_FALSE(linker.isAppMDIAware(&appB));

    EXPECT_TRUE(linker.lockApplication(&appA));
    EXPECT_TRUE(linker.isApplicationLocked(&appA));
    EXPECT_EQ(linker.applicationName(&appB), "b.arx");

    linker.forgetApplication(&appA);
    EXPECT_FALSE(linker.isApplicationKnown(&appA));
    // False here although a new application starts locked: for a forgotten handle the answer is
    // also false, so false alone does not mean unlocked.
    EXPECT_FALSE(linker.isApplicationLocked(&appA));
}

TEST(RxDynamicLinker, AnUnknownApplicationIsNotRecorded) {
    AcRxDynamicLinker linker;
    int app = 0;
    EXPECT_FALSE(linker.unlockApplication(&app));
    EXPECT_FALSE(linker.lockApplication(&app));
    EXPECT_FALSE(linker.registerAppMDIAware(&app));
    // The three refused calls must not have registered the handle as a side effect.
    EXPECT_FALSE(linker.isApplicationKnown(&app));
    EXPECT_FALSE(linker.isAppMDIAware(&app));
    EXPECT_FALSE(linker.unlockApplication(nullptr));
}
