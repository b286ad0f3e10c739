#pragma once
// A money amount in Turkish words, as an invoice states its grand total: framed by "//" and
// followed by the currency symbols, no blanks between words (//binüçyüzyirmibeşTLelliKR// for
// 1325.50 in TL and KR).

#include "common/money.h"

#include <QChar>
#include <QString>

namespace orvi::invoicing {

// What the words and the money display formats use.
struct MoneySettings {
    QChar decimalSeparator = QLatin1Char(',');
    QString currency;                                 // after the whole part
    QString smallCurrency = QStringLiteral("KR");     // after the hundredths
};

inline const QString noAmountWords = QStringLiteral("BİR DEĞER GİRİNİZ");
inline const QString tooLargeWords = QStringLiteral("RAKAM 99 TRİLYONDAN BÜYÜK!...");
// What the caller tells the user when the amount is too large for words.
inline const QString tooLargeWarning = QStringLiteral(
    "Rakam 99 trilyondan büyük!..\r\nMalların KDVli bedellerinin toplamı\r\n99 Trilyondan daha küçük olmalıdır!...");

// The word of a digit "0".."9" as units ("" for 0, "bir", "iki", ...), as tens ("" for 0, "on",
// "yirmi", ...) and as hundreds ("" for 0, "yüz" alone for 1, "ikiyüz", ...).
QString DigitWord(QChar digit);
QString TensWord(QChar digit);
QString HundredsWord(QChar digit);
// The thousands group (three digits): "" for 0, "bin" alone for 1, otherwise its words and "bin".
QString ThousandsWord(const QString& group);

struct AmountWords {
    QString text;
    bool tooLarge = false;   // the caller warns with tooLargeWarning
};

// The words of the amount: "BİR DEĞER GİRİNİZ" for exactly 0; for 10^14 or more "RAKAM 99
// TRİLYONDAN BÜYÜK!..." marked too large; an amount that rounds to 0.00 gives "". The amount is
// rounded to hundredths, halves away from zero. A negative amount is written as its size after
// "eksi".
AmountWords amountInWords(Money amount, const MoneySettings& settings);

} // namespace orvi::invoicing
