// A writer of the settings file that never stops: the settings tests start it, stop it in the
// middle of a write and kill it. Each round writes its number first and last with a large value
// between them, so a file mixed from two rounds (or cut short) would show.
#include "settings/settings_file.h"

#include <QString>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    orvi::settings::SettingsFile settings(QString::fromLocal8Bit(argv[1]));
    const QString padding(256 * 1024, QLatin1Char('x'));
    for (qint64 round = 1;; ++round) {
        const QString number = QString::number(round);
        settings.setValues({{QStringLiteral("RoundFirst"), number},
                            {QStringLiteral("Padding"), padding},
                            {QStringLiteral("RoundLast"), number}});
    }
}
