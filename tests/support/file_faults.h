// Places where writing a file fails, for the tests of what a failed write leaves:
// a small disk that can be filled (a tmpfs, mounted in a mount namespace of the
// calling thread's own, so nothing outside the test sees it), and file access as
// a user without rights (root keeps its rights over any file, so a test run as root
// looks at files as the user nobody for a while). Linux only.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace gravo::test {

// A tmpfs of `kib` KiB at `folder` (created), or the reason it could not be had
// (mounting takes root, or a user namespace the system allows).
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, int kib) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        if (::unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no mount namespace: ") + std::strerror(errno);
            return;
        }
        // Mounts made here stay here.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder_.c_str(), "tmpfs", 0,
                    ("size=" + std::to_string(kib) + "k").c_str()) != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    // Takes every byte left with a file of its own.
    void fill() const {
        const int fd = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return;
        const std::vector<char> block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

// For its lifetime the calling thread opens, creates and renames files as the user
// nobody when it runs as root (the file system ids are the thread's own); a user
// who is not root already lacks the rights these tests take away.
class WithoutFileRights {
public:
    WithoutFileRights() : wasRoot_(::geteuid() == 0) {
        if (!wasRoot_) return;
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
    }
    ~WithoutFileRights() {
        if (!wasRoot_) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    WithoutFileRights(const WithoutFileRights&) = delete;
    WithoutFileRights& operator=(const WithoutFileRights&) = delete;

private:
    static constexpr unsigned kNobody = 65534;
    bool wasRoot_;
};

}  // namespace gravo::test
