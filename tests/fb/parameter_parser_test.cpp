/*
 * Feeds SQL texts to fb::parseParameters and checks both parts of the result: the text with ? in
 * place of each named parameter, and the list of names belonging to those marks. Texts that parse
 * are rows of one table, run one by one through a single parameterized body. Texts the parser has
 * to refuse stand in a separate test, since they end in an exception and have no result to
 * compare. It works on strings alone and opens no connection.
 */
#include "fb/errors.h"
#include "fb/parameter_parser.h"

#include <gtest/gtest.h>

namespace {

struct ParserCase {
    const char* label;
    const char* sql;
    const char* expectedSql;
    // One name for each ? in expectedSql, in the same order, so :P and :p in one text give P
    // twice. Unquoted names are expected in upper case (:b_2 gives B_2); quoted ones keep their
    // case, with a doubled quote reduced to one.
    QStringList expectedNames;
};

class ParameterParser : public testing::TestWithParam<ParserCase> {};

TEST_P(ParameterParser, ReplacesOnlyRealParameters)
{
    const ParserCase& c = GetParam();
    const fb::ParsedStatement parsed = fb::parseParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.sql, QString::fromUtf8(c.expectedSql));
    EXPECT_EQ(parsed.positions, c.expectedNames);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ParameterParser,
    testing::Values(
        ParserCase{"plain", "select * from T where A = :A and B = :b_2",
                   "select * from T where A = ? and B = ?", {QStringLiteral("A"), QStringLiteral("B_2")}},
        ParserCase{"quoted name keeps case and quotes",
                   "update \"T\" set \"X\" = :\"x\" where \"K\" = :\"OLD_K\" and Q = :\"a\"\"b\"",
                   "update \"T\" set \"X\" = ? where \"K\" = ? and Q = ?",
                   {QStringLiteral("x"), QStringLiteral("OLD_K"), QStringLiteral("a\"b")}},
        ParserCase{"colon inside string literal", "select ':X', 'it''s :Y' from R where Z = :Z",
                   "select ':X', 'it''s :Y' from R where Z = ?", {QStringLiteral("Z")}},
        ParserCase{"colon inside quoted identifier", "select \"A:B\", \"C\"\":D\" from R where E = :E",
                   "select \"A:B\", \"C\"\":D\" from R where E = ?", {QStringLiteral("E")}},
        ParserCase{"comments", "select 1 -- :NOT_A\nfrom R /* :NOR_B\n :C */ where D = :D",
                   "select 1 -- :NOT_A\nfrom R /* :NOR_B\n :C */ where D = ?", {QStringLiteral("D")}},
        ParserCase{"repeated name", "select * from R where A = :P or B = :p",
                   "select * from R where A = ? or B = ?", {QStringLiteral("P"), QStringLiteral("P")}},
        ParserCase{"name ends at punctuation", "insert into R values (:A,:B)",
                   "insert into R values (?,?)", {QStringLiteral("A"), QStringLiteral("B")}},
        ParserCase{"lone colon and digits are text", "select 1 : 2, :1 from R",
                   "select 1 : 2, :1 from R", {}},
        ParserCase{"unterminated literal swallows the rest", "select 'abc :X", "select 'abc :X", {}},
        ParserCase{"Turkish text in literal", "select 'Çağrı: :İ' from R where A = :A",
                   "select 'Çağrı: :İ' from R where A = ?", {QStringLiteral("A")}}),
    [](const testing::TestParamInfo<ParserCase>& info) {
        // GoogleTest takes just letters, digits and underscores in these names and wants them
        // unique, so two labels must not differ in punctuation alone.
        std::string name = info.param.label;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(ParameterParserErrors, RefusesUnnamedMarkersAndEmptyQuotedNames)
{
    EXPECT_THROW(fb::parseParameters(QStringLiteral("select * from R where A = ?")), fb::EIBClientError);
    EXPECT_THROW(fb::parseParameters(QStringLiteral("select * from R where A = :\"\"")), fb::EIBClientError);
    // An unclosed quoted name is refused, whereas the unclosed literal in the table above passes
    // through as text.
    EXPECT_THROW(fb::parseParameters(QStringLiteral("select * from R where A = :\"open")), fb::EIBClientError);
    // A question mark inside a literal is text.
    EXPECT_NO_THROW(fb::parseParameters(QStringLiteral("select '?' from R")));
}

} // namespace
