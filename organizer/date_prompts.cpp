/*
 * Holds the fixed table of date columns that raise a question, and looks rows up by column name. A
 * row ties the column to its question, the dataset it belongs to and the schedule the new entry
 * goes into, so a further prompt takes only another row.
 */
#include "organizer/date_prompts.h"

namespace orvi::organizer {

namespace {
// The three birth date rows name whose anniversary it is; the other two keep the source None. Only
// the order translator's row has a chosenKey.
constexpr DatePrompt prompts[] = {
    {.column = u"CLI_DOB_OR_ESTB",
     .question = u"Kuruluş/Doğum günü girdiğiniz müşteri için yıldönümü eklemek ister misiniz?",
     .dataset = u"IBDataSetClients", .schedule = Schedule::Anniversaries, .source = AnniversarySource::Client},
    {.column = u"CLI_CNT_PRSN_DOB",
     .question = u"Doğum günü girdiğiniz temas kişisi için yıldönümü eklemek ister misiniz?",
     .dataset = u"IBDataSetClient_PersonSlave", .schedule = Schedule::Anniversaries,
     .source = AnniversarySource::ContactPerson},
    {.column = u"TRNSLTR_DOB", .question = u"Doğum günü girdiğiniz tercüman için yıldönümü eklemek ister misiniz?",
     .dataset = u"IBDataSetTranslators", .schedule = Schedule::Anniversaries,
     .source = AnniversarySource::Translator},
    {.column = u"CONT_BID_DATE", .question = u"İhale teklif tarihi için hatırlatıcı eklemek ister misiniz?",
     .dataset = u"IBDataSetContracts", .schedule = Schedule::Personnel},
    {.column = u"ORD_ASSG_TR_TAR_DEL_DATE",
     .question = u"Siparişe eklediğiniz tercüman için randevu/hatırlatıcı eklemek ister misiniz?",
     .dataset = u"IBDataSetOrdersTranslatorsSlave", .schedule = Schedule::Translators,
     .chosenKey = u"ORD_ASSG_TR_ASSG_TR_ID_FR"},
};
} // namespace

std::span<const DatePrompt> datePrompts() { return prompts; }

// The comparison is exact, including case. The pointer leads into the constant table, so it stays
// valid for the whole run and must not be deleted.
const DatePrompt* findDatePrompt(QStringView column)
{
    for (const DatePrompt& p : prompts)
        if (p.column == column)
            return &p;
    return nullptr;
}

// For CONT_BID_DATE this gives "datePrompt.CONT_BID_DATE". The column is not checked against the
// table.
QString datePromptBehaviour(QStringView column) { return QStringLiteral("datePrompt.") + column.toString(); }

} // namespace orvi::organizer
