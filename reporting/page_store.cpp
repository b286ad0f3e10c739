/*
 * Keeps pages as compressed records one after another in a single temporary file, with an index in
 * memory of each record's offset and size. Adding serializes, compresses and appends a page;
 * reading finds the record by index and reverses those steps. One mutex guards the file, its
 * position, the index and the reused buffers, so the const readers must take it too.
 */
#include "reporting/page_store.h"

#include <QDir>

#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace orvi::reporting {

PageStore::PageStore() : file_(QDir::tempPath() + QStringLiteral("/orvi-report-XXXXXX.pages"))
{
    if (!file_.open())
        throw std::runtime_error("the temporary file of the report pages cannot be created: " +
                                 file_.errorString().toStdString());
}

// A stored page: the size of the serialized page (4 bytes) and the page compressed with zlib.
void PageStore::add(const PageContent& page)
{
    QMutexLocker lock(&mutex_);
    serializePage(page, plain_);
    // packedSize first holds the worst-case size, which the buffer must have room for; compress2
    // then overwrites it with the size really used.
    uLongf packedSize = compressBound(uLong(plain_.size()));
    packed_.resize(4 + packedSize);
    const quint32 plainSize = quint32(plain_.size());
    std::memcpy(packed_.data(), &plainSize, 4);
    if (compress2(packed_.data() + 4, &packedSize, reinterpret_cast<const Bytef*>(plain_.constData()),
                  uLong(plain_.size()), 1) != Z_OK)
        throw std::runtime_error("a report page cannot be compressed");
    const qint64 size = qint64(4 + packedSize);
    // The seek is needed each time because reading a page moves the same file's position.
    if (!file_.seek(end_) || file_.write(reinterpret_cast<const char*>(packed_.data()), size) != size)
        throw std::runtime_error("the report pages cannot be written to the temporary file: " +
                                 file_.errorString().toStdString());
    // The index and the end move only after a complete write, so a failed one leaves no entry and
    // the next page starts at the same offset.
    index_.push_back({end_, qint32(size)});
    end_ += size;
}

int PageStore::count() const
{
    QMutexLocker lock(&mutex_);
    return int(index_.size());
}

PageContent PageStore::page(int index) const
{
    QMutexLocker lock(&mutex_);
    // A negative index becomes a huge unsigned one, so at() throws std::out_of_range for it as for
    // one past the end.
    const Entry e = index_.at(size_t(index));
    readPacked_.resize(e.size);
    if (!file_.seek(e.offset) || file_.read(readPacked_.data(), e.size) != e.size)
        throw std::runtime_error("the report pages cannot be read back");
    quint32 plainSize = 0;
    std::memcpy(&plainSize, readPacked_.constData(), 4);
    readPlain_.resize(qsizetype(plainSize));
    uLongf unpacked = plainSize;
    if (uncompress(reinterpret_cast<Bytef*>(readPlain_.data()), &unpacked,
                   reinterpret_cast<const Bytef*>(readPacked_.constData()) + 4, uLong(e.size - 4)) != Z_OK ||
        unpacked != plainSize)
        throw std::runtime_error("the report pages cannot be read back");
    return deserializePage(readPlain_);
}

qint64 PageStore::storedBytes() const
{
    QMutexLocker lock(&mutex_);
    return end_;
}

} // namespace orvi::reporting
