#pragma once
// The text of a report object: literal text with placeholders in square brackets.
//
//   [Dataset."FIELD"]        a field of a registered dataset (by column name or by its alias)
//   [SUM(Dataset."FIELD")]   also AVG, MIN, MAX; [COUNT(Dataset)] counts rows
//   [Date] [Time]            the moment the report was prepared
//   [Page] [TotalPages]      page number and page count
//   [Line]                   the row number within its data band (1, 2, ...)
//
// A bracket that opens no placeholder of these forms is an error of the template.

#include <QString>
#include <QStringView>
#include <vector>

namespace orvi::reporting {

enum class Aggregate { Sum, Count, Avg, Min, Max };

struct FieldRef {
    QString dataset;   // registered user name, e.g. frxDBDatasetOrders
    QString field;     // column name (an alias is turned into the column name when checked)
};

struct ExpressionPart {
    enum class Kind { Literal, Field, Date, Time, Page, TotalPages, Line, Aggregate };
    Kind kind = Kind::Literal;
    QString literal;
    FieldRef ref;                      // Field and Aggregate (field empty for COUNT(Dataset))
    reporting::Aggregate aggregate = reporting::Aggregate::Sum;
    int accumulator = -1;              // slot of an aggregate, given when the report runs
    int column = -1;                   // the field's place in its dataset's rows, found when first read
};

struct Expression {
    std::vector<ExpressionPart> parts;

    bool isEmpty() const { return parts.empty(); }
    bool hasPlaceholders() const;
    bool uses(ExpressionPart::Kind kind) const;
};

// Throws ReportTemplateError (report_template.h) naming the placeholder it cannot read.
Expression parseExpression(QStringView text);

} // namespace orvi::reporting
