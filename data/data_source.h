#pragma once

#include <QObject>

namespace orvi::data {

class Dataset;

// What windows bind their grids and fields to, and what a detail dataset names as its master.
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(const QString& name, Dataset* dataset, QObject* parent = nullptr);
    Dataset* dataset() const { return dataset_; }

private:
    Dataset* dataset_;
};

} // namespace orvi::data
