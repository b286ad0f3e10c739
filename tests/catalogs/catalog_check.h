#pragma once
// The check that every name one catalog uses resolves: the datasets against the schema and each
// other, the cards against the data module's data sources and the actions, the add-record
// actions against the cards, main tabs and datasets, the registered record wizards against the
// action catalog. It reads the catalogs it is given, so that it can be shown a small bad table.

#include "forms/action_catalog.h"
#include "forms/add_record_actions.h"
#include "forms/card_catalog.h"
#include "store/dataset_catalog.h"
#include "store/schema_catalog.h"

#include <QStringList>
#include <span>

namespace orvi::test {

struct Catalogs {
    std::span<const store::TableDef> tables;
    std::span<const store::DatasetDef> datasets;
    std::span<const store::LookupDef> queryLookups;
    std::span<const store::LookupDataset> lookupDatasets;
    std::span<const QStringView> openOrder;
    std::span<const forms::MainTabDef> mainTabs;
    std::span<const forms::ActionDef> actions;
    std::span<const forms::AddRecordAction> addRecordActions;
    QStringList registeredWizards;  // actions with a record wizard
};

// The program's catalogs; the registered wizards are left to the caller (the registry is filled
// when the wizards register themselves).
Catalogs programCatalogs();

// One line per name that does not resolve, "<where>: <what> <name> <why>", in catalog order;
// empty when every name resolves.
QStringList unresolvedNames(const Catalogs& catalogs);

} // namespace orvi::test
