/*
 * Describes the main window's tabs, cards and fields as constant tables, so that the window can be
 * built from data. Field arrays are referred to by card arrays, and those by the tab array at the
 * end; each must therefore be defined before the table that uses it. Outside code enters through
 * mainTabs(), walking tab, card and field in display order, or through cardFields(), which finds
 * one card's fields by its name. All spans and string views point at static storage, so nothing is
 * copied or freed. C++ wants the designators of an entry in the order of the struct's members,
 * which a new entry has to follow.
 */
#include "forms/card_catalog.h"

namespace orvi::forms {
namespace {

using enum FieldKind;

using namespace guards;

// ---- Hoşgeldiniz
constexpr CardField pageStandardFields[] = {
    {.caption = u"Sayfa Standardı Sıra No", .column = u"PG_STD_ID"},
    {.caption = u"Sayfa Standardının Adı", .column = u"PG_STD_NAME"},
    {.caption = u"Sayfa Standardı Notları", .column = u"PG_STD_NOTES", .kind = Memo},
};
// AGREEMENT_ID and AGREEMENT_SH_NM are also the key and the shown column of the agreement lookups
// on the client and translator cards. Those read DSAgreementsforClients and
// DSAgreementsforTranslators rather than DSAgreements, so a renamed column has to be changed in
// three places.
constexpr CardField agreementFields[] = {
    {.caption = u"Sözleşme Sıra No", .column = u"AGREEMENT_ID"},
    {.caption = u"Sözleşme Metninin Adı", .column = u"AGREEMENT_SH_NM"},
    {.caption = u"Sözleşme Metni Notları", .column = u"AGREEMENT_NOTES", .kind = Memo},
    {.caption = u"Sözleşme Metni", .column = u"AGREEMENT_TEXT", .kind = Memo},
    {.caption = u"Tercüman Sözleşmesi mi?", .column = u"AGREEMENT_FOR_TRANSLATOR", .kind = Check},
};
// The first card has neither a data source nor fields, so buildCard gives its page an empty
// splitter and no grid. The other two are the usual shape: a grid over the data source, the fields
// below it, and a navigator on that same source.
constexpr CardDef welcomeCards[] = {
    {.name = u"TabSheetWelcomeWelcome", .caption = u"Hoşgeldiniz"},
    {.name = u"TabSheetWelcomePageStandards", .caption = u"Sayfa Standartları", .dataSource = u"DSPageStandards",
     .fields = pageStandardFields, .navigator = u"DSPageStandards"},
    {.name = u"TabSheetWelcomeAgreementTexts", .caption = u"Sözleşme Metinleri", .dataSource = u"DSAgreements",
     .fields = agreementFields, .navigator = u"DSAgreements"},
};

// ---- İhaleler
constexpr CardField contractFields[] = {
    {.caption = u"İhale Sıra No", .column = u"CONTRACT_ID"},
    {.caption = u"Müşteri Adı", .column = u"CONT_CLI_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxContractClientName", .listSource = u"DSClients", .listKey = u"CLIENT_ID",
     .listShown = u"CLI_NAME", .guard = noClients},
    {.caption = u"Teklif Tarihi", .column = u"CONT_BID_DATE", .maxLength = 10, .behaviour = u"datePrompt.CONT_BID_DATE"},
    {.caption = u"Teklif Saati", .column = u"CONT_BID_TIME", .maxLength = 5},
    {.caption = u"Teklif Edilen Fiyat", .column = u"CONT_PRICE_QUO"},
    {.caption = u"İhaleyi Kazandın mı?", .column = u"CONT_AWARDED", .kind = Check},
    {.caption = u"Başlangıç Tarihi", .column = u"CONT_START_DATE", .maxLength = 10},
    {.caption = u"Bitiş Tarihi", .column = u"CONT_END_DATE", .maxLength = 10},
    {.caption = u"İhale Notları", .column = u"CONT_NOTES", .kind = Memo},
    {.caption = u"İhalenin Kısa Adı", .column = u"CONT_SH_NAME"},
};
// No entry sets a kind, not even for the notes, which the order card shows as a Memo. The client
// name, language pair and page standard come from _LU columns as plain values instead of through
// Lookup entries, so this table needs no list sources or guards. The column names belong to this
// data source: the client's order table spells two of them differently.
constexpr CardField contractOrderFields[] = {
    {.caption = u"Sipariş Sıra No", .column = u"ORDER_ID"},
    {.caption = u"İhale Sıra No", .column = u"ORD_CONTR_ID_FR"},
    {.caption = u"Müşteri Adı", .column = u"ORD_CLIENT_NAME_LU"},
    {.caption = u"Birim Fiyat", .column = u"ORD_PRICE"},
    {.caption = u"Siparişin Alındığı Tarih", .column = u"ORD_DATE"},
    {.caption = u"Sipariş Başlangıç Tarihi", .column = u"ORD_START_DATE"},
    {.caption = u"Sipariş Bitiş Tarihi", .column = u"ORD_END_DATE"},
    {.caption = u"Sipariş Dil Çifti", .column = u"ORD_LANG_PAIR_NM_LU"},
    {.caption = u"Sipariş Sayfa Standardı", .column = u"ORD_PAG_ST_NAME_LU"},
    {.caption = u"Sipariş Notları", .column = u"ORD_NOTES"},
};
// On the first card the client lookup stores CLIENT_ID in CONT_CLI_ID_FR while the user sees
// CLI_NAME. The second card is for viewing: readOnly makes buildCard hand the flag to the field
// builder, which disables the fields, and the hint becomes the tool tip of the whole page. It has
// no add action in add_record_actions.cpp, whereas TabSheetContractsContracts is the target of
// AC_AddNewContract.
constexpr CardDef contractCards[] = {
    {.name = u"TabSheetContractsContracts", .caption = u"İhale Genel Bilgileri", .dataSource = u"DSContracts",
     .fields = contractFields, .navigator = u"DSContracts"},
    {.name = u"TabSheetContractsOrderDetails", .caption = u"İhalenin Sipariş Ayrıntıları", .hint = readOnlyCardHint,
     .dataSource = u"DSContracts_OrdersDetails", .readOnly = true, .fields = contractOrderFields,
     .navigator = u"DSContracts_OrdersDetails"},
};

// ---- Müşteriler
constexpr CardField clientFields[] = {
    {.caption = u"Müşteri Sıra No", .column = u"CLIENT_ID"},
    {.caption = u"Müşteri Kısa Adı", .column = u"CLI_SH_NM"},
    {.caption = u"Müşteri Adı", .column = u"CLI_NAME"},
    {.caption = u"Müşteri Adresi", .column = u"CLI_ADDR"},
    {.caption = u"Müşteri Vergi Dairesi", .column = u"CLI_TAX_OFF"},
    {.caption = u"Müşteri Vergi Numarası", .column = u"CLI_TAX_ID"},
    {.caption = u"Müşteri Telefon Numarası 1", .column = u"CLI_PHONE_1"},
    {.caption = u"Müşteri Telefon Numarası 2", .column = u"CLI_PHONE_2"},
    {.caption = u"Müşteri Cep Telefonu", .column = u"CLI_GSM"},
    {.caption = u"Müşteri Faks Numarası", .column = u"CLI_FAX"},
    {.caption = u"Müşteri Email Adresi", .column = u"CLI_EMAIL"},
    {.caption = u"Müşteri Web Adresi", .column = u"CLI_WEB"},
    {.caption = u"Müşteri Notları", .column = u"CLI_NOTES", .kind = Memo},
    {.caption = u"Müşterinin Sözleşme Metni", .column = u"CLI_AGREE_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxAGREEMENT_SH_NM", .listSource = u"DSAgreementsforClients", .listKey = u"AGREEMENT_ID",
     .listShown = u"AGREEMENT_SH_NM", .hint = u"Sözleşme metni seçiniz!...", .guard = noClientAgreements},
    {.caption = u"Müşteri Sözleşme Metni", .column = u"CLI_AGREE_TEXT_LU", .kind = Memo},
    {.caption = u"Müşterinin Doğum/Kuruluş Tarihi", .column = u"CLI_DOB_OR_ESTB",
     .behaviour = u"datePrompt.CLI_DOB_OR_ESTB"},
};
// The contact lookup on the order card reads the same data source as this card, storing
// CLIENT_CONTACT_ID and showing CLI_CNT_PRSN_NM. Renaming either column here means changing that
// entry in orderFields too.
constexpr CardField contactFields[] = {
    {.caption = u"Kişi Sıra No", .column = u"CLIENT_CONTACT_ID"},
    {.caption = u"Temas Kişisinin Adı", .column = u"CLI_CNT_PRSN_NM"},
    {.caption = u"Temas Kişisi Telefon Numarası 1", .column = u"CLI_CNT_PRSN_PHN_1"},
    {.caption = u"Temas Kişisi Telefon Numarası 2", .column = u"CLI_CNT_PRSN_PHN_2"},
    {.caption = u"Temas Kişisi Faks Numarası", .column = u"CLI_CNT_PRSN_FAX"},
    {.caption = u"Temas Kişisi Cep Numarası", .column = u"CLI_CNT_PRSN_GSM"},
    {.caption = u"Temas Kişisi Email Adresi", .column = u"CLI_CNT_PRSN_EMAIL"},
    {.caption = u"Temas Kişisi Doğum Tarihi", .column = u"CLI_CNT_PRSN_DOB", .behaviour = u"datePrompt.CLI_CNT_PRSN_DOB"},
    {.caption = u"Temas Kişisi Notları", .column = u"CLI_CNT_PRSN_NOTES", .kind = Memo},
};
// Resembles contractOrderFields but is not interchangeable with it. The language pair is
// ORD_LANG_PAIR_NAME_LU here and ORD_LANG_PAIR_NM_LU there, the page standard ORD_PG_STD_NAME_LU
// here and ORD_PAG_ST_NAME_LU there, and the second entry is the client's number instead of the
// tender's. Copying entries between the two tables would name columns that the other table does
// not use.
constexpr CardField clientOrderFields[] = {
    {.caption = u"Sipariş Sıra No", .column = u"ORDER_ID"},
    {.caption = u"Müşteri Sıra No", .column = u"ORD_CLI_ID_FR"},
    {.caption = u"Müşteri Adı", .column = u"ORD_CLIENT_NAME_LU"},
    {.caption = u"Birim Fiyat", .column = u"ORD_PRICE"},
    {.caption = u"Siparişin Alındığı Tarih", .column = u"ORD_DATE"},
    {.caption = u"Sipariş Başlangıç Tarihi", .column = u"ORD_START_DATE"},
    {.caption = u"Sipariş Bitiş Tarihi", .column = u"ORD_END_DATE"},
    {.caption = u"Sipariş Dil Çifti", .column = u"ORD_LANG_PAIR_NAME_LU"},
    {.caption = u"Sipariş Sayfa Standardı", .column = u"ORD_PG_STD_NAME_LU"},
    {.caption = u"Sipariş Notları", .column = u"ORD_NOTES"},
};
// The names of the first two cards are repeated by AC_AddNewClient and AC_AddContactForTheClient,
// so they can't be renamed here alone. They also decide the grids' object names:
// TabSheetClientsPersons gives DBGridClientsPersons through cardGridName. The order details are
// read-only and have no add action.
constexpr CardDef clientCards[] = {
    {.name = u"TabSheetClientsClients", .caption = u"Müşteri Genel Bilgileri", .dataSource = u"DSClients",
     .fields = clientFields, .navigator = u"DSClients"},
    {.name = u"TabSheetClientsPersons", .caption = u"Temas Kişileri", .dataSource = u"DSClient_PersonsSlave",
     .fields = contactFields, .navigator = u"DSClient_PersonsSlave"},
    {.name = u"TabSheetClientsOrderDetails", .caption = u"Sipariş Ayrıntıları", .hint = readOnlyCardHint,
     .dataSource = u"DSClientOrderDetails", .readOnly = true, .fields = clientOrderFields,
     .navigator = u"DSClientOrderDetails"},
};

// ---- Siparişler
constexpr CardField orderFields[] = {
    {.caption = u"Sipariş Sıra No", .column = u"ORDER_ID"},
    {.caption = u"Birim Fiyat", .column = u"ORD_PRICE", .behaviour = u"order.totalInput"},
    {.caption = u"Siparişin Alındığı Tarih", .column = u"ORD_DATE"},
    {.caption = u"Sipariş Başlangıç Tarihi", .column = u"ORD_START_DATE"},
    {.caption = u"Sipariş Bitiş Tarihi", .column = u"ORD_END_DATE"},
    {.caption = u"Sipariş Notları", .column = u"ORD_NOTES", .kind = Memo},
    {.caption = u"Müşteri Adı", .column = u"ORD_CLI_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_CLIENT_NAME_LU", .listSource = u"DSClients", .listKey = u"CLIENT_ID",
     .listShown = u"CLI_SH_NM", .hint = u"Müşteri adı seçiniz!...", .guard = noClients},
    {.caption = u"İhale Sıra No", .column = u"ORD_CONTR_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORDER_CONTRACT_ID_FORE", .listSource = u"DSContracts", .listKey = u"CONTRACT_ID",
     .listShown = u"CONT_SH_NAME", .hint = u"Varsa, ihale seçiniz!...", .guard = noContracts,
     .behaviour = u"order.tender"},
    {.caption = u"Sipariş Dil Çifti", .column = u"ORD_LANG_PAIR_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORDER_LANGUAGE_PAIR", .listSource = u"DSLanguagePairs", .listKey = u"LANGUAGE_PAIR_ID",
     .listShown = u"LNG_PR_NAME", .hint = u"Dil çifti seçiniz!...", .guard = noLanguagePairs},
    {.caption = u"Sipariş Sayfa Standardı", .column = u"ORD_PG_STD_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORDER_PAGE_STANDARD", .listSource = u"DSPageStandards", .listKey = u"PG_STD_ID",
     .listShown = u"PG_STD_NAME", .hint = u"Sayfa standardını seçiniz!...", .guard = noPageStandards},
    {.caption = u"Müşteri Temas Kişisi (Varsa)", .column = u"ORD_CLI_CONT_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxCLIENT_CONTACT_ID", .listSource = u"DSClient_PersonsSlave",
     .listKey = u"CLIENT_CONTACT_ID", .listShown = u"CLI_CNT_PRSN_NM",
     .hint = u"(Varsa) müşteri temas kişisinin adı seçiniz!...", .guard = noContacts},
    {.caption = u"Sayfa Sayısı", .column = u"ORD_TOT_NUM_OF_PG", .behaviour = u"order.totalInput"},
    {.caption = u"Toplam Fiyat", .column = u"ORD_TOTAL_PRICE", .disabled = true},  // computed
};
// The button entry has no column and, having no caption, carries its text in buttonText; it names
// an action, and buildCard returns it among the buttons for the window to connect. It stands right
// after the path because the table's order is the order on the card. File name and SHA1 hash are
// disabled, so the user can see but not type them, while the path remains open to editing.
constexpr CardField orderFileFields[] = {
    {.caption = u"Dosya Sıra No", .column = u"ORD_FILES_ID"},
    {.caption = u"Sipariş No", .column = u"ORD_FILE_ORD_ID_FR"},
    {.caption = u"Dosyanın Diskteki Konumu", .column = u"ORD_FILE_PATH"},
    {.kind = Button, .objectName = u"btnGozAt", .buttonText = u"&Göz At", .action = u"AC_File_Browse"},
    {.caption = u"Sayfa Adeti", .column = u"ORD_FILE_NMBR_OF_PGS"},
    {.caption = u"Sipariş Dosyasının Notları", .column = u"ORD_FILE_NOTES", .kind = Memo},
    {.caption = u"Dosyanın Adı", .column = u"ORD_FILE_NAME", .disabled = true},
    {.caption = u"Dosyanın SHA1 İmzası", .column = u"ORD_FILE_SHA1_HASH", .disabled = true},
};
// A maxLength of 10 is just enough for a date with a two-digit day and month, a four-digit year
// and two separators: 2 + 2 + 4 + 2 = 10. The file lookup lists DSOrdersFilesSlave, the source of
// the order's files card, so its choices are the rows that source holds at the moment. It stores
// ORD_FILES_ID and shows ORD_FILE_NAME, which is a disabled field on that card.
constexpr CardField orderTranslatorFields[] = {
    {.caption = u"Sipariş Tercüman Sıra No", .column = u"ORD_ASSIGNED_TRANS_ID"},
    {.caption = u"Tercümana Gönderildiği Tarih", .column = u"ORD_ASSG_TR_DATE_GIVEN", .maxLength = 10},
    {.caption = u"Tercümandan Alındığı Tarih", .column = u"ORD_ASSG_TR_END_DATE", .maxLength = 10},
    {.caption = u"Dosya Başlangıç Sayfası (Dahil)", .column = u"ORD_ASSG_TR_FROM_PAGE"},
    {.caption = u"Dosya Bitiş Sayfası (Dahil)", .column = u"ORD_ASSG_TR_TO_PAGE"},
    {.caption = u"Çıkan Sayfa Sayısı", .column = u"ORD_ASSG_TR_NMBR_OF_PGS"},
    {.caption = u"Sipariş Tercümanının Notları", .column = u"ORD_ASSG_TR_NOTES", .kind = Memo},
    {.caption = u"Tercümanın Adı", .column = u"ORD_ASSG_TR_ASSG_TR_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_ASSG_TR_ASSG_TR_ID_FR", .listSource = u"DSTranslators", .listKey = u"TRANSLATOR_ID",
     .listShown = u"TRNSLTR_NM", .hint = u"Lütfen seçiniz!...", .guard = noTranslators},
    {.caption = u"Dil Çifti", .column = u"ORD_ASSG_TR_LANG_PAIR_ID_FR", .kind = Lookup,
     .objectName = u"DBlkpCmbBxORD_ASSG_TR_LANG_PAIR_ID_FR", .listSource = u"DSLanguagePairs",
     .listKey = u"LANGUAGE_PAIR_ID", .listShown = u"LNG_PR_NAME", .hint = u"Lütfen seçiniz!...",
     .guard = noLanguagePairs},
    {.caption = u"Tercümana Verilen Dosya", .column = u"ORD_ASSG_TR_FILE_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_ASSG_TR_FILE_ID_FR", .listSource = u"DSOrdersFilesSlave", .listKey = u"ORD_FILES_ID",
     .listShown = u"ORD_FILE_NAME", .hint = u"Lütfen seçiniz!...", .guard = noOrderFiles},
    {.caption = u"Sipariş No", .column = u"ORD_ASSG_TR_ORD_ID_FR"},
    {.caption = u"Toplam Tutar", .column = u"ORD_ASSG_TR_AMOUNT"},
    {.caption = u"Hedef Teslim Tarihi", .column = u"ORD_ASSG_TR_TAR_DEL_DATE", .maxLength = 10,
     .behaviour = u"datePrompt.ORD_ASSG_TR_TAR_DEL_DATE"},
};
// The lookup writes the chosen NOTARY_ID into ORD_NOT_NOT_ID_FR and shows the notary's name. It
// lists DSNotaries, the source edited on the notaries card, and shares the noNotaries guard with
// the translator's notary lookup, so a change to the guard touches both.
constexpr CardField orderNotaryFields[] = {
    {.caption = u"Noter Sıra No", .column = u"ORD_NOTARIES_ID"},
    {.caption = u"Sipariş No", .column = u"ORD_NOT_ORD_ID_FR"},
    {.caption = u"Noterin Adı", .column = u"ORD_NOT_NOT_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_NOTARY_FORE_KEY", .listSource = u"DSNotaries", .listKey = u"NOTARY_ID",
     .listShown = u"NTRY_NM", .guard = noNotaries},
    {.caption = u"Noter İşlem Notları", .column = u"ORD_NOT_NOTES", .kind = Memo},
};
// An extra cost has its own number, ORD_EXTRA_ID, beside the number of the order in
// ORD_EXT_ORD_ID_FR. Invoice items have separate fields for a related extra and a related order,
// so the two numbers must not be mixed up.
constexpr CardField orderExtraFields[] = {
    {.caption = u"Ekstra Masraf Sıra No", .column = u"ORD_EXTRA_ID"},
    {.caption = u"Sipariş No", .column = u"ORD_EXT_ORD_ID_FR"},
    {.caption = u"Ekstra Masrafın Tarihi", .column = u"ORD_EXT_DATE_SPENT", .maxLength = 10},
    {.caption = u"Ekstra Masrafın Tutarı", .column = u"ORD_EXT_AMOUNT"},
    {.caption = u"Ekstra Masraf Notları", .column = u"ORD_EXT_NOTES", .kind = Memo},
};
// The first card holds the order itself; each of the other four has its own data source and shows
// the order's number among its fields. On the order card, ORD_PRICE and ORD_TOT_NUM_OF_PG both
// name the behaviour order.totalInput, while ORD_TOTAL_PRICE is disabled. A further field that
// should take part in the total needs that behaviour name as well. All five card names are targets
// in add_record_actions.cpp.
constexpr CardDef orderCards[] = {
    {.name = u"TabSheetOrdersOrders", .caption = u"Siparişler", .hint = u"Gelen siparişleri buradan girebilirsiniz!...",
     .dataSource = u"DSOrders", .fields = orderFields, .navigator = u"DSOrders"},
    {.name = u"TabSheetOrdersFiles", .caption = u"Siparişin Dosyaları", .dataSource = u"DSOrdersFilesSlave",
     .fields = orderFileFields, .navigator = u"DSOrdersFilesSlave"},
    {.name = u"TabSheetOrdersTranslators", .caption = u"Siparişin Tercümanları",
     .dataSource = u"DSOrdersTranslatorsSlave",
     .fields = orderTranslatorFields, .navigator = u"DSOrdersTranslatorsSlave"},
    {.name = u"TabSheetOrdersNotarization", .caption = u"Siparişin Noter Bilgileri",
     .dataSource = u"DSOrdersNotarizationIntermediate", .fields = orderNotaryFields,
     .navigator = u"DSOrdersNotarizationIntermediate"},
    {.name = u"TabSheetOrdersExtraCosts", .caption = u"Siparişin Ekstra Masrafları",
     .dataSource = u"DSOrdersExtraSlave",
     .fields = orderExtraFields, .navigator = u"DSOrdersExtraSlave"},
};

// ---- Tercümanlar
constexpr CardField translatorFields[] = {
    {.caption = u"Tercüman Sıra No", .column = u"TRANSLATOR_ID"},
    {.caption = u"Tercümanın Adı", .column = u"TRNSLTR_NM"},
    {.caption = u"Tercümanın Telefon Numarası 1", .column = u"TRNSLTR_PHONE_1"},
    {.caption = u"Tercümanın Telefon Numarası 2", .column = u"TRNSLTR_PHONE_2"},
    {.caption = u"Tercümanın Cep Telefonu", .column = u"TRNSLTR_GSM"},
    {.caption = u"Tercümanın Emaili 1", .column = u"TRNSLTR_EMAIL_1"},
    {.caption = u"Tercümanın Emaili 2", .column = u"TRNSLTR_EMAIL_2"},
    {.caption = u"Tercüman Sohbet 1", .column = u"TRNSLTR_CHAT_1"},
    {.caption = u"Tercüman Sohbet 2", .column = u"TRNSLTR_CHAT_2"},
    {.caption = u"Yeminli mi?", .column = u"TRNSLTR_CERTIFIED", .kind = Check},
    {.caption = u"Tercümanın Notları", .column = u"TRNSLTR_NOTES", .kind = Memo},
    {.caption = u"Tercümanın Adresi", .column = u"TRNSLTR_ADDR"},
    {.caption = u"Yeminli Olduğu Kurumlar", .kind = Grid, .objectName = u"DBGridTranslatorNotaries",
     .listSource = u"DSTranslatorsNotariesIntermediate"},
    {.caption = u"Bildiği Diller", .kind = Grid, .objectName = u"DBGridTranslatorLanguages",
     .listSource = u"DSTranslatorsLanguagePairsIntermediate"},
    {.caption = u"Tercümanın Sözleşme Metni", .column = u"TRNSLTR_AGREE_FR_ID", .kind = Lookup,
     .objectName = u"DBLkpCmbBxTRNSLTR_AGREE_FR_ID", .listSource = u"DSAgreementsforTranslators",
     .listKey = u"AGREEMENT_ID", .listShown = u"AGREEMENT_SH_NM", .hint = u"Sözleşme metni seçiniz!...",
     .guard = noTranslatorAgreements},
    {.column = u"TRNSLTR_AGREE_TXT_LU", .kind = Memo},
    {.caption = u"Tercümanın Doğum Tarihi", .column = u"TRNSLTR_DOB", .maxLength = 10, .behaviour = u"datePrompt.TRNSLTR_DOB"},
};
// One row joins a translator, TRA_NOT_TRA_ID_FR, to a notary, TRA_NOT_NOT_ID_FR. Only the notary
// is picked from a list; the translator's number is an ordinary field. TRA_NOT_ID is the row's own
// number and not that of the notary, although its caption reads like the one on the notaries card.
constexpr CardField translatorNotaryFields[] = {
    {.caption = u"Noter Sıra No", .column = u"TRA_NOT_ID"},
    {.caption = u"Tercüman Sıra No", .column = u"TRA_NOT_TRA_ID_FR"},
    {.caption = u"Noterler", .column = u"TRA_NOT_NOT_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxTRA_NOT_NOT_ID_FR", .listSource = u"DSNotaries", .listKey = u"NOTARY_ID",
     .listShown = u"NTRY_NM", .hint = u"Noteri seçiniz!...", .guard = noNotaries},
    {.caption = u"Noter Notları", .column = u"TRA_NOT_NOTES", .kind = Memo},
};
// Price and page standard belong to the row of the language pair and not to the translator, so one
// translator with two pairs can have two different prices. Both lookups read lists kept on other
// cards: DSLanguagePairs and DSPageStandards. Each stores the key of the chosen row and shows its
// name.
constexpr CardField translatorLanguageFields[] = {
    {.caption = u"Dil Sıra No", .column = u"TRA_LAN_PAIRS_ID"},
    {.caption = u"Tercüman Sıra No", .column = u"TRA_LAN_P_TRA_ID_FR"},
    {.caption = u"Dil Çiftleri", .column = u"TRA_LAN_P_LAN_PAIR_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxLANG_PAIR_ID_FORE", .listSource = u"DSLanguagePairs", .listKey = u"LANGUAGE_PAIR_ID",
     .listShown = u"LNG_PR_NAME", .hint = u"Dil çiftlerini seçiniz!...", .guard = noLanguagePairs},
    {.caption = u"Birim Fiyat", .column = u"TRA_LAN_P_UN_PRICE"},
    {.caption = u"Dil Çifti Notları", .column = u"TRA_LAN_P_NOTES", .kind = Memo},
    {.caption = u"Sayfa Standardı", .column = u"TRA_LAN_P_PG_ST_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxTRA_LAN_P_PG_ST_ID_FR", .listSource = u"DSPageStandards", .listKey = u"PG_STD_ID",
     .listShown = u"PG_STD_NAME", .hint = u"Sayfa standardını seçiniz!...", .guard = noPageStandards},
};
// Names the same ten columns as contractOrderFields in another order: the tender and the client
// follow the notes here, and stand second and third there. The order is what the user sees on the
// card, so the tables are kept apart. A column renamed in one of the data sources concerns only
// the table read with it.
constexpr CardField translatorOrderFields[] = {
    {.caption = u"Sipariş Sıra No", .column = u"ORDER_ID"},
    {.caption = u"Birim Fiyat", .column = u"ORD_PRICE"},
    {.caption = u"Siparişin Alındığı Tarih", .column = u"ORD_DATE"},
    {.caption = u"Sipariş Başlangıç Tarihi", .column = u"ORD_START_DATE"},
    {.caption = u"Sipariş Bitiş Tarihi", .column = u"ORD_END_DATE"},
    {.caption = u"Sipariş Notları", .column = u"ORD_NOTES"},
    {.caption = u"İhale Sıra No", .column = u"ORD_CONTR_ID_FR"},
    {.caption = u"Müşteri Adı", .column = u"ORD_CLIENT_NAME_LU"},
    {.caption = u"Sipariş Dil Çifti", .column = u"ORD_LANG_PAIR_NM_LU"},
    {.caption = u"Sipariş Sayfa Standardı", .column = u"ORD_PAG_ST_NAME_LU"},
};
// The translator card has two Grid entries among its fields, over the very sources that the next
// two cards edit. There the rows are only listed, as the entries don't set gridEditable; the
// notary and language cards do set it, so their rows can be changed in the grid as well as in the
// fields below. Since the translator card has a data source, buildCard passes these Grid entries
// to the field builder with the rest instead of laying them out as a row of grids.
constexpr CardDef translatorCards[] = {
    {.name = u"TabSheetTranslatorTranslator", .caption = u"Tercüman Bilgileri", .dataSource = u"DSTranslators",
     .fields = translatorFields, .navigator = u"DSTranslators"},
    {.name = u"TabSheetTranslatorNotaries", .caption = u"Tercümanın Yeminli Olduğu Noterler",
     .dataSource = u"DSTranslatorsNotariesIntermediate", .gridEditable = true, .fields = translatorNotaryFields,
     .navigator = u"DSTranslatorsNotariesIntermediate"},
    {.name = u"TabSheetTranslatorLanguage", .caption = u"Tercümanın Bildiği Diller",
     .dataSource = u"DSTranslatorsLanguagePairsIntermediate", .gridEditable = true, .fields = translatorLanguageFields,
     .navigator = u"DSTranslatorsLanguagePairsIntermediate"},
    // The navigator walks the read-only query over the same orders, so it offers no editing and
    // does not move the card's grid.
    {.name = u"TabSheetTranslatorOrdersDetail", .caption = u"Yaptığı Siparişler", .hint = readOnlyCardHint,
     .dataSource = u"DSTranslatorsOrderDetail", .readOnly = true, .fields = translatorOrderFields,
     .navigator = u"DSORDERS_BY_TRANSLATOR_ID"},
};

// ---- Noterler
constexpr CardField notaryFields[] = {
    {.caption = u"Noter Sıra No", .column = u"NOTARY_ID"},
    {.caption = u"Noterin Adı", .column = u"NTRY_NM"},
    {.caption = u"Noterin Telefon Numarası 1", .column = u"NTRY_PHONE_1"},
    {.caption = u"Noterin Faks Numarası", .column = u"NTRY_FAX"},
    {.caption = u"Noterin Notları", .column = u"NTRY_NOTES", .kind = Memo},
    {.caption = u"Noterin Adresi", .column = u"NTRY_ADDR"},
    {.caption = u"Noterin Telefon Numarası 2", .column = u"NTRY_PHONE_2"},
};
// Belongs to a card without a data source, so buildCard turns each entry into a captioned grid,
// top to bottom in this order, and reads only the caption, list source, object name, gridEditable,
// hint and behaviour. Only the notary grid is editable. The table does not say how the rows of one
// grid depend on the row chosen in another; that has to come from the data sources.
constexpr CardField translatorsByNotaryGrids[] = {
    {.caption = u"Noterin Adı", .kind = Grid, .objectName = u"DBGridNotariesMaster", .listSource = u"DSNotaries",
     .gridEditable = true},
    {.caption = u"Tercümanın Adı", .kind = Grid, .objectName = u"DBGridNotariesTranslators",
     .listSource = u"DSNotariesTranslatorsbyNotariesDetail"},
    {.caption = u"Bildiği Diller", .kind = Grid, .objectName = u"DBGridNotariesTranslatorLanguages",
     .listSource = u"DSTranslatorsLanguagePairsIntermediateforNotaries"},
};
// The second card leaves dataSource out on purpose of its layout: setting one would make buildCard
// create a card grid and treat the three entries as fields below it. Its navigator is the constant
// navigatorUnchanged where the first card gives the name of a data source.
constexpr CardDef notaryCards[] = {
    {.name = u"TabSheetNotariesNotaries", .caption = u"Noterler", .dataSource = u"DSNotaries", .gridEditable = true,
     .fields = notaryFields, .navigator = u"DSNotaries"},
    {.name = u"TabSheetNotariesTranslatorsbyNotaries", .caption = u"Notere Göre Tercümanlar",
     .fields = translatorsByNotaryGrids, .navigator = navigatorUnchanged},
};

// ---- Dil Çiftleri
constexpr CardField languagePairFields[] = {
    {.caption = u"Dil Çifti Sıra No", .column = u"LANGUAGE_PAIR_ID"},
    {.caption = u"Dil Çifti", .column = u"LNG_PR_NAME"},
    {.caption = u"Dil Çifti Notları", .column = u"LNG_PR_NOTES", .kind = Memo},
};
// The hint becomes the tool tip of the first grid alone, because buildCard sets it on the grid and
// not on the page. The second grid is joined to translators.byLanguage after it is created;
// without that name it would be a plain grid over its list source.
constexpr CardField translatorsByLanguageGrids[] = {
    {.caption = u"Dil Çifti", .kind = Grid, .objectName = u"DBGridLanguagePairMaster", .listSource = u"DSLanguagePairs",
     .hint = u"Aşağıda ilgili tercümanları göstermek üzere buradaki dillere tııklayınız!..."},
    {.caption = u"Tercüman", .kind = Grid, .objectName = u"DBGridanguageTranslatorDetail",
     .listSource = u"DSTranslatorByLanguageDetail", .behaviour = u"translators.byLanguage"},
};
// Both cards give the navigator DSLanguagePairs. On the second card that is the source of the
// upper grid, so the navigator steps through the language pairs and not through the translators
// listed below them. As the card has no data source of its own, the navigator has to be named
// separately.
constexpr CardDef languagePairCards[] = {
    {.name = u"TabSheetLanguagePairsLanguagePairs", .caption = u"Dil Çiftleri", .dataSource = u"DSLanguagePairs",
     .fields = languagePairFields, .navigator = u"DSLanguagePairs"},
    {.name = u"TabSheetLanguagePairsTranslators", .caption = u"Dillere Göre Tercümanlar",
     .fields = translatorsByLanguageGrids, .navigator = u"DSLanguagePairs"},
};

// ---- Fatura
constexpr CardField invoiceFields[] = {
    {.caption = u"Sıra No", .column = u"INVOICE_ID"},
    {.caption = u"Müşteri No", .column = u"INV_CLI_ID_FR"},
    {.caption = u"Müşteri Adı", .column = u"INV_CLI_ID_FR", .kind = Lookup, .objectName = u"DBLookupComboBoxINV_CLI_FR",
     .listSource = u"DSClients", .listKey = u"CLIENT_ID", .listShown = u"CLI_NAME CLI_SH_NM", .guard = noClients,
     .behaviour = u"invoice.client"},
    {.caption = u"Müşteri Adresi", .column = u"INV_CLI_ADDR"},
    {.caption = u"Müşteri VD", .column = u"INV_CLI_TAX_OFF"},
    {.caption = u"Müşteri Vergi No", .column = u"INV_CLI_TAX_ID"},
    {.caption = u"Fatura Tarihi", .column = u"INV_DATE"},
    {.caption = u"Fatura Saati", .column = u"INV_TIME"},
    {.caption = u"Sevk Tarihi", .column = u"INV_SHIP_DATE"},
    // The sums, the tax and the words are computed from the items: shown, never typed.
    {.caption = u"Ara Toplam", .column = u"INV_TOTAL", .disabled = true},
    {.caption = u"Toplam KDV", .column = u"INV_TAX", .disabled = true},
    {.caption = u"Fatura Genel Toplamı", .column = u"INV_GRAND_TOTAL", .disabled = true},
    {.caption = u"Yazıyla Toplam Tutar", .column = u"INV_GRAND_TOT_IN_WRITING", .kind = Memo, .disabled = true},
    {.caption = u"Gerçek Teslimat Tarihi", .column = u"INV_DLVRY_DATE"},
    {.caption = u"Fatura Notları", .column = u"INV_NOTES", .kind = Memo},
    {.caption = u"Banka Bilgilerini Seçiniz", .column = u"INV_BANK_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxINV_BANK_ID_FR", .listSource = u"DSInvoiceBanks", .listKey = u"BANKS_ID",
     .listShown = u"BNK_NM_SHRT", .guard = noBankAccounts, .behaviour = u"invoice.bankAccount"},
    {.caption = u"Para Birimini Seçiniz", .column = u"INV_CUR_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxINV_CUR_ID_FR", .listSource = u"DSInvoiceCurrencies", .listKey = u"INV_CURRENCIES_ID",
     .listShown = u"INV_CUR_NM INV_CUR_SYMBOL", .guard = noCurrencies, .behaviour = u"invoice.currency"},
};
// The tax lookup differs from the other lookups: its key is the rate itself, INV_TAX_RATE, not the
// number of the settings row. The item thus keeps its rate when the settings row is edited later,
// but two settings with the same rate, say 20, store the same value and can't be told apart
// afterwards. The two buttons are wired differently: btnTaxRates names an action for the window to
// run, btnORD_EXT a behaviour to be joined.
constexpr CardField invoiceItemFields[] = {
    {.caption = u"Sıra No", .column = u"INV_ITEMS_ID"},
    {.caption = u"Fatura No", .column = u"INV_ITEMS_INV_ID_FR"},
    {.caption = u"Kod No (Varsa)", .column = u"INV_ITEMS_CODE_NO"},
    {.caption = u"Malın Tanımı", .column = u"INV_ITEMS_DESCR", .kind = Memo},
    // Quantity and price come from the order or extra; the three amounts are computed.
    {.caption = u"Miktar", .column = u"INV_ITEMS_QTY", .disabled = true},
    {.caption = u"Birim Fiyat", .column = u"INV_ITEMS_UNIT_PRICE", .disabled = true},
    {.caption = u"Brüt Toplam", .column = u"INV_ITEMS_GRSS_TOT", .disabled = true},
    {.caption = u"KDV Dahil", .column = u"INV_ITEMS_TAX_INCLUDED", .kind = Check,
     .behaviour = u"invoiceItem.taxIncluded"},
    {.caption = u"KDV Oranı", .column = u"INV_ITEMS_TAX_RATE", .kind = Lookup,
     .objectName = u"DBLkupCmbBxINV_ITEMS_TAX_RATE", .listSource = u"DSInvoiceTaxSettings", .listKey = u"INV_TAX_RATE",
     .listShown = u"INV_TAX_NAME INV_TAX_RATE", .behaviour = u"invoiceItem.taxRate"},
    {.kind = Button, .objectName = u"btnTaxRates", .buttonText = u"Vergi Oranları", .action = u"AC_Taxes"},
    {.caption = u"KDV Tutarı", .column = u"INV_ITEMS_TAX_TOTAL", .disabled = true},
    {.caption = u"Net Toplam (+KDV)", .column = u"INV_ITEMS_GRAND_TOTAL", .disabled = true},
    {.caption = u"Tercüme Siparişini ve Ekstralarını Seçiniz", .kind = Button, .objectName = u"btnORD_EXT",
     .hint = u"Siparişi ve ekstraları seçiniz!...", .buttonText = u"Sipariş ve Ekstraları",
     .behaviour = u"invoiceItem.ordersAndExtras"},
    {.caption = u"İlgili Extra Sıra No", .column = u"INV_ITEMS_ORD_EXT_ID_FR"},
    {.caption = u"İlgili Sipariş No", .column = u"INV_ITEMS_ORD_ID_FR"},
};
// INV_TAX_RATE serves as the key of the tax lookup on the invoice items card, which shows the name
// and the rate together. Items store the rate and not INV_TAX_SETTINGS_ID, so the number of a row
// here does not lead to the items that use it.
constexpr CardField taxRateFields[] = {
    {.caption = u"Sıra No", .column = u"INV_TAX_SETTINGS_ID"},
    {.caption = u"Vergi Adı", .column = u"INV_TAX_NAME"},
    {.caption = u"Vergi Oranı", .column = u"INV_TAX_RATE"},
    {.caption = u"Vergi Notları", .column = u"INV_TAX_NOTES", .kind = Memo},
};
// The currency lookup of the invoice stores INV_CURRENCIES_ID and shows two of these columns at
// once: its listShown names INV_CUR_NM and INV_CUR_SYMBOL, separated by a space. The name of a
// column in such a list can therefore contain no space.
constexpr CardField currencyFields[] = {
    {.caption = u"Sıra No", .column = u"INV_CURRENCIES_ID"},
    {.caption = u"Para Birimi Adı", .column = u"INV_CUR_NM"},
    {.caption = u"Para Birimi Sembolü", .column = u"INV_CUR_SYMBOL"},
    {.caption = u"Para Birimi Notları", .column = u"INV_CUR_NOTES", .kind = Memo},
    {.caption = u"Alt Para Birimi Sembolü", .column = u"INV_CUR_SMALL_SYMBOL"},
};
// The invoice stores BANKS_ID and lists accounts by BNK_NM_SHRT only, so two accounts with the
// same short name look alike in that list. The full account details are not part of the lookup.
constexpr CardField bankFields[] = {
    {.caption = u"Sıra No", .column = u"BANKS_ID"},
    {.caption = u"Banka Kısa Adı", .column = u"BNK_NM_SHRT"},
    {.caption = u"Banka Hesabı Bilgileri", .column = u"BNK_INFO_FULL"},
    {.caption = u"Banka Notları", .column = u"BNK_NOTES", .kind = Memo},
};
// The last three cards maintain the lists from which the first two choose: tax rates for the
// items, currencies and bank accounts for the invoice. Their add actions are marked
// InsertWhen::Never, so bringing one forward starts no insert. On the invoice card INV_CLI_ID_FR
// appears twice, as a plain field with the number and as a lookup with the names; both are bound
// to one column, so they stand for the same client. The lookup alone carries the behaviour
// invoice.client.
constexpr CardDef invoiceCards[] = {
    {.name = u"TabSheetInvoiceInvoice", .caption = u"Fatura", .dataSource = u"DSInvoice", .fields = invoiceFields,
     .navigator = u"DSInvoice"},
    {.name = u"TabSheetInvoiceItems", .caption = u"Fatura Kalemleri", .dataSource = u"DSInvoiceItemsSlave",
     .fields = invoiceItemFields, .navigator = u"DSInvoiceItemsSlave"},
    {.name = u"TabSheetInvoiceTaxRates", .caption = u"Vergi Oranları", .dataSource = u"DSInvoiceTaxSettings",
     .fields = taxRateFields, .navigator = u"DSInvoiceTaxSettings"},
    {.name = u"TabSheetInvoiceCurrencies", .caption = u"Para Birimleri", .dataSource = u"DSInvoiceCurrencies",
     .fields = currencyFields, .navigator = u"DSInvoiceCurrencies"},
    {.name = u"TabSheetInvoiceBanks", .caption = u"Banka Hesapları", .dataSource = u"DSInvoiceBanks",
     .fields = bankFields, .navigator = u"DSInvoiceBanks"},
};

// ---- Takvim (the schedule views are placed by the organizer)
constexpr CardDef calendarCards[] = {
    {.name = u"TabSheetSchedulesSchedulesForTranslators", .caption = u"Tercüman Programı/Hatırlatıcıları"},
    {.name = u"TabSheetSchedulesSchedulesForPersonnel", .caption = u"Personel Randevuları"},
    {.name = u"TabSheetSchedulesSchedulesForAnniversaries", .caption = u"Yıldönümü Hatırlatıcıları"},
};

// ---- Yönetim Araçları
constexpr CardField userFields[] = {
    // Users are managed in the user wizard: a click on these says so.
    {.caption = u"Kullanıcı Sıra No", .column = u"USER_ID", .behaviour = u"users.managedInTheWizard"},
    {.caption = u"Kullanıcı Adı", .column = u"USR_NM", .behaviour = u"users.managedInTheWizard"},
    {.caption = u"Kullanıcı Şifresi", .column = u"USR_PW", .masked = true, .behaviour = u"users.managedInTheWizard"},
    {.caption = u"Yönetici mi?", .column = u"USR_ADMIN", .kind = Check},
};
// The log card has a data source but no fields, so buildCard stops after the grid and returns no
// lookups or buttons. Its note becomes a word-wrapped label above the grid. For the same reason
// cardFields() gives an empty span for this card although it exists.
constexpr CardDef adminCards[] = {
    {.name = u"TabSheetAdminUsers", .caption = u"Kullanıcılar", .dataSource = u"DSUsers", .fields = userFields,
     .navigator = u"DSUsers"},
    {.name = u"TabSheetAdminUserLogs", .caption = u"Kullanıcı İşlem Kayıtları",
     .note = u"Bu sayfadaki kullanıcı işlem kayıtları sadece girdiğiniz kullanıcı yönetici kullanıcısı ise görüntüllenir!...",
     .dataSource = u"DSUSERLOGS", .navigator = u"DSUSERLOGS"},
};

// The order here is the order in which mainTabs() offers the tabs. The Alt letters in use are H,
// L, E, I, C, O, T, U, V and N, each once; a new tab needs another one that the menu bar does not
// use either. The tab names are repeated as mainTab in add_record_actions.cpp, and a tab that
// moves a card elsewhere has to be followed there. Each cards span refers to an array above, so
// adding a card to that array is enough to include it.
constexpr MainTabDef tabs[] = {
    {.name = u"TabSheetMainWelcome", .caption = u"&Hoşgeldiniz", .pageControl = u"JvPageControlWelcome",
     .cards = welcomeCards},
    {.name = u"TabSheetMainContract", .caption = u"İha&leler", .pageControl = u"JvPageControlContracts",
     .cards = contractCards},
    {.name = u"TabSheetMainClients", .caption = u"Müşt&eriler", .pageControl = u"JvPageControlClients",
     .cards = clientCards},
    {.name = u"TabSheetMainOrders", .caption = u"S&iparişler", .pageControl = u"JvPageControlOrders",
     .cards = orderCards},
    {.name = u"TabSheetMainTranslators", .caption = u"Ter&cümanlar", .pageControl = u"JvPageControlTranslators",
     .cards = translatorCards},
    {.name = u"TabSheetMainNotary", .caption = u"N&oterler", .pageControl = u"JvPageControlNotaries",
     .cards = notaryCards},
    {.name = u"TabSheetMainLanguagePairs", .caption = u"Dil Çif&tleri", .pageControl = u"JvPageControlLanguagePairs",
     .cards = languagePairCards},
    {.name = u"TabSheetMainInvoicing", .caption = u"Fat&ura", .pageControl = u"JvPageControlInvoice",
     .cards = invoiceCards},
    {.name = u"TabSheetMainScheduleForTranslatorsandPersonnel", .caption = u"Tak&vim",
     .pageControl = u"JvPageControlScheduleForTranslatorsAndPersonnel", .cards = calendarCards},
    {.name = u"TabSheetMainAdmin", .caption = u"Yö&netim Araçları", .pageControl = u"JvPageControlAdmin",
     .cards = adminCards},
};

} // namespace

// Gives a view of the table and not a copy; it stays valid for the whole run, and so do the spans
// of cards and fields inside it.
std::span<const MainTabDef> mainTabs() { return tabs; }

// Finds a card by name alone, without its tab, and returns its fields in display order:
// "TabSheetOrdersExtraCosts" is met as the last card of the fourth tab and yields the five entries
// of orderExtraFields. The comparison is exact, case included.
std::span<const CardField> cardFields(QStringView cardName)
{
    // The first match ends both loops, so card names have to be unique across all tabs and not
    // just within one; the fields of a later card with the same name would never be returned.
    for (const MainTabDef& tab : tabs)
        for (const CardDef& card : tab.cards)
            if (card.name == cardName)
                return card.fields;
    // An unknown name gives the same empty span as a card without fields, such as
    // TabSheetWelcomeWelcome. A caller that must tell the two apart has to search mainTabs()
    // itself.
    return {};
}

} // namespace orvi::forms
