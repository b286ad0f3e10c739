#include "common/private_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvi {
namespace {

constexpr mode_t ownerReadWrite = S_IRUSR | S_IWUSR;
constexpr int copySuffixLength = 6;

// Closes its descriptor (and with it any lock held through it) when it goes.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool fail(int error, QString* reason)
{
    if (reason)
        *reason = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

bool writeAll(int fd, QByteArrayView contents)
{
    const char* data = contents.data();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Whether the open file is still the one under `path` (a cleaner may have removed it).
bool stillNamed(int fd, const QByteArray& path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// "<target>." + five letters or digits + a digit.
QByteArray newCopyName(const QByteArray& target)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QRandomGenerator* random = QRandomGenerator::global();
    QByteArray name = target + '.';
    for (int i = 0; i < copySuffixLength - 1; ++i)
        name += letters[random->bounded(int(sizeof letters - 1))];
    name += char('0' + random->bounded(10));
    return name;
}

// The rename reaches the disk with the folder's entry.
void syncFolder(const QString& folder)
{
    Descriptor d{::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0)
        ::fsync(d.fd);
}

bool isLetterOrDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool isTemporaryCopyName(const QString& fileName, const QString& targetName)
{
    if (fileName.size() != targetName.size() + 1 + copySuffixLength ||
        !fileName.startsWith(targetName + QLatin1Char('.')))
        return false;
    bool digit = false;
    for (const QChar c : QStringView(fileName).right(copySuffixLength)) {
        if (!isLetterOrDigit(c))
            return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

void removeAbandonedCopies(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString targetName = target.fileName();
    const QStringList candidates =
        folder.entryList({targetName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        if (!isTemporaryCopyName(name, targetName))
            continue;
        const QByteArray copy = QFile::encodeName(folder.filePath(name));
        Descriptor d{::open(copy.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
        if (d.fd < 0)
            continue;
        // A writer holds its copy locked until the copy is renamed or removed.
        if (::flock(d.fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        if (stillNamed(d.fd, copy))
            ::unlink(copy.constData());
    }
}

void restrictToOwner(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IRWXG | S_IRWXO)))
        ::chmod(name.constData(), st.st_mode & ~mode_t(S_IRWXG | S_IRWXO) & 07777);
}

bool writePrivateFile(const QString& path, QByteArrayView contents, QString* reason)
{
    removeAbandonedCopies(path);
    const QByteArray target = QFile::encodeName(path);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray copy = newCopyName(target);
        Descriptor d{::open(copy.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, ownerReadWrite)};
        if (d.fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(errno, reason);
        }
        int locked;
        do
            locked = ::flock(d.fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::unlink(copy.constData());
            return fail(error, reason);
        }
        // Another writer's clean-up may have taken the fresh copy for an abandoned one before the
        // lock was held; it removed it, so a new copy is made.
        if (!stillNamed(d.fd, copy))
            continue;
        // 0600 whatever the process's umask left of it; the file takes the copy's mode with the rename.
        if (::fchmod(d.fd, ownerReadWrite) != 0 || !writeAll(d.fd, contents) || ::fsync(d.fd) != 0 ||
            ::rename(copy.constData(), target.constData()) != 0) {
            const int error = errno;
            ::unlink(copy.constData());
            return fail(error, reason);
        }
        syncFolder(QFileInfo(path).absolutePath());
        return true;
    }
    return fail(EEXIST, reason);
}

} // namespace orvi
