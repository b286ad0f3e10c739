#pragma once

// The main window's tabs and cards described as data: which dataset each card shows, its fields
// with their captions, the lookups with their lists and guards, and which data source the record
// navigator works on while the card is visible. The main window builds itself from this.

#include <QStringView>
#include <span>

namespace orvi::forms {

enum class FieldKind {
    Edit,      // one line of text or a number
    Memo,      // several lines
    Check,     // a 0/1 flag
    Lookup,    // a list of another dataset's rows, storing the chosen row's key
    Grid,      // an additional grid over another data source (caption above it), read-only
               // unless gridEditable
    Button,    // a push button running a main-window action or a behaviour
};

// What a lookup does when its list is empty and it is clicked or focused.
enum class GuardKind {
    None,
    Silent,    // runs the action at once
    Warn,      // shows the warning, then runs the action
    Ask,       // asks; runs the action on Yes
};

struct LookupGuard {
    GuardKind kind = GuardKind::None;
    QStringView listDataset;   // whose record count decides
    QStringView action;        // AC_... run when the list is empty
    QStringView text;          // the warning or the question
};

struct CardField {
    QStringView caption;
    QStringView column;        // field of the card's data source ("" for a grid)
    FieldKind kind = FieldKind::Edit;
    QStringView objectName;    // given for lookups and grids; edits are named DBEdit<column> etc.
    QStringView listSource;    // lookup: data source listed; grid: data source shown
    QStringView listKey;       // lookup: key field of the listed rows
    QStringView listShown;     // lookup: shown field(s), blank separated
    QStringView hint;
    int maxLength = 0;         // 0: the field's size
    bool disabled = false;     // besides identifiers and reference numbers, which always are
    LookupGuard guard;
    bool masked = false;       // the value shows as "*" characters (passwords)
    QStringView buttonText;    // button: its text (the caption, if any, stands above it)
    QStringView action;        // button: the AC_... it runs
    bool gridEditable = false; // grid: its cells are edited in place (field_form.h, gridOver)
    // What the program does when the user works the control ("invoiceItem.taxRate"): the module
    // owning it registers the name with the events it answers (field_behaviours.h); the card and
    // every wizard page showing the field join it. "" for none.
    QStringView behaviour;
};

struct CardDef {
    QStringView name;          // TabSheet... of the card
    QStringView caption;
    QStringView hint;
    QStringView note;          // a text shown above the card's grid
    QStringView dataSource;    // "" for a card without one (welcome, calendar, multi-grid cards)
    bool readOnly = false;     // "Bu kart salt okunurdur!...": every field disabled
    bool gridEditable = false; // the card's grid is edited in place (field_form.h, gridOver)
    std::span<const CardField> fields;
    // Data source of the record navigator while this card is visible; "" for none; the text
    // "unchanged" keeps the navigator where it was.
    QStringView navigator;
};

struct MainTabDef {
    QStringView name;          // TabSheetMain...
    // With its Alt mnemonic ("&" before an ASCII letter), which no other main tab and no title
    // of the menu bar uses (action_catalog.h); without the "&" it reads as described.
    QStringView caption;
    QStringView pageControl;   // JvPageControl... holding the cards
    std::span<const CardDef> cards;
};

std::span<const MainTabDef> mainTabs();
// The fields of the card with this object name; empty when there is no such card.
std::span<const CardField> cardFields(QStringView cardName);

// What empty lookup lists do, on the cards and in the wizards.
namespace guards {
inline constexpr LookupGuard noClients{.kind = GuardKind::Warn, .listDataset = u"IBDataSetClients",
                                       .action = u"AC_AddNewClient",
                                       .text = u"Hiç müşteri yok!...\r\nYeni müşteri girmelisiniz!"};
inline constexpr LookupGuard noClientAgreements{.kind = GuardKind::Silent, .listDataset = u"IBQueryAgreementsforClients",
                                                .action = u"AC_AddNewAgreement"};
inline constexpr LookupGuard noTranslatorAgreements{.kind = GuardKind::Silent,
                                                    .listDataset = u"IBQueryAgreementsforTranslators",
                                                    .action = u"AC_AddNewAgreement"};
inline constexpr LookupGuard noLanguagePairs{.kind = GuardKind::Silent, .listDataset = u"IBDataSetLanguagePairs",
                                             .action = u"AC_AddNewLanguage"};
inline constexpr LookupGuard noPageStandards{.kind = GuardKind::Silent, .listDataset = u"IBDataSetPageStandards",
                                             .action = u"AC_AddNewPageStandard"};
inline constexpr LookupGuard noTranslators{.kind = GuardKind::Silent, .listDataset = u"IBDataSetTranslators",
                                           .action = u"AC_AddNewTranslator"};
inline constexpr LookupGuard noContacts{.kind = GuardKind::Ask, .listDataset = u"IBDataSetClient_PersonSlave",
                                        .action = u"AC_AddContactForTheClient",
                                        .text = u"Hiç temas kişisi yok!...\r\nTemas kişisi girmek ister misiniz?"};
inline constexpr LookupGuard noContracts{
    .kind = GuardKind::Ask, .listDataset = u"IBDataSetContracts", .action = u"AC_AddNewContract",
    .text = u"Hiç ihale yok.\r\nGerekiyorsa ve istiyorsanız ihale bilgileri girmek ister misiniz?"};
inline constexpr LookupGuard noOrderFiles{
    .kind = GuardKind::Ask, .listDataset = u"IBDataSetOrdersFilesSlave", .action = u"AC_AddFileToTheOrder",
    .text = u"Henüz sipariş dosyası yok.\r\nGerekiyorsa ve istiyorsanız sipariş dosyası girmek ister misiniz?"};
inline constexpr LookupGuard noBankAccounts{
    .kind = GuardKind::Ask, .listDataset = u"IBDataSetInvoiceBanks", .action = u"AC_AddBankAccount",
    .text = u"Hiç banka hesabı yok.\r\nGerekiyorsa ve istiyorsanız banka hesabı bilgileri girmek ister misiniz?"};
inline constexpr LookupGuard noCurrencies{.kind = GuardKind::Silent, .listDataset = u"IBDataSetInvoiceCurrencies",
                                          .action = u"AC_AddCurrency"};
inline constexpr LookupGuard noNotaries{
    .kind = GuardKind::Ask, .listDataset = u"IBDataSetNotaries", .action = u"AC_AddNewNotary",
    .text = u"Henüz noter yok.\r\nGerekiyorsa ve istiyorsanız noter girmek ister misiniz?"};
} // namespace guards

inline constexpr QStringView navigatorUnchanged = u"unchanged";
inline constexpr QStringView readOnlyCardHint = u"Bu kart salt okunurdur!...";

} // namespace orvi::forms
