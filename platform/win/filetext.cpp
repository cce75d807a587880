/*
 * Reads whole files and replaces them by way of a temporary file and a rename. CheckReplaceable
 * and ReplaceFileText begin with the same two steps: Resolve turns the path into a Target with its
 * lstat result, and CheckTarget refuses unsuitable ones. The replacement then keeps a fixed order:
 * create, set permissions, write, sync, close, rename, sync the folder. The writing helpers leave
 * their cause in errno, which has to be picked up before another system call changes it.
 */
#include "win/filetext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace platformfile {

namespace {

// Links followed before a chain counts as a loop, as the system does.
constexpr int kMaxLinks = 40;

std::string SystemReason(int error) {
    return "cannot be written (" + std::string(std::strerror(error)) + ")";
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x"; the root case is separate
// because cutting at slash 0 would leave nothing.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a save to path goes.
struct Target {
    std::string path;
    bool exists = false;
    // Filled by lstat in Resolve; meaningful only when exists is true.
    struct stat status {};
};

// Follows symbolic links from path to the file they name (which may not exist yet).
bool Resolve(const std::string& path, Target& target, std::string& reason) {
    target.path = path;
    // The extra pass examines what the 40th link names: a chain of 40 links still resolves, one of
    // 41 ends in ELOOP.
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        if (::lstat(target.path.c_str(), &target.status) != 0) {
            // Only a missing name counts as a file yet to be created; other errors, such as a
            // folder that may not be searched, refuse the save.
            if (errno != ENOENT) {
                reason = SystemReason(errno);
                return false;
            }
            target.exists = false;
            return true;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return true;
        }
        std::vector<char> link(PATH_MAX + 1);
        const ssize_t length = ::readlink(target.path.c_str(), link.data(), link.size() - 1);
        if (length < 0) {
            reason = SystemReason(errno);
            return false;
        }
        const std::string next(link.data(), static_cast<size_t>(length));
        // A relative link counts from the folder of the link, not from the working directory:
        // "/a/b/link" holding "../c.txt" becomes "/a/b/../c.txt".
        target.path = next[0] == '/' ? next : FolderOf(target.path) + "/" + next;
    }
    reason = SystemReason(ELOOP);
    return false;
}

bool CheckTarget(const Target& target, std::string& reason) {
    // The temporary file is made in the target's folder and renamed there.
    if (::access(FolderOf(target.path).c_str(), W_OK | X_OK) != 0) {
        reason = SystemReason(errno);
        return false;
    }
    // A new file needs no more than a folder that can be written and searched.
    if (!target.exists) return true;
    const mode_t mode = target.status.st_mode;
    if (S_ISDIR(mode)) {
        reason = "is a directory";
        return false;
    }
    if (!S_ISREG(mode)) {
        reason = "is not a regular file";
        return false;
    }
    if (target.status.st_nlink > 1) {
        reason = "has " + std::to_string(target.status.st_nlink) + " hard links (a save would break them)";
        return false;
    }
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        reason = "is read-only";
        return false;
    }
    if (::access(target.path.c_str(), W_OK) != 0) {
        reason = SystemReason(errno);
        return false;
    }
    return true;
}

// write may take only part of the text, so the loop goes on from done until all is written; an
// interrupted call is repeated.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no error, yet the caller builds its reason from errno.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The permission bits a new file gets: 0666 less the process's umask.
mode_t NewFileMode() {
    // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the temporary file the target's bits, owner and group; the bits must take.
bool TakeOver(int fd, const Target& target) {
    if (!target.exists) return ::fchmod(fd, NewFileMode()) == 0;
    const struct stat& s = target.status;
    if (s.st_uid != ::geteuid() || s.st_gid != ::getegid()) {
        // Only where the user may: a file of another owner becomes the user's otherwise.
        if (::fchown(fd, s.st_uid, s.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), s.st_gid);
    }
    // Comes after fchown, because a change of owner may clear the set-user-ID and set-group-ID
    // bits.
    return ::fchmod(fd, s.st_mode & 07777) == 0;
}

// The folder's entry for the renamed file reaches the disk (where the system lets a folder sync).
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = errno == EISDIR ? "is a directory" : "cannot be read";
        return false;
    }
    struct stat status {};
    // Opening a directory read-only can succeed, so the descriptor itself is tested too.
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        reason = "is a directory";
        return false;
    }
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            reason = errno == EISDIR ? "is a directory" : "cannot be read";
            return false;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // The caller's text is assigned only here; a failed read leaves it as it was.
    text = std::move(content);
    return true;
}

bool CheckReplaceable(const std::string& path, std::string& reason) {
    Target target;
    return Resolve(path, target, reason) && CheckTarget(target, reason);
}

bool ReplaceFileText(const std::string& path, const std::string& text, std::string& reason) {
    Target target;
    if (!Resolve(path, target, reason) || !CheckTarget(target, reason)) return false;
    const std::string folder = FolderOf(target.path);
    std::string temporary = folder + "/" + kTemporaryPattern;
    // mkstemp writes the name it chose over the X's, so temporary must be a modifiable copy of the
    // pattern.
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        reason = SystemReason(errno);
        return false;
    }
    const bool written = TakeOver(fd, target) && WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved before close, which may change errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    // The rename is tried only after a good write and a good close, so an incomplete text never
    // reaches the target.
    if (!written || !closed || ::rename(temporary.c_str(), target.path.c_str()) != 0) {
        // errno here comes from close or rename, and is read before unlink can replace it.
        const int error = !written ? writeError : errno;
        ::unlink(temporary.c_str());
        reason = SystemReason(error);
        return false;
    }
    // The new file is already in place, so a failed folder sync does not turn the result into a
    // failure.
    SyncFolder(folder);
    return true;
}

} // namespace platformfile
