// The host's check, at unload, for anything of a module that the platform still holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ap/apdocmanager.h"
#include "ed/edcommandstack.h"
#include "host/control/hostcommands.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostdocuments.h"
#include "host/control/hostmodules.h"
#include "mfc/afxextension.h"
#include "rx/rxdictionary.h"
#include "rx/rxdynamiclinker.h"

namespace {

// With a start position of 0, rfind can match only at the beginning of the text. So "document
// reactor" is found in a longer report that starts with it, but not in one that has it further on.
bool Contains(const std::vector<std::string>& texts, const std::string& prefix) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
}

} // namespace

TEST(UnloadCheck, WhatAModuleLeavesBehindIsReportedAndDropped) {
    // Both counts are taken before loading, because the platform's lists may already hold entries
    // that are not the module's.
    const size_t reactors = acDocManagerPtr()->reactors().size();
    const size_t libraries = CDynLinkLibrary::Chain().size();
    std::string error;
    hostcontrol::LoadedModule* module = hostcontrol::LoadModule(KIV_LEAKY_MODULE, &error);
    ASSERT_NE(module, nullptr) << error;
    ASSERT_EQ(acDocManagerPtr()->reactors().size(), reactors + 1);

    const hostcontrol::UnloadResult r = hostcontrol::UnloadModule(module);
    ASSERT_TRUE(r.unloaded) << r.error;
    // One for each thing the module leaves: command, reactor, resource handle and library record.
    // The exact number also catches a false report.
    EXPECT_EQ(r.leftovers.size(), 4u);
    EXPECT_TRUE(Contains(r.leftovers, "command LEFTOVER leftcmd"));
    EXPECT_TRUE(Contains(r.leftovers, "document reactor"));
    EXPECT_TRUE(Contains(r.leftovers, "current resource handle"));
    EXPECT_TRUE(Contains(r.leftovers, "MFC library record"));

    // Nothing of it is reached any more.
    EXPECT_EQ(acDocManagerPtr()->reactors().size(), reactors);
    EXPECT_EQ(CDynLinkLibrary::Chain().size(), libraries);
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    hostcontrol::ClearTranscript();
    EXPECT_FALSE(hostcontrol::RunCommand("leftcmd"));
    // Creating a document calls the reactors, and one left behind would be called in code that is
    // no longer loaded.
    hostcontrol::CloseDocument(hostcontrol::OpenDocument());
}

TEST(UnloadCheck, ALockedApplicationIsNotUnloaded) {
    std::string error;
    hostcontrol::LoadedModule* module = hostcontrol::LoadModule(KIV_LEAKY_MODULE, &error);
    ASSERT_NE(module, nullptr) << error;
    AcRxDynamicLinker* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at("DynamicLinker"));
    // The module unlocks itself when it is initialised, so the lock has to be set again here.
    ASSERT_TRUE(linker->lockApplication(hostcontrol::ModuleAppId(module)));
    const hostcontrol::UnloadResult refused = hostcontrol::UnloadModule(module);
    EXPECT_FALSE(refused.unloaded);
    EXPECT_FALSE(refused.error.empty());
    // Without the unlock the module would stay loaded and disturb the tests after this one.
    ASSERT_TRUE(linker->unlockApplication(hostcontrol::ModuleAppId(module)));
    EXPECT_TRUE(hostcontrol::UnloadModule(module).unloaded);
}

TEST(UnloadCheck, AFileThatIsNoModuleIsRefused) {
    std::string error;
    EXPECT_EQ(hostcontrol::LoadModule("/nonexistent/none.arx", &error), nullptr);
    EXPECT_FALSE(error.empty());
    // This also relies on the earlier tests in the process having unloaded their modules.
    EXPECT_TRUE(hostcontrol::LoadedModules().empty());
}
