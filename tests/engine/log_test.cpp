#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"

using engine::printableLine;

TEST(PrintableLine, KeepsTextAndEscapesWhatATerminalWouldActOn) {
    struct Case {
        std::string in, out;
    };
    // Some literals are split because a hex escape takes in every hex digit after it. The last
    // input gives its length, 12, so that the text after the zero byte is kept.
    const Case cases[] = {
        {"plain words, 1 + 2 = 3", "plain words, 1 + 2 = 3"},
        {"Gr\xc3\xbc\xc3\x9f"
         "e \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x9b\xab",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x9b\xab"},
        {"red \x1b[31mtext", "red \\x1b[31mtext"},
        {"two\vlines\nhere\r", "two\\x0blines\\x0ahere\\x0d"},
        {"tab\tand del\x7f", "tab\\x09and del\\x7f"},
        {"c1 csi \xc2\x9b"
         "2J",
         "c1 csi \\xc2\\x9b2J"},
        {"\xef\xbb\xbf"
         "drag",
         "\\xef\\xbb\\xbfdrag"},
        {"bad \xff byte", "bad \\xff byte"},
        {"cut \xe6\x97", "cut \\xe6\\x97"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {std::string("nul \0 inside", 12), "nul \\x00 inside"},
    };
    for (const Case& c : cases) EXPECT_EQ(printableLine(c.in), c.out) << c.out;
}

TEST(ShortQuote, QuotesShortTextWholeAndCutsLongTextWithItsLength) {
    using engine::kShownCharacters;
    const std::string full(kShownCharacters, 'a');
    const std::string japanese = "\xe6\x97\xa5";  // one character of three bytes
    struct Case {
        std::string in, quote, out;
    };
    const Case cases[] = {
        {"door", "'", "'door'"},
        {"", "\"", "\"\""},
        {full, "'", "'" + full + "'"},  // exactly as long as is shown: whole
        {full + "b", "'", "'" + full + "\u2026' (" + std::to_string(kShownCharacters + 1) + " characters)"},
        {std::string(5'000'000, 'a'), "", full + "\u2026 (5000000 characters)"},
        // Characters, not bytes: none is cut in two, and each counts once.
        {japanese + std::string(kShownCharacters - 2, 'a') + japanese + japanese, "'",
         "'" + japanese + std::string(kShownCharacters - 2, 'a') + japanese + "\u2026' (" +
             std::to_string(kShownCharacters + 1) + " characters)"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::shortQuote(c.in, c.quote), c.out) << c.out;
}
