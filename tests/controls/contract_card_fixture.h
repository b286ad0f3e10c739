#pragma once
// A tender card built the way the main window builds its cards: a grid, data-aware fields named
// after their columns, a client lookup and the navigator, over the data module's real datasets
// on a fresh test database. The card is made before the datasets open, as in the program.

#include "common/error.h"
#include "common/unhandled_errors.h"
#include "controls/db_check_box.h"
#include "controls/db_date_edit.h"
#include "controls/db_edit.h"
#include "controls/db_grid.h"
#include "controls/db_lookup_combo_box.h"
#include "controls/db_memo.h"
#include "controls/db_navigator.h"
#include "controls/db_number_edit.h"
#include "fb/statement.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QLocale>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace orvi::test {

struct SeededContract {
    qint64 id;
    qint64 client;
    const char* name;
    QDate bidDate;
    QTime bidTime;   // null: none
    double price;
    QVariant awarded;
    const char* notes;   // nullptr: none
};

// In the order the dataset reads them.
inline const std::vector<SeededContract>& seededContracts()
{
    static const std::vector<SeededContract> rows{
        {10, 1, "Okul Kitapları", QDate(2021, 2, 28), QTime(9, 30), 1250.5, 1, "İlk satırın notu"},
        {11, 2, "Belediye İhalesi", QDate(2021, 3, 15), QTime(), 800, 0, nullptr},
        {12, 3, "Çeviri Projesi", QDate(2020, 12, 1), QTime(14, 5), 0.5, QVariant(), "Üçüncü"},
    };
    return rows;
}

struct SeededClient {
    qint64 id;
    const char* shortName;
    const char* name;
};

inline const std::vector<SeededClient>& seededClients()
{
    static const std::vector<SeededClient> rows{
        {1, "ACME", "Acme Ltd."},
        {2, "Beta", "Beta Çeviri AŞ"},
        {3, "Gama", "Gama Dil Hizmetleri"},
    };
    return rows;
}

class ContractCardTest : public testing::Test {
protected:
    void SetUp() override
    {
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        setUnhandledErrorReporter([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors << errorClassName(e) + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
        });
        seed();
        connectDataModule(dm);
        buildCard();
        clients().open();
        contracts().open();
        card.show();
        card.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    }

    void TearDown() override
    {
        setUnhandledErrorReporter({});
        QLocale::setDefault(previousLocale);
    }

    static void seed()
    {
        emptyAllTables();
        auto c = sharedDatabase().connectAsSysdba();
        for (const SeededClient& client : seededClients())
            fb::executeSql(*c,
                           QStringLiteral("insert into \"TBL_CLIENTS\" (\"CLIENT_ID\", \"CLI_SH_NM\", \"CLI_NAME\", "
                                          "\"CLI_ADDR\", \"CLI_TAX_OFF\", \"CLI_TAX_ID\", \"CLI_PHONE_1\") "
                                          "values (:ID, :SH, :NM, 'Adres', 'Beyoğlu', '123', '555')"),
                           {{QStringLiteral("ID"), client.id},
                            {QStringLiteral("SH"), QString::fromUtf8(client.shortName)},
                            {QStringLiteral("NM"), QString::fromUtf8(client.name)}});
        for (const SeededContract& row : seededContracts())
            fb::executeSql(*c,
                           QStringLiteral("insert into \"TBL_CONTRACTS\" (\"CONTRACT_ID\", \"CONT_CLI_ID_FR\", "
                                          "\"CONT_SH_NAME\", \"CONT_BID_DATE\", \"CONT_BID_TIME\", \"CONT_PRICE_QUO\", "
                                          "\"CONT_AWARDED\", \"CONT_NOTES\") values (:ID, :CLI, :NM, :BD, :BT, :PR, :AW, :NT)"),
                           {{QStringLiteral("ID"), row.id},
                            {QStringLiteral("CLI"), row.client},
                            {QStringLiteral("NM"), QString::fromUtf8(row.name)},
                            {QStringLiteral("BD"), row.bidDate},
                            {QStringLiteral("BT"), row.bidTime.isValid() ? QVariant(row.bidTime) : QVariant()},
                            {QStringLiteral("PR"), row.price},
                            {QStringLiteral("AW"), row.awarded},
                            {QStringLiteral("NT"), row.notes ? QVariant(QString::fromUtf8(row.notes)) : QVariant()}});
        // Agreements for translators: a list without insert, update or delete statements.
        fb::executeSql(*c, QStringLiteral("insert into \"TBL_AGREEMENT\" (\"AGREEMENT_ID\", \"AGREEMENT_SH_NM\", "
                                          "\"AGREEMENT_FOR_TRANSLATOR\") values (1, 'Tercüman', 1)"));
        c->close();
    }

    template <class T>
    T* add(QFormLayout& form, T* control, const char* name)
    {
        control->setObjectName(QString::fromLatin1(name));
        form.addRow(QString::fromLatin1(name), control);
        return control;
    }

    void buildCard()
    {
        using namespace orvi::controls;
        card.setObjectName(QStringLiteral("frmContractCard"));
        auto* form = new QFormLayout(&card);
        data::DataSource* source = &dm.dataSource(u"DSContracts");
        add(*form, new DBNavigator(source), "DBNavigatorMain");
        add(*form, new DBGrid(source), "DBGridContracts");
        // The identifier is shown for display only.
        add(*form, new DBEdit(source, QStringLiteral("CONTRACT_ID")), "DBEditCONTRACT_ID")->setEnabled(false);
        add(*form,
            new DBLookupComboBox(source, QStringLiteral("CONT_CLI_ID_FR"),
                                 {&dm.dataSource(u"DSClients"), QStringLiteral("CLIENT_ID"), {QStringLiteral("CLI_NAME")}}),
            "DBLkpCmbBxContractClientName");
        add(*form, new DBEdit(source, QStringLiteral("CONT_SH_NAME")), "DBEditCONT_SH_NAME");
        add(*form, new DBDateEdit(source, QStringLiteral("CONT_BID_DATE")), "DBEditCONT_BID_DATE");
        add(*form, new DBDateEdit(source, QStringLiteral("CONT_BID_TIME")), "DBEditCONT_BID_TIME");
        add(*form, new DBNumberEdit(source, QStringLiteral("CONT_PRICE_QUO")), "DBEditCONT_PRICE_QUO");
        add(*form, new DBCheckBox(source, QStringLiteral("CONT_AWARDED"), QStringLiteral("İhaleyi Kazandın mı?")),
            "DBCheckBoxCONT_AWARDED");
        add(*form, new DBMemo(source, QStringLiteral("CONT_NOTES")), "DBMemoCONT_NOTES");
    }

    // A control a test adds to the card, laid out and shown as the card's own.
    template <class T>
    T* addToCard(T* control)
    {
        card.layout()->addWidget(control);
        control->show();
        QCoreApplication::processEvents();
        return control;
    }

    data::Dataset& contracts() { return dm.dataset(u"IBDataSetContracts"); }
    data::Dataset& clients() { return dm.dataset(u"IBDataSetClients"); }

    template <class T>
    T* find(const char* name)
    {
        auto* found = card.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    controls::DBEdit* edit(const char* name) { return find<controls::DBEdit>(name); }
    QToolButton* navButton(const char* name) { return find<QToolButton>(name); }

    // Gives the control the focus as a click would.
    static void focus(QWidget* w)
    {
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    // Types text character by character, as a keyboard does (Turkish letters included).
    static void type(QWidget* w, const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Replaces the whole text of an edit by typing, as a user who selected it all.
    static void retype(QWidget* w, const QString& text)
    {
        focus(w);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Backspace);
        type(w, text);
    }

    // Leaves the control with Tab; the queued refocus after a failed write runs too.
    static void leave(QWidget* w)
    {
        QTest::keyClick(w, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    static qint64 countContracts()
    {
        auto c = sharedDatabase().connectAsSysdba();
        fb::Statement s(*c, QStringLiteral("select count(*) from \"TBL_CONTRACTS\""));
        s.execute();
        s.next();
        return s.value(0).toLongLong();
    }

    static QVariant storedValue(qint64 contractId, const QString& column)
    {
        auto c = sharedDatabase().connectAsSysdba();
        fb::Statement s(*c, QStringLiteral("select %1 from \"TBL_CONTRACTS\" where \"CONTRACT_ID\" = :ID")
                                .arg(fb::quoteIdentifier(column)));
        s.setParam(QStringLiteral("ID"), contractId);
        s.execute();
        return s.next() ? s.value(0) : QVariant(QStringLiteral("<no row>"));
    }

    QLocale previousLocale;
    QStringList errors;   // what reached the application-wide handler: "<class>: <message>"
    ScriptedDialogs dialogs;
    // Without the generic events: the controls are tested on their own, and the defaults of a new
    // contract (today's bid date and time) would fill the fields the tests leave empty.
    store::TORVI_DM dm{orvi::test::dialogQuestions(), {.genericEvents = false}};
    QWidget card;
};

inline const QString dikkat = QStringLiteral("Dikkat");

} // namespace orvi::test
