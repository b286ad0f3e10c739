#pragma once
// Report data held in memory for the engine's tests: tables of rows by dataset name, a detail
// table following its master by a field of the same name, and current rows for the fields read
// outside the data bands.

#include "reporting/report_data.h"

#include <QHash>
#include <QStringList>

#include <map>

namespace orvi::test {

class MemoryReportData : public reporting::ReportData {
public:
    struct Table {
        QStringList fields;
        std::vector<std::vector<QVariant>> rows;
        QString link;                      // a detail: rows whose `link` equals the master row's
        QHash<QString, QString> aliases;   // alias -> field
        std::vector<QVariant> current;     // the row the window stands on
    };

    Table& table(const QString& name) { return tables_[name]; }
    QStringList opened;                    // "<dataset> sort <fields>" for every data band run

    QString resolveField(const QString& dataset, const QString& field) const override
    {
        const auto t = tables_.find(dataset);
        if (t == tables_.end())
            return {};
        if (t->second.fields.contains(field))
            return field;
        return t->second.aliases.value(field);
    }

    bool hasDataset(const QString& dataset) const override { return tables_.count(dataset) > 0; }

    std::unique_ptr<reporting::ReportCursor> open(const QString& dataset, const QStringList& sort,
                                                  const std::vector<reporting::EnclosingRow>& enclosing) override
    {
        opened << dataset + QStringLiteral(" sort ") + sort.join(QLatin1Char(','));
        const Table& t = tables_.at(dataset);
        auto cursor = std::make_unique<Cursor>();
        cursor->fields_ = t.fields;
        QVariant linkValue;
        if (!t.link.isEmpty())
            for (const reporting::EnclosingRow& e : enclosing)
                if (e.fields->contains(t.link))
                    linkValue = e.value(t.link);
        const qsizetype linkColumn = t.fields.indexOf(t.link);
        for (const auto& row : t.rows)
            if (t.link.isEmpty() || row[size_t(linkColumn)] == linkValue)
                cursor->rows_.push_back(row);
        for (auto field = sort.rbegin(); field != sort.rend(); ++field) {   // the first field sorts last
            const qsizetype c = t.fields.indexOf(*field);
            std::stable_sort(cursor->rows_.begin(), cursor->rows_.end(), [c](const auto& a, const auto& b) {
                return QVariant::compare(a[size_t(c)], b[size_t(c)]) == QPartialOrdering::Less;
            });
        }
        return cursor;
    }

    QVariant currentValue(const QString& dataset, const QString& field) const override
    {
        const Table& t = tables_.at(dataset);
        const qsizetype c = t.fields.indexOf(field);
        return t.current.empty() || c < 0 ? QVariant() : t.current[size_t(c)];
    }

private:
    class Cursor : public reporting::ReportCursor {
    public:
        bool next() override { return ++at_ < rows_.size(); }
        const std::vector<QVariant>& row() const override { return rows_[at_]; }
        const QStringList& fields() const override { return fields_; }

        QStringList fields_;
        std::vector<std::vector<QVariant>> rows_;
        size_t at_ = size_t(-1);
    };

    std::map<QString, Table> tables_;
};

} // namespace orvi::test
