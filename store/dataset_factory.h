#pragma once

#include "data/dataset.h"
#include "store/dataset_catalog.h"

#include <functional>
#include <memory>

namespace orvi::store {

// Statements of a dataset as its description gives them.
data::DatasetStatements statementsFor(const DatasetDef& def);

// Fields of a dataset in its field order, with labels, masks and lookups. `datasetNamed` finds
// the datasets that lookups read.
std::vector<data::FieldDef> fieldsFor(const DatasetDef& def,
                                      const std::function<data::Dataset*(QStringView)>& datasetNamed);

} // namespace orvi::store
