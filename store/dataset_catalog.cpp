/*
 * Describes the program's datasets as constant tables and answers lookups over them. The central
 * table gives a dataset its name, data source, table, master link, select parts, new-row values
 * and reread rule; smaller constants above it hold the pieces that several entries share. Entries
 * refer to one another by name, as plain strings, so a master, a needed row or a reread rule has
 * to spell a dataset's name exactly as its entry does. The functions at the end hand out views of
 * these tables, search them by name, and turn a blank-separated field list into the final list of
 * field names.
 */
#include "store/dataset_catalog.h"


namespace orvi::store {
namespace {

using enum DatasetKind;

// Shared by the order datasets that show the same fields, among them IBDataSetOrders and
// IBQueryOrdersForLU, so a change here reaches them together. The pieces are joined by the
// compiler into one string: the blank that ends a piece is what keeps two names apart, and without
// it ORD_CLIENT_NAME_LU and ORD_CLI_CONT_NM_LU would become one unknown name. There is no "*" in
// the list, so a column added to TBL_ORDERS does not appear until it is named here.
constexpr QStringView orderFields =
    u"ORDER_ID ORD_CLI_ID_FR ORD_CONTR_ID_FR ORD_CONT_NAME_LU ORD_CLI_CONT_ID_FR ORD_CLIENT_NAME_LU "
    u"ORD_CLI_CONT_NM_LU ORD_PRICE ORD_DATE ORD_START_DATE ORD_END_DATE ORD_LANG_PAIR_ID_FR "
    u"ORD_LANG_PAIR_NM_LU ORD_PG_STD_ID_FR ORD_PAG_ST_NAME_LU ORD_TOT_NUM_OF_PG ORD_TOTAL_PRICE ORD_NOTES";

// Used by IBDataSetTranslators alone. It shows the agreement through TRNSLTR_AGREE_TXT_LU, where
// the two lists below take TRNSLTR_AGREE_NM_LU, which is why they are kept as separate strings. A
// new translator column has to be added to the three lists if it is to show in the three places.
constexpr QStringView translatorFields =
    u"TRANSLATOR_ID TRNSLTR_NM TRNSLTR_DOB TRNSLTR_ADDR TRNSLTR_PHONE_1 TRNSLTR_PHONE_2 TRNSLTR_GSM "
    u"TRNSLTR_EMAIL_1 TRNSLTR_EMAIL_2 TRNSLTR_CHAT_1 TRNSLTR_CHAT_2 TRNSLTR_CERTIFIED TRNSLTR_NOTARY_FR_ID "
    u"TRNSLTR_NOTARY_NM_LU TRNSLTR_AGREE_FR_ID TRNSLTR_AGREE_TXT_LU TRNSLTR_NOTES";

// Translators listed under a notary or a language pair show the agreement's short name.
constexpr QStringView listedTranslatorFields =
    u"TRANSLATOR_ID TRNSLTR_NM TRNSLTR_DOB TRNSLTR_ADDR TRNSLTR_PHONE_1 TRNSLTR_PHONE_2 TRNSLTR_GSM "
    u"TRNSLTR_EMAIL_1 TRNSLTR_EMAIL_2 TRNSLTR_CHAT_1 TRNSLTR_CHAT_2 TRNSLTR_CERTIFIED TRNSLTR_NOTARY_FR_ID "
    u"TRNSLTR_NOTARY_NM_LU TRNSLTR_AGREE_FR_ID TRNSLTR_AGREE_NM_LU TRNSLTR_NOTES";

// The list for translators under a language pair. It differs from listedTranslatorFields in one
// field: TRNSLTR_DOB is left out.
constexpr QStringView translatorByLanguageFields =
    u"TRANSLATOR_ID TRNSLTR_NM TRNSLTR_ADDR TRNSLTR_PHONE_1 TRNSLTR_PHONE_2 TRNSLTR_GSM "
    u"TRNSLTR_EMAIL_1 TRNSLTR_EMAIL_2 TRNSLTR_CHAT_1 TRNSLTR_CHAT_2 TRNSLTR_CERTIFIED TRNSLTR_NOTARY_FR_ID "
    u"TRNSLTR_NOTARY_NM_LU TRNSLTR_AGREE_FR_ID TRNSLTR_AGREE_NM_LU TRNSLTR_NOTES";

// Serves two datasets over TBL_TRA_LAN_PAIRS that hang from different masters: one follows
// IBDataSetTranslators, the other the translators listed under a notary. Both link
// TRA_LAN_P_TRA_ID_FR to TRANSLATOR_ID, so the same fields fit both.
constexpr QStringView translatorLanguagePairFields =
    u"TRA_LAN_PAIRS_ID TRA_LAN_P_TRA_ID_FR TRA_LAN_P_PG_ST_ID_FR TRA_LAN_P_LAN_PAIR_ID_FR "
    u"TRA_LAN_P_LAN_PAIR_NM_LU TRA_LAN_P_UN_PRICE TRA_LAN_P_NOTES";

// Orders to which the current translator is assigned. Written as a join over the translator's
// distinct assignments (found by index) rather than "ORDER_ID in (...)", which the server would
// test for every order of the table.
constexpr QStringView ordersOfTranslator =
    u"select \"TBL_ORDERS\".* from (select distinct \"TBL_ORD_ASSIGNED_TRANS\".\"ORD_ASSG_TR_ORD_ID_FR\" as \"ID\" "
    u"from \"TBL_ORD_ASSIGNED_TRANS\" where \"TBL_ORD_ASSIGNED_TRANS\".\"ORD_ASSG_TR_ASSG_TR_ID_FR\" = :\"TRANSLATOR_ID\") "
    u"as \"ASSIGNED\" join \"TBL_ORDERS\" on \"TBL_ORDERS\".\"ORDER_ID\" = \"ASSIGNED\".\"ID\"";

// ---- what an insert needs first: the master that must hold a row, and where the user adds one
constexpr RowNeeded aClient{
    .dataset = u"IBDataSetClients",
    .addAt = {.mainTab = u"TabSheetMainClients", .card = u"TabSheetClientsClients", .action = u"AC_AddNewClient"}};
// Named by the four details of IBDataSetOrders: files, assigned translators, notarizations and
// extras. The tab, card and action are object names of the main window held as strings, so
// renaming one there has to be repeated here; the compiler does not notice a mismatch.
constexpr RowNeeded anOrder{
    .dataset = u"IBDataSetOrders",
    .addAt = {.mainTab = u"TabSheetMainOrders", .card = u"TabSheetOrdersOrders", .action = u"AC_AddNewOrder"}};
// Named by the two details of IBDataSetTranslators, the notaries and the language pairs of a
// translator.
constexpr RowNeeded aTranslator{
    .dataset = u"IBDataSetTranslators",
    .addAt = {.mainTab = u"TabSheetMainTranslators", .card = u"TabSheetTranslatorTranslator",
              .action = u"AC_AddNewTranslator"}};
// Named by the invoice items. A needed row and a master are separate settings of an entry: here
// both are IBDataSetInvoice, but IBDataSetContracts needs a client without having any master, so
// one cannot be derived from the other.
constexpr RowNeeded anInvoice{
    .dataset = u"IBDataSetInvoice",
    .addAt = {.mainTab = u"TabSheetMainInvoicing", .card = u"TabSheetInvoiceInvoice", .action = u"AC_AddNewInvoice"}};

// ---- the values of a new row
using enum NewValue;

// The start date depends on the answer to its question, which asks whether work starts right away;
// the order date is today without asking. Price, page count and total start at 0 instead of null,
// because in SQL arithmetic with a null gives null.
constexpr InsertDefault newOrder[] = {
    {.column = u"ORD_DATE", .value = Today},
    {.column = u"ORD_START_DATE", .value = TodayIfYes, .question = u"İşe hemen başlıyor musunuz?"},
    {.column = u"ORD_PRICE", .value = Zero},
    {.column = u"ORD_TOT_NUM_OF_PG", .value = Zero},
    {.column = u"ORD_TOTAL_PRICE", .value = Zero},
};
// Only the date the work was given is filled in; the target delivery date and the end date of the
// assignment get no default.
constexpr InsertDefault newTranslatorAssignment[] = {{.column = u"ORD_ASSG_TR_DATE_GIVEN", .value = Today}};
// A new translator starts with 0 in TRNSLTR_CERTIFIED, so the column holds a definite value even
// if the user never touches it.
constexpr InsertDefault newTranslator[] = {{.column = u"TRNSLTR_CERTIFIED", .value = Zero}};
// A new item starts with 0 in INV_ITEMS_TAX_INCLUDED. Its amounts have no default here.
constexpr InsertDefault newInvoiceItem[] = {{.column = u"INV_ITEMS_TAX_INCLUDED", .value = Zero}};
// Date and time of the bid are two columns, so they take two defaults, Today and Now.
constexpr InsertDefault newContract[] = {
    {.column = u"CONT_BID_DATE", .value = Today},
    {.column = u"CONT_BID_TIME", .value = Now},
    {.column = u"CONT_AWARDED", .value = Zero},
};
// The 0 decides which list shows the new agreement: IBQueryAgreementsforClients selects rows where
// the column equals 0, IBQueryAgreementsforTranslators those where it equals 1. Were the column
// left null, neither comparison would be true and the agreement would be missing from both lists
// until someone set it.
constexpr InsertDefault newAgreement[] = {{.column = u"AGREEMENT_FOR_TRANSLATOR", .value = Zero}};
// The three amounts start at 0, and the total in writing starts with a prompt that asks the user
// to enter a value. That prompt is ordinary text in the column: a row posted without changing it
// stores the prompt itself. The text member is read together with the value Text, so a default of
// that kind needs both.
constexpr InsertDefault newInvoice[] = {
    {.column = u"INV_DATE", .value = Today},
    {.column = u"INV_TIME", .value = Now},
    {.column = u"INV_SHIP_DATE", .value = Today},
    {.column = u"INV_TOTAL", .value = Zero},
    {.column = u"INV_TAX", .value = Zero},
    {.column = u"INV_GRAND_TOTAL", .value = Zero},
    {.column = u"INV_GRAND_TOT_IN_WRITING", .value = Text, .text = u"BİR DEĞER GİRİNİZ"},
};
// Ties the new appointment to the user who is logged in and marks its alarm as not yet seen. Of
// the three schedule datasets, the one for translators is the only one with defaults; those for
// personnel and anniversaries start empty.
constexpr InsertDefault newTranslatorSchedule[] = {
    {.column = u"SCHDL_ORG_USR_ID_FR", .value = CurrentUserId},
    {.column = u"SCHDL_ORG_ALARM_SEEN", .value = Zero},
};

// ---- lists that show orders, agreements and translators through other tables: read again
// after every post, so that they show what was just saved
constexpr RereadRule afterEveryPost{.when = Reread::AfterPostToItsTables};
// Orders listed on the client's, the tender's and the translator's cards.
constexpr RereadRule afterEveryPostWhenShown{.when = Reread::AfterPostToItsTables, .whenShown = true};
// Translators listed by a notary or a language pair change with a translator's language pairs.
constexpr RereadRule afterEveryPostAndLanguagePairDelete{
    .when = Reread::AfterPostToItsTables, .afterDeleteOf = u"IBDataSetTranslatorsLanguagePairsIntermediate"};

// An entry names just what differs from the defaults of DatasetDef, and C++ requires its members
// in the order the struct declares them. A detail is tied to its master by linkColumn and
// masterKey: an invoice item belongs to the invoice whose INVOICE_ID equals its
// INV_ITEMS_INV_ID_FR. Where select is written out instead, a parameter named after the master's
// key, such as :"NOTARY_ID", does the linking. Masters can be chained, as from notaries to their
// translators to those translators' language pairs. Names must be unique, because findDatasetDef
// returns the first match.
constexpr DatasetDef datasets[] = {
    // ---- clients
    {.name = u"IBDataSetClients", .dataSource = u"DSClients", .table = u"TBL_CLIENTS",
     .fieldOrder = u"CLIENT_ID CLI_SH_NM CLI_NAME CLI_ADDR CLI_TAX_OFF CLI_TAX_ID CLI_PHONE_1 CLI_PHONE_2 "
                   u"CLI_GSM CLI_FAX CLI_EMAIL CLI_WEB CLI_DOB_OR_ESTB CLI_NOTES CLI_AGREE_TEXT_LU CLI_AGREE_ID_FR"},
    {.name = u"IBDataSetClient_PersonSlave", .dataSource = u"DSClient_PersonsSlave", .table = u"TBL_CLIENT_CONTACTS",
     .master = u"IBDataSetClients", .linkColumn = u"CLI_CNT_CLI_FR_ID", .masterKey = u"CLIENT_ID",
     .fieldOrder = u"CLIENT_CONTACT_ID CLIENT_NAME_LU *",
     .insertNeeds = aClient},
    {.name = u"IBQueryClientOrderDetails", .dataSource = u"DSClientOrderDetails", .table = u"TBL_ORDERS", .kind = Query,
     .master = u"IBDataSetClients", .linkColumn = u"ORD_CLI_ID_FR", .masterKey = u"CLIENT_ID",
     .fieldOrder = u"ORDER_ID ORD_CLI_ID_FR ORD_CONT_NAME_LU ORD_CONTR_ID_FR ORD_CLI_CONT_ID_FR ORD_CLIENT_NAME_LU "
                   u"ORD_CLI_CONT_NM_LU ORD_PRICE ORD_DATE ORD_START_DATE ORD_END_DATE ORD_LANG_PAIR_ID_FR "
                   u"ORD_LANG_PAIR_NAME_LU ORD_PG_STD_ID_FR ORD_PG_STD_NAME_LU ORD_TOT_NUM_OF_PG ORD_TOTAL_PRICE ORD_NOTES",
     .labels = u"ORDER_ID=Sipariş Sıra No",
     .reread = afterEveryPostWhenShown},
    {.name = u"IBQueryClientPersonsLU", .dataSource = u"DSClientPersonsLU", .table = u"TBL_CLIENT_CONTACTS", .kind = Query,
     .fieldOrder = u"CLIENT_CONTACT_ID CLIENT_NAME_LU *"},
    {.name = u"IBQueryFindClientFromContactPerson", .dataSource = u"DSFindClientFromContactPerson",
     .table = u"TBL_CLIENT_CONTACTS", .kind = Query,
     .select = u"select \"TBL_CLIENT_CONTACTS\".\"CLI_CNT_PRSN_NM\", \"TBL_CLIENT_CONTACTS\".\"CLI_CNT_CLI_FR_ID\" "
               u"from \"TBL_CLIENT_CONTACTS\" where \"TBL_CLIENT_CONTACTS\".\"CLI_CNT_PRSN_NM\" containing :\"ARANANKISI\"",
     .labelled = false},
    // ---- agreements and tenders
    {.name = u"IBDataSetAgreements", .dataSource = u"DSAgreements", .table = u"TBL_AGREEMENT",
     .insertDefaults = newAgreement},
    {.name = u"IBQueryAgreementsforTranslators", .dataSource = u"DSAgreementsforTranslators", .table = u"TBL_AGREEMENT",
     .kind = Query, .where = u"\"TBL_AGREEMENT\".\"AGREEMENT_FOR_TRANSLATOR\" = 1",
     .shownColumns = u"AGREEMENT_FOR_TRANSLATOR",
     .reread = afterEveryPost},
    {.name = u"IBQueryAgreementsforClients", .dataSource = u"DSAgreementsforClients", .table = u"TBL_AGREEMENT",
     .kind = Query, .where = u"\"TBL_AGREEMENT\".\"AGREEMENT_FOR_TRANSLATOR\" = 0",
     .shownColumns = u"AGREEMENT_FOR_TRANSLATOR",
     .reread = afterEveryPost},
    {.name = u"IBDataSetContracts", .dataSource = u"DSContracts", .table = u"TBL_CONTRACTS",
     .insertNeeds = aClient, .insertDefaults = newContract},
    {.name = u"IBQueryContracts_OrdersDetails", .dataSource = u"DSContracts_OrdersDetails", .table = u"TBL_ORDERS",
     .kind = Query, .master = u"IBDataSetContracts", .linkColumn = u"ORD_CONTR_ID_FR", .masterKey = u"CONTRACT_ID",
     .fieldOrder = orderFields,
     .reread = afterEveryPostWhenShown},
    // ---- orders
    {.name = u"IBDataSetOrders", .dataSource = u"DSOrders", .table = u"TBL_ORDERS", .fieldOrder = orderFields,
     .insertDefaults = newOrder},
    {.name = u"IBDataSetOrdersFilesSlave", .dataSource = u"DSOrdersFilesSlave", .table = u"TBL_ORD_FILES",
     .master = u"IBDataSetOrders", .linkColumn = u"ORD_FILE_ORD_ID_FR", .masterKey = u"ORDER_ID",
     .fieldOrder = u"ORD_FILES_ID ORD_FILE_ORD_ID_FR ORD_FILE_ASSG_TR_NM_LU *",
     .insertNeeds = anOrder},
    {.name = u"IBDataSetOrdersTranslatorsSlave", .dataSource = u"DSOrdersTranslatorsSlave",
     .table = u"TBL_ORD_ASSIGNED_TRANS", .master = u"IBDataSetOrders", .linkColumn = u"ORD_ASSG_TR_ORD_ID_FR",
     .masterKey = u"ORDER_ID",
     .fieldOrder = u"ORD_ASSIGNED_TRANS_ID ORD_ASSG_TR_ORD_ID_FR ORD_ASSG_TR_ASSG_TR_NM_LU ORD_ASSG_TR_ASSG_TR_ID_FR "
                   u"ORD_ASSG_TR_LANG_PAIR_NM_LU ORD_ASSG_TR_LANG_PAIR_ID_FR ORD_ASSG_TR_DATE_GIVEN "
                   u"ORD_ASSG_TR_TAR_DEL_DATE ORD_ASSG_TR_END_DATE ORD_ASSG_TR_FILE_ID_FR ORD_ASSG_TR_FILE_NM_LU "
                   u"ORD_ASSG_TR_FROM_PAGE ORD_ASSG_TR_TO_PAGE ORD_ASSG_TR_NMBR_OF_PGS ORD_ASSG_TR_AMOUNT ORD_ASSG_TR_NOTES",
     .insertNeeds = anOrder, .insertDefaults = newTranslatorAssignment},
    {.name = u"IBDataSetOrdersNotarizationIntermediate", .dataSource = u"DSOrdersNotarizationIntermediate",
     .table = u"TBL_ORD_NOTARIES", .master = u"IBDataSetOrders", .linkColumn = u"ORD_NOT_ORD_ID_FR",
     .masterKey = u"ORDER_ID",
     .fieldOrder = u"ORD_NOTARIES_ID ORD_NOT_ORD_ID_FR ORD_NOT_NOT_NM_LU ORD_NOT_NOT_ID_FR ORD_NOT_NOTES",
     .insertNeeds = anOrder},
    {.name = u"IBDataSetOrdersExtraSlave", .dataSource = u"DSOrdersExtraSlave", .table = u"TBL_ORD_EXTRAS",
     .master = u"IBDataSetOrders", .linkColumn = u"ORD_EXT_ORD_ID_FR", .masterKey = u"ORDER_ID",
     .insertNeeds = anOrder},
    {.name = u"IBQueryOrdersForLU", .dataSource = u"DSOrdersForLU", .table = u"TBL_ORDERS", .kind = Query,
     .fieldOrder = orderFields,
     .reread = {.afterPostOf = u"IBDataSetOrders"}},
    {.name = u"IBQueryOrdersExtraForLU", .dataSource = u"DSOrdersExtraForLU", .table = u"TBL_ORD_EXTRAS",
     .kind = Query, .master = u"IBQueryOrdersForLU", .linkColumn = u"ORD_EXT_ORD_ID_FR", .masterKey = u"ORDER_ID",
     .labels = u"ORD_EXTRA_ID=Sıra No"},
    {.name = u"IBQueryOrdersWithExtras", .dataSource = u"DSOrdersWithExtras", .table = u"TBL_ORDERS", .kind = Query,
     .select = u"select \"TBL_ORDERS\".* from (select distinct \"TBL_ORD_EXTRAS\".\"ORD_EXT_ORD_ID_FR\" as \"ID\" "
               u"from \"TBL_ORD_EXTRAS\") as \"WITH_EXTRAS\" join \"TBL_ORDERS\" on "
               u"\"TBL_ORDERS\".\"ORDER_ID\" = \"WITH_EXTRAS\".\"ID\"",
     .fieldOrder = orderFields},
    {.name = u"IBQueryFindSha1Hash", .dataSource = u"DSFindSha1Hash", .table = u"TBL_ORD_FILES", .kind = Query,
     .select = u"select \"TBL_ORD_FILES\".\"ORD_FILE_SHA1_HASH\", \"TBL_ORD_FILES\".\"ORD_FILE_ORD_ID_FR\" "
               u"from \"TBL_ORD_FILES\" where \"TBL_ORD_FILES\".\"ORD_FILE_SHA1_HASH\" = :\"ARANAN_HASH\"",
     .labelled = false},
    // ---- translators
    {.name = u"IBDataSetTranslators", .dataSource = u"DSTranslators", .table = u"TBL_TRANSLATORS",
     .fieldOrder = translatorFields,
     .insertDefaults = newTranslator},
    {.name = u"IBDataSetTranslatorsNotariesIntermediate", .dataSource = u"DSTranslatorsNotariesIntermediate",
     .table = u"TBL_TRA_NOT", .master = u"IBDataSetTranslators", .linkColumn = u"TRA_NOT_TRA_ID_FR",
     .masterKey = u"TRANSLATOR_ID",
     .fieldOrder = u"TRA_NOT_ID TRA_NOT_TRA_ID_FR TRA_NOT_NOT_ID_FR TRA_NOT_NOT_NM_LU TRA_NOT_NOTES",
     .insertNeeds = aTranslator},
    {.name = u"IBDataSetTranslatorsLanguagePairsIntermediate", .dataSource = u"DSTranslatorsLanguagePairsIntermediate",
     .table = u"TBL_TRA_LAN_PAIRS", .master = u"IBDataSetTranslators", .linkColumn = u"TRA_LAN_P_TRA_ID_FR",
     .masterKey = u"TRANSLATOR_ID", .fieldOrder = translatorLanguagePairFields,
     .insertNeeds = aTranslator},
    {.name = u"IBQueryORDERS_BY_TRANSLATOR_ID", .dataSource = u"DSORDERS_BY_TRANSLATOR_ID", .table = u"TBL_ORDERS",
     .kind = Query, .master = u"IBDataSetTranslators", .select = ordersOfTranslator,
     .fieldOrder = u"ORDER_ID ORD_CLI_ID_FR ORD_CONTR_ID_FR ORD_CLI_CONT_ID_FR ORD_CLI_NAME_LU ORD_CLI_CONT_NM_LU "
                   u"ORD_PRICE ORD_DATE ORD_START_DATE ORD_END_DATE ORD_LANG_PAIR_NM_LU ORD_LANG_PAIR_ID_FR "
                   u"ORD_PG_STD_ID_FR ORD_PG_STD_NAME_LU ORD_TOT_NUM_OF_PG ORD_TOTAL_PRICE ORD_NOTES",
     .reread = afterEveryPostWhenShown},
    {.name = u"IBDataSetTranslatorsOrderDetail", .dataSource = u"DSTranslatorsOrderDetail", .table = u"TBL_ORDERS",
     .kind = EditableWithoutGenerator, .master = u"IBDataSetTranslators", .select = ordersOfTranslator,
     .fieldOrder = orderFields},
    // ---- notaries, language pairs, page standards
    {.name = u"IBDataSetNotaries", .dataSource = u"DSNotaries", .table = u"TBL_NOTARIES"},
    {.name = u"IBQueryNotariesTranslatorsbyNotariesDetail", .dataSource = u"DSNotariesTranslatorsbyNotariesDetail",
     .table = u"TBL_TRANSLATORS", .kind = Query, .master = u"IBDataSetNotaries",
     .select = u"select * from \"TBL_TRANSLATORS\" where \"TBL_TRANSLATORS\".\"TRANSLATOR_ID\" in "
               u"(select \"TBL_TRA_NOT\".\"TRA_NOT_TRA_ID_FR\" from \"TBL_TRA_NOT\" "
               u"where \"TBL_TRA_NOT\".\"TRA_NOT_NOT_ID_FR\" = :\"NOTARY_ID\")",
     .fieldOrder = listedTranslatorFields, .labels = u"TRANSLATOR_ID=Sıra No",
     .reread = afterEveryPostAndLanguagePairDelete},
    {.name = u"IBDataSetTranslatorsLanguagePairsIntermediateforNotaries",
     .dataSource = u"DSTranslatorsLanguagePairsIntermediateforNotaries", .table = u"TBL_TRA_LAN_PAIRS",
     .kind = SelectInsertRefresh, .master = u"IBQueryNotariesTranslatorsbyNotariesDetail",
     .linkColumn = u"TRA_LAN_P_TRA_ID_FR", .masterKey = u"TRANSLATOR_ID", .fieldOrder = translatorLanguagePairFields},
    {.name = u"IBDataSetLanguagePairs", .dataSource = u"DSLanguagePairs", .table = u"TBL_LANGUAGE_PAIRS"},
    {.name = u"IBQueryTranslatorByLanguageDetail", .dataSource = u"DSTranslatorByLanguageDetail",
     .table = u"TBL_TRANSLATORS", .kind = Query, .master = u"IBDataSetLanguagePairs",
     .select = u"select * from \"TBL_TRANSLATORS\" where \"TBL_TRANSLATORS\".\"TRANSLATOR_ID\" in "
               u"(select \"TBL_TRA_LAN_PAIRS\".\"TRA_LAN_P_TRA_ID_FR\" from \"TBL_TRA_LAN_PAIRS\" "
               u"where \"TBL_TRA_LAN_PAIRS\".\"TRA_LAN_P_LAN_PAIR_ID_FR\" = :\"LANGUAGE_PAIR_ID\")",
     .fieldOrder = translatorByLanguageFields, .labels = u"TRANSLATOR_ID=Sıra No",
     .reread = afterEveryPostAndLanguagePairDelete},
    {.name = u"IBDataSetPageStandards", .dataSource = u"DSPageStandards", .table = u"TBL_PG_STD"},
    // ---- invoicing
    {.name = u"IBDataSetInvoice", .dataSource = u"DSInvoice", .table = u"TBL_INVOICE",
     .fieldOrder = u"INVOICE_ID INV_CLI_ID_FR INV_CLI_NA_LOKUP *",
     .insertDefaults = newInvoice},
    {.name = u"IBDataSetInvoiceItemsSlave", .dataSource = u"DSInvoiceItemsSlave", .table = u"TBL_INV_ITEMS",
     .master = u"IBDataSetInvoice", .linkColumn = u"INV_ITEMS_INV_ID_FR", .masterKey = u"INVOICE_ID",
     .fieldOrder = u"INV_ITEMS_ID INV_ITEMS_INV_ID_FR INV_ITEMS_ORD_ID_FR INV_ITEMS_ORD_EXT_ID_FR INV_ITEMS_CODE_NO "
                   u"INV_ITEMS_QTY INV_ITEMS_DESCR *",
     .insertNeeds = anInvoice, .insertDefaults = newInvoiceItem},
    {.name = u"IBQueryInvoiceItemsSlaveforLU", .dataSource = u"DSInvoiceItemsSlaveforLU", .table = u"TBL_INV_ITEMS",
     .kind = Query,
     .fieldOrder = u"INV_ITEMS_ID INV_ITEMS_INV_ID_FR INV_ITEMS_ORD_ID_FR INV_ITEMS_ORD_EXT_ID_FR INV_ITEMS_CODE_NO "
                   u"INV_ITEMS_DESCR INV_ITEMS_QTY *"},
    {.name = u"IBQueryInvoiceGrossTotal", .dataSource = u"DSInvoiceGrossTotal", .table = u"TBL_INV_ITEMS",
     .kind = Query,
     .select = u"select sum(\"TBL_INV_ITEMS\".\"INV_ITEMS_GRSS_TOT\") as \"TOTAL\" from \"TBL_INV_ITEMS\" "
               u"where \"TBL_INV_ITEMS\".\"INV_ITEMS_INV_ID_FR\" = :\"INVOICE_ID\"",
     .labelled = false},
    {.name = u"IBQueryInvoiceTaxTotal", .dataSource = u"DSInvoiceTaxTotal", .table = u"TBL_INV_ITEMS", .kind = Query,
     .select = u"select sum(\"TBL_INV_ITEMS\".\"INV_ITEMS_TAX_TOTAL\") as \"TOTAL\" from \"TBL_INV_ITEMS\" "
               u"where \"TBL_INV_ITEMS\".\"INV_ITEMS_INV_ID_FR\" = :\"INVOICE_ID\"",
     .labelled = false},
    {.name = u"IBQueryInvoiceTaxIncludedTotal", .dataSource = u"DSInvoiceTaxIncludedTotal", .table = u"TBL_INV_ITEMS",
     .kind = Query,
     .select = u"select sum(\"TBL_INV_ITEMS\".\"INV_ITEMS_GRAND_TOTAL\") as \"TOTAL\" from \"TBL_INV_ITEMS\" "
               u"where \"TBL_INV_ITEMS\".\"INV_ITEMS_INV_ID_FR\" = :\"INVOICE_ID\"",
     .labelled = false},
    // All tax rates: the data-source link to the invoice has no parameter, so it does not filter.
    {.name = u"IBDataSetInvoiceTaxSettings", .dataSource = u"DSInvoiceTaxSettings", .table = u"TBL_INV_TAX_SETTINGS"},
    // Currencies are told apart by their (unique) name.
    {.name = u"IBDataSetInvoiceCurrencies", .dataSource = u"DSInvoiceCurrencies", .table = u"TBL_INV_CURRENCIES",
     .identity = u"INV_CUR_NM"},
    {.name = u"IBDataSetInvoiceBanks", .dataSource = u"DSInvoiceBanks", .table = u"TBL_BANKS"},
    // ---- organizer
    {.name = u"IBDataSetScheduleForTranslators", .dataSource = u"DSScheduleForTranslators", .table = u"TBL_SCHEDULE_ORG",
     .orderBy = u"SCHDL_ORG_FROM_DATE",
     .insertDefaults = newTranslatorSchedule},
    {.name = u"IBDataSetScheduleForPersonnel", .dataSource = u"DSScheduleForPersonnel", .table = u"TBL_SCHEDULE_APPT",
     .orderBy = u"SCHDL_APPT_FROM_DATE"},
    {.name = u"IBDataSetScheduleForAnniversaries", .dataSource = u"DSScheduleForAnniversaries",
     .table = u"TBL_SCHEDULE_ANNV", .orderBy = u"SCHDL_ANNV_FROM_DATE"},
    // A batch holds the rows within its dates. A row never starts after it ends, so bounding the
    // start date on both sides changes no result and keeps the index range to the batch's dates.
    {.name = u"IBQueryLoadBatchForTranslators", .dataSource = u"DSLoadBatchForTranslators", .table = u"TBL_SCHEDULE_ORG",
     .kind = Query,
     .where = u"\"TBL_SCHEDULE_ORG\".\"SCHDL_ORG_FROM_DATE\" >= :\"D1\" and \"TBL_SCHEDULE_ORG\".\"SCHDL_ORG_TO_DATE\" <= :\"D2\""
              u" and \"TBL_SCHEDULE_ORG\".\"SCHDL_ORG_FROM_DATE\" <= :\"D2\"",
     .orderBy = u"SCHDL_ORG_FROM_DATE", .labelled = false},
    {.name = u"IBQueryLoadBatchForPersonnel", .dataSource = u"DSLoadBatchForPersonnel", .table = u"TBL_SCHEDULE_APPT",
     .kind = Query,
     .where = u"\"TBL_SCHEDULE_APPT\".\"SCHDL_APPT_FROM_DATE\" >= :\"D1\" and \"TBL_SCHEDULE_APPT\".\"SCHDL_APPT_TO_DATE\" <= :\"D2\""
              u" and \"TBL_SCHEDULE_APPT\".\"SCHDL_APPT_FROM_DATE\" <= :\"D2\"",
     .orderBy = u"SCHDL_APPT_FROM_DATE", .labelled = false},
    {.name = u"IBQueryLoadBatchForAnniversaries", .dataSource = u"DSIBQueryLoadBatchForAnniversaries",
     .table = u"TBL_SCHEDULE_ANNV", .kind = Query,
     .where = u"\"TBL_SCHEDULE_ANNV\".\"SCHDL_ANNV_FROM_DATE\" >= :\"D1\" and \"TBL_SCHEDULE_ANNV\".\"SCHDL_ANNV_TO_DATE\" <= :\"D2\""
              u" and \"TBL_SCHEDULE_ANNV\".\"SCHDL_ANNV_FROM_DATE\" <= :\"D2\"",
     .orderBy = u"SCHDL_ANNV_FROM_DATE", .labelled = false},
    // ---- users and the activity log
    {.name = u"IBDataSetUsers", .dataSource = u"DSUsers", .table = u"TBL_USR", .connection = ConnectionRole::Users},
    {.name = u"IBDataSetUSERLOGS", .dataSource = u"DSUSERLOGS", .table = u"TBL_LOGS", .kind = ReadOnlyTable,
     .reread = {.when = Reread::AfterEveryPostForAdministrator, .whenShown = true}},
};

// Lookup fields named in the field lists of the Query datasets. An order with 7 in ORD_CLI_ID_FR
// shows, as ORD_CLI_NAME_LU, the CLI_SH_NM of the TBL_CLIENTS row whose CLIENT_ID is 7. Some
// differ from the names in orderFields by spelling alone, for example ORD_LANG_PAIR_NAME_LU here
// and ORD_LANG_PAIR_NM_LU there, so a field list must use the exact one it means.
constexpr LookupDef onlyInQueries[] = {
    {.name = u"ORD_CLI_NAME_LU", .label = u"Müşteri Adı",
     .referenceColumn = u"ORD_CLI_ID_FR", .lookupTable = u"TBL_CLIENTS",
     .lookupKey = u"CLIENT_ID", .resultColumn = u"CLI_SH_NM"},
    {.name = u"ORD_LANG_PAIR_NAME_LU", .label = u"Siparişin Dil Çifti",
     .referenceColumn = u"ORD_LANG_PAIR_ID_FR", .lookupTable = u"TBL_LANGUAGE_PAIRS",
     .lookupKey = u"LANGUAGE_PAIR_ID", .resultColumn = u"LNG_PR_NAME"},
    {.name = u"ORD_PG_STD_NAME_LU", .label = u"Siparişin Sayfa Standardı",
     .referenceColumn = u"ORD_PG_STD_ID_FR", .lookupTable = u"TBL_PG_STD",
     .lookupKey = u"PG_STD_ID", .resultColumn = u"PG_STD_NAME"},
    {.name = u"TRNSLTR_AGREE_NM_LU", .label = u"Tercümanın Kabul Ettiği Sözleşme",
     .referenceColumn = u"TRNSLTR_AGREE_FR_ID", .lookupTable = u"TBL_AGREEMENT",
     .lookupKey = u"AGREEMENT_ID", .resultColumn = u"AGREEMENT_SH_NM"},
};

// Says which dataset stands for a table in lookups, since a table can be read by several:
// TBL_CLIENT_CONTACTS is read by IBDataSetClient_PersonSlave and by two queries. The lookupTable
// of every entry in onlyInQueries has a line here; a new lookup over another table needs one too,
// or lookupDatasetOf finds nothing. The datasets for TBL_CLIENT_CONTACTS and TBL_ORD_FILES are
// details, tied to the current client and the current order.
constexpr LookupDataset lookupSources[] = {
    {u"TBL_CLIENTS", u"IBDataSetClients"},
    {u"TBL_CLIENT_CONTACTS", u"IBDataSetClient_PersonSlave"},
    {u"TBL_AGREEMENT", u"IBDataSetAgreements"},
    {u"TBL_CONTRACTS", u"IBDataSetContracts"},
    {u"TBL_ORD_FILES", u"IBDataSetOrdersFilesSlave"},
    {u"TBL_TRANSLATORS", u"IBDataSetTranslators"},
    {u"TBL_NOTARIES", u"IBDataSetNotaries"},
    {u"TBL_LANGUAGE_PAIRS", u"IBDataSetLanguagePairs"},
    {u"TBL_PG_STD", u"IBDataSetPageStandards"},
};

// A master stands before its details, so that a detail finds its master's row when it opens; keep
// this when adding a name. The position also matters on failure, since an error in MakeConnection
// leaves the later names closed. Left out are, among others, the queries that need a value first:
// the two searches, the three invoice totals and the three schedule batches. IBDataSetUsers, on
// the other connection, and the activity log are not in the list either.
constexpr QStringView openOrder[] = {
    u"IBDataSetContracts", u"IBDataSetAgreements", u"IBQueryAgreementsforTranslators",
    u"IBQueryAgreementsforClients", u"IBQueryContracts_OrdersDetails", u"IBDataSetPageStandards",
    u"IBDataSetClients", u"IBDataSetClient_PersonSlave", u"IBQueryClientOrderDetails", u"IBDataSetOrders",
    u"IBDataSetOrdersTranslatorsSlave", u"IBDataSetOrdersFilesSlave", u"IBDataSetOrdersNotarizationIntermediate",
    u"IBDataSetOrdersExtraSlave", u"IBDataSetTranslators", u"IBDataSetTranslatorsNotariesIntermediate",
    u"IBDataSetTranslatorsLanguagePairsIntermediate", u"IBQueryORDERS_BY_TRANSLATOR_ID",
    u"IBDataSetTranslatorsOrderDetail", u"IBDataSetNotaries", u"IBQueryNotariesTranslatorsbyNotariesDetail",
    u"IBDataSetTranslatorsLanguagePairsIntermediateforNotaries", u"IBDataSetLanguagePairs",
    u"IBQueryTranslatorByLanguageDetail", u"IBDataSetInvoice", u"IBDataSetInvoiceItemsSlave",
    u"IBDataSetInvoiceTaxSettings", u"IBDataSetInvoiceCurrencies", u"IBDataSetInvoiceBanks", u"IBQueryOrdersForLU",
    u"IBQueryOrdersExtraForLU", u"IBQueryOrdersWithExtras", u"IBQueryInvoiceItemsSlaveforLU",
    u"IBDataSetScheduleForTranslators", u"IBDataSetScheduleForPersonnel", u"IBDataSetScheduleForAnniversaries",
};

} // namespace

// The view refers to a constant table that lives as long as the program, so callers may keep it,
// and pointers to its entries, without owning anything.
std::span<const DatasetDef> datasetDefs() { return datasets; }

// Searches the table from the top and compares names exactly, upper and lower case included. The
// result points into the table itself, so it stays valid for the whole run and must not be
// deleted.
const DatasetDef* findDatasetDef(QStringView name)
{
    for (const DatasetDef& s : datasets)
        if (s.name == name)
            return &s;
    // An unknown name is reported by a null pointer, which the caller has to test before using the
    // result.
    return nullptr;
}

// These lookups come on top of nothing else in this table: a field name that is absent here is
// simply not among the results, and no error is raised.
std::span<const LookupDef> queryLookups() { return onlyInQueries; }

std::span<const LookupDataset> lookupDatasets() { return lookupSources; }

// Goes from a table to the dataset that serves its lookups: TBL_CLIENTS gives IBDataSetClients.
// The answer comes from lookupSources, not from the dataset table, so TBL_INVOICE gives an empty
// view although IBDataSetInvoice reads it.
QStringView lookupDatasetOf(QStringView table)
{
    for (const LookupDataset& l : lookupSources)
        if (l.table == table)
            return l.dataset;
    return {};
}

// The order of the names is part of the result: going through them in another order could open a
// detail before its master.
std::span<const QStringView> startupOpenOrder() { return openOrder; }

// Splits the blank-separated lists used throughout the tables above. An empty view gives an empty
// list, which fieldNamesOf relies on to recognise an entry without a fieldOrder.
QStringList namesIn(QStringView blankSeparated)
{
    QStringList out;
    // Skipping empty parts makes doubled, leading and trailing blanks harmless: "A  B " gives A
    // and B. The blank is the one separator; a tab or a line break would stay inside a name.
    for (QStringView w : blankSeparated.split(u' ', Qt::SkipEmptyParts))
        out << w.toString();
    return out;
}

// Builds the field names of a dataset in display order. Names in fieldOrder keep their place, and
// "*" stands for the table's columns not named elsewhere in the list. With the order "B * A" and a
// table of columns A, B, C, the result is B, C, A.
QStringList fieldNamesOf(const DatasetDef& def, const TableDef& table)
{
    // An entry with labelled set to false, such as the invoice totals, gets an empty list,
    // whatever its fieldOrder or table holds.
    if (!def.labelled)
        return {};
    QStringList order = namesIn(def.fieldOrder);
    // An entry without a fieldOrder, such as IBDataSetNotaries, is treated as a lone "*" and so
    // lists every column in the table's own order.
    if (order.isEmpty())
        order << QStringLiteral("*");
    QStringList names;
    for (const QString& name : order) {
        // A name other than "*" is taken over without being looked up in the table's columns.
        // Lookup fields such as ORD_CLI_NAME_LU depend on this, but a misspelled name passes
        // through just the same.
        if (name != QLatin1String("*")) {
            names << name;
            continue;
        }
        // The test is against the whole order, not against the names gathered so far, so a column
        // named after the "*" is held back for its own place instead of appearing twice. A second
        // "*" would add the remaining columns again, so a list should have at most one.
        for (const ColumnDef& c : table.columns)
            if (!order.contains(c.name.toString()))
                names << c.name.toString();
    }
    return names;
}

} // namespace orvi::store
