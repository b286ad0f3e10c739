#include "forms/card_catalog.h"

namespace orvi::forms {
namespace {

using enum FieldKind;

using namespace guards;

// ---- Hoşgeldiniz
constexpr CardField pageStandardFields[] = {
    {u"Sayfa Standardı Sıra No", u"PG_STD_ID"},
    {u"Sayfa Standardının Adı", u"PG_STD_NAME"},
    {u"Sayfa Standardı Notları", u"PG_STD_NOTES", Memo},
};
constexpr CardField agreementFields[] = {
    {u"Sözleşme Sıra No", u"AGREEMENT_ID"},
    {u"Sözleşme Metninin Adı", u"AGREEMENT_SH_NM"},
    {u"Sözleşme Metni Notları", u"AGREEMENT_NOTES", Memo},
    {u"Sözleşme Metni", u"AGREEMENT_TEXT", Memo},
    {u"Tercüman Sözleşmesi mi?", u"AGREEMENT_FOR_TRANSLATOR", Check},
};
constexpr CardDef welcomeCards[] = {
    {.name = u"TabSheetWelcomeWelcome", .caption = u"Hoşgeldiniz"},
    {.name = u"TabSheetWelcomePageStandards", .caption = u"Sayfa Standartları", .dataSource = u"DSPageStandards",
     .fields = pageStandardFields, .navigator = u"DSPageStandards"},
    {.name = u"TabSheetWelcomeAgreementTexts", .caption = u"Sözleşme Metinleri", .dataSource = u"DSAgreements",
     .fields = agreementFields, .navigator = u"DSAgreements"},
};

// ---- İhaleler
constexpr CardField contractFields[] = {
    {u"İhale Sıra No", u"CONTRACT_ID"},
    {u"Müşteri Adı", u"CONT_CLI_ID_FR", Lookup, u"DBLkpCmbBxContractClientName", u"DSClients", u"CLIENT_ID",
     u"CLI_NAME", {}, 0, false, noClients},
    {u"Teklif Tarihi", u"CONT_BID_DATE", Edit, {}, {}, {}, {}, {}, 10},
    {u"Teklif Saati", u"CONT_BID_TIME", Edit, {}, {}, {}, {}, {}, 5},
    {u"Teklif Edilen Fiyat", u"CONT_PRICE_QUO"},
    {u"İhaleyi Kazandın mı?", u"CONT_AWARDED", Check},
    {u"Başlangıç Tarihi", u"CONT_START_DATE", Edit, {}, {}, {}, {}, {}, 10},
    {u"Bitiş Tarihi", u"CONT_END_DATE", Edit, {}, {}, {}, {}, {}, 10},
    {u"İhale Notları", u"CONT_NOTES", Memo},
    {u"İhalenin Kısa Adı", u"CONT_SH_NAME"},
};
constexpr CardField contractOrderFields[] = {
    {u"Sipariş Sıra No", u"ORDER_ID"},
    {u"İhale Sıra No", u"ORD_CONTR_ID_FR"},
    {u"Müşteri Adı", u"ORD_CLIENT_NAME_LU"},
    {u"Birim Fiyat", u"ORD_PRICE"},
    {u"Siparişin Alındığı Tarih", u"ORD_DATE"},
    {u"Sipariş Başlangıç Tarihi", u"ORD_START_DATE"},
    {u"Sipariş Bitiş Tarihi", u"ORD_END_DATE"},
    {u"Sipariş Dil Çifti", u"ORD_LANG_PAIR_NM_LU"},
    {u"Sipariş Sayfa Standardı", u"ORD_PAG_ST_NAME_LU"},
    {u"Sipariş Notları", u"ORD_NOTES"},
};
constexpr CardDef contractCards[] = {
    {.name = u"TabSheetContractsContracts", .caption = u"İhale Genel Bilgileri", .dataSource = u"DSContracts",
     .fields = contractFields, .navigator = u"DSContracts"},
    {.name = u"TabSheetContractsOrderDetails", .caption = u"İhalenin Sipariş Ayrıntıları", .hint = readOnlyCardHint,
     .dataSource = u"DSContracts_OrdersDetails", .readOnly = true, .fields = contractOrderFields,
     .navigator = u"DSContracts_OrdersDetails"},
};

// ---- Müşteriler
constexpr CardField clientFields[] = {
    {u"Müşteri Sıra No", u"CLIENT_ID"},
    {u"Müşteri Kısa Adı", u"CLI_SH_NM"},
    {u"Müşteri Adı", u"CLI_NAME"},
    {u"Müşteri Adresi", u"CLI_ADDR"},
    {u"Müşteri Vergi Dairesi", u"CLI_TAX_OFF"},
    {u"Müşteri Vergi Numarası", u"CLI_TAX_ID"},
    {u"Müşteri Telefon Numarası 1", u"CLI_PHONE_1"},
    {u"Müşteri Telefon Numarası 2", u"CLI_PHONE_2"},
    {u"Müşteri Cep Telefonu", u"CLI_GSM"},
    {u"Müşteri Faks Numarası", u"CLI_FAX"},
    {u"Müşteri Email Adresi", u"CLI_EMAIL"},
    {u"Müşteri Web Adresi", u"CLI_WEB"},
    {u"Müşteri Notları", u"CLI_NOTES", Memo},
    {u"Müşterinin Sözleşme Metni", u"CLI_AGREE_ID_FR", Lookup, u"DBLkpCmbBxAGREEMENT_SH_NM", u"DSAgreementsforClients",
     u"AGREEMENT_ID", u"AGREEMENT_SH_NM", u"Sözleşme metni seçiniz!...", 0, false, noClientAgreements},
    {u"Müşteri Sözleşme Metni", u"CLI_AGREE_TEXT_LU", Memo},
    {u"Müşterinin Doğum/Kuruluş Tarihi", u"CLI_DOB_OR_ESTB"},
};
constexpr CardField contactFields[] = {
    {u"Kişi Sıra No", u"CLIENT_CONTACT_ID"},
    {u"Temas Kişisinin Adı", u"CLI_CNT_PRSN_NM"},
    {u"Temas Kişisi Telefon Numarası 1", u"CLI_CNT_PRSN_PHN_1"},
    {u"Temas Kişisi Telefon Numarası 2", u"CLI_CNT_PRSN_PHN_2"},
    {u"Temas Kişisi Faks Numarası", u"CLI_CNT_PRSN_FAX"},
    {u"Temas Kişisi Cep Numarası", u"CLI_CNT_PRSN_GSM"},
    {u"Temas Kişisi Email Adresi", u"CLI_CNT_PRSN_EMAIL"},
    {u"Temas Kişisi Doğum Tarihi", u"CLI_CNT_PRSN_DOB"},
    {u"Temas Kişisi Notları", u"CLI_CNT_PRSN_NOTES", Memo},
};
constexpr CardField clientOrderFields[] = {
    {u"Sipariş Sıra No", u"ORDER_ID"},
    {u"Müşteri Sıra No", u"ORD_CLI_ID_FR"},
    {u"Müşteri Adı", u"ORD_CLIENT_NAME_LU"},
    {u"Birim Fiyat", u"ORD_PRICE"},
    {u"Siparişin Alındığı Tarih", u"ORD_DATE"},
    {u"Sipariş Başlangıç Tarihi", u"ORD_START_DATE"},
    {u"Sipariş Bitiş Tarihi", u"ORD_END_DATE"},
    {u"Sipariş Dil Çifti", u"ORD_LANG_PAIR_NAME_LU"},
    {u"Sipariş Sayfa Standardı", u"ORD_PG_STD_NAME_LU"},
    {u"Sipariş Notları", u"ORD_NOTES"},
};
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
    {u"Sipariş Sıra No", u"ORDER_ID"},
    {u"Birim Fiyat", u"ORD_PRICE"},
    {u"Siparişin Alındığı Tarih", u"ORD_DATE"},
    {u"Sipariş Başlangıç Tarihi", u"ORD_START_DATE"},
    {u"Sipariş Bitiş Tarihi", u"ORD_END_DATE"},
    {u"Sipariş Notları", u"ORD_NOTES", Memo},
    {u"Müşteri Adı", u"ORD_CLI_ID_FR", Lookup, u"DBLkpCmbBxORD_CLIENT_NAME_LU", u"DSClients", u"CLIENT_ID",
     u"CLI_SH_NM", u"Müşteri adı seçiniz!...", 0, false, noClients},
    {u"İhale Sıra No", u"ORD_CONTR_ID_FR", Lookup, u"DBLkpCmbBxORDER_CONTRACT_ID_FORE", u"DSContracts",
     u"CONTRACT_ID", u"CONT_SH_NAME", u"Varsa, ihale seçiniz!...", 0, false, noContracts},
    {u"Sipariş Dil Çifti", u"ORD_LANG_PAIR_ID_FR", Lookup, u"DBLkpCmbBxORDER_LANGUAGE_PAIR", u"DSLanguagePairs",
     u"LANGUAGE_PAIR_ID", u"LNG_PR_NAME", u"Dil çifti seçiniz!...", 0, false, noLanguagePairs},
    {u"Sipariş Sayfa Standardı", u"ORD_PG_STD_ID_FR", Lookup, u"DBLkpCmbBxORDER_PAGE_STANDARD", u"DSPageStandards",
     u"PG_STD_ID", u"PG_STD_NAME", u"Sayfa standardını seçiniz!...", 0, false, noPageStandards},
    {u"Müşteri Temas Kişisi (Varsa)", u"ORD_CLI_CONT_ID_FR", Lookup, u"DBLkpCmbBxCLIENT_CONTACT_ID",
     u"DSClient_PersonsSlave", u"CLIENT_CONTACT_ID", u"CLI_CNT_PRSN_NM",
     u"(Varsa) müşteri temas kişisinin adı seçiniz!...", 0, false, noContacts},
    {u"Sayfa Sayısı", u"ORD_TOT_NUM_OF_PG"},
    {u"Toplam Fiyat", u"ORD_TOTAL_PRICE", Edit, {}, {}, {}, {}, {}, 0, true},
};
constexpr CardField orderFileFields[] = {
    {u"Dosya Sıra No", u"ORD_FILES_ID"},
    {u"Sipariş No", u"ORD_FILE_ORD_ID_FR"},
    {u"Dosyanın Diskteki Konumu", u"ORD_FILE_PATH"},
    {.kind = Button, .objectName = u"btnGozAt", .buttonText = u"&Göz At", .action = u"AC_File_Browse"},
    {u"Sayfa Adeti", u"ORD_FILE_NMBR_OF_PGS"},
    {u"Sipariş Dosyasının Notları", u"ORD_FILE_NOTES", Memo},
    {u"Dosyanın Adı", u"ORD_FILE_NAME", Edit, {}, {}, {}, {}, {}, 0, true},
    {u"Dosyanın SHA1 İmzası", u"ORD_FILE_SHA1_HASH", Edit, {}, {}, {}, {}, {}, 0, true},
};
constexpr CardField orderTranslatorFields[] = {
    {u"Sipariş Tercüman Sıra No", u"ORD_ASSIGNED_TRANS_ID"},
    {u"Tercümana Gönderildiği Tarih", u"ORD_ASSG_TR_DATE_GIVEN", Edit, {}, {}, {}, {}, {}, 10},
    {u"Tercümandan Alındığı Tarih", u"ORD_ASSG_TR_END_DATE", Edit, {}, {}, {}, {}, {}, 10},
    {u"Dosya Başlangıç Sayfası (Dahil)", u"ORD_ASSG_TR_FROM_PAGE"},
    {u"Dosya Bitiş Sayfası (Dahil)", u"ORD_ASSG_TR_TO_PAGE"},
    {u"Çıkan Sayfa Sayısı", u"ORD_ASSG_TR_NMBR_OF_PGS"},
    {u"Sipariş Tercümanının Notları", u"ORD_ASSG_TR_NOTES", Memo},
    {u"Tercümanın Adı", u"ORD_ASSG_TR_ASSG_TR_ID_FR", Lookup, u"DBLkpCmbBxORD_ASSG_TR_ASSG_TR_ID_FR", u"DSTranslators",
     u"TRANSLATOR_ID", u"TRNSLTR_NM", u"Lütfen seçiniz!...", 0, false, noTranslators},
    {u"Dil Çifti", u"ORD_ASSG_TR_LANG_PAIR_ID_FR", Lookup, u"DBlkpCmbBxORD_ASSG_TR_LANG_PAIR_ID_FR",
     u"DSLanguagePairs", u"LANGUAGE_PAIR_ID", u"LNG_PR_NAME", u"Lütfen seçiniz!...", 0, false, noLanguagePairs},
    {u"Tercümana Verilen Dosya", u"ORD_ASSG_TR_FILE_ID_FR", Lookup, u"DBLkpCmbBxORD_ASSG_TR_FILE_ID_FR",
     u"DSOrdersFilesSlave", u"ORD_FILES_ID", u"ORD_FILE_NAME", u"Lütfen seçiniz!...", 0, false, noOrderFiles},
    {u"Sipariş No", u"ORD_ASSG_TR_ORD_ID_FR"},
    {u"Toplam Tutar", u"ORD_ASSG_TR_AMOUNT"},
    {u"Hedef Teslim Tarihi", u"ORD_ASSG_TR_TAR_DEL_DATE", Edit, {}, {}, {}, {}, {}, 10},
};
constexpr CardField orderNotaryFields[] = {
    {u"Noter Sıra No", u"ORD_NOTARIES_ID"},
    {u"Sipariş No", u"ORD_NOT_ORD_ID_FR"},
    {u"Noterin Adı", u"ORD_NOT_NOT_ID_FR", Lookup, u"DBLkpCmbBxORD_NOTARY_FORE_KEY", u"DSNotaries", u"NOTARY_ID",
     u"NTRY_NM", {}, 0, false, noNotaries},
    {u"Noter İşlem Notları", u"ORD_NOT_NOTES", Memo},
};
constexpr CardField orderExtraFields[] = {
    {u"Ekstra Masraf Sıra No", u"ORD_EXTRA_ID"},
    {u"Sipariş No", u"ORD_EXT_ORD_ID_FR"},
    {u"Ekstra Masrafın Tarihi", u"ORD_EXT_DATE_SPENT", Edit, {}, {}, {}, {}, {}, 10},
    {u"Ekstra Masrafın Tutarı", u"ORD_EXT_AMOUNT"},
    {u"Ekstra Masraf Notları", u"ORD_EXT_NOTES", Memo},
};
constexpr CardDef orderCards[] = {
    {.name = u"TabSheetOrdersOrders", .caption = u"Siparişler", .hint = u"Gelen siparişleri buradan girebilirsiniz!...",
     .dataSource = u"DSOrders", .fields = orderFields, .navigator = u"DSOrders"},
    {.name = u"TabSheetOrdersFiles", .caption = u"Siparişin Dosyaları", .dataSource = u"DSOrdersFilesSlave",
     .fields = orderFileFields, .navigator = u"DSOrdersFilesSlave"},
    {.name = u"TabSheetOrdersTranslators", .caption = u"Siparişin Tercümanları", .dataSource = u"DSOrdersTranslatorsSlave",
     .fields = orderTranslatorFields, .navigator = u"DSOrdersTranslatorsSlave"},
    {.name = u"TabSheetOrdersNotarization", .caption = u"Siparişin Noter Bilgileri",
     .dataSource = u"DSOrdersNotarizationIntermediate", .fields = orderNotaryFields,
     .navigator = u"DSOrdersNotarizationIntermediate"},
    {.name = u"TabSheetOrdersExtraCosts", .caption = u"Siparişin Ekstra Masrafları", .dataSource = u"DSOrdersExtraSlave",
     .fields = orderExtraFields, .navigator = u"DSOrdersExtraSlave"},
};

// ---- Tercümanlar
constexpr CardField translatorFields[] = {
    {u"Tercüman Sıra No", u"TRANSLATOR_ID"},
    {u"Tercümanın Adı", u"TRNSLTR_NM"},
    {u"Tercümanın Telefon Numarası 1", u"TRNSLTR_PHONE_1"},
    {u"Tercümanın Telefon Numarası 2", u"TRNSLTR_PHONE_2"},
    {u"Tercümanın Cep Telefonu", u"TRNSLTR_GSM"},
    {u"Tercümanın Emaili 1", u"TRNSLTR_EMAIL_1"},
    {u"Tercümanın Emaili 2", u"TRNSLTR_EMAIL_2"},
    {u"Tercüman Sohbet 1", u"TRNSLTR_CHAT_1"},
    {u"Tercüman Sohbet 2", u"TRNSLTR_CHAT_2"},
    {u"Yeminli mi?", u"TRNSLTR_CERTIFIED", Check},
    {u"Tercümanın Notları", u"TRNSLTR_NOTES", Memo},
    {u"Tercümanın Adresi", u"TRNSLTR_ADDR"},
    {u"Yeminli Olduğu Kurumlar", {}, Grid, u"DBGridTranslatorNotaries", u"DSTranslatorsNotariesIntermediate"},
    {u"Bildiği Diller", {}, Grid, u"DBGridTranslatorLanguages", u"DSTranslatorsLanguagePairsIntermediate"},
    {u"Tercümanın Sözleşme Metni", u"TRNSLTR_AGREE_FR_ID", Lookup, u"DBLkpCmbBxTRNSLTR_AGREE_FR_ID",
     u"DSAgreementsforTranslators", u"AGREEMENT_ID", u"AGREEMENT_SH_NM", u"Sözleşme metni seçiniz!...", 0, false,
     noTranslatorAgreements},
    {{}, u"TRNSLTR_AGREE_TXT_LU", Memo},
    {u"Tercümanın Doğum Tarihi", u"TRNSLTR_DOB", Edit, {}, {}, {}, {}, {}, 10},
};
constexpr CardField translatorNotaryFields[] = {
    {u"Noter Sıra No", u"TRA_NOT_ID"},
    {u"Tercüman Sıra No", u"TRA_NOT_TRA_ID_FR"},
    {u"Noterler", u"TRA_NOT_NOT_ID_FR", Lookup, u"DBLkpCmbBxTRA_NOT_NOT_ID_FR", u"DSNotaries", u"NOTARY_ID", u"NTRY_NM",
     u"Noteri seçiniz!...", 0, false, noNotaries},
    {u"Noter Notları", u"TRA_NOT_NOTES", Memo},
};
constexpr CardField translatorLanguageFields[] = {
    {u"Dil Sıra No", u"TRA_LAN_PAIRS_ID"},
    {u"Tercüman Sıra No", u"TRA_LAN_P_TRA_ID_FR"},
    {u"Dil Çiftleri", u"TRA_LAN_P_LAN_PAIR_ID_FR", Lookup, u"DBLkpCmbBxLANG_PAIR_ID_FORE", u"DSLanguagePairs",
     u"LANGUAGE_PAIR_ID", u"LNG_PR_NAME", u"Dil çiftlerini seçiniz!...", 0, false, noLanguagePairs},
    {u"Birim Fiyat", u"TRA_LAN_P_UN_PRICE"},
    {u"Dil Çifti Notları", u"TRA_LAN_P_NOTES", Memo},
    {u"Sayfa Standardı", u"TRA_LAN_P_PG_ST_ID_FR", Lookup, u"DBLkpCmbBxTRA_LAN_P_PG_ST_ID_FR", u"DSPageStandards",
     u"PG_STD_ID", u"PG_STD_NAME", u"Sayfa standardını seçiniz!...", 0, false, noPageStandards},
};
constexpr CardField translatorOrderFields[] = {
    {u"Sipariş Sıra No", u"ORDER_ID"},
    {u"Birim Fiyat", u"ORD_PRICE"},
    {u"Siparişin Alındığı Tarih", u"ORD_DATE"},
    {u"Sipariş Başlangıç Tarihi", u"ORD_START_DATE"},
    {u"Sipariş Bitiş Tarihi", u"ORD_END_DATE"},
    {u"Sipariş Notları", u"ORD_NOTES"},
    {u"İhale Sıra No", u"ORD_CONTR_ID_FR"},
    {u"Müşteri Adı", u"ORD_CLIENT_NAME_LU"},
    {u"Sipariş Dil Çifti", u"ORD_LANG_PAIR_NM_LU"},
    {u"Sipariş Sayfa Standardı", u"ORD_PAG_ST_NAME_LU"},
};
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
    {u"Noter Sıra No", u"NOTARY_ID"},
    {u"Noterin Adı", u"NTRY_NM"},
    {u"Noterin Telefon Numarası 1", u"NTRY_PHONE_1"},
    {u"Noterin Faks Numarası", u"NTRY_FAX"},
    {u"Noterin Notları", u"NTRY_NOTES", Memo},
    {u"Noterin Adresi", u"NTRY_ADDR"},
    {u"Noterin Telefon Numarası 2", u"NTRY_PHONE_2"},
};
constexpr CardField translatorsByNotaryGrids[] = {
    {u"Noterin Adı", {}, Grid, u"DBGridNotariesMaster", u"DSNotaries"},
    {u"Tercümanın Adı", {}, Grid, u"DBGridNotariesTranslators", u"DSNotariesTranslatorsbyNotariesDetail"},
    {u"Bildiği Diller", {}, Grid, u"DBGridNotariesTranslatorLanguages", u"DSTranslatorsLanguagePairsIntermediateforNotaries"},
};
constexpr CardDef notaryCards[] = {
    {.name = u"TabSheetNotariesNotaries", .caption = u"Noterler", .dataSource = u"DSNotaries", .gridEditable = true,
     .fields = notaryFields, .navigator = u"DSNotaries"},
    {.name = u"TabSheetNotariesTranslatorsbyNotaries", .caption = u"Notere Göre Tercümanlar",
     .fields = translatorsByNotaryGrids, .navigator = navigatorUnchanged},
};

// ---- Dil Çiftleri
constexpr CardField languagePairFields[] = {
    {u"Dil Çifti Sıra No", u"LANGUAGE_PAIR_ID"},
    {u"Dil Çifti", u"LNG_PR_NAME"},
    {u"Dil Çifti Notları", u"LNG_PR_NOTES", Memo},
};
constexpr CardField translatorsByLanguageGrids[] = {
    {u"Dil Çifti", {}, Grid, u"DBGridLanguagePairMaster", u"DSLanguagePairs", {}, {},
     u"Aşağıda ilgili tercümanları göstermek üzere buradaki dillere tııklayınız!..."},
    {u"Tercüman", {}, Grid, u"DBGridanguageTranslatorDetail", u"DSTranslatorByLanguageDetail"},
};
constexpr CardDef languagePairCards[] = {
    {.name = u"TabSheetLanguagePairsLanguagePairs", .caption = u"Dil Çiftleri", .dataSource = u"DSLanguagePairs",
     .fields = languagePairFields, .navigator = u"DSLanguagePairs"},
    {.name = u"TabSheetLanguagePairsTranslators", .caption = u"Dillere Göre Tercümanlar",
     .fields = translatorsByLanguageGrids, .navigator = u"DSLanguagePairs"},
};

// ---- Fatura
constexpr CardField invoiceFields[] = {
    {u"Sıra No", u"INVOICE_ID"},
    {u"Müşteri No", u"INV_CLI_ID_FR"},
    {u"Müşteri Adı", u"INV_CLI_ID_FR", Lookup, u"DBLookupComboBoxINV_CLI_FR", u"DSClients", u"CLIENT_ID",
     u"CLI_NAME CLI_SH_NM", {}, 0, false, noClients},
    {u"Müşteri Adresi", u"INV_CLI_ADDR"},
    {u"Müşteri VD", u"INV_CLI_TAX_OFF"},
    {u"Müşteri Vergi No", u"INV_CLI_TAX_ID"},
    {u"Fatura Tarihi", u"INV_DATE"},
    {u"Fatura Saati", u"INV_TIME"},
    {u"Sevk Tarihi", u"INV_SHIP_DATE"},
    {u"Ara Toplam", u"INV_TOTAL"},
    {u"Toplam KDV", u"INV_TAX"},
    {u"Fatura Genel Toplamı", u"INV_GRAND_TOTAL"},
    {u"Yazıyla Toplam Tutar", u"INV_GRAND_TOT_IN_WRITING", Memo},
    {u"Gerçek Teslimat Tarihi", u"INV_DLVRY_DATE"},
    {u"Fatura Notları", u"INV_NOTES", Memo},
    {u"Banka Bilgilerini Seçiniz", u"INV_BANK_ID_FR", Lookup, u"DBLkpCmbBxINV_BANK_ID_FR", u"DSInvoiceBanks",
     u"BANKS_ID", u"BNK_NM_SHRT", {}, 0, false, noBankAccounts},
    {u"Para Birimini Seçiniz", u"INV_CUR_ID_FR", Lookup, u"DBLkpCmbBxINV_CUR_ID_FR", u"DSInvoiceCurrencies",
     u"INV_CURRENCIES_ID", u"INV_CUR_NM INV_CUR_SYMBOL", {}, 0, false, noCurrencies},
};
constexpr CardField invoiceItemFields[] = {
    {u"Sıra No", u"INV_ITEMS_ID"},
    {u"Fatura No", u"INV_ITEMS_INV_ID_FR"},
    {u"Kod No (Varsa)", u"INV_ITEMS_CODE_NO"},
    {u"Malın Tanımı", u"INV_ITEMS_DESCR", Memo},
    {u"Miktar", u"INV_ITEMS_QTY", Edit, {}, {}, {}, {}, {}, 0, true},
    {u"Birim Fiyat", u"INV_ITEMS_UNIT_PRICE", Edit, {}, {}, {}, {}, {}, 0, true},
    {u"Brüt Toplam", u"INV_ITEMS_GRSS_TOT", Edit, {}, {}, {}, {}, {}, 0, true},
    {u"KDV Dahil", u"INV_ITEMS_TAX_INCLUDED", Check},
    {u"KDV Oranı", u"INV_ITEMS_TAX_RATE", Lookup, u"DBLkupCmbBxINV_ITEMS_TAX_RATE", u"DSInvoiceTaxSettings",
     u"INV_TAX_RATE", u"INV_TAX_NAME INV_TAX_RATE"},
    {.kind = Button, .objectName = u"btnTaxRates", .buttonText = u"Vergi Oranları", .action = u"AC_Taxes"},
    {u"KDV Tutarı", u"INV_ITEMS_TAX_TOTAL", Edit, {}, {}, {}, {}, {}, 0, true},
    {u"Net Toplam (+KDV)", u"INV_ITEMS_GRAND_TOTAL", Edit, {}, {}, {}, {}, {}, 0, true},
    {.caption = u"Tercüme Siparişini ve Ekstralarını Seçiniz", .kind = Button, .objectName = u"btnORD_EXT",
     .hint = u"Siparişi ve ekstraları seçiniz!...", .buttonText = u"Sipariş ve Ekstraları"},
    {u"İlgili Extra Sıra No", u"INV_ITEMS_ORD_EXT_ID_FR"},
    {u"İlgili Sipariş No", u"INV_ITEMS_ORD_ID_FR"},
};
constexpr CardField taxRateFields[] = {
    {u"Sıra No", u"INV_TAX_SETTINGS_ID"},
    {u"Vergi Adı", u"INV_TAX_NAME"},
    {u"Vergi Oranı", u"INV_TAX_RATE"},
    {u"Vergi Notları", u"INV_TAX_NOTES", Memo},
};
constexpr CardField currencyFields[] = {
    {u"Sıra No", u"INV_CURRENCIES_ID"},
    {u"Para Birimi Adı", u"INV_CUR_NM"},
    {u"Para Birimi Sembolü", u"INV_CUR_SYMBOL"},
    {u"Para Birimi Notları", u"INV_CUR_NOTES", Memo},
    {u"Alt Para Birimi Sembolü", u"INV_CUR_SMALL_SYMBOL"},
};
constexpr CardField bankFields[] = {
    {u"Sıra No", u"BANKS_ID"},
    {u"Banka Kısa Adı", u"BNK_NM_SHRT"},
    {u"Banka Hesabı Bilgileri", u"BNK_INFO_FULL"},
    {u"Banka Notları", u"BNK_NOTES", Memo},
};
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
    {u"Kullanıcı Sıra No", u"USER_ID"},
    {u"Kullanıcı Adı", u"USR_NM"},
    {u"Kullanıcı Şifresi", u"USR_PW", Edit, {}, {}, {}, {}, {}, 0, false, {}, true},
    {u"Yönetici mi?", u"USR_ADMIN", Check},
};
constexpr CardDef adminCards[] = {
    {.name = u"TabSheetAdminUsers", .caption = u"Kullanıcılar", .dataSource = u"DSUsers", .fields = userFields,
     .navigator = u"DSUsers"},
    {.name = u"TabSheetAdminUserLogs", .caption = u"Kullanıcı İşlem Kayıtları",
     .note = u"Bu sayfadaki kullanıcı işlem kayıtları sadece girdiğiniz kullanıcı yönetici kullanıcısı ise görüntüllenir!...",
     .dataSource = u"DSUSERLOGS",
     .navigator = u"DSUSERLOGS"},
};

constexpr MainTabDef tabs[] = {
    {u"TabSheetMainWelcome", u"Hoşgeldiniz", u"JvPageControlWelcome", welcomeCards},
    {u"TabSheetMainContract", u"İhaleler", u"JvPageControlContracts", contractCards},
    {u"TabSheetMainClients", u"Müşteriler", u"JvPageControlClients", clientCards},
    {u"TabSheetMainOrders", u"Siparişler", u"JvPageControlOrders", orderCards},
    {u"TabSheetMainTranslators", u"Tercümanlar", u"JvPageControlTranslators", translatorCards},
    {u"TabSheetMainNotary", u"Noterler", u"JvPageControlNotaries", notaryCards},
    {u"TabSheetMainLanguagePairs", u"Dil Çiftleri", u"JvPageControlLanguagePairs", languagePairCards},
    {u"TabSheetMainInvoicing", u"Fatura", u"JvPageControlInvoice", invoiceCards},
    {u"TabSheetMainScheduleForTranslatorsandPersonnel", u"Takvim", u"JvPageControlScheduleForTranslatorsAndPersonnel",
     calendarCards},
    {u"TabSheetMainAdmin", u"Yönetim Araçları", u"JvPageControlAdmin", adminCards},
};

} // namespace

std::span<const MainTabDef> mainTabs() { return tabs; }

std::span<const CardField> cardFields(QStringView cardName)
{
    for (const MainTabDef& tab : tabs)
        for (const CardDef& card : tab.cards)
            if (card.name == cardName)
                return card.fields;
    return {};
}

} // namespace orvi::forms
