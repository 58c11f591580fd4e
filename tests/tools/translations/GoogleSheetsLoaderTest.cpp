// The sheet reader and the folder-name rule of the translation import.

#include "tools/translations/GoogleSheetsLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Translations::GoogleSheetsLoader;
using Translations::IsLanguageCode;
using Translations::ParseCsv;
using Translations::Row;

// Rows are compared whole, so a case fixes the number of rows and cells as well as their text.
// Short rows grow to the widest one: after "a,b,c", the line "d" comes back as "d" and two empty
// cells.
TEST(TranslationSheet, ReadsCellsByRfc4180) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"no final line break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"quoted comma", "\"a,b\",c\n", {{"a,b", "c"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\n", {{"say \"hi\"", ""}}},
        {"CRLF records", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"line breaks in a quoted cell", "\"one\r\ntwo\nthree\",x\n", {{"one\r\ntwo\nthree", "x"}}},
        {"short rows padded", "a,b,c\nd\n,e\n", {{"a", "b", "c"}, {"d", "", ""}, {"", "e", ""}}},
        {"empty line inside", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"quote inside an unquoted cell kept", "it\"s,x\n", {{"it\"s", "x"}}},
        {"trailing empty cell", "a,\n", {{"a", ""}}},
        {"empty text", "", {}},
    };
    // A failed EXPECT does not stop the loop, so the trace is what tells which case it came from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ParseCsv(c.text);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.rows, c.rows);
    }
}

// Lines count from 1. The two complete records before the open quote are dropped as well, so a
// caller cannot take part of a sheet for the whole.
TEST(TranslationSheet, AnUnclosedQuotedCellIsAnErrorAndYieldsNoRows) {
    const auto result = ParseCsv("EN,TR\nnote,note\n\"never closed,x\n");
    EXPECT_EQ(result.error, "the quoted cell that starts on line 3 is never closed");
    EXPECT_TRUE(result.rows.empty());
}

TEST(TranslationSheet, OnlyLanguageCodesNameFolders) {
    for (const char* code : {"en", "tr", "pt-br", "zh_hant", "fil", "sr-latn-rs", "es-419"}) EXPECT_TRUE(IsLanguageCode(code)) << code;
    // Path pieces ("..", "/etc") must fail because the code becomes a folder name. "en.txt" and
    // "en\n" start with a good code, so the rule has to match the whole text and not just its
    // beginning.
    for (const char* text : {"", "e", "../x", "..", ".", "/etc", "en/../../y", "e n", "en-", "-en", "english", "en.txt",
                             "en\\x", "1a", "en-a", "en-us-x-y", "ａｂ", "en\n"}) {
        EXPECT_FALSE(IsLanguageCode(text)) << text;
    }
}

// Two columns that name one language (whatever their case or spaces) would write one file
// twice, the second silently replacing the first: the sheet is refused whole, naming both
// columns, and nothing is written.
TEST(TranslationSheet, ASheetThatNamesALanguageTwiceIsRefusedAndWritesNothing) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "lexora-translations-doubled";
    // A folder left by an earlier run would make the exists check at the end fail.
    std::filesystem::remove_all(out);
    struct Case {
        const char* sheet;
        const char* error;
    };
    // The codes are compared trimmed and in lower case, while the message quotes the cells as
    // written and counts columns from 1: " DE " in column 3 clashes with "de" in column 2.
    for (const Case& c : {Case{"EN,TR,en\nnote,n,n\na=>A,a=>T,a=>B\n", "columns 1 (\"EN\") and 3 (\"en\") both name the language \"en\""},
                          Case{"tr,de, DE \nnote,n,n\n", "columns 2 (\"de\") and 3 (\" DE \") both name the language \"de\""}}) {
        SCOPED_TRACE(c.sheet);
        std::vector<std::string> errors;
        const auto report = GoogleSheetsLoader::Import(c.sheet, out, [&](bool isError, const std::string& line) {
            if (isError) errors.push_back(line);
        });
        EXPECT_FALSE(report.Ok());
        EXPECT_NE(report.error.find(c.error), std::string::npos) << report.error;
        // Comparing the whole list demands exactly one error line, built from the same text as the
        // report.
        EXPECT_EQ(errors, std::vector<std::string>{"REFUSED SHEET: " + report.error + "; nothing was written"});
        EXPECT_TRUE(report.written.empty());
        EXPECT_FALSE(std::filesystem::exists(out)) << "nothing of a refused sheet is written";
    }
}

}  // namespace
