// Amounts in Turkish words: the word tables, the groups, the marks and symbols, the limits.
#include "invoicing/amount_in_words.h"

#include <gtest/gtest.h>

namespace {

using orvi::Money;
using orvi::invoicing::amountInWords;
using orvi::invoicing::MoneySettings;

// The symbols follow the words of their part: 1325.50 ends its whole part with TL and its
// hundredths with KR.
const MoneySettings tl{QLatin1Char(','), QStringLiteral("TL"), QStringLiteral("KR")};

TEST(AmountInWords, GroupsDigitsAndSymbols)
{
    // Digits are read in groups of three: 21000005.07 is 21, 000, 005 and 07, so the empty
    // thousands group gives no word. A part that is zero drops out with its symbol, as in 0.50. A
    // lone thousand is "bin" without "bir", but 101000 keeps it. 0.005 rounds up to one hundredth;
    // 0.004 rounds to nothing yet is not zero, so its text is empty instead of the prompt that 0
    // gets.
    struct Case {
        double amount;
        const char* words;
    } const cases[] = {
        {0, "BİR DEĞER GİRİNİZ"},
        {0.50, "//elliKR//"},
        {0.07, "//yediKR//"},
        {1, "//birTL//"},
        {100, "//yüzTL//"},
        {1000, "//binTL//"},
        {1001, "//binbirTL//"},
        {1325.50, "//binüçyüzyirmibeşTLelliKR//"},
        {10000, "//onbinTL//"},
        {21000, "//yirmibirbinTL//"},
        {101000, "//yüzbirbinTL//"},
        {100000000, "//yüzmilyonTL//"},
        {1000100000, "//birmilyaryüzbinTL//"},
        {21000005.07, "//yirmibirmilyonbeşTLyediKR//"},
        {2000000000, "//ikimilyarTL//"},
        {1000000000000, "//birtrilyonTL//"},
        {10000000000000, "//ontrilyonTL//"},
        {20000000000000, "//yirmitrilyonTL//"},
        {12.30, "//onikiTLotuzKR//"},
        {12.03, "//onikiTLüçKR//"},
        {0.005, "//birKR//"},
        {0.004, ""},
        {99999999999999,
         "//doksandokuztrilyondokuzyüzdoksandokuzmilyardokuzyüzdoksandokuzmilyondokuzyüzdoksandokuzbindokuzyüzdoksan"
         "dokuzTL//"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const auto words = amountInWords(Money::fromDouble(c.amount), tl);
        EXPECT_EQ(words.text, QString::fromUtf8(c.words));
        EXPECT_FALSE(words.tooLarge);
    }
}

// 99 trillion and more has no words: the result says so and the caller warns with the text below
// (the invoice tests see the warning come up when a grand total is that large).
TEST(AmountInWords, TooLargeAmountsSaySo)
{
    // The first amount is one above the largest in the table before, the second shows that the
    // limit holds for the size whatever the sign, and 1e30 is more than Money can hold: it stays
    // at Money's limit and so is still too large.
    for (double amount : {100000000000000.0, -100000000000000.0, 1e30}) {
        SCOPED_TRACE(amount);
        const auto words = amountInWords(Money::fromDouble(amount), tl);
        EXPECT_EQ(words.text, QStringLiteral("RAKAM 99 TRİLYONDAN BÜYÜK!..."));
        EXPECT_TRUE(words.tooLarge);
    }
    EXPECT_EQ(orvi::invoicing::tooLargeWarning,
              QStringLiteral("Rakam 99 trilyondan büyük!..\r\nMalların KDVli bedellerinin toplamı\r\n99 Trilyondan "
                             "daha küçük olmalıdır!..."));
    // A minus sign becomes "eksi" inside the slashes, before the words of the amount without its
    // sign.
    EXPECT_EQ(amountInWords(Money::fromDouble(-1325.5), tl).text, QStringLiteral("//eksibinüçyüzyirmibeşTLelliKR//"));
}

TEST(AmountInWords, WordTables)
{
    using namespace orvi::invoicing;
    // Zero has no word, so zero digits vanish from a group.
    EXPECT_EQ(DigitWord(QLatin1Char('0')), QString());
    EXPECT_EQ(DigitWord(QLatin1Char('6')), QStringLiteral("altı"));
    EXPECT_EQ(TensWord(QLatin1Char('4')), QStringLiteral("kırk"));
    EXPECT_EQ(HundredsWord(QLatin1Char('1')), QStringLiteral("yüz"));
    EXPECT_EQ(HundredsWord(QLatin1Char('9')), QStringLiteral("dokuzyüz"));
    // Takes a whole group padded to three digits. Only the exact group 001 loses its "bir"; 021
    // keeps it, and 000 must not leave a stray "bin".
    EXPECT_EQ(ThousandsWord(QStringLiteral("001")), QStringLiteral("bin"));
    EXPECT_EQ(ThousandsWord(QStringLiteral("000")), QString());
    EXPECT_EQ(ThousandsWord(QStringLiteral("021")), QStringLiteral("yirmibirbin"));
}

} // namespace
