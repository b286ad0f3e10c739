/*
 * Keeps an unowned dataset pointer under a Qt object name.
 */
#include "data/data_source.h"

namespace orvi::data {

DataSource::DataSource(const QString& name, Dataset* dataset, QObject* parent)
    : QObject(parent), dataset_(dataset)
{
    setObjectName(name);
}

} // namespace orvi::data
