#pragma once
// A money amount in Turkish words, as an invoice states its grand total: framed by "//" and
// followed by the currency symbols, no blanks between words (//binüçyüzyirmibeşTLelliKR// for
// 1325.50 in TL and KR).

#include <QChar>
#include <QString>

class QWidget;

namespace orvi::invoicing {

// What the words and the money display formats use.
struct MoneySettings {
    QChar decimalSeparator = QLatin1Char(',');
    QString currency;                                 // after the whole part
    QString smallCurrency = QStringLiteral("KR");     // after the hundredths
};

inline const QString noAmountWords = QStringLiteral("BİR DEĞER GİRİNİZ");
inline const QString tooLargeWords = QStringLiteral("RAKAM 99 TRİLYONDAN BÜYÜK!...");

// The word of a digit "0".."9" as units ("" for 0, "bir", "iki", ...), as tens ("" for 0, "on",
// "yirmi", ...) and as hundreds ("" for 0, "yüz" alone for 1, "ikiyüz", ...).
QString DigitWord(QChar digit);
QString TensWord(QChar digit);
QString HundredsWord(QChar digit);
// The thousands group (three digits): "" for 0, "bin" alone for 1, otherwise its words and "bin".
QString ThousandsWord(const QString& group);

// The words of the amount: "BİR DEĞER GİRİNİZ" for exactly 0; for 10^14 or more a warning owned
// by `owner` and "RAKAM 99 TRİLYONDAN BÜYÜK!..."; an amount that rounds to 0.00 gives "". The
// amount is rounded to hundredths, halves away from zero. A negative amount is written as its
// size after "eksi".
QString amountInWords(double amount, const MoneySettings& settings, QWidget* owner);

} // namespace orvi::invoicing
