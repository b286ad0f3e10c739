#pragma once
// Copying a text from one record into a field of another whose column may be shorter (an order's
// notes into an invoice item's description, a bank account's details into an invoice's notes).
// What fits is copied; when the text had to be cut the user is told, so that the shortened text
// can be corrected before the row is posted, instead of the server refusing the post.

#include <QString>

class QWidget;

namespace orvi::data {
class Dataset;
}

namespace orvi::forms {

// Sets the field of the dataset's row being edited or inserted to the text, cut to the field's
// size; returns whether it was cut (and then the user has been told, owned by `owner`).
bool copyTextInto(data::Dataset& target, const QString& field, const QString& text, QWidget* owner);

} // namespace orvi::forms
