/*
 * Holds the fixed tables that tie a report template's names to the program's data: datasets under
 * their user names, the aliases of their fields, and names fetched from other tables by number. A
 * template's dataset name goes through findReportDataset, a window's data source through
 * reportDatasetOfSource, and either result can be handed to fieldAliases, which unpacks the packed
 * alias text into a hash. Lookup fields stay in a table of their own and never appear in that
 * hash, so code that wants all fields of a dataset must read reportLookups as well. The tables are
 * constant and nothing here caches or changes state.
 */
#include "reporting/report_datasets.h"

namespace orvi::reporting {
namespace {

// Aliases common to the four datasets whose rows are orders. The pieces join into one text, so
// each piece but the last must end in a semicolon: without the one after ORD_PRICE's alias,
// ORD_DATE would vanish as a field and its text would become part of that alias. ORDER_ID and the
// names of the language pair and page standard are left to each dataset, because their aliases or
// column names differ between them, as with ORD_LANG_PAIR_NM_LU and ORD_LANG_PAIR_NAME_LU.
constexpr QStringView orderAliases =
    u"ORD_CLI_ID_FR=Siparişin İlgili Olduğu Müşterinin Nosu;"
    u"ORD_CONTR_ID_FR=Siparişin İlgili Olduğu İhalenin Nosu;"
    u"ORD_CONT_NAME_LU=Siparişin İlgili Olduğu İhalenin Adı;"
    u"ORD_CLI_CONT_ID_FR=Siparişin İlgili Olduğu Müşterinin Temas Kişisinin Nosu;"
    u"ORD_CLIENT_NAME_LU=Müşteri Adı;"
    u"ORD_CLI_CONT_NM_LU=Siparişin İlgili Olduğu Müşterinin Temas Kişisinin Adı;"
    u"ORD_PRICE=Sipariş Fiyatı;ORD_DATE=Sipariş Tarihi;"
    u"ORD_START_DATE=Siparişe Başlanılan Tarih;ORD_END_DATE=Siparişin Bittiği Tarih;"
    u"ORD_LANG_PAIR_ID_FR=Siparişin Dil Çiftleri Nosu;"
    u"ORD_PG_STD_ID_FR=Siparişin Sayfa Standardı Sıra Nosu;ORD_TOT_NUM_OF_PG=Sayfa Sayısı;"
    u"ORD_TOTAL_PRICE=Toplam Fiyat;ORD_NOTES=Siparişin Notları";

// The full alias list of two datasets, the translators themselves and the translators of a notary.
// Neither adds aliases of its own, so a field added here appears in both, and its column has to
// exist in both data sources. An alias may hold spaces, question marks or an equals sign, but not
// a semicolon, which would cut it in two, nor a double quote, which the expression parser refuses
// in a field name.
constexpr QStringView translatorAliases =
    u"TRANSLATOR_ID=Tercüman Sıra Nosu;TRNSLTR_NM=Tercümanın Adı;"
    u"TRNSLTR_ADDR=Tercümanın Adresi;TRNSLTR_PHONE_1=Tercümanın Telefon Numarası 1;"
    u"TRNSLTR_PHONE_2=Tercümanın Telefon Numarası 2;"
    u"TRNSLTR_GSM=Tercümanın Cep Telefonu Numarası;TRNSLTR_EMAIL_1=Tercümanın Emaili 1;"
    u"TRNSLTR_EMAIL_2=Tercümanın Emaili 2;TRNSLTR_CHAT_1=Tercümanın Sohbet Adresi 1;"
    u"TRNSLTR_CHAT_2=Tercümanın Sohbet Adresi 2;TRNSLTR_CERTIFIED=Tercüman Yeminli Mi?;"
    u"TRNSLTR_NOTARY_FR_ID=Tercümanın Yeminli Olduğu Noterin Sıra Nosu;"
    u"TRNSLTR_NOTARY_NM_LU=Tercümanın Yeminli Olduğu Noterin Adı;"
    u"TRNSLTR_AGREE_FR_ID=Tercümanın Kabul Ettiği Sözleşme Sıra Nosu;"
    u"TRNSLTR_AGREE_TXT_LU=Tercümanın Kabul Ettiği Sözleşme Metni;"
    u"TRNSLTR_NOTES=Tercümanla İlgili Notlar";

// Members left out of an entry are empty views, which add no aliases and leave nothing out.
// Designators must keep the order of the struct's declaration or the table does not compile. User
// names must hold no space, since readFieldRef rejects a dataset name with one. User names and
// data sources are each unique here, which the two searches below rely on, as they stop at the
// first match. Templates may name a field by its alias, so changing an alias here can leave a
// template with a name that no longer resolves.
constexpr ReportDatasetDef datasets[] = {
    {.userName = u"frxDBDatasetContract", .dataSource = u"DSContracts",
     .aliases = u"CONTRACT_ID=İhale Sıra No;CONT_CLI_ID_FR=Müşteri No;CONT_SH_NAME=İhale Kısa Adı;"
                u"CONT_BID_DATE=Teklif Tarihi;CONT_BID_TIME=Teklif Saati;"
                u"CONT_PRICE_QUO=Teklif Edilen Fiyat;CONT_AWARDED=İhale Kazanıldı mı?;"
                u"CONT_START_DATE=Başlangıç Tarihi;CONT_END_DATE=Bitiş Tarihi;CONT_NOTES=Notlar"},
    {.userName = u"frxDBDatasetContractDetails", .dataSource = u"DSContracts_OrdersDetails", .shared = orderAliases,
     .aliases = u"ORDER_ID=Sipariş No;ORD_LANG_PAIR_NM_LU=Siparişin Dil Çifti;"
                u"ORD_PAG_ST_NAME_LU=Siparişin Sayfa Standardı"},
    {.userName = u"frxDBDatasetClients", .dataSource = u"DSClients",
     .aliases = u"CLIENT_ID=Müşteri Sıra No;"
                u"CLI_AGREE_ID_FR=Müşteri İçin Seçilen Sözleşmenin Sıra Numarası;"
                u"CLI_AGREE_TEXT_LU=Müşterinin Seçtiği Sözleşmenin Metni;CLI_SH_NM=Müşterinin Kısa Adı;"
                u"CLI_NAME=Müşterinin Adı;CLI_ADDR=Müşterinin Adresi;CLI_TAX_OFF=Müşterinin Vergi Dairesi;"
                u"CLI_TAX_ID=Müşterinin Vergi Numarası;CLI_PHONE_1=Müşterinin Telefon Numarası 1;"
                u"CLI_PHONE_2=Müşterinin Telefon Numarası 2;CLI_GSM=Müşterinin Cep Numarası;"
                u"CLI_FAX=Müşterinin Faks Numarası;CLI_EMAIL=Müşterinin Email Adresi;"
                u"CLI_WEB=Müşterinin İnternet Adresi;CLI_DOB_OR_ESTB=Müşterinin Doğum/Kuruluş Tarihi;"
                u"CLI_NOTES=Müşterinin Notları"},
    {.userName = u"frxDBDatasetClientContacts", .dataSource = u"DSClient_PersonsSlave",
     .aliases = u"CLIENT_CONTACT_ID=Temas Kişisi Sıra No;CLIENT_NAME_LU=Müşteri Adı;"
                u"CLI_CNT_CLI_FR_ID=Müşteri Sıra No;CLI_CNT_PRSN_NM=Müşteri Temas Kişisinin Adı;"
                u"CLI_CNT_PRSN_PHN_1=Müşteri Temas Kişisinin Telefonu 1;"
                u"CLI_CNT_PRSN_PHN_2=Müşteri Temas Kişisinin Telefonu 2;"
                u"CLI_CNT_PRSN_FAX=Müşteri Temas Kişisinin Faksı;"
                u"CLI_CNT_PRSN_GSM=Müşteri Temas Kişisinin Cep Telefonu;"
                u"CLI_CNT_PRSN_EMAIL=Müşteri Temas Kişisinin Emaili;"
                u"CLI_CNT_PRSN_DOB=Müşteri Temas Kişisinin Doğum Tarihi;"
                u"CLI_CNT_PRSN_NOTES=Müşteri Temas Kişisinin Notları"},
    {.userName = u"frxDBDatasetClientOrderDetails", .dataSource = u"DSClientOrderDetails", .shared = orderAliases,
     .aliases = u"ORDER_ID=Sipariş Sıra No;ORD_LANG_PAIR_NAME_LU=Siparişin Dil Çifti;"
                u"ORD_PG_STD_NAME_LU=Siparişin Sayfa Standardı Sıra Nosu"},
    {.userName = u"frxDBDatasetOrders", .dataSource = u"DSOrders", .shared = orderAliases,
     .aliases = u"ORDER_ID=Sipariş Sıra No;ORD_LANG_PAIR_NM_LU=Siparişin Dil Çifti Adı;"
                u"ORD_PAG_ST_NAME_LU=Siparişin Sayfa Standardı Adı"},
    {.userName = u"frxDBDatasetOrdersTranslators", .dataSource = u"DSOrdersTranslatorsSlave",
     .aliases = u"ORD_ASSIGNED_TRANS_ID=Tercüman Sıra No;ORD_ASSG_TR_ORD_ID_FR=Sipariş Sıra Nosu;"
                u"ORD_ASSG_TR_ASSG_TR_NM_LU=Siparişte Görevlendirilen Tercümanın Adı;"
                u"ORD_ASSG_TR_ASSG_TR_ID_FR=Siparişte Görevlendirilen Tercümanın Nosu;"
                u"ORD_ASSG_TR_LANG_PAIR_NM_LU=Siparişte Görevlendirilen Tercümanın Dil Çiftİ;"
                u"ORD_ASSG_TR_LANG_PAIR_ID_FR=Siparişte Görevlendirilen Tercümanın Dil Çifti Nosu;"
                u"ORD_ASSG_TR_DATE_GIVEN=Tercümana Verildiği Tarih;"
                u"ORD_ASSG_TR_TAR_DEL_DATE=Hedef Teslim Tarihi;"
                u"ORD_ASSG_TR_END_DATE=Tercümanın Bitirdiği Tarih;"
                u"ORD_ASSG_TR_FILE_ID_FR=Siparişte Tercümana Verilen Dosya Nosu;"
                u"ORD_ASSG_TR_FILE_NM_LU=Siparişte Tercümana Verilen Dosya Adı;"
                u"ORD_ASSG_TR_FROM_PAGE=Verilen Dosyanın Başlangıç Sayfası;"
                u"ORD_ASSG_TR_TO_PAGE=Verilen Dosyanın Bitiş Sayfası;"
                u"ORD_ASSG_TR_NMBR_OF_PGS=Çıkan Sayfa Sayısı;ORD_ASSG_TR_AMOUNT=Tahakkuk Eden Tutar;"
                u"ORD_ASSG_TR_NOTES=Siparişte Görevlendirilen Tercüman Notları"},
    {.userName = u"frxDBDatasetOrdersFiles", .dataSource = u"DSOrdersFilesSlave",
     .aliases = u"ORD_FILES_ID=Dosya Sıra No;ORD_FILE_ORD_ID_FR=Sipariş Sıra No;"
                u"ORD_FILE_ASSG_TR_NM_LU=Sipariş Dosyasının Verildiği Tercümanın Adı;"
                u"ORD_FILE_ASSG_TR_ID_FR=Sipariş Dosyasının Verildiği Tercümanın Sıra Nosu;"
                u"ORD_FILE_NAME=Sipariş Dosyasının Adı;ORD_FILE_SHA1_HASH=Sipariş Dosyasının SHA1 İmzası;"
                u"ORD_FILE_PATH=Sipariş Dosyasının Diskteki Konumu;"
                u"ORD_FILE_NMBR_OF_PGS=Sipariş Dosyasının Sayfa Sayısı;"
                u"ORD_FILE_FROM_PG=Sipariş Dosyasının Başlangıç Sayfası;"
                u"ORD_FILE_TO_PG=Sipariş Dosyasının Bitiş Sayfası;"
                u"ORD_FILE_NOTES=Sipariş Dosyasının Notları"},
    {.userName = u"frxDBDatasetOrdersNotaries", .dataSource = u"DSOrdersNotarizationIntermediate",
     .aliases = u"ORD_NOTARIES_ID=Noter Sıra No;ORD_NOT_ORD_ID_FR=Sipariş Nosu;"
                u"ORD_NOT_NOT_NM_LU=Siparişte Görevli Noterin Adı;"
                u"ORD_NOT_NOT_ID_FR=Siparişte Görevli Noterin Sıra Nosu;"
                u"ORD_NOT_NOTES=Siparişte Görevli Noterin Notları"},
    {.userName = u"frxDBDatasetOrdersExtras", .dataSource = u"DSOrdersExtraSlave",
     .aliases = u"ORD_EXTRA_ID=Ekstra Sıra No;ORD_EXT_ORD_ID_FR=Sipariş Sıra No;"
                u"ORD_EXT_DATE_SPENT=Harcanma Tarihi;ORD_EXT_AMOUNT=Harcanan Tutar;"
                u"ORD_EXT_NOTES=Harcamayla İlgili Notlar"},
    {.userName = u"frxDBDatasetTranslators", .dataSource = u"DSTranslators", .shared = translatorAliases},
    {.userName = u"frxDBDatasetTranslatorsNotaries", .dataSource = u"DSTranslatorsNotariesIntermediate",
     .aliases = u"TRA_NOT_ID=Sıra No;TRA_NOT_TRA_ID_FR=Tercüman Sıra No;TRA_NOT_NOT_ID_FR=Noter Sıra No;"
                u"TRA_NOT_NOT_NM_LU=Tercümanın Yeminli Olduğu Kurum;"
                u"TRA_NOT_NOTES=Tercümanın Noteri İle İlgili Notlar"},
    {.userName = u"frxDBDatasetTranslatorsLanguagePairs", .dataSource = u"DSTranslatorsLanguagePairsIntermediate",
     .aliases = u"TRA_LAN_PAIRS_ID=Sıra No;TRA_LAN_P_TRA_ID_FR=Tercüman Sıra No;"
                u"TRA_LAN_P_PG_ST_ID_FR=Tercüman Sayfa Standardı Sıra No;"
                u"TRA_LAN_P_LAN_PAIR_ID_FR=Tercüman Dil Çifti Sıra No;"
                u"TRA_LAN_P_LAN_PAIR_NM_LU=Tercüman Dil Çifti Adı;"
                u"TRA_LAN_P_UN_PRICE=Tercüman Dil Çifti Birim Fiyatı;"
                u"TRA_LAN_P_NOTES=Tercüman Dil Çifti Notları"},
    {.userName = u"frxDBDatasetTranslatorsOrderDetails", .dataSource = u"DSORDERS_BY_TRANSLATOR_ID", .shared = orderAliases, .without = u"ORD_CONT_NAME_LU",
     .aliases = u"ORDER_ID=Sipariş Sıra No;ORD_LANG_PAIR_NAME_LU=Siparişin Dil Çifti;"
                u"ORD_PG_STD_NAME_LU=Siparişin Sayfa Standardı Sıra Nosu"},
    {.userName = u"frxDBDatasetNotaries", .dataSource = u"DSNotaries",
     .aliases = u"NOTARY_ID=Noter Sıra No;NTRY_NM=Noterin Adı;NTRY_ADDR=Noterin Adresi;"
                u"NTRY_PHONE_1=Noterin Telefon Numarası 1;NTRY_PHONE_2=Noterin Telefon Numarası 2;"
                u"NTRY_FAX=Noterin Faks Numarası;NTRY_NOTES=Notere İlişkin Notlar"},
    {.userName = u"frxDBDatasetNotariesTranslatorsByNotaries", .dataSource = u"DSNotariesTranslatorsbyNotariesDetail", .shared = translatorAliases},
    {.userName = u"frxDBDatasetLanguagePairs", .dataSource = u"DSLanguagePairs",
     .aliases = u"LANGUAGE_PAIR_ID=Dil Çifti Sıra No;LNG_PR_NAME=Dil Çifti Adı;"
                u"LNG_PR_NOTES=Dil Çifti Notları"},
    {.userName = u"frxDBDatasetInvoices", .dataSource = u"DSInvoice",
     .aliases = u"INVOICE_ID=Fatura Sıra No;INV_CLI_ID_FR=Müşteri Sıra No;INV_CLI_NA_LOKUP=Müşteri Adı;"
                u"INV_CLI_ADDR=Müşterinin Adresi;INV_CLI_TAX_OFF=Müşterinin Vergi Dairesi;"
                u"INV_CLI_TAX_ID=Müşterinin Vergi Numarası;INV_DATE=Fatura Tarihi;INV_TIME=Fatura Saati;"
                u"INV_SHIP_DATE=Sevkıyat Tarihi;INV_DLVRY_DATE=Teslimat Tarihi;"
                u"INV_CUR_ID_FR=Para Birimi Sıra No;INV_TOTAL=Toplam;INV_TAX=Vergi;"
                u"INV_GRAND_TOTAL=Genel Toplam;INV_GRAND_TOT_IN_WRITING=Yazıyla Genel Toplam;"
                u"INV_BANK_ID_FR=Banka Bilgileri Sıra Numarası;INV_NOTES=Fatura Notları"},
    {.userName = u"frxDBDatasetInvoiceItems", .dataSource = u"DSInvoiceItemsSlave",
     .aliases = u"INV_ITEMS_ID=Fatura Kalemi Sıra No;INV_ITEMS_INV_ID_FR=Fatura Sıra No;"
                u"INV_ITEMS_ORD_ID_FR=Sipariş Sıra No;INV_ITEMS_CODE_NO=(Varsa) Kod Numarası;"
                u"INV_ITEMS_DESCR=Malın Cinsi (Tercümenin Açıklaması);INV_ITEMS_QTY=Miktar;"
                u"INV_ITEMS_UNIT_PRICE=Birim Fiyat;INV_ITEMS_GRSS_TOT=Brüt Toplam;"
                u"INV_ITEMS_TAX_INCLUDED=Vergi Dahil;INV_ITEMS_TAX_RATE=Vergi Oranı;"
                u"INV_ITEMS_TAX_TOTAL=Vergi Toplamı;INV_ITEMS_GRAND_TOTAL=Genel Toplam"},
    {.userName = u"frxDBDatasetAppointmentsPersonnel", .dataSource = u"DSScheduleForPersonnel",
     .aliases = u"SCHDL_APPT_ID=Personel Randevu Sıra No;"
                u"SCHDL_APPT_USER_ID_FR=Ekleyen Kullanıcının Kimlik Nosu;"
                u"SCHDL_APPT_APPT_ID=Personel Randevu Kimlik No;"
                u"SCHDL_APPT_FROM_TIME=Personel Randevu Başlangıç Saati;"
                u"SCHDL_APPT_FROM_DATE=Personel Randevu Başlangıç Tarihi;"
                u"SCHDL_APPT_TO_TIME=Personel Randevu Bitiş Saati;"
                u"SCHDL_APPT_TO_DATE=Personel Randevu Bitiş Tarihi;SCHDL_APPT_ALARM=Alarm Seçili Mi?;"
                u"SCHDL_APPT_ALARM_SEEN=Alarm Görüldü Mü?;"
                u"SCHDL_APPT_ALARM_ADVANCE=Alarm Ne Kadar Önceden Çalacak?;"
                u"SCHDL_APPT_NOTE=Personel Randevu Notları"},
    {.userName = u"frxDBDatasetAppointmentsTranslators", .dataSource = u"DSScheduleForTranslators",
     .aliases = u"SCHDL_ORG_ID=Tercüman Randevu Sıra No;"
                u"SCHDL_ORG_USR_ID_FR=Ekleyen Kullanıcının Kimlik Nosu;"
                u"SCHDL_ORG_TRA_ID_FR=Tercüman Sıra No;"
                u"SCHDL_ORG_REL_ORDER_ID=Tercüman İlgili Sipariş Sıra No;"
                u"SCHDL_ORG_APPT_ID=Tercüman Randevu Kimlik No;"
                u"SCHDL_ORG_FROM_TIME=Tercüman Randevu Başlangıç Saati;"
                u"SCHDL_ORG_FROM_DATE=Tercüman Randevu Başlangıç Tarihi;"
                u"SCHDL_ORG_TO_TIME=Tercüman Randevu Bitiş Saati;"
                u"SCHDL_ORG_TO_DATE=Tercüman Randevu Bitiş Tarihi;SCHDL_ORG_ALARM=Alarm Seçili Mi?;"
                u"SCHDL_ORG_ALARM_SEEN=Alarm Görüldü Mü?;"
                u"SCHDL_ORG_ALARM_ADVANCE=Alarm Ne Kadar Önceden Çalışacak;"
                u"SCHDL_ORG_NOTE=Tercüman Randevusu Notları"},
    {.userName = u"frxDBDatasetAppointmentsAnniversaries", .dataSource = u"DSScheduleForAnniversaries",
     .aliases = u"SCHDL_ANNV_ID=Yıldönümü Sıra No;SCHDL_ANNV_CLIENT_ID_FR=İlgili Müşterinin Sıra Nosu;"
                u"SCHDL_ANNV_CLI_CONT_ID_FR=İlgili Müşteri Temas Kişsininin Sıra Nosu;"
                u"SCHDL_ANNV_TRANSL_ID=İlgili Tercümanın Sıra Nosu;SCHDL_ANNV_APPT_ID=Yıldönümü Kimlik No;"
                u"SCHDL_ANNV_FROM_TIME=Yıldönümü Başlangıç Saati;"
                u"SCHDL_ANNV_FROM_DATE=Yıldönümü Başlangıç Tarihi;"
                u"SCHDL_ANNV_TO_TIME=Yıldönümü Bitiş Saati;SCHDL_ANNV_TO_DATE=Yıldönümü Bitiş Tarihi;"
                u"SCHDL_ANNV_APPT_ALARM=Alarm Seçili Mi?;SCHDL_ANNV_ALARM_SEEN=Alarm Görüldü Mü?;"
                u"SCHDL_ANNV_ALARM_ADVANCE=Alarm Ne Kadar Önceden Çalacak?;"
                u"SCHDL_ANNV_NOTE=Yıldönümünün Notları"},
    {.userName = u"frxDBDatasetUserLogs", .dataSource = u"DSUSERLOGS",
     .aliases = u"LOG_ID=Kayıt Sıra No;OP_TIMESTAMP=Kayıt Tarihi ve Saati;LOG_TABLE=Tablo Adı;"
                u"LOG_TABLE_ID_FR=İşlem Yapılan Tablodaki Sıra Numarası;LOG_OP_TYPE=İşlem Tipi;"
                u"LOG_USR_NM=Kullanıcı Adı;LOG_ROLE_NM=Kullanıcı Rolü"},
};

// Each entry reads as a small join: the dataset's referenceColumn holds a number, the row of
// `table` whose tableKey equals it is the record meant, and resultColumn is the text wanted. An
// invoice with INV_CUR_ID_FR 2 thus takes INV_CUR_NM from the TBL_INV_CURRENCIES row whose
// INV_CURRENCIES_ID is 2. Two entries may share a reference and differ in the result, as the
// currency's name and symbol do. Nothing checks userName against the table above, so a renamed
// dataset must be renamed here too.
constexpr ReportLookupDef lookups[] = {
    {.userName = u"frxDBDatasetContract", .name = u"CONT_CLI_NAME_LU", .alias = u"Müşteri Adı",
     .referenceColumn = u"CONT_CLI_ID_FR", .table = u"TBL_CLIENTS", .tableKey = u"CLIENT_ID", .resultColumn = u"CLI_SH_NM"},
    {.userName = u"frxDBDatasetInvoices", .name = u"INV_CUR_NAME_LU", .alias = u"Para Birimi",
     .referenceColumn = u"INV_CUR_ID_FR", .table = u"TBL_INV_CURRENCIES", .tableKey = u"INV_CURRENCIES_ID",
     .resultColumn = u"INV_CUR_NM"},
    {.userName = u"frxDBDatasetInvoices", .name = u"INV_CUR_SYMBOL_LU", .alias = u"Para Birimi Sembolü",
     .referenceColumn = u"INV_CUR_ID_FR", .table = u"TBL_INV_CURRENCIES", .tableKey = u"INV_CURRENCIES_ID",
     .resultColumn = u"INV_CUR_SYMBOL"},
    {.userName = u"frxDBDatasetInvoices", .name = u"INV_BANK_INFO_LU", .alias = u"Banka Bilgileri",
     .referenceColumn = u"INV_BANK_ID_FR", .table = u"TBL_BANKS", .tableKey = u"BANKS_ID", .resultColumn = u"BNK_INFO_FULL"},
    {.userName = u"frxDBDatasetAppointmentsTranslators", .name = u"SCHDL_ORG_TRA_NM_LU", .alias = u"Tercümanın Adı",
     .referenceColumn = u"SCHDL_ORG_TRA_ID_FR", .table = u"TBL_TRANSLATORS", .tableKey = u"TRANSLATOR_ID",
     .resultColumn = u"TRNSLTR_NM"},
    {.userName = u"frxDBDatasetAppointmentsAnniversaries", .name = u"SCHDL_ANNV_CLIENT_NM_LU", .alias = u"Müşteri",
     .referenceColumn = u"SCHDL_ANNV_CLIENT_ID_FR", .table = u"TBL_CLIENTS", .tableKey = u"CLIENT_ID",
     .resultColumn = u"CLI_NAME"},
    {.userName = u"frxDBDatasetAppointmentsAnniversaries", .name = u"SCHDL_ANNV_CONTACT_NM_LU", .alias = u"Temas Kişisi",
     .referenceColumn = u"SCHDL_ANNV_CLI_CONT_ID_FR", .table = u"TBL_CLIENT_CONTACTS", .tableKey = u"CLIENT_CONTACT_ID",
     .resultColumn = u"CLI_CNT_PRSN_NM"},
    {.userName = u"frxDBDatasetAppointmentsAnniversaries", .name = u"SCHDL_ANNV_TRANSL_NM_LU", .alias = u"Tercüman",
     .referenceColumn = u"SCHDL_ANNV_TRANSL_ID", .table = u"TBL_TRANSLATORS", .tableKey = u"TRANSLATOR_ID",
     .resultColumn = u"TRNSLTR_NM"},
};

// Unpacks "FIELD=Alias;FIELD=Alias" into `out`, adding to what is already there. A field that is
// present gets the new alias, because QHash::insert replaces the value of an existing key;
// fieldAliases depends on this. `without` is one field name, not a list: two names in it would
// match no field and so leave nothing out.
void addAliases(QHash<QString, QString>& out, QStringView list, QStringView without = {})
{
    // Skipping empty parts lets a list be empty or end in a semicolon without producing an entry
    // with an empty field name.
    for (QStringView pair : list.split(u';', Qt::SkipEmptyParts)) {
        // The first equals sign divides the pair, so an alias may contain further ones. Each entry
        // needs one: without it indexOf gives -1, and both left and mid then return the whole
        // entry, making it field and alias at once.
        const qsizetype eq = pair.indexOf(u'=');
        // The whole field name is compared, case included, so leaving out ORD_CONT_NAME_LU does
        // not touch ORD_CONTR_ID_FR or ORD_CLI_CONT_NM_LU. With the default empty `without`, every
        // named field passes.
        if (pair.left(eq) != without)
            out.insert(pair.left(eq).toString(), pair.mid(eq + 1).toString());
    }
}

} // namespace

// The span views a constant array that lives as long as the program, so callers may keep it, or
// pointers to its elements, without owning or freeing anything.
std::span<const ReportDatasetDef> reportDatasets() { return datasets; }

// A linear search over some two dozen entries, exact in case: "frxdbdatasetorders" finds nothing.
// The pointer leads into the static table and must not be deleted.
const ReportDatasetDef* findReportDataset(QStringView userName)
{
    for (const ReportDatasetDef& d : datasets)
        if (d.userName == userName)
            return &d;
    // An unknown name is an ordinary outcome here, not an error. Callers must test for null before
    // passing the result to fieldAliases, which takes a reference.
    return nullptr;
}

// The opposite direction to findReportDataset: from a data source's name to the dataset registered
// for it, again exact in case, so DSUSERLOGS must be spelled in capitals. If a second dataset were
// bound to the same source, this would still return the one that stands first in the table.
const ReportDatasetDef* reportDatasetOfSource(QStringView dataSource)
{
    for (const ReportDatasetDef& d : datasets)
        if (d.dataSource == dataSource)
            return &d;
    return nullptr;
}

// Builds a new hash on each call, so a caller that needs it repeatedly should keep the result. For
// frxDBDatasetOrders it holds 18 fields, 15 shared and 3 of its own; for
// frxDBDatasetTranslatorsOrderDetails 17, since one shared field is left out. A QHash has no
// useful order, so the order of the lists is lost.
QHash<QString, QString> fieldAliases(const ReportDatasetDef& dataset)
{
    QHash<QString, QString> out;
    // The shared aliases must go in first, so that the dataset's own replace them where both name
    // a field. The exclusion applies to this call alone: a field named in `without` and also in
    // the dataset's own list would still be included.
    addAliases(out, dataset.shared, dataset.without);
    addAliases(out, dataset.aliases);
    return out;
}

// Entries of all datasets come together, and a caller picks those whose userName is the dataset it
// is working on.
std::span<const ReportLookupDef> reportLookups() { return lookups; }

} // namespace orvi::reporting
