// Finding rows in class Dataset: locate by a field's value (whole, or from its beginning and
// case-insensitive, asked of the server for a long list), and the key index that lookups keep.
#include "data/dataset.h"

#include "common/app_errors.h"
#include "data/value_rules.h"
#include "fb/statement.h"

#include <limits>
#include <utility>

namespace orvi::data {

// ---------------------------------------------------------------- searching

bool Dataset::locate(const QString& fieldName, const QVariant& searched, LocateOptions options)
{
    readIfPending();
    requireActive();
    checkBrowseMode();
    const int fi = fieldIndex(fieldName);
    if (fi < 0)
        throw EDatabaseError(QStringLiteral("%1: no such field %2").arg(name_, fieldName));
    const bool windowKey = windowed() && columnOfField_[size_t(fi)] == windowKeyColumn_;
    // Letter case means nothing for a number or a date: such a whole value is found by its key too.
    const bool caseMatters = options.caseInsensitive && fields_[size_t(fi)].type == fb::ColumnType::String;
    // The row found becomes the current one; one that already is gets no scroll event.
    const auto landOn = [this](int r) {
        bof_ = eof_ = false;
        if (r != current_)
            moveTo(r);
        return true;
    };
    if (!caseMatters && !options.partialKey && !fields_[size_t(fi)].isLookup && !searched.isNull() &&
        state_ == DatasetState::Browse && (startHeld_ || windowKey)) {
        // A whole value is found through the key index that lookups keep (rows are indexed once);
        // a window key further on than one window is read by the server's index.
        int r = heldRowOfValue(fieldName, searched, windowKey ? windowRows_ : std::numeric_limits<int>::max());
        if (r < 0 && windowKey && !holdsAllRows())
            r = jumpToKey(searched);
        return r >= 0 && landOn(r);
    }
    if (searchedOnServer(fi, searched, options)) {
        const int r = firstPrefixMatchOnServer(fi, searched);
        return r >= 0 && landOn(r);
    }
    if (!startHeld_ && windowed()) {  // the rows before the window come first
        const int r = firstMatchBeforeHeld(fi, searched, options);
        if (r >= 0) {  // the window was replaced: its row 0 is another row, announced as a move
            bof_ = eof_ = false;
            moveTo(r);
            return true;
        }
    }
    for (int r = 0;; ++r) {
        if (r >= int(rows_.size()) && !fetchOne())
            return false;
        if (valueMatches(value(r, fi), searched, options.caseInsensitive, options.partialKey))
            return landOn(r);
    }
}

int Dataset::rowOfValue(const QString& field, const QVariant& value)
{
    readIfPending();
    const bool windowKey = windowed() && columnIndex(field) == windowKeyColumn_;
    return heldRowOfValue(field, value, windowKey ? windowRows_ : std::numeric_limits<int>::max());
}

int Dataset::heldRowOfValue(const QString& field, const QVariant& value, int fetchBudget)
{
    const int column = columnIndex(field);
    if (column < 0)
        return -1;
    // The rows read on come in key order after those held: a window key below the lowest held
    // lies before the window, never ahead.
    if (windowed() && column == windowKeyColumn_ && !value.isNull() && !lowestHeldKey_.isNull() &&
        value.toLongLong() < lowestHeldKey_.toLongLong())
        fetchBudget = 0;
    KeyIndex& index = lookupIndex_[field.toUpper()];
    const QString wanted = keyText(value);
    for (;;) {
        for (; index.indexedRows < int(rows_.size()); ++index.indexedRows) {
            if (index.indexedRows == insertedAt_)
                continue;  // an unposted row is nobody's lookup value yet
            const QString k = keyText(rows_[size_t(index.indexedRows)][size_t(column)]);
            if (!index.rowOfKey.contains(k))
                index.rowOfKey.insert(k, index.indexedRows);
        }
        const auto found = index.rowOfKey.constFind(wanted);
        if (found != index.rowOfKey.constEnd())
            return *found;
        if (fetchBudget-- <= 0 || !fetchOne())
            return -1;
    }
}

QVariant Dataset::lookupValue(const QString& keyField, const QVariant& key, const QString& resultField)
{
    readIfPending();
    if (!isActive())
        return QVariant();
    const int resultIndex = fieldIndex(resultField);
    if (resultIndex < 0)
        return QVariant();
    // A window key not held is read by the index rather than by fetching the list up to it.
    const bool windowKey = windowed() && columnIndex(keyField) == windowKeyColumn_;
    const int row = heldRowOfValue(keyField, key, windowKey ? 0 : std::numeric_limits<int>::max());
    if (row >= 0)
        return value(row, resultIndex);
    if (!windowKey || holdsAllRows() || key.isNull())
        return QVariant();
    const QString k = keyText(key);
    auto found = rowsByKey_.find(k);
    if (found == rowsByKey_.end()) {
        if (rowsByKey_.size() >= windowRows_)
            rowsByKey_.clear();
        std::vector<std::vector<QVariant>> read = readRows(windowStatement(selectKey_, statements_.selectKey, key), 1);
        found = rowsByKey_.insert(k, read.empty() ? std::vector<QVariant>() : std::move(read.front()));
    }
    return found->empty() ? QVariant() : valueIn(*found, resultIndex);
}

// The first row before the window that matches, searched from the start of the result; when there
// is one, the window moves to it and its index (0) is returned, otherwise -1.
int Dataset::firstMatchBeforeHeld(int fi, const QVariant& searched, LocateOptions options)
{
    const QVariant firstHeld = lowestHeldKey_;
    fb::Statement& scan = statement(scanFromStart_, statements_.select);
    scan.clearParams();
    bindSelectParams(scan);
    scan.execute();
    QVariant matchKey;
    while (scan.next()) {
        const std::vector<QVariant>& row = scan.row();
        const QVariant& k = row[size_t(windowKeyColumn_)];
        if (!firstHeld.isNull() && !k.isNull() && k.toLongLong() >= firstHeld.toLongLong())
            break;
        if (valueMatches(valueIn(row, fi), searched, options.caseInsensitive, options.partialKey)) {
            matchKey = k;
            break;
        }
    }
    scan.close();
    return matchKey.isNull() ? -1 : jumpToKey(matchKey);
}

bool Dataset::searchedOnServer(int fi, const QVariant& searched, LocateOptions options) const
{
    const FieldDef& f = fields_[size_t(fi)];
    return options.caseInsensitive && options.partialKey && windowed() && !statements_.selectPrefixMatches.isEmpty() &&
           f.type == fb::ColumnType::String && !f.isLookup && !searched.isNull() && state_ == DatasetState::Browse;
}

// The server finds the candidates through the index on the upper-cased column; each is checked
// against the same rule as a row held here (valueMatches), so that the server's upper-casing can
// only narrow the rows looked at, never change which row is found.
int Dataset::firstPrefixMatchOnServer(int fi, const QVariant& searched)
{
    const QString text = keyText(searched);
    // A text longer than the column, or with a character the column cannot hold, begins no value.
    const FieldDef& f = fields_[size_t(fi)];
    if ((f.size > 0 && text.size() > f.size) || !unstorableCharacters(text).isEmpty())
        return -1;
    const int column = columnOfField_[size_t(fi)];
    if (!prefixMatches_ || prefixMatchesColumn_ != column) {
        const QString sql = QString(statements_.selectPrefixMatches)
                                .replace(prefixColumnMarker, fb::quoteIdentifier(select_->columns()[size_t(column)].name));
        prefixMatches_ = std::make_unique<fb::Statement>(connection_, sql);
        prefixMatchesColumn_ = column;
    }
    fb::Statement& s = *prefixMatches_;
    s.clearParams();
    bindSelectParams(s);
    s.setParam(matchTextParam, text);
    s.execute();
    std::optional<std::vector<QVariant>> found;
    while (!found && s.next())
        if (valueMatches(valueIn(s.row(), fi), searched, true, true))
            found = s.takeRow();
    s.close();
    if (!found)
        return -1;
    const int held = heldRowOfValue(statements_.windowKey, (*found)[size_t(windowKeyColumn_)], 0);
    if (held >= 0)
        return held;
    holdOnly(std::move(*found));
    return 0;
}

} // namespace orvi::data
