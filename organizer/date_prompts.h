#pragma once
// The date fields that offer a reminder or an anniversary when the user leaves them, on the main
// window's cards and in the record wizards alike:
//
//   CLI_DOB_OR_ESTB            client's founding or birth date   -> anniversary of the client
//   CLI_CNT_PRSN_DOB           contact person's birth date       -> anniversary of the contact
//   TRNSLTR_DOB                translator's birth date           -> anniversary of the translator
//   CONT_BID_DATE              tender's bid date                 -> personnel reminder
//   ORD_ASSG_TR_TAR_DEL_DATE   order translator's delivery date  -> translator reminder, asked
//                                                                   only when a translator is chosen
//
// An empty date is refused with "Lütfen geçerli bir tarih giriniz!". On Yes the record is posted
// (when it holds changes) and the schedule's wizard opens on a new appointment of that date. The
// alarms are off meanwhile, on every path.

#include "organizer/schedule_tables.h"

#include <QStringView>
#include <span>

namespace orvi::organizer {

struct DatePrompt {
    QStringView column;
    QStringView question;
    QStringView dataset;         // posted on Yes; the date is read from it
    Schedule schedule;
    AnniversarySource source = AnniversarySource::None;
    QStringView chosenKey;       // asked only when this column of the dataset is greater than 0
};

std::span<const DatePrompt> datePrompts();
// Null for a column that offers nothing.
const DatePrompt* findDatePrompt(QStringView column);
// The field behaviour the card catalog names for the column's fields ("datePrompt.<column>").
QString datePromptBehaviour(QStringView column);

inline const QString enterAValidDate = QStringLiteral("Lütfen geçerli bir tarih giriniz!");

} // namespace orvi::organizer
