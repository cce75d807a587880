// Whole text files: reading, and replacing as careful editors do (through links, keeping the bits,
// refusing what is no plain file, leaving nothing behind on failure).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tempregistry.h"
#include "win/filetext.h"

namespace {

using platformfile::ReadWholeFile;
using platformfile::ReplaceFileText;

// The mask keeps the permission bits together with set-user-ID, set-group-ID and sticky, and drops
// the file type. stat follows links, so for a link this gives the bits of its target.
mode_t Bits(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// The names in the folder, sorted; the temporary files of a save would show here.
std::string Names(const TempDir& dir) {
    std::string names;
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        all.push_back(entry.path().filename().string());
    // A directory iterator gives no set order, so the names are sorted before they are joined.
    // Each name is followed by a space, which is why the expected strings end in one.
    std::sort(all.begin(), all.end());
    for (const std::string& name : all)
        names += name + " ";
    return names;
}

TEST(FileText, AReplacedFileKeepsItsBitsAndALinkIsWrittenThrough) {
    TempDir dir;
    const std::string target = dir.File("real.kdwg.json");
    TempDir::Write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // The link text is relative, so it is resolved from the folder that holds the link, not from
    // the working directory of the test.
    ASSERT_EQ(::symlink("real.kdwg.json", dir.File("link.kdwg.json").c_str()), 0);
    std::string reason;

    ASSERT_TRUE(ReplaceFileText(dir.File("link.kdwg.json"), "through the link", reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.kdwg.json")));
    // The link must keep its own text too: a save that made a new link with an absolute path would
    // still read back well but fail here.
    EXPECT_EQ(std::filesystem::read_symlink(dir.File("link.kdwg.json")), "real.kdwg.json");
    EXPECT_EQ(TempDir::Read(target), "through the link");
    EXPECT_EQ(Bits(target), 0600u);

    // The second mode differs from the first and from what a umask of 022 gives, so neither a
    // fixed mode nor a default one passes both halves.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFileText(target, "directly", reason)) << reason;
    EXPECT_EQ(TempDir::Read(dir.File("link.kdwg.json")), "directly");
    EXPECT_EQ(Bits(target), 0640u);
    EXPECT_EQ(Names(dir), "link.kdwg.json real.kdwg.json ");
}

TEST(FileText, ANewFileGetsTheUmaskBitsAndADanglingLinkMakesItsTarget) {
    TempDir dir;
    // The umask belongs to the whole process, so it is set to a known value here and put back at
    // the end. A new file then gets 0666 without 022, which is 0644.
    const mode_t mask = ::umask(022);
    std::string reason;
    ASSERT_TRUE(ReplaceFileText(dir.File("new.kdwg.json"), "new", reason)) << reason;
    EXPECT_EQ(Bits(dir.File("new.kdwg.json")), 0644u);
    std::filesystem::create_directory(dir.File("sub"));
    // The folder sub exists but the file in it does not, so the save has to resolve the link by
    // hand and create the file where it points.
    ASSERT_EQ(::symlink("sub/made.kdwg.json", dir.File("dangling").c_str()), 0);
    ASSERT_TRUE(ReplaceFileText(dir.File("dangling"), "made", reason)) << reason;
    EXPECT_EQ(TempDir::Read(dir.File("sub/made.kdwg.json")), "made");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("dangling")));
    ::umask(mask);
}

TEST(FileText, ANameOfTheLongestLengthIsWritten) {
    TempDir dir;
    // Common file systems allow at most 255 bytes in a name. A temporary name made by adding a
    // suffix to this one would be too long to create.
    const std::string name(255, 'n');
    std::string reason;
    ASSERT_TRUE(ReplaceFileText(dir.File(name), "long", reason)) << reason;
    // The first save creates the file and the second replaces it, so both ways are tried with the
    // long name.
    ASSERT_TRUE(ReplaceFileText(dir.File(name), "longer", reason)) << reason;
    EXPECT_EQ(TempDir::Read(dir.File(name)), "longer");
}

TEST(FileText, WhatIsNoPlainWritableFileIsRefusedWithTheReasonAndLeftAlone) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    // Opening a FIFO to write normally waits for a reader, so the refusal has to come from the
    // file's type; a plain open would hang the test.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    TempDir::Write(dir.File("read-only"), "kept");
    ASSERT_EQ(::chmod(dir.File("read-only").c_str(), 0444), 0);
    TempDir::Write(dir.File("linked"), "kept");
    // Renaming a new file over one of two hard links would leave the other name on the old text,
    // so such a file is refused.
    ASSERT_EQ(::link(dir.File("linked").c_str(), dir.File("linked-too").c_str()), 0);
    ASSERT_EQ(::symlink("folder", dir.File("to-folder").c_str()), 0);
    // This link points to itself, so following it never ends and the system gives up with ELOOP.
    ASSERT_EQ(::symlink("loop", dir.File("loop").c_str()), 0);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder", "is a directory"},
        {"to-folder", "is a directory"},
        {"pipe", "is not a regular file"},
        {"read-only", "is read-only"},
        {"linked", "has 2 hard links (a save would break them)"},
        {"loop", "cannot be written (Too many levels of symbolic links)"},
        {"no/such/folder", "cannot be written (No such file or directory)"},
    };
    const std::string before = Names(dir);
    for (const auto& c : cases) {
        std::string reason;
        // The check alone must refuse as well as the save. Both use the same string, so the
        // comparison below sees it as it stands after the save.
        EXPECT_FALSE(platformfile::CheckReplaceable(dir.File(c.name), reason)) << c.name;
        EXPECT_FALSE(ReplaceFileText(dir.File(c.name), "new", reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    // The listing was taken after the set-up, so equality means that no refused save added,
    // removed or renamed anything.
    EXPECT_EQ(Names(dir), before);
    EXPECT_EQ(TempDir::Read(dir.File("read-only")), "kept");
    EXPECT_EQ(TempDir::Read(dir.File("linked-too")), "kept");
}

TEST(FileText, AWriteThatFailsHalfWayKeepsTheOldFileAndRemovesTheTemporaryOne) {
    TempDir dir;
    const std::string target = dir.File("d.kdwg.json");
    TempDir::Write(target, "old");
    // Files may grow to 8 bytes only: the write of the new text fails part way.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns EFBIG instead, whose text is the reason expected below.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    // The result is kept and checked only after the limit and the signal are restored, because the
    // limit would also hit a test report written to a file.
    const bool written = ReplaceFileText(target, std::string(100, 'x'), reason);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "cannot be written (File too large)");
    EXPECT_EQ(TempDir::Read(target), "old");
    EXPECT_EQ(Names(dir), "d.kdwg.json ");
}

TEST(FileText, ReadingTakesTheWholeFileAndRefusesAFolder) {
    TempDir dir;
    // The text is 200005 bytes long, has a null byte inside and no newline at its end, so a reader
    // that stops at a terminator, a line or one small buffer is caught.
    const std::string text = std::string(200000, 'a') + "\n" + std::string(1, '\0') + "end";
    TempDir::Write(dir.File("f"), text);
    std::string read;
    std::string reason;
    ASSERT_TRUE(ReadWholeFile(dir.File("f"), read, reason)) << reason;
    EXPECT_EQ(read, text);
    EXPECT_FALSE(ReadWholeFile(dir.Path(), read, reason));
    EXPECT_EQ(reason, "is a directory");
    EXPECT_FALSE(ReadWholeFile(dir.File("none"), read, reason));
    EXPECT_EQ(reason, "cannot be read (No such file or directory)");
}

// Nothing but a regular file is read, whatever leads to it. (A device stands for one without end
// such as /dev/zero, which must not be read here even by a reader gone wrong; a FIFO, which would
// block such a reader, is in the e2e refusal table, where a run is stopped in time.)
TEST(FileText, ReadingRefusesWhatIsNoRegularFile) {
    TempDir dir;
    TempDir::Write(dir.File("f"), "text");
    std::filesystem::create_symlink("/dev/null", dir.File("device-link"));
    std::filesystem::create_symlink("f", dir.File("file-link"));
    // An empty reason marks the row that must succeed. In the third row f is a regular file, so it
    // cannot be a folder on the way to x.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {"/dev/null", "is not a regular file"},
        {dir.File("device-link"), "is not a regular file"},
        {dir.File("f/x"), "cannot be read (Not a directory)"},
        {dir.File("file-link"), ""},
    };
    for (const auto& c : cases) {
        // The preset text shows that a refused read leaves the output as it was.
        std::string read = "before";
        std::string reason;
        EXPECT_EQ(ReadWholeFile(c.path, read, reason), c.reason.empty()) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        EXPECT_EQ(read, c.reason.empty() ? "text" : "before") << c.path;
    }
}

} // namespace
