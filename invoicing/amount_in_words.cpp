#include "invoicing/amount_in_words.h"

#include "controls/dialogs.h"

#include <cmath>

namespace orvi::invoicing {
namespace {

const QString units[] = {QString(),
                         QStringLiteral("bir"),
                         QStringLiteral("iki"),
                         QStringLiteral("üç"),
                         QStringLiteral("dört"),
                         QStringLiteral("beş"),
                         QStringLiteral("altı"),
                         QStringLiteral("yedi"),
                         QStringLiteral("sekiz"),
                         QStringLiteral("dokuz")};
const QString tens[] = {QString(),
                        QStringLiteral("on"),
                        QStringLiteral("yirmi"),
                        QStringLiteral("otuz"),
                        QStringLiteral("kırk"),
                        QStringLiteral("elli"),
                        QStringLiteral("altmış"),
                        QStringLiteral("yetmiş"),
                        QStringLiteral("seksen"),
                        QStringLiteral("doksan")};
const QString hundred = QStringLiteral("yüz");
const QString thousand = QStringLiteral("bin");
const QString tooLargeWarning = QStringLiteral(
    "Rakam 99 trilyondan büyük!..\r\nMalların KDVli bedellerinin toplamı\r\n99 Trilyondan daha küçük olmalıdır!...");

int digitValue(QChar digit)
{
    const int v = digit.digitValue();
    return v < 0 ? 0 : v;
}

// The words of three digits: hundreds, tens, units.
QString groupWords(const QString& group)
{
    return HundredsWord(group[0]) + TensWord(group[1]) + DigitWord(group[2]);
}

bool isZeroGroup(const QString& group) { return group == QLatin1String("000"); }

} // namespace

QString DigitWord(QChar digit) { return units[digitValue(digit)]; }

QString TensWord(QChar digit) { return tens[digitValue(digit)]; }

QString HundredsWord(QChar digit)
{
    const int v = digitValue(digit);
    if (v == 0)
        return QString();
    return v == 1 ? hundred : units[v] + hundred;
}

QString ThousandsWord(const QString& group)
{
    const QString padded = group.rightJustified(3, QLatin1Char('0'));
    if (isZeroGroup(padded))
        return QString();
    if (padded == QLatin1String("001"))
        return thousand;
    return groupWords(padded) + thousand;
}

QString amountInWords(double amount, const MoneySettings& settings, QWidget* owner)
{
    if (amount == 0.0)
        return noAmountWords;
    const bool negative = amount < 0;
    // Hundredths, halves away from zero.
    const double cents = std::round(std::fabs(amount) * 100.0);
    if (cents >= 1e16) {
        warn(tooLargeWarning, MessageIcon::None, owner);
        return tooLargeWords;
    }
    const auto whole = static_cast<qint64>(cents / 100);
    const auto fraction = static_cast<int>(cents - double(whole) * 100);
    const QString integer = QString::number(whole);
    const QString hundredths = QString::number(fraction).rightJustified(2, QLatin1Char('0'));
    if (integer.size() > 14) {
        warn(tooLargeWarning, MessageIcon::None, owner);
        return tooLargeWords;
    }
    const bool nothing = whole == 0 && fraction == 0;
    if (nothing)
        return QString();

    QString result = QStringLiteral("//");
    if (negative)
        result += QStringLiteral("eksi");
    const QString digits = integer.rightJustified(15, QLatin1Char('0'));
    const QString groupNames[] = {QStringLiteral("trilyon"), QStringLiteral("milyar"), QStringLiteral("milyon")};
    for (int g = 0; g < 3; ++g) {
        const QString group = digits.mid(g * 3, 3);
        if (!isZeroGroup(group))
            result += groupWords(group) + groupNames[g];
    }
    result += ThousandsWord(digits.mid(9, 3));
    result += groupWords(digits.mid(12, 3));
    if (whole != 0)
        result += settings.currency;
    result += TensWord(hundredths[0]) + DigitWord(hundredths[1]);
    if (fraction != 0)
        result += settings.smallCurrency;
    return result + QStringLiteral("//");
}

} // namespace orvi::invoicing
