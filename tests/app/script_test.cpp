#include <gtest/gtest.h>

#include <sstream>

#include "app/options.h"
#include "app/runner.h"
#include "app/script.h"
#include "tests/temp_dir.h"

namespace {

using app::CommandKind;

// A failed parse is recorded but does not stop the test, and the script is returned as it stands.
// Callers therefore assert the number of commands before they index into them.
app::Script parse(const std::string& text) {
    app::Script s;
    std::string error;
    EXPECT_TRUE(app::parseScript(text, "t.touch", s, error)) << error;
    return s;
}

// The reverse of parse: accepted text is the failure, and the message is handed back for the
// caller to examine.
std::string parseError(const std::string& text) {
    app::Script s;
    std::string error;
    EXPECT_FALSE(app::parseScript(text, "t.touch", s, error)) << text;
    return error;
}

TEST(AppScriptWords, QuotesGroupNamesAndOnlyAWholeLineIsAComment) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"press \"1st portion\"", {"press", "1st portion"}},
        {"  drag\tbox  to 1 2 ", {"drag", "box", "to", "1", "2"}},
        {"press \"a # b\"", {"press", "a # b"}},
        {"expect log ads banner #99 show", {"expect", "log", "ads", "banner", "#99", "show"}},
        {"press ping # not a comment", {"press", "ping", "#", "not", "a", "comment"}},
        {"press \"a\" #b", {"press", "a", "#b"}},
        {"press \"say \\\"hi\\\"\"", {"press", "say \"hi\""}},
        {"press \"\"", {"press", ""}},
        {"# only a comment", {}},
        {" \t # an indented comment", {}},
        {"#", {}},
        {"# args: --scene Park", {}},
        {"press box\r", {"press", "box"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(app::splitWords(c.line, words, error)) << c.line << ": " << error;
        EXPECT_EQ(words, c.words) << c.line;
    }
}

TEST(AppScriptWords, RejectsUnclosedAndRunOnQuotes) {
    for (const char* line : {"press \"1st portion", "press \"a\"b", "press \"a\"#b"}) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_FALSE(app::splitWords(line, words, error)) << line;
        EXPECT_FALSE(error.empty());
    }
}

TEST(AppScriptParse, ReadsEveryCommandWithItsLineNumber) {
    auto s = parse(
        "# a journey\n"
        "\n"
        "drag \"red box\" to -1.5 2\n"
        "drag box onto \"the floor\" in 1.25\n"
        "press \"Go on\"\n"
        "pointer down 640 384\n"
        "pointer move 10 20\n"
        "pointer up\n"
        "wait 0.25\n"
        "expect scene \"First Floor\"\n"
        "  # an indented comment\n"
        "expect log contact box   floor\n"
        "expect shown box\n"
        "expect hidden lid\n"
        "expect parent cup \"the table\"\n"
        "inspect box\n");
    ASSERT_EQ(s.commands.size(), 13u);
    const auto& c = s.commands;

    EXPECT_EQ(c[0].kind, CommandKind::DragTo);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].name, "red box");
    EXPECT_FLOAT_EQ(c[0].x, -1.5f);
    EXPECT_FLOAT_EQ(c[0].y, 2.0f);
    EXPECT_DOUBLE_EQ(c[0].seconds, app::kDefaultDragSeconds);
    EXPECT_EQ(c[0].source, "drag \"red box\" to -1.5 2");

    EXPECT_EQ(c[1].kind, CommandKind::DragOnto);
    EXPECT_EQ(c[1].other, "the floor");
    EXPECT_DOUBLE_EQ(c[1].seconds, 1.25);

    EXPECT_EQ(c[2].kind, CommandKind::Press);
    EXPECT_EQ(c[2].name, "Go on");
    EXPECT_EQ(c[3].kind, CommandKind::PointerDown);
    EXPECT_FLOAT_EQ(c[3].x, 640.0f);
    EXPECT_EQ(c[4].kind, CommandKind::PointerMove);
    EXPECT_FLOAT_EQ(c[4].y, 20.0f);
    EXPECT_EQ(c[5].kind, CommandKind::PointerUp);
    EXPECT_EQ(c[6].kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(c[6].seconds, 0.25);
    EXPECT_EQ(c[7].kind, CommandKind::ExpectScene);
    EXPECT_EQ(c[7].name, "First Floor");
    EXPECT_EQ(c[8].kind, CommandKind::ExpectLog);
    EXPECT_EQ(c[8].name, "contact box floor");
    EXPECT_EQ(c[9].kind, CommandKind::ExpectShown);
    EXPECT_EQ(c[10].kind, CommandKind::ExpectHidden);
    EXPECT_EQ(c[11].kind, CommandKind::ExpectParent);
    EXPECT_EQ(c[11].name, "cup");
    EXPECT_EQ(c[11].other, "the table");
    EXPECT_EQ(c[12].kind, CommandKind::Inspect);
    EXPECT_EQ(c[12].line, 16);
}

// The component type shares the field "other" with the second name of a drag or a parent check,
// and the alpha travels in x as a float on the scale 0 to 255.
TEST(AppScriptParse, ComponentAndAlphaExpectationsKeepTheirObjectTypeAndValue) {
    auto s = parse("expect on lamp Image\nexpect off \"the lamp\" BoxCollider\nexpect alpha lamp 150\n");
    ASSERT_EQ(s.commands.size(), 3u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, CommandKind::ExpectOn);
    EXPECT_EQ(c[0].name, "lamp");
    EXPECT_EQ(c[0].other, "Image");
    EXPECT_EQ(c[1].kind, CommandKind::ExpectOff);
    EXPECT_EQ(c[1].name, "the lamp");
    EXPECT_EQ(c[1].other, "BoxCollider");
    EXPECT_EQ(c[2].kind, CommandKind::ExpectAlpha);
    EXPECT_FLOAT_EQ(c[2].x, 150);
}

TEST(AppScriptParse, ReadsTheAdNetworkAndStoreCommands) {
    auto s = parse(
        "ads no-fill\n"
        "ad close\n"
        "ad reward\n"
        "ad event banner paid 1250000 EUR\n"
        "ad event rewarded clicked\n"
        "consent required\n"
        "consent dismiss\n"
        "network offline\n"
        "store \"lock slide\" -7\n"
        "expect stored RemoveAds 1\n"
        "expect no log child-directed=-1\n");
    ASSERT_EQ(s.commands.size(), 11u);
    const auto& c = s.commands;
    // Listed in script order and compared by index; the count asserted above matches the eleven
    // entries, which keeps the loop inside this array.
    const CommandKind kinds[] = {CommandKind::AdsMode,        CommandKind::AdClose,    CommandKind::AdReward,
                                 CommandKind::AdEvent,        CommandKind::AdEvent,    CommandKind::ConsentMode,
                                 CommandKind::ConsentDismiss, CommandKind::Network,    CommandKind::Store,
                                 CommandKind::ExpectStored,   CommandKind::ExpectNoLog};
    for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].kind, kinds[i]) << c[i].source;
    EXPECT_EQ(c[0].name, "no-fill");
    EXPECT_EQ(c[3].name, "banner");
    EXPECT_EQ(c[3].other, "paid");
    // Paid amounts and stored values go into the integer field "number", not into x, where a float
    // could not hold each large integer exactly.
    EXPECT_EQ(c[3].number, 1250000);
    EXPECT_EQ(c[3].currency, "EUR");
    EXPECT_EQ(c[4].other, "clicked");
    EXPECT_EQ(c[5].name, "required");
    EXPECT_EQ(c[7].name, "offline");
    EXPECT_EQ(c[8].name, "lock slide");
    EXPECT_EQ(c[8].number, -7);
    EXPECT_EQ(c[9].name, "RemoveAds");
    EXPECT_EQ(c[9].number, 1);
    // Only the text that is searched for stays in the name; "no" and "log" are expressed by the
    // command kind.
    EXPECT_EQ(c[10].name, "child-directed=-1");
}

TEST(AppScriptParse, BadLinesNameTheFileAndLine) {
    struct Case {
        std::string text;
        std::string error;  // a fragment of the message after "t.touch:LINE: "
        int line;
    };
    const Case cases[] = {
        {"wait 1\njump box\n", "unknown command \"jump\"", 2},
        {"wait one\n", "expected a number of seconds, found \"one\"", 1},
        {"wait -1\n", "negative", 1},
        {"wait 1e9\n", "more than", 1},
        {"wait nan\n", "expected a number", 1},
        {"wait 1.5s\n", "expected a number", 1},
        {"wait\n", "missing the seconds", 1},
        {"drag box to 1\n", "missing the y coordinate", 1},
        {"drag box to 1 x\n", "expected a coordinate, found \"x\"", 1},
        {"drag box into lid\n", "expected \"to\" or \"onto\"", 1},
        {"drag box to 1 2 in\n", "missing the drag's seconds", 1},
        {"drag box to 1 2 over 3\n", "unexpected \"over\"", 1},
        {"\n\npress \"open\n", "quoted name is not closed", 3},
        {"press a b\n", "unexpected \"b\"", 1},
        {"pointer sideways 1 2\n", "expected \"down\", \"move\" or \"up\"", 1},
        {"pointer up now\n", "unexpected \"now\"", 1},
        {"expect colour box red\n", "unknown expectation \"colour\"", 1},
        {"expect log\n", "missing the text", 1},
        {"expect parent cup\n", "missing the parent's name", 1},
        {"expect text sign\n", "missing the text", 1},
        {"expect on cup\n", "missing the component type", 1},
        {"expect alpha cup\n", "missing the alpha", 1},
        {"expect alpha cup 256\n", "0 to 255", 1},
        {"expect alpha cup half\n", "expected the alpha", 1},
        {"inspect\n", "missing the object name", 1},
        {"ads sometimes\n", "unknown ads mode \"sometimes\"", 1},
        {"ads\n", "missing ads mode", 1},
        {"ad open\n", "expected \"close\", \"reward\" or \"event\"", 1},
        {"ad event popup clicked\n", "unknown ad kind \"popup\"", 1},
        {"ad event banner tapped\n", "unknown ad event \"tapped\"", 1},
        {"ad event banner paid EUR\n", "expected a paid amount, found \"EUR\"", 1},
        {"ad event banner paid 12\n", "missing the currency code", 1},
        {"ad event banner paid -1 EUR\n", "out of range", 1},
        {"ad event banner clicked twice\n", "unexpected \"twice\"", 1},
        {"consent maybe\n", "unknown consent mode \"maybe\"", 1},
        {"network patchy\n", "unknown network state \"patchy\"", 1},
        {"store RemoveAds\n", "missing the value to store", 1},
        {"store RemoveAds 3000000000\n", "out of range", 1},
        {"store RemoveAds 1.5\n", "expected a stored value", 1},
        {"expect stored RemoveAds\n", "missing the stored value", 1},
        {"expect no scene Hall\n", "expected \"log\", found \"scene\"", 1},
        {"press ping # ring it\n", "unexpected \"#\"", 1},  // a comment has a line of its own
    };
    for (const auto& c : cases) {
        std::string error = parseError(c.text);
        EXPECT_EQ(error.rfind("t.touch:" + std::to_string(c.line) + ": ", 0), 0u) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

// Ad lines number their ads ("ads banner #5 show"): an expectation checks the whole text, the number
// included, against the hub's real output.
TEST(AppScriptRun, AHashInAnExpectationIsPartOfTheText) {
    testutil::TempDir data;
    struct Case {
        const char* script;
        int code;
    };
    const Case cases[] = {
        {"wait 4.1\nexpect log ads banner #5 show\n", app::kExitOk},
        {"wait 4.1\nexpect log ads banner #99 show\n", app::kExitExpectFailed},
        {"wait 4.1\nexpect no log ads banner #99 show\n", app::kExitOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string script = data.write("hash.touch", c.script);
        std::ostringstream out, err;
        const int code = app::runAirport({"run", "--pack", std::string(AIRPORT_SOURCE_DIR) + "/scenes", "--script",
                                          script, "--data-dir", data.file("store")},
                                         out, err);
        EXPECT_EQ(code, c.code) << err.str();
        if (c.code == app::kExitExpectFailed) {
            EXPECT_NE(err.str().find("\"ads banner #99 show\""), std::string::npos) << err.str();
        }
    }
}

TEST(AppScriptParse, AnUnreadableFileOrAFolderIsAnError) {
    // A folder is tried as well as a missing path because on Linux opening a folder for reading
    // can succeed and only the reading fails.
    for (std::string path : {std::string("/nonexistent/dir/x.touch"), std::string(AIRPORT_TEST_DIR)}) {
        app::Script s;
        std::string error;
        EXPECT_FALSE(app::loadScript(path, s, error)) << path;
        // The message starts with the path alone; there is no line to name when nothing could be
        // read.
        EXPECT_EQ(error.rfind(path + ": cannot read the script", 0), 0u) << error;
    }
}

TEST(AppScriptParse, MessagesShowControlBytesBadUtf8AndByteOrderMarksAsEscapes) {
    struct Case {
        std::string text, shown;
    };
    // The byte 0xff cannot occur in valid UTF-8. A byte order mark is not skipped: it becomes part
    // of the first word, and showing it as escapes explains why a line that looks like "wait 1" is
    // unknown.
    const Case cases[] = {
        {"press a \x1b[2J\n", "unexpected \"\\x1b[2J\""},
        {"wait 1\vwait 2\n", "\\x0b"},
        {"\xffwiggle\n", "unknown command \"\\xffwiggle\""},
        {"\xef\xbb\xbfwait 1\n", "unknown command \"\\xef\\xbb\\xbfwait\""},
    };
    for (const Case& c : cases) {
        std::string error = parseError(c.text);
        EXPECT_NE(error.find(c.shown), std::string::npos) << error;
        // Where char is signed, bytes from 0x80 up are negative and would fail the comparison; the
        // cast lets valid UTF-8 pass. Line breaks are below 0x20, so the message is also held to
        // one line.
        for (char ch : error) EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) << error;
    }
}

TEST(AppOptions, ReadsEveryOption) {
    app::RunOptions o;
    std::string error;
    ASSERT_TRUE(app::parseRunOptions(
        {"run", "--pack", "p", "--scene", "First Floor", "--script", "s.touch", "--data-dir", "d", "--seconds", "2.5"},
        o, error))
        << error;
    EXPECT_EQ(o.pack, "p");
    EXPECT_EQ(o.scene, "First Floor");
    EXPECT_EQ(o.script, "s.touch");
    EXPECT_EQ(o.dataDir, "d");
    ASSERT_TRUE(o.seconds);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);

    // Parses into the options filled above, so this also checks that values from an earlier call
    // are cleared.
    ASSERT_TRUE(app::parseRunOptions({"run"}, o, error));
    EXPECT_TRUE(o.pack.empty());
    EXPECT_FALSE(o.seconds);
    EXPECT_TRUE(o.ads.empty());
    EXPECT_FALSE(o.consent);
    // Tests that the optional is empty, meaning the network state was not given, which is not the
    // same as offline.
    EXPECT_FALSE(o.online);

    // Repeating --ads adds to a list in the order given instead of replacing the earlier mode.
    ASSERT_TRUE(app::parseRunOptions(
        {"run", "--ads", "no-status", "--ads", "fail-show", "--consent", "error-load", "--network", "offline"}, o,
        error))
        << error;
    EXPECT_EQ(o.ads, (std::vector<platform::AdsMode>{platform::AdsMode::NoStatus, platform::AdsMode::FailShow}));
    EXPECT_EQ(o.consent, platform::ConsentMode::ErrorLoad);
    // Compares with a value, so the optional has to be set and hold false; an empty one would not
    // be equal.
    EXPECT_EQ(o.online, false);
}

TEST(AppOptions, RejectsBadUsage) {
    // Among them are options with their value missing, an empty scene name, and "inf", which
    // number readers commonly accept but which would be a run without end. "dismiss" is a consent
    // command in scripts, not a mode to start with.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"walk"},
        {"run", "--pack"},
        {"run", "--colour", "red"},
        {"run", "--seconds", "soon"},
        {"run", "--seconds", "-1"},
        {"run", "--seconds", "inf"},
        {"run", "--scene", ""},
        {"run", "--ads", "never"},
        {"run", "--ads"},
        {"run", "--consent", "dismiss"},
        {"run", "--network", "on"},
    };
    for (const auto& args : cases) {
        app::RunOptions o;
        std::string error;
        EXPECT_FALSE(app::parseRunOptions(args, o, error)) << (args.empty() ? "" : args.back());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
