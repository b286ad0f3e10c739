/*
 * Fills a combo box from a dataset through a list model and translates between the current index
 * and the dataset's keys, with 0 standing for no choice.
 */
#include "organizer/person_lookup.h"

#include "controls/lookup_list_model.h"
#include "data/dataset.h"

namespace orvi::organizer {

PersonLookup::PersonLookup(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("DBLkpCmbBxPersonName"));
    setMinimumContentsLength(24);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void PersonLookup::setList(data::Dataset& list, const QString& keyField, const QString& shownField)
{
    list_ = &list;
    auto* model = new controls::LookupListModel(list, keyField, {shownField}, this);
    setModel(model);
    if (model_)
        model_->deleteLater();
    model_ = model;
    // QComboBox may choose a first row by itself when it gets a model, so the choice is cleared
    // again.
    setCurrentIndex(-1);
}

qint64 PersonLookup::key() const
{
    if (!model_ || currentIndex() < 0)
        return 0;
    return model_->keyAt(currentIndex()).toLongLong();
}

void PersonLookup::setKey(qint64 key)
{
    if (!model_ || key == 0) {
        setCurrentIndex(-1);
        return;
    }
    const int row = model_->rowOfKey(key);
    // The key's row may lie past the rows the model has loaded; setCurrentIndex() could not choose
    // it then, so more are fetched first.
    if (row >= 0 && row >= model_->rowCount())
        model_->fetchMore({});
    setCurrentIndex(row);
}

} // namespace orvi::organizer
