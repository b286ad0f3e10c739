#pragma once
// Two server accounts made for a test suite (names unique to the process) and removed at its end:
// an ordinary user with role KULLANICI, whose name is longer than the 20-character log columns,
// and an administrator user with role YONETICI. Roles are granted per database: the shared test
// database has them from the start, another database once grantRoles() ran on it.

#include "fb/connection.h"
#include "fb/statement.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <unistd.h>
#include <utility>

namespace orvi::test {

class RoleAccountsTest : public testing::Test {
protected:
    static inline const QString kullanici = QStringLiteral("KULLANICI");
    static inline const QString yonetici = QStringLiteral("YONETICI");
    static inline const QString password = QStringLiteral("Orvi-T3st");
    static inline QString ordinaryUser;
    static inline QString adminUser;

    static void SetUpTestSuite()
    {
        ordinaryUser = QStringLiteral("ORVI_T_%1_KULLANICI_HESABI").arg(getpid());  // longer than 20 characters
        adminUser = QStringLiteral("ORVI_T_%1_Y").arg(getpid());
        auto admin = sharedDatabase().connectAsSysdba();
        for (const QString& name : {ordinaryUser, adminUser})
            fb::executeSql(*admin, QStringLiteral("create user %1 password %2")
                                       .arg(fb::quoteIdentifier(name), fb::quoteLiteral(password)));
        admin->close();
        grantRoles(sharedDatabase());
    }

    static void TearDownTestSuite()
    {
        auto admin = sharedDatabase().connectAsSysdba();
        for (const QString& name : {ordinaryUser, adminUser})
            fb::executeSql(*admin, QStringLiteral("drop user %1").arg(fb::quoteIdentifier(name)));
        admin->close();
    }

    static void grantRoles(const TestDatabase& db)
    {
        auto admin = db.connectAsSysdba();
        for (const auto& [name, role] : {std::pair(ordinaryUser, kullanici), std::pair(adminUser, yonetici)})
            fb::executeSql(*admin, QStringLiteral("grant %1 to %2").arg(role, fb::quoteIdentifier(name)));
        admin->close();
    }

    static std::unique_ptr<fb::Connection> connectAs(const QString& user, const QString& role,
                                                     const TestDatabase& db = sharedDatabase())
    {
        return db.connect(user, password, role);
    }
};

} // namespace orvi::test
