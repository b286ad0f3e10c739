/*
 * Runs the SHA1 calculation of one file under a progress dialog and hands back its text only if
 * the run finished.
 */
#include "search/file_digest_progress.h"

#include "common/sha1_digest.h"
#include "controls/work_progress.h"

#include <QFileInfo>

namespace orvi::search {

std::optional<QString> digestWithProgress(const QString& filePath, QWidget* owner)
{
    const WorkTexts texts{
        .caption = QStringLiteral("SHA1 İmzası Hesaplanıyor"),
        .label = QStringLiteral("\"%1\" dosyasının SHA1 imzası hesaplanıyor, lütfen bekleyiniz...")
                     .arg(QFileInfo(filePath).fileName()),
    };
    std::optional<QString> digest;
    const bool finished = runWithProgress(
        texts,
        [&](WorkProgress& progress) {
            // What progress.report returns goes back into FileSHA1Hex, so the dialog's answer
            // reaches the calculation while it runs.
            digest = FileSHA1Hex(filePath, [&](qint64 done, qint64 total) { return progress.report(done, total); });
        },
        owner);
    return finished ? digest : std::nullopt;
}

} // namespace orvi::search
