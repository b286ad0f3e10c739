/*
 * Spells a money amount in Turkish by rounding it to cents, padding the whole part to fifteen
 * digits and reading these as five groups of three. The upper three groups take a scale name,
 * ThousandsWord handles the fourth, and the last stands bare before the currency; the two digits
 * of the hundredths follow. The digit words are empty for a zero, so the parts can be joined
 * without testing each digit.
 */
#include "invoicing/amount_in_words.h"

#include <cstdlib>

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
// Words go up to 99 trillion: 10^14 and more is too large.
constexpr std::int64_t tooLargeCents = 10'000'000'000'000'000;

int digitValue(QChar digit)
{
    // QChar::digitValue gives -1 for a character that is no digit; taking it as 0 keeps the index
    // inside the tables of ten.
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
    // Padding lets a short group such as "1" match "001", the one group that drops its "bir";
    // "101" still gives "yüzbirbin".
    const QString padded = group.rightJustified(3, QLatin1Char('0'));
    if (isZeroGroup(padded))
        return QString();
    if (padded == QLatin1String("001"))
        return thousand;
    return groupWords(padded) + thousand;
}

AmountWords amountInWords(Money amount, const MoneySettings& settings)
{
    if (amount.isZero())
        return {noAmountWords};
    const bool negative = amount.units() < 0;
    // Hundredths, halves away from zero.
    const std::int64_t units = amount.units();
    const std::int64_t truncated = units / 100;  // toward zero: its size always fits
    // The size of the remainder decides the rounding: 12350 units leave 123 and a rest of 50, so
    // 124 cents, while 12349 stay at 123. From here on the sign lives only in `negative`.
    const std::int64_t cents = (negative ? -truncated : truncated) + (std::llabs(units % 100) >= 50 ? 1 : 0);
    // Tested after rounding, so an amount just under 10^14 that rounds up to it is refused too.
    // Below the limit the whole part has at most fourteen digits and fits the padding.
    if (cents >= tooLargeCents)
        return {tooLargeWords, true};
    const std::int64_t whole = cents / 100;
    const auto fraction = static_cast<int>(cents % 100);
    const QString integer = QString::number(whole);
    const QString hundredths = QString::number(fraction).rightJustified(2, QLatin1Char('0'));
    const bool nothing = whole == 0 && fraction == 0;
    if (nothing)
        return {};

    QString result = QStringLiteral("//");
    if (negative)
        result += QStringLiteral("eksi");
    // 1325 becomes "000000000001325": three zero groups are skipped, "001" gives "bin" and "325"
    // gives "üçyüzyirmibeş".
    const QString digits = integer.rightJustified(15, QLatin1Char('0'));
    const QString groupNames[] = {QStringLiteral("trilyon"), QStringLiteral("milyar"), QStringLiteral("milyon")};
    // Unlike the thousands, a group of one keeps its "bir" here, as in "birmilyon".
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
    return {result + QStringLiteral("//")};
}

} // namespace orvi::invoicing
