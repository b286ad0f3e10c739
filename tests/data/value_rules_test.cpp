/*
 * Checks the rules that compare, convert and screen field values, calling each rule directly with
 * fixed inputs and needing no database. Folding and matching decide whether two values count as
 * equal, conversion turns typed text into a value of the field's type or throws, and the last test
 * lists characters that cannot be stored. Literals with Turkish letters go through UTF-8 decoding
 * first, so the rules work on whole characters and not on bytes.
 */
#include "common/app_errors.h"
#include "data/value_rules.h"
#include "tests/support/qt_printing.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <gtest/gtest.h>

namespace {

using namespace orvi::data;

TEST(TurkishFold, FoldsDottedAndDotlessLettersApart)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"IŞIK", "ışık", true},
        {"İSTANBUL", "istanbul", true},
        {"ISTANBUL", "istanbul", false},  // I is the capital of ı, not of i
        {"ÇAĞRI", "çağrı", true},
        {"Ödeme", "ÖDEME", true},
    };
    // The two folds are compared with each other, not with a fixed text, so the test does not pin
    // down which case the fold produces.
    for (const Case& c : cases)
        EXPECT_EQ(turkishFold(QString::fromUtf8(c.a)) == turkishFold(QString::fromUtf8(c.b)), c.same)
            << c.a << " / " << c.b;
}

TEST(ValueMatches, NumbersDatesTextsAndPrefixes)
{
    // The two sides hold different integer types, so the match has to go by value and not by the
    // type of the variant.
    EXPECT_TRUE(valueMatches(QVariant(qint64(5)), QVariant(5), false, false));
    EXPECT_TRUE(valueMatches(QVariant(5.0), QVariant(qint64(5)), false, false));
    // Neither side is rounded or cut to make them meet: 5.5 against 5 is no match, while 5.0
    // against 5 above is one.
    EXPECT_FALSE(valueMatches(QVariant(5.5), QVariant(5), false, false));
    EXPECT_TRUE(valueMatches(QVariant(QDate(2021, 1, 2)), QVariant(QDate(2021, 1, 2)), false, false));
    EXPECT_TRUE(valueMatches(QString::fromUtf8("Işıklar Ltd."), QString::fromUtf8("IŞIK"), true, true));
    // Only the third argument differs from the call before. With it false, a text that merely
    // begins with the sought one no longer matches.
    EXPECT_FALSE(valueMatches(QString::fromUtf8("Işıklar Ltd."), QString::fromUtf8("IŞIK"), false, true));
    EXPECT_FALSE(valueMatches(QString::fromUtf8("Işıklar Ltd."), QString::fromUtf8("Işık"), false, false));
    // A null differs from a text even with both flags on, yet two nulls match each other.
    EXPECT_FALSE(valueMatches(QVariant(), QStringLiteral("x"), true, true));
    EXPECT_TRUE(valueMatches(QVariant(), QVariant(), false, false));
}

TEST(ConvertForField, TypedTextBecomesTheFieldsType)
{
    // Turkish writes the decimal sign as a comma, so the 12.5 typed with a point below shows that
    // the point is still read as a decimal sign. The default locale belongs to the whole process
    // and stays set after this test.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    FieldDef number{.name = QStringLiteral("N"), .type = fb::ColumnType::Double};
    FieldDef integer{.name = QStringLiteral("I"), .type = fb::ColumnType::BigInt};
    FieldDef date{.name = QStringLiteral("D"), .type = fb::ColumnType::Date};
    FieldDef time{.name = QStringLiteral("T"), .type = fb::ColumnType::Time};
    FieldDef text{.name = QStringLiteral("S"), .type = fb::ColumnType::String};

    EXPECT_EQ(convertForField(number, QStringLiteral("12.5")).toDouble(), 12.5);
    EXPECT_EQ(convertForField(number, QStringLiteral("8")).toDouble(), 8.0);
    EXPECT_EQ(convertForField(integer, QStringLiteral("42")).toLongLong(), 42);
    // Day comes first, and both the slash and the point are taken as separators.
    EXPECT_EQ(convertForField(date, QStringLiteral("28/02/2021")).toDate(), QDate(2021, 2, 28));
    EXPECT_EQ(convertForField(date, QStringLiteral("28.02.2021")).toDate(), QDate(2021, 2, 28));
    EXPECT_EQ(convertForField(time, QStringLiteral("09:05")).toTime(), QTime(9, 5));
    EXPECT_TRUE(convertForField(text, QString()).isNull());  // an empty text is no value
    // Blanks alone count as no entry for a number and give null, not a conversion error.
    EXPECT_TRUE(convertForField(number, QStringLiteral("  ")).isNull());

    EXPECT_THROW(convertForField(number, QStringLiteral("on iki")), orvi::EConvertError);
    // A fraction is refused for an integer field, not rounded to 4 or 5.
    EXPECT_THROW(convertForField(integer, QStringLiteral("4.5")), orvi::EConvertError);
    // A day the month does not have is an error and does not roll over into March.
    EXPECT_THROW(convertForField(date, QStringLiteral("31/02/2021")), orvi::EConvertError);
    try {
        convertForField(date, QStringLiteral("yarın"));
    } catch (const orvi::EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'yarın' is not a valid date"));
    }
}

// Characters without a Windows-1254 byte are named once each, an emoji as one character; Turkish
// letters and the symbols Windows-1254 has (€, ₺ has none) pass.
TEST(UnstorableCharacters, NamesEachCharacterTheDatabaseCannotHoldOnce)
{
    struct Case {
        const char* text;
        QStringList expected;
    };
    // The expected lists follow first appearance. In the fourth row 中, 文 and 😀 are found in that
    // order, and the later 😀 and 中 add nothing. The emoji takes two UTF-16 units in a QString, so
    // walking it unit by unit would give two broken halves.
    const Case cases[] = {
        {"Çağrı İşçi Şirketi ĞÜŞÖÇ ğüşöç ıİ", {}},
        {"Fiyat 5 €", {}},
        {"中文名 😀", {QStringLiteral("中"), QStringLiteral("文"), QStringLiteral("名"), QStringLiteral("😀")}},
        {"Çince ad: 中文 emoji: 😀 sonu 😀 中", {QStringLiteral("中"), QStringLiteral("文"), QStringLiteral("😀")}},
        {"Fiyat 5 ₺", {QStringLiteral("₺")}},
        {"пароль", {QStringLiteral("п"), QStringLiteral("а"), QStringLiteral("р"), QStringLiteral("о"),
                    QStringLiteral("л"), QStringLiteral("ь")}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(unstorableCharacters(QString::fromUtf8(c.text)), c.expected);
    }
}

} // namespace
