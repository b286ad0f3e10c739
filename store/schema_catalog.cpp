#include "store/schema_catalog.h"

#include <stdexcept>

namespace orvi::store {

namespace {

using enum ColumnType;

// Builds one ColumnDef in the shape the schema is written in: name, type and label first, then
// the notes that apply, e.g. col(u"ORD_CLI_ID_FR", Int64, u"...").required().references(...).
class Col {
public:
    constexpr Col(QStringView name, ColumnType type, int size, QStringView label)
    {
        def_.name = name;
        def_.type = type;
        def_.size = size;
        def_.label = label;
    }
    constexpr Col key() const { Col c = *this; c.def_.key = true; return c; }
    constexpr Col required() const { Col c = *this; c.def_.required = true; return c; }
    constexpr Col hidden() const { Col c = *this; c.def_.hidden = true; return c; }
    constexpr Col money() const { Col c = *this; c.def_.money = true; return c; }
    constexpr Col mask(QStringView editMask) const { Col c = *this; c.def_.editMask = editMask; return c; }
    constexpr Col references(QStringView table, QStringView column) const
    {
        Col c = *this;
        c.def_.refTable = table;
        c.def_.refColumn = column;
        return c;
    }
    constexpr operator ColumnDef() const { return def_; }

private:
    ColumnDef def_;
};

constexpr Col col(QStringView name, ColumnType type, QStringView label)
{
    return Col(name, type, 0, label);
}

constexpr Col text(QStringView name, int size, QStringView label)
{
    return Col(name, String, size, label);
}

constexpr ColumnDef clientsColumns[] = {
    col(u"CLIENT_ID", Int64, u"Müşteri Sıra No").key().required(),
    col(u"CLI_AGREE_ID_FR", Int64, u"Müşteri İçin Seçilen Sözleşmenin Sıra Numarası")
        .references(u"TBL_AGREEMENT", u"AGREEMENT_ID").hidden(),
    text(u"CLI_SH_NM", 20, u"Müşterinin Kısa Adı").required(),
    text(u"CLI_NAME", 60, u"Müşterinin Adı").required(),
    text(u"CLI_ADDR", 200, u"Müşterinin Adresi").required(),
    text(u"CLI_TAX_OFF", 20, u"Müşterinin Vergi Dairesi").required(),
    text(u"CLI_TAX_ID", 20, u"Müşterinin Vergi Numarası").required(),
    text(u"CLI_PHONE_1", 20, u"Müşterinin Telefon Numarası 1").required(),
    text(u"CLI_PHONE_2", 20, u"Müşterinin Telefon Numarası 2"),
    text(u"CLI_GSM", 20, u"Müşterinin Cep Telefonu Numarası"),
    text(u"CLI_FAX", 20, u"Müşterinin Faks Numarası"),
    text(u"CLI_EMAIL", 40, u"Müşterinin Email Adresi"),
    text(u"CLI_WEB", 40, u"Müşterinin İnternet Adresi"),
    col(u"CLI_DOB_OR_ESTB", Date, u"Müşterinin Doğum/Kuruluş Tarihi").mask(dateEditMask),
    text(u"CLI_NOTES", 1000, u"Müşterinin Notları").hidden(),
};
constexpr LookupDef clientsLookups[] = {
    {.name = u"CLI_AGREE_TEXT_LU", .label = u"Müşterinin Seçtiği Sözleşmenin Metni",
     .referenceColumn = u"CLI_AGREE_ID_FR", .lookupTable = u"TBL_AGREEMENT",
     .lookupKey = u"AGREEMENT_ID", .resultColumn = u"AGREEMENT_TEXT"},
};

constexpr ColumnDef clientContactsColumns[] = {
    col(u"CLIENT_CONTACT_ID", Int64, u"Temas Kişisi Sıra No").key().required(),
    col(u"CLI_CNT_CLI_FR_ID", Int64, u"Müşteri Sıra No")
        .required().references(u"TBL_CLIENTS", u"CLIENT_ID").hidden(),
    text(u"CLI_CNT_PRSN_NM", 20, u"Müşteri Temas Kişisinin Adı").required(),
    text(u"CLI_CNT_PRSN_PHN_1", 20, u"Müşteri Temas Kişisinin Telefonu 1"),
    text(u"CLI_CNT_PRSN_PHN_2", 20, u"Müşteri Temas Kişisinin Telefonu 2"),
    text(u"CLI_CNT_PRSN_FAX", 20, u"Müşteri Temas Kişisinin Faksı"),
    text(u"CLI_CNT_PRSN_GSM", 20, u"Müşteri Temas Kişisinin Cep Telefonu"),
    text(u"CLI_CNT_PRSN_EMAIL", 20, u"Müşteri Temas Kişisinin Emaili"),
    col(u"CLI_CNT_PRSN_DOB", Date, u"Müşteri Temas Kişisinin Doğum Tarihi").mask(dateEditMask),
    text(u"CLI_CNT_PRSN_NOTES", 200, u"Müşteri Temas Kişisinin Notları").hidden(),
};
constexpr LookupDef clientContactsLookups[] = {
    {.name = u"CLIENT_NAME_LU", .label = u"Müşteri Adı",
     .referenceColumn = u"CLI_CNT_CLI_FR_ID", .lookupTable = u"TBL_CLIENTS",
     .lookupKey = u"CLIENT_ID", .resultColumn = u"CLI_SH_NM"},
};

constexpr ColumnDef agreementColumns[] = {
    col(u"AGREEMENT_ID", Int64, u"Sıra No").key().required(),
    text(u"AGREEMENT_SH_NM", 20, u"Sözleşmenin Kısa Adı").required(),
    col(u"AGREEMENT_FOR_TRANSLATOR", Int16, u"Tercüman Sözleşmesi Mi?").hidden(),
    text(u"AGREEMENT_TEXT", 1000, u"Sözleşmenin Metni").hidden(),
    text(u"AGREEMENT_NOTES", 400, u"Sözleşmenin Notları").hidden(),
};

constexpr ColumnDef contractsColumns[] = {
    col(u"CONTRACT_ID", Int64, u"Sıra No").key().required(),
    col(u"CONT_CLI_ID_FR", Int64, u"İhalenin Müşteri Numarası")
        .required().references(u"TBL_CLIENTS", u"CLIENT_ID"),
    text(u"CONT_SH_NAME", 20, u"İhalenin Kısa Adı").required(),
    col(u"CONT_BID_DATE", Date, u"İhaleye Teklif Verilen Tarih").required().mask(dateEditMask),
    col(u"CONT_BID_TIME", Time, u"İhaleye Teklif Verilen Saat").mask(timeEditMask),
    col(u"CONT_PRICE_QUO", Double, u"Teklif Edilen Fiyat").required(),
    col(u"CONT_AWARDED", Int16, u"İhale Kazanıldı mı?"),
    col(u"CONT_START_DATE", Date, u"İhalenin Başlangıç Tarihi").mask(dateEditMask),
    col(u"CONT_END_DATE", Date, u"İhalenin Bitiş Tarihi").mask(dateEditMask),
    text(u"CONT_NOTES", 1000, u"İhalenin Notları").hidden(),
};

constexpr ColumnDef ordersColumns[] = {
    col(u"ORDER_ID", Int64, u"Sıra No").key().required(),
    col(u"ORD_CONTR_ID_FR", Int64, u"Siparişin İlgili Olduğu İhalenin Nosu")
        .references(u"TBL_CONTRACTS", u"CONTRACT_ID").hidden(),
    col(u"ORD_CLI_ID_FR", Int64, u"Siparişin İlgili Olduğu Müşterinin Nosu")
        .required().references(u"TBL_CLIENTS", u"CLIENT_ID").hidden(),
    col(u"ORD_CLI_CONT_ID_FR", Int64, u"Siparişin İlgili Olduğu Müşterinin Temas Kişisinin Nosu")
        .references(u"TBL_CLIENT_CONTACTS", u"CLIENT_CONTACT_ID").hidden(),
    col(u"ORD_PRICE", Double, u"Sipariş Fiyatı").required().money(),
    col(u"ORD_DATE", Date, u"Sipariş Tarihi").required().mask(dateEditMask),
    col(u"ORD_START_DATE", Date, u"Siparişe Başlanılan Tarih").mask(dateEditMask),
    col(u"ORD_END_DATE", Date, u"Siparişin Bittiği Tarih").mask(dateEditMask),
    col(u"ORD_LANG_PAIR_ID_FR", Int64, u"Siparişin Dil Çiftleri Nosu")
        .required().references(u"TBL_LANGUAGE_PAIRS", u"LANGUAGE_PAIR_ID").hidden(),
    col(u"ORD_PG_STD_ID_FR", Int64, u"Siparişin Sayfa Standardı Sıra Nosu")
        .required().references(u"TBL_PG_STD", u"PG_STD_ID").hidden(),
    col(u"ORD_TOT_NUM_OF_PG", Double, u"Sayfa Sayısı"),
    col(u"ORD_TOTAL_PRICE", Double, u"Toplam Fiyat").money(),
    text(u"ORD_NOTES", 400, u"Siparişin Notları").hidden(),
};
constexpr LookupDef ordersLookups[] = {
    {.name = u"ORD_CONT_NAME_LU", .label = u"Siparişin İlgili Olduğu İhalenin Adı",
     .referenceColumn = u"ORD_CONTR_ID_FR", .lookupTable = u"TBL_CONTRACTS",
     .lookupKey = u"CONTRACT_ID", .resultColumn = u"CONT_SH_NAME"},
    {.name = u"ORD_CLIENT_NAME_LU", .label = u"Müşteri Adı",
     .referenceColumn = u"ORD_CLI_ID_FR", .lookupTable = u"TBL_CLIENTS",
     .lookupKey = u"CLIENT_ID", .resultColumn = u"CLI_SH_NM"},
    {.name = u"ORD_CLI_CONT_NM_LU", .label = u"Siparişin İlgili Olduğu Müşterinin Temas Kişisinin Adı",
     .referenceColumn = u"ORD_CLI_CONT_ID_FR", .lookupTable = u"TBL_CLIENT_CONTACTS",
     .lookupKey = u"CLIENT_CONTACT_ID", .resultColumn = u"CLI_CNT_PRSN_NM"},
    {.name = u"ORD_LANG_PAIR_NM_LU", .label = u"Siparişin Dil Çifti",
     .referenceColumn = u"ORD_LANG_PAIR_ID_FR", .lookupTable = u"TBL_LANGUAGE_PAIRS",
     .lookupKey = u"LANGUAGE_PAIR_ID", .resultColumn = u"LNG_PR_NAME"},
    {.name = u"ORD_PAG_ST_NAME_LU", .label = u"Siparişin Sayfa Standardı",
     .referenceColumn = u"ORD_PG_STD_ID_FR", .lookupTable = u"TBL_PG_STD",
     .lookupKey = u"PG_STD_ID", .resultColumn = u"PG_STD_NAME"},
};

constexpr ColumnDef ordFilesColumns[] = {
    col(u"ORD_FILES_ID", Int64, u"Dosya Sıra No").key().required(),
    col(u"ORD_FILE_ORD_ID_FR", Int64, u"Sipariş Sıra No")
        .required().references(u"TBL_ORDERS", u"ORDER_ID").hidden(),
    col(u"ORD_FILE_ASSG_TR_ID_FR", Int64, u"Sipariş Dosyasının Verildiği Tercümanın Sıra Nosu")
        .references(u"TBL_TRANSLATORS", u"TRANSLATOR_ID").hidden(),
    text(u"ORD_FILE_NAME", 100, u"Sipariş Dosyasının Adı"),
    text(u"ORD_FILE_SHA1_HASH", 40, u"Sipariş Dosyasının SHA1 İmzası"),
    text(u"ORD_FILE_PATH", 100, u"Sipariş Dosyasının Diskteki Konumu"),
    col(u"ORD_FILE_NMBR_OF_PGS", Double, u"Sipariş Dosyasının Sayfa Sayısı"),
    col(u"ORD_FILE_FROM_PG", Double, u"Sipariş Dosyasının Başlangıç Sayfası"),
    col(u"ORD_FILE_TO_PG", Double, u"Sipariş Dosyasının Bitiş Sayfası"),
    text(u"ORD_FILE_NOTES", 200, u"Sipariş Dosyasının Notları").hidden(),
};
constexpr LookupDef ordFilesLookups[] = {
    {.name = u"ORD_FILE_ASSG_TR_NM_LU", .label = u"Sipariş Dosyasının Verildiği Tercümanın Adı",
     .referenceColumn = u"ORD_FILE_ASSG_TR_ID_FR", .lookupTable = u"TBL_TRANSLATORS",
     .lookupKey = u"TRANSLATOR_ID", .resultColumn = u"TRNSLTR_NM"},
};

constexpr ColumnDef ordAssignedTransColumns[] = {
    col(u"ORD_ASSIGNED_TRANS_ID", Int64, u"Tercüman Sıra No").key().required(),
    col(u"ORD_ASSG_TR_ORD_ID_FR", Int64, u"Sipariş Sıra Nosu")
        .required().references(u"TBL_ORDERS", u"ORDER_ID").hidden(),
    col(u"ORD_ASSG_TR_ASSG_TR_ID_FR", Int64, u"Siparişte Görevlendirilen Tercümanın Nosu")
        .required().references(u"TBL_TRANSLATORS", u"TRANSLATOR_ID").hidden(),
    col(u"ORD_ASSG_TR_LANG_PAIR_ID_FR", Int64, u"Siparişte Görevlendirilen Tercümanın Dil Çifti Nosu")
        .required().references(u"TBL_LANGUAGE_PAIRS", u"LANGUAGE_PAIR_ID").hidden(),
    col(u"ORD_ASSG_TR_DATE_GIVEN", Date, u"Tercümana Verildiği Tarih")
        .required().mask(dateEditMask),
    col(u"ORD_ASSG_TR_TAR_DEL_DATE", Date, u"Hedef Teslim Tarihi").mask(dateEditMask),
    col(u"ORD_ASSG_TR_END_DATE", Date, u"Tercümanın Bitirdiği Tarih").mask(dateEditMask),
    col(u"ORD_ASSG_TR_FILE_ID_FR", Int64, u"Siparişte Tercümana Verilen Dosya Nosu")
        .references(u"TBL_ORD_FILES", u"ORD_FILES_ID").hidden(),
    col(u"ORD_ASSG_TR_FROM_PAGE", Double, u"Verilen Dosyanın Başlangıç Sayfası"),
    col(u"ORD_ASSG_TR_TO_PAGE", Double, u"Verilen Dosyanın Bitiş Sayfası"),
    col(u"ORD_ASSG_TR_NMBR_OF_PGS", Double, u"Çıkan Sayfa Sayısı"),
    col(u"ORD_ASSG_TR_AMOUNT", Double, u"Tahakkuk Eden Tutar"),
    text(u"ORD_ASSG_TR_NOTES", 1000, u"Siparişte Görevlendirilen Tercüman Notları").hidden(),
};
constexpr LookupDef ordAssignedTransLookups[] = {
    {.name = u"ORD_ASSG_TR_ASSG_TR_NM_LU", .label = u"Siparişte Görevlendirilen Tercümanın Adı",
     .referenceColumn = u"ORD_ASSG_TR_ASSG_TR_ID_FR", .lookupTable = u"TBL_TRANSLATORS",
     .lookupKey = u"TRANSLATOR_ID", .resultColumn = u"TRNSLTR_NM"},
    {.name = u"ORD_ASSG_TR_LANG_PAIR_NM_LU", .label = u"Siparişte Görevlendirilen Tercümanın Dil Çiftİ",
     .referenceColumn = u"ORD_ASSG_TR_LANG_PAIR_ID_FR", .lookupTable = u"TBL_LANGUAGE_PAIRS",
     .lookupKey = u"LANGUAGE_PAIR_ID", .resultColumn = u"LNG_PR_NAME"},
    {.name = u"ORD_ASSG_TR_FILE_NM_LU", .label = u"Siparişte Tercümana Verilen Dosya Adı",
     .referenceColumn = u"ORD_ASSG_TR_FILE_ID_FR", .lookupTable = u"TBL_ORD_FILES",
     .lookupKey = u"ORD_FILES_ID", .resultColumn = u"ORD_FILE_NAME"},
};

constexpr ColumnDef ordNotariesColumns[] = {
    col(u"ORD_NOTARIES_ID", Int64, u"Noter Sıra No").key().required(),
    col(u"ORD_NOT_ORD_ID_FR", Int64, u"Sipariş Nosu")
        .required().references(u"TBL_ORDERS", u"ORDER_ID"),
    col(u"ORD_NOT_NOT_ID_FR", Int64, u"Siparişte Görevli Noterin Sıra Nosu")
        .required().references(u"TBL_NOTARIES", u"NOTARY_ID").hidden(),
    text(u"ORD_NOT_NOTES", 200, u"Siparişte Görevli Noterin Notları").hidden(),
};
constexpr LookupDef ordNotariesLookups[] = {
    {.name = u"ORD_NOT_NOT_NM_LU", .label = u"Siparişte Görevli Noterin Adı",
     .referenceColumn = u"ORD_NOT_NOT_ID_FR", .lookupTable = u"TBL_NOTARIES",
     .lookupKey = u"NOTARY_ID", .resultColumn = u"NTRY_NM"},
};

constexpr ColumnDef ordExtrasColumns[] = {
    col(u"ORD_EXTRA_ID", Int64, u"Ekstra Sıra No").key().required(),
    col(u"ORD_EXT_ORD_ID_FR", Int64, u"Sipariş Sıra No")
        .required().references(u"TBL_ORDERS", u"ORDER_ID"),
    col(u"ORD_EXT_DATE_SPENT", Date, u"Harcanma Tarihi").required().mask(dateEditMask),
    col(u"ORD_EXT_AMOUNT", Double, u"Harcanan Tutar").required(),
    text(u"ORD_EXT_NOTES", 200, u"Harcamayla İlgili Notlar").hidden(),
};

constexpr ColumnDef translatorsColumns[] = {
    col(u"TRANSLATOR_ID", Int64, u"Tercüman Sıra Nosu").key().required(),
    text(u"TRNSLTR_NM", 40, u"Tercümanın Adı").required(),
    col(u"TRNSLTR_DOB", Date, u"Tercümanın Doğum Tarihi").mask(dateEditMask),
    text(u"TRNSLTR_ADDR", 400, u"Tercümanın Adresi"),
    text(u"TRNSLTR_PHONE_1", 20, u"Tercümanın Telefon Numarası 1"),
    text(u"TRNSLTR_PHONE_2", 20, u"Tercümanın Telefon Numarası 2"),
    text(u"TRNSLTR_GSM", 20, u"Tercümanın Cep Telefonu Numarası"),
    text(u"TRNSLTR_EMAIL_1", 40, u"Tercümanın Emaili 1"),
    text(u"TRNSLTR_EMAIL_2", 40, u"Tercümanın Emaili 2"),
    text(u"TRNSLTR_CHAT_1", 40, u"Tercümanın Sohbet Adresi 1"),
    text(u"TRNSLTR_CHAT_2", 40, u"Tercümanın Sohbet Adresi 2"),
    col(u"TRNSLTR_CERTIFIED", Int16, u"Tercüman Yeminli Mi?"),
    col(u"TRNSLTR_NOTARY_FR_ID", Int64, u"Tercümanın Yeminli Olduğu Noterin Sıra Nosu")
        .references(u"TBL_NOTARIES", u"NOTARY_ID").hidden(),
    col(u"TRNSLTR_AGREE_FR_ID", Int64, u"Tercümanın Kabul Ettiği Sözleşme Sıra Nosu")
        .references(u"TBL_AGREEMENT", u"AGREEMENT_ID").hidden(),
    text(u"TRNSLTR_NOTES", 1000, u"Tercümanla İlgili Notlar").hidden(),
};
constexpr LookupDef translatorsLookups[] = {
    {.name = u"TRNSLTR_NOTARY_NM_LU", .label = u"Tercümanın Yeminli Olduğu Noterin Adı",
     .referenceColumn = u"TRNSLTR_NOTARY_FR_ID", .lookupTable = u"TBL_NOTARIES",
     .lookupKey = u"NOTARY_ID", .resultColumn = u"NTRY_NM"},
    {.name = u"TRNSLTR_AGREE_TXT_LU", .label = u"Tercümanın Kabul Ettiği Sözleşme Metni",
     .referenceColumn = u"TRNSLTR_AGREE_FR_ID", .lookupTable = u"TBL_AGREEMENT",
     .lookupKey = u"AGREEMENT_ID", .resultColumn = u"AGREEMENT_TEXT"},
};

constexpr ColumnDef traNotColumns[] = {
    col(u"TRA_NOT_ID", Int64, u"Sıra No").key().required().hidden(),
    col(u"TRA_NOT_TRA_ID_FR", Int64, u"Tercüman Sıra No")
        .required().references(u"TBL_TRANSLATORS", u"TRANSLATOR_ID").hidden(),
    col(u"TRA_NOT_NOT_ID_FR", Int32, u"Noter Sıra No")
        .references(u"TBL_NOTARIES", u"NOTARY_ID").hidden(),
    text(u"TRA_NOT_NOTES", 1000, u"Tercümanın Noteri İle İlgili Notlar"),
};
constexpr LookupDef traNotLookups[] = {
    {.name = u"TRA_NOT_NOT_NM_LU", .label = u"Tercümanın Yeminli Olduğu Kurum",
     .referenceColumn = u"TRA_NOT_NOT_ID_FR", .lookupTable = u"TBL_NOTARIES",
     .lookupKey = u"NOTARY_ID", .resultColumn = u"NTRY_NM"},
};

constexpr ColumnDef traLanPairsColumns[] = {
    col(u"TRA_LAN_PAIRS_ID", Int64, u"Sıra No").key().required(),
    col(u"TRA_LAN_P_TRA_ID_FR", Int64, u"Tercüman Sıra No")
        .required().references(u"TBL_TRANSLATORS", u"TRANSLATOR_ID").hidden(),
    col(u"TRA_LAN_P_PG_ST_ID_FR", Int64, u"Tercüman Sayfa Standardı Sıra No")
        .required().references(u"TBL_PG_STD", u"PG_STD_ID").hidden(),
    col(u"TRA_LAN_P_LAN_PAIR_ID_FR", Int64, u"Tercüman Dil Çifti Sıra No")
        .required().references(u"TBL_LANGUAGE_PAIRS", u"LANGUAGE_PAIR_ID").hidden(),
    col(u"TRA_LAN_P_UN_PRICE", Double, u"Tercüman Dil Çifti Birim Fiyatı").required(),
    text(u"TRA_LAN_P_NOTES", 200, u"Tercüman Dil Çifti Notları").hidden(),
};
constexpr LookupDef traLanPairsLookups[] = {
    {.name = u"TRA_LAN_P_LAN_PAIR_NM_LU", .label = u"Tercüman Dil Çifti Adı",
     .referenceColumn = u"TRA_LAN_P_LAN_PAIR_ID_FR", .lookupTable = u"TBL_LANGUAGE_PAIRS",
     .lookupKey = u"LANGUAGE_PAIR_ID", .resultColumn = u"LNG_PR_NAME"},
};

constexpr ColumnDef notariesColumns[] = {
    col(u"NOTARY_ID", Int64, u"Noter Sıra No").key().required(),
    text(u"NTRY_NM", 40, u"Noterin Adı").required(),
    text(u"NTRY_ADDR", 100, u"Noterin Adresi").required(),
    text(u"NTRY_PHONE_1", 20, u"Noterin Telefon Numarası 1").required(),
    text(u"NTRY_PHONE_2", 20, u"Noterin Telefon Numarası 2").required(),
    text(u"NTRY_FAX", 20, u"Noterin Faks Numarası").required(),
    text(u"NTRY_NOTES", 400, u"Notere İlişkin Notlar").hidden(),
};

constexpr ColumnDef languagePairsColumns[] = {
    col(u"LANGUAGE_PAIR_ID", Int64, u"Dil Çifti Sıra No").key().required(),
    text(u"LNG_PR_NAME", 20, u"Dil Çifti Adı").required(),
    text(u"LNG_PR_NOTES", 60, u"Dil Çifti Notları"),
};

constexpr ColumnDef pgStdColumns[] = {
    col(u"PG_STD_ID", Int64, u"Sıra No").key().required(),
    text(u"PG_STD_NAME", 20, u"Sayfa Standardı").required(),
    text(u"PG_STD_NOTES", 100, u"Sayfa Standardı Notları").hidden(),
};

constexpr ColumnDef invoiceColumns[] = {
    col(u"INVOICE_ID", Int64, u"Fatura Sıra No").key().required(),
    col(u"INV_CLI_ID_FR", Int64, u"Müşteri Sıra No")
        .required().references(u"TBL_CLIENTS", u"CLIENT_ID").hidden(),
    text(u"INV_CLI_ADDR", 200, u"Müşterinin Adresi").required(),
    text(u"INV_CLI_TAX_OFF", 20, u"Müşterinin Vergi Dairesi"),
    text(u"INV_CLI_TAX_ID", 20, u"Müşterinin Vergi Numarası"),
    col(u"INV_DATE", Date, u"Fatura Tarihi").required(),
    col(u"INV_TIME", Time, u"Fatura Saati"),
    col(u"INV_SHIP_DATE", Date, u"Sevkıyat Tarihi"),
    col(u"INV_DLVRY_DATE", Date, u"Teslimat Tarihi"),
    col(u"INV_CUR_ID_FR", Int64, u"Para Birimi Sıra No")
        .references(u"TBL_INV_CURRENCIES", u"INV_CURRENCIES_ID").hidden(),
    col(u"INV_TOTAL", Double, u"Toplam").money(),
    col(u"INV_TAX", Double, u"Vergi").money(),
    col(u"INV_GRAND_TOTAL", Double, u"Genel Toplam").required().money(),
    text(u"INV_GRAND_TOT_IN_WRITING", 200, u"Yazıyla Genel Toplam").required(),
    col(u"INV_BANK_ID_FR", Int64, u"Banka Bilgileri Sıra Numarası")
        .references(u"TBL_BANKS", u"BANKS_ID").hidden(),
    text(u"INV_NOTES", 400, u"Fatura Notları").hidden(),
};
constexpr LookupDef invoiceLookups[] = {
    {.name = u"INV_CLI_NA_LOKUP", .label = u"Müşteri Adı",
     .referenceColumn = u"INV_CLI_ID_FR", .lookupTable = u"TBL_CLIENTS",
     .lookupKey = u"CLIENT_ID", .resultColumn = u"CLI_NAME"},
};

constexpr ColumnDef invItemsColumns[] = {
    col(u"INV_ITEMS_ID", Int64, u"Fatura Kalemi Sıra No").key().required(),
    col(u"INV_ITEMS_INV_ID_FR", Int64, u"Fatura Sıra No")
        .required().references(u"TBL_INVOICE", u"INVOICE_ID"),
    text(u"INV_ITEMS_CODE_NO", 20, u"(Varsa) Kod Numarası"),
    col(u"INV_ITEMS_ORD_ID_FR", Int64, u"Sipariş Sıra No")
        .required().references(u"TBL_ORDERS", u"ORDER_ID"),
    col(u"INV_ITEMS_ORD_EXT_ID_FR", Int64, u"Sipariş Ekstrası Sıra No")
        .references(u"TBL_ORD_EXTRAS", u"ORD_EXTRA_ID"),
    text(u"INV_ITEMS_DESCR", 200, u"Malın Cinsi (Tercümenin Açıklaması)").required(),
    col(u"INV_ITEMS_QTY", Double, u"Miktar"),
    col(u"INV_ITEMS_UNIT_PRICE", Double, u"Birim Fiyat").required().money(),
    col(u"INV_ITEMS_GRSS_TOT", Double, u"Brüt Toplam").required().money(),
    col(u"INV_ITEMS_TAX_INCLUDED", Int16, u"Vergi Dahil"),
    col(u"INV_ITEMS_TAX_RATE", Int16, u"Vergi Oranı").required(),
    col(u"INV_ITEMS_TAX_TOTAL", Double, u"Vergi Toplamı").required().money(),
    col(u"INV_ITEMS_GRAND_TOTAL", Double, u"Genel Toplam").required().money(),
};

constexpr ColumnDef invTaxSettingsColumns[] = {
    col(u"INV_TAX_SETTINGS_ID", Int64, u"Vergi Sıra No").key().required(),
    col(u"INV_TAX_RATE", Int16, u"Vergi Oranı").required(),
    text(u"INV_TAX_NAME", 10, u"Vergi Adı").required(),
    text(u"INV_TAX_NOTES", 50, u"Vergi Notları"),
};

constexpr ColumnDef invCurrenciesColumns[] = {
    col(u"INV_CURRENCIES_ID", Int64, u"Sıra No").key().required(),
    text(u"INV_CUR_NM", 20, u"Para Birimi Adı").required(),
    text(u"INV_CUR_SYMBOL", 3, u"Para Birimi Sembolü").required(),
    text(u"INV_CUR_SMALL_SYMBOL", 3, u"Alt Para Birimi Sembolü").required(),
    text(u"INV_CUR_NOTES", 120, u"Para Birimi Notları").hidden(),
};

constexpr ColumnDef banksColumns[] = {
    col(u"BANKS_ID", Int64, u"Sıra No").key().required(),
    text(u"BNK_NM_SHRT", 10, u"Banka Kısa Adı").required(),
    text(u"BNK_INFO_FULL", 120, u"Tam Bilgiler").required(),
    text(u"BNK_NOTES", 100, u"Notlar").hidden(),
};

constexpr ColumnDef scheduleOrgColumns[] = {
    col(u"SCHDL_ORG_ID", Int64, u"Tercüman Randevusu Sıra No").key().required(),
    col(u"SCHDL_ORG_USR_ID_FR", Int64, u"Ekleyen Kullanıcının Kimlik Nosu")
        .required().references(u"TBL_USR", u"USER_ID").hidden(),
    col(u"SCHDL_ORG_TRA_ID_FR", Int64, u"İlgili Tercümanın Sıra Nosu")
        .required().references(u"TBL_TRANSLATORS", u"TRANSLATOR_ID").hidden(),
    col(u"SCHDL_ORG_REL_ORDER_ID", Int64, u"İlgili Siparişin Numarası")
        .references(u"TBL_ORDERS", u"ORDER_ID"),
    text(u"SCHDL_ORG_APPT_ID", 30, u"Tercüman Randevu Kimlik Nosu").required(),
    col(u"SCHDL_ORG_FROM_TIME", Time, u"Tercüman Randevusunun Başlangıç Saati").required(),
    col(u"SCHDL_ORG_FROM_DATE", Date, u"Tercüman Randevusunun Başlangıç Tarihi")
        .required().mask(dateEditMask),
    col(u"SCHDL_ORG_TO_TIME", Time, u"Tercüman Randevusunun Bitiş Saati").required(),
    col(u"SCHDL_ORG_TO_DATE", Date, u"Tercüman Randevusunun Bitiş Tarihi")
        .required().mask(dateEditMask),
    col(u"SCHDL_ORG_ALARM", Int16, u"Alarm Seçili Mi?"),
    col(u"SCHDL_ORG_ALARM_SEEN", Int16, u"Alarm Görüldü Mü?").required(),
    col(u"SCHDL_ORG_ALARM_ADVANCE", Int32, u"Alarm Ne Kadar Önceden Çalacak?"),
    text(u"SCHDL_ORG_NOTE", 100, u"Tercüman Randevusunun Notları").required(),
};

constexpr ColumnDef scheduleApptColumns[] = {
    col(u"SCHDL_APPT_ID", Int64, u"Personel Randevusu Sıra No").key().required(),
    col(u"SCHDL_APPT_USER_ID_FR", Int64, u"Kullanıcı Kimlik Nosu")
        .required().references(u"TBL_USR", u"USER_ID"),
    text(u"SCHDL_APPT_APPT_ID", 30, u"Personel Randevu Kimlik Nosu").required(),
    col(u"SCHDL_APPT_FROM_TIME", Time, u"Personel Randevusunun Başlangıç Saati").required(),
    col(u"SCHDL_APPT_FROM_DATE", Date, u"Personel Randevusunun Başlangıç Tarihi")
        .required().mask(dateEditMask),
    col(u"SCHDL_APPT_TO_TIME", Time, u"Personel Randevusunun Bitiş Saati").required(),
    col(u"SCHDL_APPT_TO_DATE", Date, u"Personel Randevusunun Bitiş Tarihi")
        .required().mask(dateEditMask),
    col(u"SCHDL_APPT_ALARM", Int16, u"Alarm Seçili Mi?"),
    col(u"SCHDL_APPT_ALARM_SEEN", Int16, u"Alarm Görüldü Mü?"),
    col(u"SCHDL_APPT_ALARM_ADVANCE", Int32, u"Alarm Ne Kadar Önceden Çalacak?"),
    text(u"SCHDL_APPT_NOTE", 100, u"Personel Randevusunun Notları").required(),
};

constexpr ColumnDef scheduleAnnvColumns[] = {
    col(u"SCHDL_ANNV_ID", Int64, u"Yıldonümü Sıra No").key().required(),
    col(u"SCHDL_ANNV_CLIENT_ID_FR", Int64, u"İlgili Müşteri Kimlik Nosu")
        .references(u"TBL_CLIENTS", u"CLIENT_ID"),
    col(u"SCHDL_ANNV_CLI_CONT_ID_FR", Int64, u"İlgili Müşteri Temas Kişisi Kimlik Nosu (Varsa)")
        .references(u"TBL_CLIENT_CONTACTS", u"CLIENT_CONTACT_ID"),
    col(u"SCHDL_ANNV_TRANSL_ID", Int64, u"İlgili Tercüman Kimlik Nosu (Varsa)")
        .references(u"TBL_TRANSLATORS", u"TRANSLATOR_ID"),
    text(u"SCHDL_ANNV_APPT_ID", 30, u"Yıldönümünün Kimlik Nosu").required(),
    col(u"SCHDL_ANNV_FROM_TIME", Time, u"Yıldönümünün Başlangıç Saati").required(),
    col(u"SCHDL_ANNV_FROM_DATE", Date, u"Yıldönümünün Başlangıç Tarihi")
        .required().mask(dateEditMask),
    col(u"SCHDL_ANNV_TO_TIME", Time, u"Yıldönümünün Bitiş Saati").required(),
    col(u"SCHDL_ANNV_TO_DATE", Date, u"Yıldönümünün Bitiş Tarihi").required().mask(dateEditMask),
    col(u"SCHDL_ANNV_APPT_ALARM", Int16, u"Alarm Seçili Mi?"),
    col(u"SCHDL_ANNV_ALARM_SEEN", Int16, u"Alarm Görüldü Mü?"),
    col(u"SCHDL_ANNV_ALARM_ADVANCE", Int64, u"Alarm Ne Kadar Önceden Çalacak?"),
    text(u"SCHDL_ANNV_NOTE", 100, u"Yıldönümünün Notları").required(),
};

constexpr ColumnDef usrColumns[] = {
    col(u"USER_ID", Int64, u"Kullanıcı No").key().required(),
    text(u"USR_NM", 20, u"Kullanıcı Adı").required(),
    text(u"USR_PW", 100, u"Kullanıcı Şifresi").required().hidden(),
    col(u"USR_ADMIN", Int16, u"Yönetici Mi?"),
};

constexpr ColumnDef logsColumns[] = {
    col(u"LOG_ID", Int64, u"Kayıt Sıra No").key().required(),
    col(u"OP_TIMESTAMP", Timestamp, u"Kayıt Tarihi ve Saati"),
    text(u"LOG_TABLE", 50, u"Tablo Adı"),
    col(u"LOG_TABLE_ID_FR", Int64, u"İşlem Yapılan Tablodaki Sıra Numarası"),
    col(u"LOG_OP_TYPE", Int16, u"İşlem Tipi").required(),
    text(u"LOG_USR_NM", 20, u"Kullanıcı Adı"),
    text(u"LOG_ROLE_NM", 20, u"Kullanıcı Rolü"),
};

constexpr TableDef tableDefs[] = {
    {.name = u"TBL_CLIENTS", .generator = u"GEN_TBL_CLIENTS_ID", .columns = clientsColumns, .lookups = clientsLookups},
    {.name = u"TBL_CLIENT_CONTACTS", .generator = u"GEN_TBL_CLIENT_CONTACTS_ID",
     .columns = clientContactsColumns, .lookups = clientContactsLookups},
    {.name = u"TBL_AGREEMENT", .generator = u"GEN_TBL_AGREEMENT_ID", .columns = agreementColumns},
    {.name = u"TBL_CONTRACTS", .generator = u"GEN_TBL_CONTRACTS_ID", .columns = contractsColumns},
    {.name = u"TBL_ORDERS", .generator = u"GEN_TBL_ORDERS_ID", .columns = ordersColumns, .lookups = ordersLookups},
    {.name = u"TBL_ORD_FILES", .generator = u"GEN_TBL_ORD_FILES_ID",
     .columns = ordFilesColumns, .lookups = ordFilesLookups},
    {.name = u"TBL_ORD_ASSIGNED_TRANS", .generator = u"GEN_TBL_ORD_ASSIGNED_TRANS_ID",
     .columns = ordAssignedTransColumns, .lookups = ordAssignedTransLookups},
    {.name = u"TBL_ORD_NOTARIES", .generator = u"GEN_TBL_ORD_NOTARIES_ID",
     .columns = ordNotariesColumns, .lookups = ordNotariesLookups},
    {.name = u"TBL_ORD_EXTRAS", .generator = u"GEN_TBL_ORD_EXTRAS_ID", .columns = ordExtrasColumns},
    {.name = u"TBL_TRANSLATORS", .generator = u"GEN_TBL_TRANSLATORS_ID",
     .columns = translatorsColumns, .lookups = translatorsLookups},
    {.name = u"TBL_TRA_NOT", .generator = u"GEN_TBL_TRA_NOT_ID", .columns = traNotColumns, .lookups = traNotLookups},
    {.name = u"TBL_TRA_LAN_PAIRS", .generator = u"GEN_TBL_TRA_LAN_PAIRS_ID",
     .columns = traLanPairsColumns, .lookups = traLanPairsLookups},
    {.name = u"TBL_NOTARIES", .generator = u"GEN_TBL_NOTARIES_ID", .columns = notariesColumns},
    {.name = u"TBL_LANGUAGE_PAIRS", .generator = u"GEN_TBL_LANGUAGE_PAIRS_ID", .columns = languagePairsColumns},
    {.name = u"TBL_PG_STD", .generator = u"GEN_TBL_PG_STD_ID", .columns = pgStdColumns},
    {.name = u"TBL_INVOICE", .generator = u"GEN_TBL_INVOICE_ID", .columns = invoiceColumns, .lookups = invoiceLookups},
    {.name = u"TBL_INV_ITEMS", .generator = u"GEN_TBL_INV_ITEMS_ID", .columns = invItemsColumns},
    {.name = u"TBL_INV_TAX_SETTINGS", .generator = u"GEN_TBL_INV_TAX_SETTINGS_ID", .columns = invTaxSettingsColumns},
    {.name = u"TBL_INV_CURRENCIES", .generator = u"GEN_TBL_INV_CURRENCIES_ID", .columns = invCurrenciesColumns},
    {.name = u"TBL_BANKS", .generator = u"GEN_TBL_BANKS_ID", .columns = banksColumns},
    {.name = u"TBL_SCHEDULE_ORG", .generator = u"GEN_TBL_SCHEDULE_ORG_ID", .columns = scheduleOrgColumns},
    {.name = u"TBL_SCHEDULE_APPT", .generator = u"GEN_TBL_SCHEDULE_APPT_ID", .columns = scheduleApptColumns},
    {.name = u"TBL_SCHEDULE_ANNV", .generator = u"GEN_TBL_SCHEDULE_ANNV_ID", .columns = scheduleAnnvColumns},
    {.name = u"TBL_USR", .generator = u"GEN_TBL_USR_ID", .columns = usrColumns},
    {.name = u"TBL_LOGS", .generator = u"GEN_USER_LOGS_ID", .columns = logsColumns},
};


} // namespace

const ColumnDef* TableDef::column(QStringView columnName) const
{
    for (const ColumnDef& c : columns) {
        if (c.name == columnName)
            return &c;
    }
    return nullptr;
}

const ColumnDef& TableDef::key() const
{
    for (const ColumnDef& c : columns) {
        if (c.key)
            return c;
    }
    throw std::logic_error("table without key column in the schema catalog");
}

std::span<const TableDef> tables()
{
    return tableDefs;
}

const TableDef* findTable(QStringView name)
{
    for (const TableDef& t : tableDefs) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

} // namespace orvi::store
