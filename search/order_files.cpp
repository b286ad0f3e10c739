#include "search/order_files.h"

#include "common/error.h"
#include "controls/dialogs.h"
#include "data/dataset.h"
#include "search/file_digest_progress.h"
#include "store/data_module.h"
#include "store/data_module_ports.h"

#include <QDir>
#include <QFileInfo>

namespace orvi::search {

std::optional<qint64> orderHoldingFile(store::TORVI_DM& dm, const QString& digest)
{
    data::Dataset& found = dm.dataset(u"IBQueryFindSha1Hash");
    found.close();
    found.setParam(QStringLiteral("ARANAN_HASH"), digest);
    std::optional<qint64> order;
    try {
        found.open();
        if (!found.isEmpty())
            order = found.value(QStringLiteral("ORD_FILE_ORD_ID_FR")).toLongLong();
    } catch (...) {
        found.close();
        throw;
    }
    found.close();
    return order;
}

void showOrderOfFile(store::TORVI_DM& dm, store::MainWindowPort& window, const QString& filePath, QWidget* owner)
{
    try {
        const std::optional<QString> digested = digestWithProgress(filePath, owner);
        if (!digested)
            return;  // cancelled by the user
        const QString& digest = *digested;
        const std::optional<qint64> order = orderHoldingFile(dm, digest);
        if (!order)
            return;
        window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersFiles"));
        const data::LocateOptions wholeValue{true, false};
        if (dm.dataset(u"IBDataSetOrders").locate(QStringLiteral("ORDER_ID"), *order, wholeValue))
            dm.dataset(u"IBDataSetOrdersFilesSlave").locate(QStringLiteral("ORD_FILE_SHA1_HASH"), digest, wholeValue);
    } catch (const Error& e) {
        // The file search answers only by showing the order that holds the file: an unreadable
        // file or a failed query shows nothing, as a file found in no order does, and the window
        // stays as it was. The user can look again; the reason is left in the error output.
        // Anything else (a fault of the program) is not dropped here.
        qInfo("The file search found nothing: %s: %s", qUtf8Printable(errorClassName(e)), qUtf8Printable(e.message()));
    }
}

void browseOrderFile(store::TORVI_DM& dm, const QString& filePath, QWidget* owner)
{
    // The digest comes before the record is touched: a cancelled digest leaves it as it was.
    const std::optional<QString> digested = digestWithProgress(filePath, owner);
    if (!digested)
        return;
    const QString& digest = *digested;
    data::Dataset& files = dm.dataset(u"IBDataSetOrdersFilesSlave");
    if (files.isEmpty())
        files.insert();
    else if (files.state() == data::DatasetState::Browse)
        files.edit();
    if (const std::optional<qint64> order = orderHoldingFile(dm, digest)) {
        const QString question =
            QStringLiteral("Aynı hash imzalı bir dosya %1 nolu siparişte kullanılmış.\r\n\r\nDevam etmek istiyor musunuz?")
                .arg(*order);
        if (!askYesNo(question, owner))
            return;
    }
    const QFileInfo file(filePath);
    files.setValue(QStringLiteral("ORD_FILE_SHA1_HASH"), digest);
    files.setValue(QStringLiteral("ORD_FILE_NAME"), file.fileName());
    files.setValue(QStringLiteral("ORD_FILE_PATH"), QDir::toNativeSeparators(file.absolutePath() + QLatin1Char('/')));
}

} // namespace orvi::search
