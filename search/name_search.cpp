#include "search/name_search.h"

#include "data/dataset.h"
#include "store/data_module.h"

namespace orvi::search {
namespace {

constexpr data::LocateOptions prefix{true, true};  // case-insensitive, beginning of the field

// The first contact whose name contains the text: its client, then the contact among the client's.
void searchContact(store::TORVI_DM& dm, const QString& text)
{
    data::Dataset& found = dm.dataset(u"IBQueryFindClientFromContactPerson");
    found.close();
    found.setParam(QStringLiteral("ARANANKISI"), text);
    try {
        found.open();
        if (!found.isEmpty()) {
            const QVariant client = found.value(QStringLiteral("CLI_CNT_CLI_FR_ID"));
            const QString contact = found.value(QStringLiteral("CLI_CNT_PRSN_NM")).toString();
            if (dm.dataset(u"IBDataSetClients").locate(QStringLiteral("CLIENT_ID"), client))
                dm.dataset(u"IBDataSetClient_PersonSlave").locate(QStringLiteral("CLI_CNT_PRSN_NM"), contact, prefix);
        }
    } catch (...) {
        found.close();
        throw;
    }
    found.close();
}

} // namespace

void searchByName(store::TORVI_DM& dm, QStringView target, const QString& text)
{
    if (target == u"IBDataSetClients")
        dm.dataset(target).locate(QStringLiteral("CLI_NAME"), text, prefix);
    else if (target == u"IBDataSetContracts")
        dm.dataset(target).locate(QStringLiteral("CONT_SH_NAME"), text, prefix);
    else if (target == u"IBDataSetTranslators")
        dm.dataset(target).locate(QStringLiteral("TRNSLTR_NM"), text, prefix);
    else if (target == u"IBDataSetClient_PersonSlave")
        searchContact(dm, text);
}

} // namespace orvi::search
