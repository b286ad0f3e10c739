#pragma once

#include <QString>
#include <QStringView>

namespace orvi::store {
class TORVI_DM;
}

namespace orvi::search {

// Moves the target dataset to the first record whose name begins with the text (case-insensitive):
// clients by CLI_NAME, tenders by CONT_SH_NAME, translators by TRNSLTR_NM; the server finds it
// through the index on the upper-cased name and the list reads that row only. For contact persons
// the first contact whose name contains the text is found (by the server, which reads every
// contact: no index serves a search inside names), its client made current and the contact
// chosen among that client's contacts. Nothing found, or another target: nothing moves. Returns
// whether a record was found.
bool searchByName(store::TORVI_DM& dm, QStringView target, const QString& text);

// What the user is told when the search found nothing: in Turkish, what was looked for and how.
// Empty for a target that is not searched.
QString nothingFoundText(QStringView target, const QString& text);

} // namespace orvi::search
