// Faults between workstations and the server, on the real server through the tests' TCP relay
// (cut, black hole, restore), with the data module as the program uses it and the exception
// handler that tells the user: for each fault, what the user is told and what the database
// holds afterwards. Then two workstations on one database: another workstation's change, its
// delete and its lock, each told in Turkish, the record read again and the user's post going
// through on the next try.
#include "data/dataset_errors.h"
#include "fb/call_watchdog.h"
#include "fb/error_kind.h"
#include "fb/statement.h"
#include "tests/shell/workstation_fixture.h"
#include "tests/support/qt_printing.h"

namespace {

using orvi::MessageAnswer;
using orvi::data::Dataset;
using orvi::data::DatasetState;
using orvi::store::TORVI_DM;
using orvi::test::HangGuard;
using orvi::test::TcpRelay;
namespace texts = orvi::shell::serverErrorTexts;

const QString dikkat = QStringLiteral("Dikkat");
const QString name = QStringLiteral("LNG_PR_NAME");
const QString notes = QStringLiteral("LNG_PR_NOTES");
const QString networkText = QStringLiteral(
    "Ya firebird veritabanı sunucusunun olduğu bilgisayar kapalı\r\nYa da ağınızda/ayarlarınızda bir sorun var.\r\n"
    "Lütfen sunucunun olduğu bilgisayarın açık olduğundan,\r\nağınızda bir sorun olmadığından veya\r\n"
    "ayarlarınızın doğru yapılmış olduğundan emin olunuz!...");

QStringList rows(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// What the database holds, read on a connection of the test's own.
struct Stored {
    static QStringList pairs()
    {
        auto c = orvi::test::sharedDatabase().connectAsSysdba();
        fb::Statement s(*c, QStringLiteral("select LNG_PR_NAME, coalesce(LNG_PR_NOTES, '') from TBL_LANGUAGE_PAIRS "
                                           "order by LANGUAGE_PAIR_ID"));
        s.execute();
        QStringList rows;
        while (s.next())
            rows << s.value(0).toString() + QLatin1Char('/') + s.value(1).toString();
        return rows;
    }
};

class WorkstationFaults : public orvi::test::WorkstationFixture {
protected:
    void SetUp() override
    {
        WorkstationFixture::SetUp();
        orvi::test::emptyAllTables();
        auto c = orvi::test::sharedDatabase().connectAsSysdba();
        for (int i = 1; i <= 4; ++i)
            fb::executeSql(*c, QStringLiteral("insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) "
                                              "values (%1, 'P%1')").arg(i));
        for (int i = 1; i <= 3; ++i) {
            fb::executeSql(*c, QStringLiteral("insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, "
                                              "CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) values (%1, 'M%1', 'Müşteri %1', "
                                              "'Adres', 'VD', '%1', '0')").arg(i));
            for (int k = 1; k <= i; ++k)
                fb::executeSql(*c, QStringLiteral("insert into TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, "
                                                  "CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) values (%1%2, %1, 'K%1-%2')")
                                       .arg(i).arg(k));
        }
        for (const char* g : {"GEN_TBL_LANGUAGE_PAIRS_ID", "GEN_TBL_CLIENTS_ID", "GEN_TBL_CLIENT_CONTACTS_ID"})
            fb::executeSql(*c, QStringLiteral("set generator %1 to 1000").arg(QLatin1String(g)));
        c->close();
    }

    Dataset& pairs(TORVI_DM& w) { return w.dataset(u"IBDataSetLanguagePairs"); }

    void editPair(TORVI_DM& w, const QString& pair, const QString& field, const QString& value)
    {
        ASSERT_TRUE(pairs(w).locate(name, pair));
        pairs(w).edit();
        pairs(w).setValue(field, value);
    }

};

// ---- the link ---------------------------------------------------------------------------------

// A post on a link that went silent: given up after the probe delay and the connect time-out
// instead of hanging; nothing half-written; the user is asked to reconnect, and the typed change
// goes through on the next post.
TEST_F(WorkstationFaults, BlackHoleDuringAPostIsGivenUpAndTheEditSurvivesTheReconnection)
{
    connectThroughRelay(dm);
    editPair(dm, QStringLiteral("P2"), name, QStringLiteral("TR-FR"));
    relay.setMode(TcpRelay::Mode::BlackHole);
    std::exception_ptr lost;
    {
        HangGuard guard(relay);
        lost = errorOf([&] { pairs(dm).post(); });
    }
    EXPECT_TRUE(isLostConnection(lost));
    EXPECT_EQ(pairs(dm).state(), DatasetState::Edit);
    EXPECT_EQ(pairs(dm).value(name).toString(), QStringLiteral("TR-FR"));
    EXPECT_EQ(Stored::pairs(), rows({"P1/", "P2/", "P3/", "P4/"}));

    relay.setMode(TcpRelay::Mode::Forward);
    dialogs.message(dikkat, texts::connectionLost(messageOf(lost)), MessageAnswer::Yes);
    handler.ApplicationEventsORVIException(lost);
    EXPECT_TRUE(dialogs.finished());
    ASSERT_EQ(pairs(dm).state(), DatasetState::Edit) << "the typed change is back";
    EXPECT_EQ(pairs(dm).value(name).toString(), QStringLiteral("TR-FR"));
    pairs(dm).post();
    EXPECT_EQ(Stored::pairs(), rows({"P1/", "TR-FR/", "P3/", "P4/"}));
}

// A connect to a server that does not answer gives up within the connect time-out (not the
// client library's 180 s) and takes the program's "cannot connect" path.
TEST_F(WorkstationFaults, BlackHoleAtConnectGivesUpWithinTheConnectTimeout)
{
    relay.setMode(TcpRelay::Mode::BlackHole);
    fb::Connection c;
    c.setDatabaseName(relay.connectionString(orvi::test::sharedDatabase().path()));
    c.setCredentials(orvi::test::sysdbaCredentials());
    std::exception_ptr refused;
    {
        HangGuard guard(relay);
        refused = errorOf([&] { c.open(); });
    }
    EXPECT_FALSE(c.isConnected());
    dialogs.message(dikkat, networkText);
    handler.ApplicationEventsORVIException(refused);
    EXPECT_EQ(hooks.called, QStringList{QStringLiteral("AC_ConnectionWizard")});
    EXPECT_TRUE(dialogs.finished());
}

// The link cut while the workstation idles: the next post fails at once. "No" leaves the typed
// row with the user; a later attempt asks again, and a reconnection that cannot reach the server
// says so and may be tried again; once the link is back, the row is posted once.
TEST_F(WorkstationFaults, CutWhileIdleThenPostAsksUntilTheLinkIsBack)
{
    connectThroughRelay(dm);
    pairs(dm).insert();
    pairs(dm).setValue(name, QStringLiteral("Yeni"));
    relay.setMode(TcpRelay::Mode::Cut);

    const std::exception_ptr lost = errorOf([&] { pairs(dm).post(); });
    dialogs.message(dikkat, texts::connectionLost(messageOf(lost)), MessageAnswer::No);
    handler.ApplicationEventsORVIException(lost);
    EXPECT_EQ(pairs(dm).state(), DatasetState::Insert);
    EXPECT_EQ(pairs(dm).value(name).toString(), QStringLiteral("Yeni"));

    // Still cut: asked again; the reconnection fails, which is told; the user stops trying.
    const std::exception_ptr again = errorOf([&] { pairs(dm).post(); });
    EXPECT_EQ(messageOf(again), messageOf(lost)) << "a lost connection fails at once, the same way";
    dialogs.message(dikkat, texts::connectionLost(messageOf(again)), MessageAnswer::Yes)
        .message(dikkat, texts::reconnectFailed(connectRefusal()), MessageAnswer::No);
    handler.ApplicationEventsORVIException(again);
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(pairs(dm).state(), DatasetState::Insert);
    EXPECT_EQ(pairs(dm).value(name).toString(), QStringLiteral("Yeni"));

    relay.setMode(TcpRelay::Mode::Forward);
    const std::exception_ptr third = errorOf([&] { pairs(dm).post(); });
    dialogs.message(dikkat, texts::connectionLost(messageOf(third)), MessageAnswer::Yes);
    handler.ApplicationEventsORVIException(third);
    ASSERT_EQ(pairs(dm).state(), DatasetState::Insert);
    pairs(dm).post();
    EXPECT_EQ(Stored::pairs(), rows({"P1/", "P2/", "P3/", "P4/", "Yeni/"}));
}

// The link back after a cut: one question, and the workstation is where it was — each list on
// its row, the detail on its master's row, the half-typed new row given back, and the
// connections logged in as before (same account, same role).
TEST_F(WorkstationFaults, ReconnectingPutsEveryListBackOnItsRowWithTheUnpostedRow)
{
    const fb::Credentials who{.user = QStringLiteral("SYSDBA"), .password = orvi::test::sysdbaPassword(),
                              .role = QStringLiteral("KULLANICI")};
    connectThroughRelay(dm, who);
    Dataset& clients = dm.dataset(u"IBDataSetClients");
    Dataset& contacts = dm.dataset(u"IBDataSetClient_PersonSlave");
    ASSERT_TRUE(clients.locate(QStringLiteral("CLIENT_ID"), 3));
    ASSERT_TRUE(contacts.locate(QStringLiteral("CLI_CNT_PRSN_NM"), QStringLiteral("K3-2")));
    ASSERT_TRUE(pairs(dm).locate(name, QStringLiteral("P3")));
    pairs(dm).insert();
    pairs(dm).setValue(name, QStringLiteral("Yarım"));
    pairs(dm).setValue(notes, QStringLiteral("kaydedilmedi"));

    relay.setMode(TcpRelay::Mode::Cut);
    // The first call after the cut finds the connection gone; then the link comes back.
    const std::exception_ptr lost = errorOf([&] { clients.reopen(); });
    ASSERT_TRUE(isLostConnection(lost));
    relay.setMode(TcpRelay::Mode::Forward);
    // What the fields see meanwhile: never a closed dataset (a field would be disabled and the
    // keyboard focus would move on, entering the next field).
    QStringList statesSeen;
    for (Dataset* d : {&clients, &contacts, &pairs(dm)})
        QObject::connect(d, &Dataset::stateChanged, d, [d, &statesSeen] {
            statesSeen << d->name() + QLatin1Char(':') + QString::number(int(d->state()));
        });
    dialogs.message(dikkat, texts::connectionLost(messageOf(lost)), MessageAnswer::Yes);
    handler.ApplicationEventsORVIException(lost);
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(statesSeen.filter(QStringLiteral(":0")), QStringList()) << statesSeen.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(statesSeen.isEmpty()) << "the views hear of the new reading";

    EXPECT_EQ(clients.value(QStringLiteral("CLIENT_ID")).toInt(), 3);
    EXPECT_EQ(contacts.value(QStringLiteral("CLI_CNT_PRSN_NM")).toString(), QStringLiteral("K3-2"));
    EXPECT_EQ(contacts.recordCount(), 3) << "the detail follows its master's row";
    ASSERT_EQ(pairs(dm).state(), DatasetState::Insert);
    EXPECT_EQ(pairs(dm).value(name).toString(), QStringLiteral("Yarım"));
    EXPECT_EQ(pairs(dm).value(notes).toString(), QStringLiteral("kaydedilmedi"));
    for (fb::Connection* c : {&dm.IBDBORVI(), &dm.IBDBUSERS()}) {
        fb::Statement s(*c, QStringLiteral("select current_user, current_role from rdb$database"));
        s.execute();
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.value(0).toString().trimmed(), QStringLiteral("SYSDBA"));
        EXPECT_EQ(s.value(1).toString().trimmed(), QStringLiteral("KULLANICI"));
    }
    pairs(dm).post();
    EXPECT_EQ(Stored::pairs(), rows({"P1/", "P2/", "P3/", "P4/", "Yarım/kaydedilmedi"}));
}

// The server ends every attachment (as a restart or a shut-down does; the tests do not restart
// the shared server, so the server's own shutdown of the attachments stands in for it): the
// next call is a lost connection with the server's shutdown code, and reconnecting mends it.
TEST_F(WorkstationFaults, AttachmentsEndedByTheServerAreALostConnectionToo)
{
    connectThroughRelay(dm);
    editPair(dm, QStringLiteral("P1"), notes, QStringLiteral("sunucu"));
    {
        auto admin = orvi::test::sharedDatabase().connectAsSysdba();
        fb::executeSql(*admin, QStringLiteral("delete from mon$attachments where mon$attachment_id <> current_connection"));
        admin->close();
    }
    const std::exception_ptr lost = errorOf([&] { pairs(dm).post(); });
    ASSERT_TRUE(isLostConnection(lost)) << messageOf(lost).toStdString();
    dialogs.message(dikkat, texts::connectionLost(messageOf(lost)), MessageAnswer::Yes);
    handler.ApplicationEventsORVIException(lost);
    ASSERT_EQ(pairs(dm).state(), DatasetState::Edit);
    pairs(dm).post();
    EXPECT_EQ(Stored::pairs(), rows({"P1/sunucu", "P2/", "P3/", "P4/"}));
}

// A slow link (+50 ms for every chunk, each way) is slow, not dead: everything goes through and
// the watchdog gives nothing up, though its checks run while calls take longer than its delay.
TEST_F(WorkstationFaults, ASlowLinkIsSlowNotLost)
{
    relay.setDelay(std::chrono::milliseconds(50));
    const int abortsBefore = fb::callWatchdogCounts().aborts;
    {
        HangGuard guard(relay);
        connectThroughRelay(dm);
        editPair(dm, QStringLiteral("P3"), notes, QStringLiteral("yavaş"));
        pairs(dm).post();
    }
    EXPECT_EQ(fb::callWatchdogCounts().aborts, abortsBefore);
    EXPECT_FALSE(dm.IBDBORVI().isLost());
    EXPECT_EQ(Stored::pairs(), rows({"P1/", "P2/", "P3/yavaş", "P4/"}));
}

// ---- two workstations ------------------------------------------------------------------------

// B edits a record that A changed and posted meanwhile: B is told which fields A changed, sees
// the record as it now stands with B's own typed value over it, and B's next post keeps both
// changes. It happens again later without a restart: B's snapshot moves each time.
TEST_F(WorkstationFaults, AChangeFromAnotherWorkstationIsShownAndBothChangesAreKept)
{
    TORVI_DM a{orvi::test::dialogQuestions()};
    orvi::test::openDataModule(a);
    orvi::test::openDataModule(dm);  // B

    editPair(dm, QStringLiteral("P2"), name, QStringLiteral("TR-DE"));
    editPair(a, QStringLiteral("P2"), notes, QStringLiteral("A'nın notu"));
    pairs(a).post();

    const std::exception_ptr conflict = errorOf([&] { pairs(dm).post(); });
    const QString detail = [&] {
        try {
            std::rethrow_exception(conflict);
        } catch (const orvi::data::RecordChangedElsewhere& e) {
            return e.serverText();
        } catch (...) {
            ADD_FAILURE() << "not a change elsewhere: " << messageOf(conflict).toStdString();
            return QString();
        }
    }();
    EXPECT_TRUE(detail.contains(QStringLiteral("update conflicts with concurrent update"))) << detail.toStdString();
    dialogs.message(dikkat,
                    QStringLiteral("Bu kayıt, siz düzenlerken başka bir iş istasyonunda değiştirildi.\r\n"
                                   "Kaydın şimdiki hâli okundu; sizin girdiğiniz değerler alanlarda duruyor. "
                                   "Değişiklikleri gözden geçirip yeniden kaydedebilir ya da vazgeçebilirsiniz.\r\n\r\n"
                                   "Değişen alanlar:\r\n"
                                   "- Dil Çifti Notları: (boş) iken \"A'nın notu\" oldu\r\n\r\n"
                                   "Sunucunun iletisi: ") +
                        detail.trimmed().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    handler.ApplicationEventsORVIException(conflict);
    EXPECT_TRUE(dialogs.finished());
    ASSERT_EQ(pairs(dm).state(), DatasetState::Edit);
    EXPECT_EQ(pairs(dm).value(name).toString(), QStringLiteral("TR-DE"));
    EXPECT_EQ(pairs(dm).value(notes).toString(), QStringLiteral("A'nın notu"));
    pairs(dm).post();
    EXPECT_EQ(Stored::pairs(), rows({"P1/", "TR-DE/A'nın notu", "P3/", "P4/"}));

    // Now A meets B's change the same way, and later B meets A's again: neither is stuck on an
    // old snapshot, each next post goes through.
    ASSERT_TRUE(pairs(a).locate(QStringLiteral("LANGUAGE_PAIR_ID"), 2));
    pairs(a).edit();
    pairs(a).setValue(name, QStringLiteral("TR-NL"));
    EXPECT_THROW(pairs(a).post(), orvi::data::RecordChangedElsewhere);
    EXPECT_EQ(pairs(a).value(notes).toString(), QStringLiteral("A'nın notu"));
    pairs(a).post();
    editPair(dm, QStringLiteral("TR-DE"), notes, QStringLiteral("B'nin notu"));
    EXPECT_THROW(pairs(dm).post(), orvi::data::RecordChangedElsewhere);
    EXPECT_EQ(pairs(dm).value(name).toString(), QStringLiteral("TR-NL"));
    pairs(dm).post();
    EXPECT_EQ(Stored::pairs(), rows({"P1/", "TR-NL/B'nin notu", "P3/", "P4/"}));
}

// A deletes the record B is editing: B is told, and B's typed values wait as a new record.
TEST_F(WorkstationFaults, ARecordDeletedElsewhereIsOfferedBackAsANewRecord)
{
    TORVI_DM a{orvi::test::dialogQuestions()};
    orvi::test::openDataModule(a);
    orvi::test::openDataModule(dm);
    editPair(dm, QStringLiteral("P4"), notes, QStringLiteral("B'nin"));
    ASSERT_TRUE(pairs(a).locate(name, QStringLiteral("P4")));
    pairs(a).remove();

    const std::exception_ptr deleted = errorOf([&] { pairs(dm).post(); });
    dialogs.message(dikkat, orvi::shell::recordConflictText(
                                orvi::data::RecordDeletedElsewhere(QString(), [&] {
                                    try {
                                        std::rethrow_exception(deleted);
                                    } catch (const orvi::data::RecordDeletedElsewhere& e) {
                                        return e.serverText();
                                    } catch (...) {
                                        ADD_FAILURE() << messageOf(deleted).toStdString();
                                        return QString();
                                    }
                                }())));
    handler.ApplicationEventsORVIException(deleted);
    ASSERT_EQ(pairs(dm).state(), DatasetState::Insert);
    EXPECT_EQ(pairs(dm).value(name).toString(), QStringLiteral("P4"));
    EXPECT_EQ(pairs(dm).value(notes).toString(), QStringLiteral("B'nin"));
    pairs(dm).post();
    EXPECT_EQ(Stored::pairs(), rows({"P1/", "P2/", "P3/", "P4/B'nin"}));
}

// Another workstation holds the record and does not let go: B is told within the lock
// time-out, keeps its typed value, and posts once the other has finished.
TEST_F(WorkstationFaults, AHeldLockIsToldWithinTheLockTimeoutAndTheRetrySucceeds)
{
    orvi::test::openDataModule(dm);
    auto holder = orvi::test::sharedDatabase().connectAsSysdba();
    fb::executeSql(*holder, QStringLiteral("update TBL_LANGUAGE_PAIRS set LNG_PR_NOTES = 'tutuyor' where LANGUAGE_PAIR_ID = 1"));
    editPair(dm, QStringLiteral("P1"), name, QStringLiteral("TR-IT"));

    TcpRelay unused;  // a hang guard needs a relay to cut; B's connection is direct, so it only watches
    std::exception_ptr locked;
    {
        HangGuard guard(unused);
        locked = errorOf([&] { pairs(dm).post(); });
    }
    try {
        std::rethrow_exception(locked);
    } catch (const orvi::data::RecordLockedElsewhere& e) {
        dialogs.message(dikkat, texts::lockTimeout(e.serverText()));
    } catch (...) {
        FAIL() << "not a held lock: " << messageOf(locked).toStdString();
    }
    EXPECT_TRUE(texts::lockTimeout(QString()).startsWith(
        QStringLiteral("Bu kaydı şu anda başka bir iş istasyonu değiştiriyor.\r\n")));
    handler.ApplicationEventsORVIException(locked);
    EXPECT_EQ(pairs(dm).state(), DatasetState::Edit);
    EXPECT_EQ(pairs(dm).value(name).toString(), QStringLiteral("TR-IT"));

    holder->transaction().rollback();  // the other workstation lets go without a change
    pairs(dm).post();
    EXPECT_EQ(Stored::pairs(), rows({"TR-IT/", "P2/", "P3/", "P4/"}));
}

// The server's other common refusals read as a Turkish sentence, the server's text as detail.
TEST_F(WorkstationFaults, AValueTooLongForItsColumnIsToldInTurkish)
{
    orvi::test::openDataModule(dm);
    editPair(dm, QStringLiteral("P1"), name, QStringLiteral("Çok uzun bir dil çifti adı"));
    asTheWindowDoes([&] {
        try {
            pairs(dm).post();
        } catch (const fb::EIBInterBaseError& e) {
            dialogs.message(dikkat, texts::valueTooLong(e.message()));
            throw;
        }
    });
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(pairs(dm).state(), DatasetState::Edit);
    EXPECT_EQ(Stored::pairs(), rows({"P1/", "P2/", "P3/", "P4/"}));
}

} // namespace
