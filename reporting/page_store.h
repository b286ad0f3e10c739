#pragma once
// The pages of a prepared report, kept compressed in a temporary file so that a report of
// thousands of pages holds only the page being shown or written in memory. Pages are added by
// the job that prepares the report and read by the preview, the printer and the PDF export;
// reading and adding may happen on different threads.

#include "reporting/page_content.h"

#include <QMutex>
#include <QTemporaryFile>

#include <vector>

namespace orvi::reporting {

class PageStore : public PageSink {
public:
    PageStore();
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    void add(const PageContent& page) override;
    int count() const;
    // Throws std::runtime_error when the temporary file cannot be read back.
    PageContent page(int index) const;
    // Bytes the pages take in the temporary file.
    qint64 storedBytes() const;

private:
    struct Entry {
        qint64 offset;
        qint32 size;
    };
    mutable QMutex mutex_;
    mutable QTemporaryFile file_;
    std::vector<Entry> index_;
    qint64 end_ = 0;
    // Buffers kept from page to page: allocating them anew for every page of a long report costs
    // more than laying the page out.
    QByteArray plain_;
    std::vector<unsigned char> packed_;
    mutable QByteArray readPacked_, readPlain_;
};

} // namespace orvi::reporting
