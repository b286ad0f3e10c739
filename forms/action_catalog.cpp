/*
 * Keeps a constant table of the application's actions and lets other code read it whole, as a
 * span, or look up a single entry by name. Each entry ties a name to a caption and, where given, a
 * menu path, a shortcut and a hint. The menu titles are constants shared by the entries, so
 * entries with the same path have the same title text. The table is built from string literals at
 * compile time and is not changed afterwards, so no setup call is needed, and the span and
 * pointers handed out stay valid for the whole run.
 */
#include "forms/action_catalog.h"

namespace orvi::forms {
namespace {

// In Qt menu text the ampersand marks the access key and is not shown; a literal one would be
// written as &&. Access keys need to differ only among titles and captions of the same menu, so
// check the siblings before changing or adding one.
constexpr QStringView dosya = u"&Dosya";
constexpr QStringView kayit = u"&Kayıt";
constexpr QStringView yonetim = u"&Yonetim";
constexpr QStringView sihirbazlar = u"&Sihirbazlar";
// Its single entry, AC_Print_Invoice, repeats this text as its caption, but that is a separate
// literal: changing one leaves the other as it was.
constexpr QStringView faturaYazdir = u"&Fatura Yazdır";
constexpr QStringView araVeBul = u"&Ara ve Bul";
constexpr QStringView pencere = u"&Pencere";
// The key is M because Y is already taken at this level by &Yonetim.
constexpr QStringView yardim = u"Yardı&m";
// This title and several after it stand at the second level, some under both sihirbazlar and
// raporlar. Editing such a title changes it in both menus. Its key may repeat one from the top
// level, as S does in &Sihirbazlar and &Siparişler.
constexpr QStringView ihaleler = u"İ&haleler";
constexpr QStringView musteriler = u"&Müşteriler";
constexpr QStringView siparisler = u"&Siparişler";
constexpr QStringView tercumanlar = u"&Tercümanlar";
constexpr QStringView faturalar = u"&Faturalar";
// The slash is part of the title. Menu levels are separate elements of an entry's menu list, so
// this is one submenu, the third level below sihirbazlar and faturalar.
constexpr QStringView faturaParametreleri = u"Fatura Parametreleri/&Ayarları";
constexpr QStringView randevular = u"&Randevular / Hatırlatıcılar";
// Unlike its neighbours here, this is a top-level title: it is the first element of the paths that
// use it.
constexpr QStringView raporlar = u"&Raporlar";
constexpr QStringView noterler = u"&Noterler";
constexpr QStringView dilCiftleri = u"&Dil Çiftleri";
// K is the key since T would collide with &Tercümanlar, which is also under raporlar. For the same
// reason the user log title below uses L and not K.
constexpr QStringView takvimRandevular = u"Ta&kvim - Randevular";
constexpr QStringView kullaniciLoglari = u"Kullanıcı &Logları";

// A menu path runs from the outermost title inwards: AC_Taxes has {sihirbazlar, faturalar,
// faturaParametreleri}, so it sits three levels deep. Entries without a path, such as
// AC_File_Browse, can still be found by name. The designated initializers must follow the order in
// which ActionDef declares its members, and members left out keep their defaults. Names are lookup
// keys and must stay unique. No shortcut occurs twice; keep it so, because Qt treats one key on
// two active actions as ambiguous. Hints have the form short text, bar, full sentence.
constexpr ActionDef actions[] = {
    {.menu = {dosya}, .name = u"FileExitMain", .caption = u"Çı&kış", .hint = u"Çıkış|Uygulamadan çıkar"},
    // The record navigator's keys: they work on the card in view, as its buttons do.
    {.menu = {kayit}, .name = u"AC_FirstRecord", .caption = u"İ&lk Kayıt", .shortcut = u"Ctrl+Home",
     .hint = u"İlk kayıt|Görünen kartın ilk kaydına gider"},
    {.menu = {kayit}, .name = u"AC_LastRecord", .caption = u"&Son Kayıt", .shortcut = u"Ctrl+End",
     .hint = u"Son kayıt|Görünen kartın son kaydına gider"},
    {.menu = {kayit}, .name = u"AC_PostRecord", .caption = u"&Kaydet", .shortcut = u"Ctrl+S",
     .hint = u"Kaydet|Görünen kartta düzenlenen kaydı veritabanına kaydeder"},
    {.menu = {kayit}, .name = u"AC_CancelEdit", .caption = u"&Düzenlemeyi İptal Et", .shortcut = u"Esc",
     .hint = u"Düzenlemeyi iptal et|Görünen kartta düzenlenen kaydın değişikliklerini geri alır"},
    {.menu = {kayit}, .name = u"AC_RefreshRecords", .caption = u"&Verileri Yenile", .shortcut = u"F5",
     .hint = u"Verileri yenile|Görünen kartın kayıtlarını veritabanından yeniden okur"},
    {.menu = {yonetim}, .name = u"AC_Become_Admin", .caption = u"&Yönetici Ol"},
    {.menu = {yonetim}, .name = u"AC_Server_Pwd", .caption = u"&Sunucu Şifresi"},
    {.menu = {yonetim}, .name = u"AC_ConnectionWizard", .caption = u"&Bağlantı Sihirbazını Aç"},
    {.menu = {yonetim}, .name = u"AC_Users", .caption = u"&Kullanıcıları Görüntüle"},
    {.menu = {yonetim}, .name = u"AC_Load_Invoice_Image", .caption = u"&Taranmış Fatura Görüntüsünü Yükle"},
    {.menu = {yonetim}, .name = u"AC_DesignInvoice", .caption = u"&Fatura Tasarımla"},
    {.menu = {sihirbazlar}, .name = u"AC_AddNewPageStandard", .caption = u"Yeni S&ayfa Standardı Ekleme Sihirbazı"},
    {.menu = {sihirbazlar}, .name = u"AC_AddNewAgreement", .caption = u"Yeni Sö&zleşme Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, ihaleler}, .name = u"AC_AddNewContract", .caption = u"Yeni İ&hale Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, musteriler}, .name = u"AC_AddNewClient", .caption = u"Yeni &Müşteri Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, musteriler}, .name = u"AC_AddContactForTheClient",
     .caption = u"Müşteriye &Temas Kişisi Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, siparisler}, .name = u"AC_AddNewOrder", .caption = u"Yeni &Sipariş Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, siparisler}, .name = u"AC_AddTranslatorForTheOrder",
     .caption = u"Siparişe &Tercüman Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, siparisler}, .name = u"AC_AddFileToTheOrder", .caption = u"Siparişe &Dosya Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, siparisler}, .name = u"AC_AddNotaryToTheOrder", .caption = u"Siparişe &Noter Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, siparisler}, .name = u"AC_AddExtraCostToTheOrder",
     .caption = u"Siparişe Ekstra &Masraf Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, tercumanlar}, .name = u"AC_AddNewTranslator", .caption = u"Yeni &Tercüman Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, tercumanlar}, .name = u"AC_AddNotaryToTheTranslator",
     .caption = u"Tercümana &Noter Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, tercumanlar}, .name = u"AC_AddLanguagePairToTheTranslator",
     .caption = u"Tercümana &Dil Çifti Ekleme Sihirbazı"},
    {.menu = {sihirbazlar}, .name = u"AC_AddNewNotary", .caption = u"Yeni &Noter Ekleme Sihirbazı"},
    {.menu = {sihirbazlar}, .name = u"AC_AddNewLanguage", .caption = u"Yeni &Dil Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, faturalar}, .name = u"AC_AddNewInvoice", .caption = u"Yeni &Fatura Oluşturma Sihirbazı"},
    {.menu = {sihirbazlar, faturalar}, .name = u"AC_AddInvoiceItemsToInvoice",
     .caption = u"Faturaya Fatura &Kalemi Ekleme Sihirbazı"},
    {.menu = {sihirbazlar, faturalar, faturaParametreleri}, .name = u"AC_Taxes", .caption = u"&Vergi Oranları"},
    {.menu = {sihirbazlar, faturalar, faturaParametreleri}, .name = u"AC_Currencies", .caption = u"&Para Birimleri"},
    {.menu = {sihirbazlar, faturalar, faturaParametreleri}, .name = u"AC_BankAccounts", .caption = u"&Banka Hesapları"},
    {.menu = {sihirbazlar, faturalar}, .name = u"AC_AddTaxRates", .caption = u"&Vergi Ekle"},
    {.menu = {sihirbazlar, faturalar}, .name = u"AC_AddCurrency", .caption = u"&Para Birimi Ekle"},
    {.menu = {sihirbazlar, faturalar}, .name = u"AC_AddBankAccount", .caption = u"&Banka Ekle"},
    {.menu = {sihirbazlar, randevular}, .name = u"AC_AddApptToTranslator",
     .caption = u"&Tercüman İçin Randevu/Hatırlatıcı Ekle"},
    {.menu = {sihirbazlar, randevular}, .name = u"AC_AddApptToPersonnel",
     .caption = u"&Personel İçin Randevu/Hatırlatıcı Ekle"},
    {.menu = {sihirbazlar, randevular}, .name = u"AC_AddAnniversary", .caption = u"&Yıldönümü Doğum Günü Ekle"},
    {.menu = {faturaYazdir}, .name = u"AC_Print_Invoice", .caption = u"&Fatura Yazdır", .shortcut = u"Ctrl+P"},
    // The report actions (reporting/ routes them).
    {.menu = {raporlar, ihaleler}, .name = u"AC_Contract_Report", .caption = u"İ&haleler Raporu"},
    {.menu = {raporlar, ihaleler}, .name = u"AC_Contract_Order_Detail_Report",
     .caption = u"İhalede Alınan &Siparişlerin Ayrıntıları Raporu"},
    {.menu = {raporlar, musteriler}, .name = u"AC_Clients_Report", .caption = u"&Müşteriler Raporu"},
    {.menu = {raporlar, musteriler}, .name = u"AC_Client_Contacts_Detail_Report", .caption = u"Müşteri &Temas Kişileri Raporu"},
    {.menu = {raporlar, musteriler}, .name = u"AC_Client_Orders_Detail_Report", .caption = u"Müşteri &Siparişleri Raporu"},
    {.menu = {raporlar, siparisler}, .name = u"AC_Orders_Report", .caption = u"&Siparişler Raporu"},
    {.menu = {raporlar, siparisler}, .name = u"AC_Order_Details_Report", .caption = u"Sipariş &Ayrıntıları Raporu"},
    {.menu = {raporlar, tercumanlar}, .name = u"AC_Translators_Report", .caption = u"&Tercümanlar Raporu"},
    {.menu = {raporlar, tercumanlar}, .name = u"AC_Translator_Details_Report", .caption = u"Tercüman &Ayrıntıları Raporu"},
    {.menu = {raporlar, tercumanlar}, .name = u"AC_Translator_Order_Details_Report",
     .caption = u"Tercümanın Yaptığı &Siparişler Raporu"},
    {.menu = {raporlar, noterler}, .name = u"AC_Notaries_Report", .caption = u"&Noterler Raporu"},
    {.menu = {raporlar, dilCiftleri}, .name = u"AC_Language_Pairs_Report", .caption = u"&Dil Çiftleri Raporu"},
    {.menu = {raporlar, faturalar}, .name = u"AC_Invoices_Report", .caption = u"&Faturalar Raporu"},
    {.menu = {raporlar, takvimRandevular}, .name = u"AC_Personnel_Appt_Report", .caption = u"&Personel Randevuları Raporu"},
    {.menu = {raporlar, takvimRandevular}, .name = u"AC_Translator_Appt_Report", .caption = u"&Tercüman Randevuları Raporu"},
    {.menu = {raporlar, takvimRandevular}, .name = u"AC_Anniversary_Appt_report",
     .caption = u"&Yıldönümü - Doğum Günü Hatırlatıcıları Raporu"},
    {.menu = {raporlar, kullaniciLoglari}, .name = u"AC_User_Logs_Report", .caption = u"&Kullanıcı Logları Raporu"},
    {.menu = {araVeBul}, .name = u"AC_SearchInTheCard", .caption = u"&Bu Kartta Ara", .shortcut = u"Ctrl+F",
     .hint = u"Bu kartta ara|Görünen kartta adıyla arar (ihaleler, müşteriler, temas kişileri, tercümanlar); "
             u"başka bir kartta müşteri adı arar"},
    {.menu = {araVeBul}, .name = u"AC_SearchForContract", .caption = u"İ&hale Adı Ara"},
    {.menu = {araVeBul}, .name = u"AC_SearchForClient", .caption = u"&Müşteri Adı Ara"},
    {.menu = {araVeBul}, .name = u"AC_SearchForContactPerson", .caption = u"Müşteri &Temas Kişisi Adı Ara"},
    {.menu = {araVeBul}, .name = u"AC_SearchForFileInTheOrders", .caption = u"Siparişler İçerisinde &Dosya Ara (Seçerek)"},
    {.name = u"AC_SearchForTranslator", .caption = u"Tercüman Adı Ara"},
    {.name = u"AC_File_Browse", .caption = u"&Göz At"},
    // The cards in their order, those of one main tab after another.
    {.menu = {pencere}, .name = u"AC_PreviousTab", .caption = u"Ö&nceki Sekme", .shortcut = u"Ctrl+PgUp",
     .hint = u"Önceki sekme|Bir önceki karta geçer; ana sekmenin ilk kartından önceki ana sekmenin son kartına"},
    {.menu = {pencere}, .name = u"AC_NextTab", .caption = u"&Sonraki Sekme", .shortcut = u"Ctrl+PgDown",
     .hint = u"Sonraki sekme|Bir sonraki karta geçer; ana sekmenin son kartından sonraki ana sekmenin ilk kartına"},
    {.menu = {yardim}, .name = u"AC_About", .caption = u"&Hakkında", .shortcut = u"F1"},
};

} // namespace

// The span takes its length from the array, so a new entry needs no count to be updated. Entries
// come in table order, and the caller gets a read-only view, not a copy.
std::span<const ActionDef> actionCatalog() { return actions; }

// Scans the table from the start and returns the address of the matching entry, which the caller
// must not delete. The comparison is exact and case-sensitive: AC_Anniversary_Appt_report is
// found, but the same name ending in _Report gives null. Were a name entered twice, the first
// entry would win and the second could not be reached from here.
const ActionDef* findActionDef(QStringView name)
{
    // The loop variable has to be a reference. With a copy, &a would point to a local that is gone
    // once the function returns.
    for (const ActionDef& a : actions)
        if (a.name == name)
            return &a;
    // An unknown name ends here, and so does an empty one, because every entry has a name. Callers
    // must test the result before using it.
    return nullptr;
}

} // namespace orvi::forms
