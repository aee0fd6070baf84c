#pragma once
// Lock files left beside a file several processes change (the settings store,
// the error log): what a process killed between making its lock file and
// writing it leaves, garbage, and one another user's process left in a
// shared folder. Writers lock with the kernel's locks, which end with their
// process, so none of these may hold anybody out.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

enum class LeftLock { Empty, Garbage, AnotherUsers };

struct LeftLockCase {
    const char* what;
    LeftLock kind;
};

inline constexpr LeftLockCase kLeftLocks[] = {
    {"an empty lock file", LeftLock::Empty},
    {"a lock file of garbage", LeftLock::Garbage},
    {"another user's lock file of a process that is gone", LeftLock::AnotherUsers},
};

// The user the tests give files away to.
inline constexpr uid_t kAnotherUser = 65534;

// Makes the folder as users share one: anybody may add files, only their
// owners may remove them (sticky), and it belongs to another user, so that
// this user's own files are all it may remove. False when it can't be given
// away (only root can).
inline bool makeSharedFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    return QDir().mkpath(path) && ::chmod(native.constData(), 01777) == 0
        && ::chown(native.constData(), kAnotherUser, kAnotherUser) == 0;
}

// Leaves a lock file of the kind at path. False when it can't be given to
// another user (only root can).
inline bool leaveLockFile(const QString& path, LeftLock kind)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    switch (kind) {
    case LeftLock::Empty: break;
    case LeftLock::Garbage: file.write(QByteArray("\x8f\x01garbage\xff\n\n", 12)); break;
    case LeftLock::AnotherUsers: file.write("99999999\nQELM_SET\nlocalhost\n"); break; // no such process
    }
    file.close();
    if (kind != LeftLock::AnotherUsers)
        return true;
    const QByteArray native = QFile::encodeName(path);
    return ::chmod(native.constData(), 0644) == 0 && ::chown(native.constData(), kAnotherUser, kAnotherUser) == 0;
}

// Sets aside, for good, the powers that let root write, search and remove
// other users' files, so that this process (a child of the test) meets
// files as an ordinary user does. False when they could not be set aside.
inline bool actAsAnOrdinaryUser()
{
    if (::geteuid() != 0)
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (::syscall(SYS_capget, &header, caps) != 0)
        return false;
    const auto powers = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    caps[0].effective &= ~powers;
    caps[0].permitted &= ~powers;
    caps[0].inheritable &= ~powers;
    return ::syscall(SYS_capset, &header, caps) == 0;
}

} // namespace testsupport
