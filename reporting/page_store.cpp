#include "reporting/page_store.h"

#include <QDir>

#include <stdexcept>

namespace orvi::reporting {

PageStore::PageStore() : file_(QDir::tempPath() + QStringLiteral("/orvi-report-XXXXXX.pages"))
{
    if (!file_.open())
        throw std::runtime_error("the temporary file of the report pages cannot be created: " +
                                 file_.errorString().toStdString());
}

void PageStore::add(const PageContent& page)
{
    const QByteArray bytes = qCompress(serializePage(page), 1);
    QMutexLocker lock(&mutex_);
    if (!file_.seek(end_) || file_.write(bytes) != bytes.size())
        throw std::runtime_error("the report pages cannot be written to the temporary file: " +
                                 file_.errorString().toStdString());
    index_.push_back({end_, qint32(bytes.size())});
    end_ += bytes.size();
}

int PageStore::count() const
{
    QMutexLocker lock(&mutex_);
    return int(index_.size());
}

PageContent PageStore::page(int index) const
{
    QByteArray bytes;
    {
        QMutexLocker lock(&mutex_);
        const Entry e = index_.at(size_t(index));
        if (!file_.seek(e.offset))
            throw std::runtime_error("the report pages cannot be read back");
        bytes = file_.read(e.size);
        if (bytes.size() != e.size)
            throw std::runtime_error("the report pages cannot be read back");
    }
    return deserializePage(qUncompress(bytes));
}

qint64 PageStore::storedBytes() const
{
    QMutexLocker lock(&mutex_);
    return end_;
}

} // namespace orvi::reporting
