#pragma once
// Files that may hold secrets (the settings file keeps the sealed SYSDBA password and the
// administrator password's digest) are written so that
//   - only their owner can read them: mode 0600, the temporary copy included from its first byte;
//   - a reader sees the old contents or the new, never a mix, even when the writer is killed:
//     the new contents go to a temporary copy beside the file ("<name>.XXXXXX", six letters and
//     digits), reach the disk, and are renamed over the file in one step;
//   - no copy outlives its write: a writer holds a lock on its copy for as long as the copy
//     exists, so a copy that nobody holds was left by a writer that died (or by an earlier version
//     of the program, which wrote the same names); such copies are removed before every write and
//     when the settings file is opened.
//
// POSIX calls (mkstemp, flock, rename, fsync) stand behind these few functions.

#include <QByteArrayView>
#include <QString>

namespace orvi {

// Replaces the file's contents as above. Returns false, the file unchanged and no copy left,
// when any step fails; `reason` then says why (the system's words).
bool writePrivateFile(const QString& path, QByteArrayView contents, QString* reason = nullptr);

// Removes the temporary copies of `path` that no writer holds. A copy in use by a writer of this
// or another process is left alone.
void removeAbandonedCopies(const QString& path);

// Takes the group's and others' access away from an existing file (nothing when it has none).
void restrictToOwner(const QString& path);

// True when `fileName` has the form of a temporary copy of `targetName`: the target's name, a
// dot and six letters or digits with at least one digit (the copies of earlier versions end in
// their process number; ours end in a digit too). "ORVI2021.ini.backup" is not such a copy.
bool isTemporaryCopyName(const QString& fileName, const QString& targetName);

} // namespace orvi
