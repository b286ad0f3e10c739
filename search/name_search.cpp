/*
 * Moves a list to a record by its name, or words the message for a search without result. Clients,
 * contracts and translators are located directly on their name field; a contact person is first
 * looked up by a query, because the match may belong to a client other than the current one. Both
 * public functions test the same four dataset names, so a new target must be added to each.
 */
#include "search/name_search.h"

#include "data/dataset.h"
#include "store/data_module.h"

namespace orvi::search {
namespace {

constexpr data::LocateOptions prefix{true, true};  // case-insensitive, beginning of the field

// The first contact whose name contains the text: its client, then the contact among the client's.
bool searchContact(store::TORVI_DM& dm, const QString& text)
{
    data::Dataset& found = dm.dataset(u"IBQueryFindClientFromContactPerson");
    found.close();
    found.setParam(QStringLiteral("ARANANKISI"), text);
    bool located = false;
    try {
        found.open();
        if (!found.isEmpty()) {
            const QVariant client = found.value(QStringLiteral("CLI_CNT_CLI_FR_ID"));
            const QString contact = found.value(QStringLiteral("CLI_CNT_PRSN_NM")).toString();
            // The client must be located first, since the contact list follows the current client;
            // && skips the contact when the client is not found.
            located = dm.dataset(u"IBDataSetClients").locate(QStringLiteral("CLIENT_ID"), client) &&
                      dm.dataset(u"IBDataSetClient_PersonSlave")
                          .locate(QStringLiteral("CLI_CNT_PRSN_NM"), contact, prefix);
        }
    } catch (...) {
        // The query is closed on failure too, and the error still reaches the caller.
        found.close();
        throw;
    }
    found.close();
    return located;
}

} // namespace

bool searchByName(store::TORVI_DM& dm, QStringView target, const QString& text)
{
    if (target == u"IBDataSetClients")
        return dm.dataset(target).locate(QStringLiteral("CLI_NAME"), text, prefix);
    if (target == u"IBDataSetContracts")
        return dm.dataset(target).locate(QStringLiteral("CONT_SH_NAME"), text, prefix);
    if (target == u"IBDataSetTranslators")
        return dm.dataset(target).locate(QStringLiteral("TRNSLTR_NM"), text, prefix);
    if (target == u"IBDataSetClient_PersonSlave")
        return searchContact(dm, text);
    return false;
}

QString nothingFoundText(QStringView target, const QString& text)
{
    QString sentence;
    if (target == u"IBDataSetClients")
        sentence = QStringLiteral("Adı \"%1\" ile başlayan bir müşteri bulunamadı!...");
    else if (target == u"IBDataSetContracts")
        sentence = QStringLiteral("Kısa adı \"%1\" ile başlayan bir ihale bulunamadı!...");
    else if (target == u"IBDataSetTranslators")
        sentence = QStringLiteral("Adı \"%1\" ile başlayan bir tercüman bulunamadı!...");
    else if (target == u"IBDataSetClient_PersonSlave")
        sentence = QStringLiteral("Adında \"%1\" geçen bir temas kişisi bulunamadı!...");
    // Calling arg on a text without %1 makes Qt log a warning, so an unknown target returns early
    // with an empty string.
    return sentence.isEmpty() ? QString() : sentence.arg(text);
}

} // namespace orvi::search
