/*
 * Stores a text in a dataset field, cut to the size in the field's definition, and then tells the
 * user of a cut.
 */
#include "forms/text_copy.h"

#include "controls/dialogs.h"
#include "data/dataset.h"

namespace orvi::forms {
namespace {

const QString textCutMessage = QStringLiteral(
    "Aktarılan metin %1 karakter; '%2' alanı en çok %3 karakter alabildiği için metnin yalnızca ilk %3 "
    "karakteri alındı.\r\nGerekiyorsa kaydetmeden önce metni düzeltiniz.");

} // namespace

bool copyTextInto(data::Dataset& target, const QString& field, const QString& text, QWidget* owner)
{
    const data::FieldDef& f = target.field(field);
    // A size of 0 or less sets no limit; with size 100, a text of 120 is cut and one of exactly
    // 100 stays whole.
    const bool cut = f.size > 0 && text.size() > f.size;
    target.setValue(field, cut ? text.left(f.size) : text);
    if (cut)
        inform(textCutMessage.arg(text.size()).arg(f.label).arg(f.size), owner);
    return cut;
}

} // namespace orvi::forms
